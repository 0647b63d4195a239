// What a player who cannot see the screen hears: the narration of every screen and of every move,
// read from the headless host's announcements, as a table of key scripts and the announcements
// each must bring, in order. A whole game against the random player must tell every card either
// side plays, every draw, every pass and every result.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/support/program_test_support.h"
#include "tests/support/random_player.h"
#include "tests/support/row_names.h"

namespace {

constexpr long long Noon = 12LL * 360000;

std::vector<std::string> narrationOf(std::string_view keys, bool comfort) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = true;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(keys));
    programtest::runWholeProgram(host, 0, comfort);
    pc::removeHost();
    std::vector<std::string> said;
    for (const auto& a : host.announcements()) said.push_back(a.text);
    return said;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

// At noon the first hand is, slot by slot, the jack of hearts, 4 of hearts, 3, 5, 9 and 2 of clubs,
// ace and jack of spades; the open card is the 8 of clubs.
const char* const FirstTable =
    "Uw beurt. Open kaart: klaveren acht. Uw 8 kaarten: 1: harten boer, 2: harten vier, 3: klaveren drie, "
    "4: klaveren vijf, 5: klaveren negen, 6: klaveren twee, 7: schoppen aas en 8: schoppen boer. "
    "De computer heeft 8 kaarten. Stand: Jan 0, computer 0.";

// A key script and what must be said, each entry a whole announcement or (ending in "...") its
// beginning, in this order, though other announcements may come between them.
struct Heard {
    const char* what;
    const char* keys;
    bool comfort;
    std::vector<std::string> said;
};
void PrintTo(const Heard& h, std::ostream* os) { *os << h.what; }

class Narration : public ::testing::TestWithParam<Heard> {};

TEST_P(Narration, SaysWhatThePlayerMustKnowInOrder) {
    const Heard& h = GetParam();
    const std::vector<std::string> said = narrationOf(h.keys, h.comfort);
    size_t next = 0;
    for (const std::string& want : h.said) {
        const bool prefix = want.size() > 3 && want.ends_with("...");
        const std::string text = prefix ? want.substr(0, want.size() - 3) : want;
        while (next < said.size() && !(prefix ? said[next].starts_with(text) : said[next] == text)) ++next;
        ASSERT_LT(next, said.size()) << "not said (in this order): " << want << "\nwhat was said:\n" << joined(said);
        ++next;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Narration, ::testing::ValuesIn(std::vector<Heard>{
    {"title, menu and exit screen", " e", false,
     {"Vorlandimestrak. Druk op een toets.", "Menu. B: begin nieuw spel, S: spelregels, H: help en E: einde.",
      "Bedankt voor het spelen van: Vorlandimestrak. Dit spelletje wordt GRATIS door MORVENTAGLIUS verspreid. "
      "Kopieer dit spel zoveel mogelijk voor vrienden & kenissen. Vraag de gratis catalogus aan..."}},
    {"help page as running text", " hx", false,
     {"Help. Een kaart afleggen doe je door het cijfer, of de letter in te drukken die onder de kaart vermeld "
      "staat. Nog een kaart nemen doe je door de spatiebalk in te drukken. F10 om te stoppen tijdens het spel. "
      "Druk op een toets.",
      "Menu. B..."}},
    {"rules pages one by one", " sxxx", false,
     {"Spelregels, blad 1 van 3. Bij de start ontvang je 8 kaarten...", "Spelregels, blad 2 van 3. je legt...",
      "Spelregels, blad 3 van 3. Afwisselend met de computer...", "Menu. B..."}},
    {"name prompt, redo from start and the first table", " bJan,Piet{Enter}Jan{Enter}", false,
     {"Typ hier uw naam in, maximaal 12 tekens, en druk op Enter.",
      "Redo from start. Typ uw naam opnieuw en druk op Enter.",
      "Nieuwe ronde. De kaarten zijn geschud en gedeeld.", FirstTable}},
    {"every refusal, the table not told again", " bJan{Enter}0x92", false,
     {FirstTable, "Foute toets.", "Uw beurt.", "Foute toets.", "Uw beurt.", "Geen kaart onder 9.", "Uw beurt.",
      "harten vier past niet op klaveren acht.", "Uw beurt."}},
    {"suit question, a wrong key and the jack played", " bJan{Enter}1xk", false,
     {"Welke reeks? K: klaveren, R: ruiten, H: harten en S: schoppen.", "Kies een reeks: K, R, H of S.",
      "U speelt harten boer en vraagt klaveren."}},
    {"the computer's card and its jack with the suit it asks", " bJan{Enter}1k2", false,
     {"U speelt harten boer en vraagt klaveren.", "De computer speelt klaveren heer. De computer heeft nog 7 kaarten.",
      "Uw beurt. Uw 7 kaarten: 1: harten vier...", "U speelt klaveren drie.",
      "De computer speelt klaveren boer en vraagt ruiten. De computer heeft nog 6 kaarten."}},
    {"draws and passes of both sides, the computer's last card", " bJan{Enter}1k2 5 6k       86321", false,
     {"U neemt ruiten vijf.", "U speelt ruiten vijf.", "U past.", "De computer neemt een kaart.", "De computer past.",
      "De computer speelt harten acht. De computer heeft nog maar 1 kaart!"}},
    {"the computer wins a round, with its points and where they came from",
     " bJan{Enter}1k2 5 6k       86321      661122      54     63", false,
     {"De computer speelt harten tien.",
      "De computer wint de ronde: 26 punten, van uw kaarten: harten zes 6, harten heer 10, ruiten drie 3 en harten "
      "zeven 7. Stand: Jan 0, computer 26.",
      "Nieuwe ronde. De kaarten zijn geschud en gedeeld.", "Uw beurt. Open kaart..."}},
    {"comfort: held result, the game's end, the question and a second game", " bJan{Enter}1k              xj5 ", true,
     {"De computer wint de ronde: 101 punten...", "Verder: een toets. Stoppen: Escape.",
      "Het spel is uit. De computer heeft gewonnen, met 101 punten tegen 0.", "Nog een spel? J: ja, N: nee.",
      "Nieuwe ronde. De kaarten zijn geschud en gedeeld.", "Uw beurt. Open kaart: harten heer...",
      "ruiten acht past niet op harten heer."}},
    {"F10 on the title goes to the exit screen", "{F10}", false,
     {"Vorlandimestrak. Druk op een toets.", "Bedankt voor het spelen van..."}},
}), testrows::RowName{});

// The host's key for the whole table says it in full even when the turn was told briefly; the
// places of the screen are named with the keys they press.
TEST(Narration, TheWholeTableAndThePlacesAreKeptAtEveryScreen) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = true;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(" bJan{Enter}01"));
    std::vector<std::string> wholes;
    std::vector<std::vector<std::pair<std::string, std::string>>> places;
    host.onWaitBegins = [&](pc::WaitKind) {
        wholes.push_back(pc::machine().narration.whole);
        places.push_back(pc::machine().narration.places);
    };
    programtest::runWholeProgram(host);
    pc::removeHost();
    ASSERT_EQ(wholes.size(), 6u);   // title, menu, name, two turns, the suit question
    EXPECT_EQ(wholes[1], "Menu. B: begin nieuw spel, S: spelregels, H: help en E: einde.");
    EXPECT_EQ(places[1].front(), (std::pair<std::string, std::string>{"b", "B: begin nieuw spel"}));
    EXPECT_TRUE(places[2].empty());
    for (size_t turn : {3u, 4u}) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(wholes[turn].starts_with(std::string(FirstTable).substr(0, 40)));
        EXPECT_NE(wholes[turn].find("Stand: Jan 0, computer 0."), std::string::npos);
        ASSERT_EQ(places[turn].size(), 9u);
        EXPECT_EQ(places[turn][1], (std::pair<std::string, std::string>{"2", "2: harten vier"}));
        EXPECT_EQ(places[turn][8], (std::pair<std::string, std::string>{" ", "Open kaart klaveren acht: neem of pas"}));
    }
    EXPECT_TRUE(wholes[5].starts_with("Welke reeks?"));
    ASSERT_EQ(places[5].size(), 4u);
    EXPECT_EQ(places[5][2], (std::pair<std::string, std::string>{"h", "H: harten"}));
}

// The words a test expects for a card: suit, then rank.
std::string spoken(const CardCode& code) {
    static const char* const ranks[] = {"", "aas", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen",
                                        "tien", "boer", "vrouw", "heer"};
    std::string suit;
    for (const auto& [letter, name] : {std::pair{'k', "klaveren"}, {'r', "ruiten"}, {'h', "harten"}, {'s', "schoppen"}})
        if (suitLetterOf(code) == letter) suit = name;
    for (size_t rank = 1; rank < RankLabels.size(); ++rank)
        if (rankLabelOf(code) == RankLabels[rank]) return suit + " " + ranks[rank];
    return "?";
}

// The cards of a that are not in b, as multisets.
gametest::Cards minus(gametest::Cards a, const gametest::Cards& b) {
    for (const CardCode& card : b)
        if (const auto it = std::find(a.begin(), a.end(), card); it != a.end()) a.erase(it);
    return a;
}

// Whole games against the random player: between two of its key waits, what the game did (seen in
// the game record) is what the narration said in that time, the player's move before the computer's.
TEST(Narration, AWholeGameTellsEveryCardDrawPassAndResultInOrder) {
    int plays = 0, draws = 0, passes = 0, results = 0, games = 0;
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        gametest::RandomPlayer player(seed);
        pc::HeadlessOptions options;
        options.startHundredths = (8LL * 360000 + seed * 6151LL) % (24LL * 360000);
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(" bJan{Enter}"));
        struct Moment {
            size_t said;
            gametest::Cards player, computer;
            int drawPointer, playerScore, computerScore;
            CardCode open;
        };
        std::vector<Moment> moments;
        host.onWaitBegins = [&](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            if (kind != pc::WaitKind::Key || !v.graphics() || v.groundShade != 7) return;
            if (screenreading::textAt(23, 12, 17) == "     UW BEURT    ")
                moments.push_back({host.announcements().size(), gametest::handOf(Game.PlayerHand, Game.PlayerCount),
                                   gametest::handOf(Game.ComputerHand, Game.ComputerCount), Game.DrawPointer,
                                   Game.PlayerScore, Game.ComputerScore, Game.OpenCard});
            player.onWait();
        };
        player.newGame();
        ASSERT_EQ(programtest::runWholeProgram(host), 0);
        pc::removeHost();
        ++games;
        moments.push_back({host.announcements().size(), gametest::handOf(Game.PlayerHand, Game.PlayerCount),
                           gametest::handOf(Game.ComputerHand, Game.ComputerCount), Game.DrawPointer, Game.PlayerScore,
                           Game.ComputerScore, Game.OpenCard});
        const auto& all = host.announcements();
        for (size_t i = 0; i + 1 < moments.size(); ++i) {
            const Moment& a = moments[i];
            const Moment& b = moments[i + 1];
            std::vector<std::string> said;
            for (size_t k = a.said; k < b.said; ++k) said.push_back(all[k].text);
            SCOPED_TRACE("between turn waits " + std::to_string(i) + " and " + std::to_string(i + 1) + ":\n" + joined(said));
            // The lines of each side's moves, in the order said.
            std::vector<std::string> mine, its;
            bool computerBegan = false, newRound = false, scored = false, empty = false;
            for (const std::string& line : said) {
                if (line.starts_with("U neemt") || line.starts_with("U speelt") || line == "U past.") {
                    EXPECT_FALSE(computerBegan) << "the player's move after the computer's: " << line;
                    mine.push_back(line);
                }
                if (line.starts_with("De computer neemt") || line.starts_with("De computer speelt") ||
                    line == "De computer past.") {
                    computerBegan = true;
                    its.push_back(line);
                }
                newRound |= line.starts_with("Nieuwe ronde");
                scored |= line.find("wint de ronde") != std::string::npos;
                empty |= line.starts_with("De stapel is leeg");
            }
            const int playerDelta = b.playerScore - a.playerScore, computerDelta = b.computerScore - a.computerScore;
            if (playerDelta > 0 || computerDelta > 0) {
                ++results;
                const std::string who = playerDelta > 0 ? "U wint de ronde: " : "De computer wint de ronde: ";
                const std::string expected = who + std::to_string(playerDelta + computerDelta) + " punten";
                bool found = false;
                for (const std::string& line : said) found |= line.starts_with(expected);
                EXPECT_TRUE(found) << "no result " << expected;
            }
            EXPECT_EQ(scored, playerDelta > 0 || computerDelta > 0);
            // A new deal without points follows the empty pile, and says so.
            if (newRound && !scored) {
                EXPECT_TRUE(empty) << "a round ended without its result";
            }
            if (empty) ++results;
            // A round's end and the next deal change both hands wholesale: what was said there is
            // the result, checked above.
            if (newRound || scored || empty) continue;
            // Within a round: the player's cards gone are the one it played, the new ones it drew.
            const gametest::Cards gone = minus(a.player, b.player), came = minus(b.player, a.player);
            std::vector<std::string> expectMine;
            for (const CardCode& c : came) expectMine.push_back("U neemt " + spoken(c) + ".");
            ASSERT_LE(gone.size(), 1u);
            for (const CardCode& c : gone) expectMine.push_back("U speelt " + spoken(c) + (isJack(c) ? " en vraagt..." : "."));
            if (gone.empty() && came.empty() && (a.drawPointer != b.drawPointer || b.open != a.open))
                expectMine.push_back("U past.");
            ASSERT_EQ(mine.size(), expectMine.size()) << "the player's moves";
            for (size_t k = 0; k < mine.size(); ++k) {
                const std::string& want = expectMine[k];
                if (want.ends_with("..."))
                    EXPECT_TRUE(mine[k].starts_with(want.substr(0, want.size() - 3))) << mine[k] << " / " << want;
                else
                    EXPECT_EQ(mine[k], want);
            }
            draws += static_cast<int>(came.size());
            plays += static_cast<int>(gone.size());
            // The computer: a draw for each card it gained, then its card or its pass.
            if (mine.empty() || mine.back().starts_with("U neemt")) {
                EXPECT_TRUE(its.empty()) << "the computer moved while it was the player's turn";
                continue;
            }
            size_t k = 0;
            for (; k < its.size() && its[k] == "De computer neemt een kaart."; ++k) ++draws;
            EXPECT_EQ(static_cast<int>(k), b.drawPointer - a.drawPointer - static_cast<int>(came.size())) << "its draws";
            ASSERT_EQ(its.size(), k + 1) << "one card or pass after its draws";
            if (b.computer.size() == a.computer.size() + k) {
                EXPECT_EQ(its[k], "De computer past.");
                ++passes;
            } else {
                // A card it drew may be the one it plays: what it played is on the pile now.
                CardCode played = b.open;
                if (!isJack(played)) {
                    EXPECT_TRUE(its[k].starts_with("De computer speelt " + spoken(played) + ".")) << its[k];
                } else {
                    EXPECT_TRUE(its[k].starts_with("De computer speelt ")) << its[k];
                    EXPECT_NE(its[k].find(" boer"), std::string::npos) << its[k];
                }
                ++plays;
            }
        }
    }
    std::cout << games << " games: " << plays << " cards played, " << draws << " draws, " << passes << " passes, "
              << results << " results\n";
    EXPECT_EQ(games, 3);
    EXPECT_GT(plays, 50);
    EXPECT_GT(draws, 10);
    EXPECT_GT(passes, 0);
    EXPECT_GT(results, 2);
}

}  // namespace
