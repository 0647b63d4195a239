// What a player who cannot see the screen hears: the narration of every screen and of every move,
// read from the headless host's announcements, as a table of key scripts and the announcements
// each must bring, in order, in Dutch and in English. A whole game against the random player must
// tell every card either side plays, every draw, every pass and every result, in either language;
// and the English game says no word of the Dutch narration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <ostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "texts/narration_texts.h"
#include "tests/support/program_test_support.h"
#include "tests/support/random_player.h"
#include "tests/support/row_names.h"
#include "tests/support/languages.h"
#include "tests/support/screen_reading.h"

namespace {

constexpr long long Noon = 12LL * 360000;

std::vector<std::string> narrationOf(std::string_view keys, bool comfort, Language language) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = true;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(keys));
    programtest::runWholeProgram(host, 0, comfort, language);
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

// The same table in English: the game is the same, its words are not.
const char* const FirstTableInEnglish =
    "Your turn. The open card is the eight of clubs. Your 8 cards: 1: jack of hearts, 2: four of hearts, "
    "3: three of clubs, 4: five of clubs, 5: nine of clubs, 6: two of clubs, 7: ace of spades and 8: jack of spades. "
    "The computer has 8 cards. Score: Jan 0, computer 0.";

// A key script and what must be said, each entry a whole announcement or (ending in "...") its
// beginning, in this order, though other announcements may come between them.
struct Heard {
    const char* what;
    const char* keys;
    bool comfort;
    std::vector<std::string> said;
    Language language = Language::Dutch;
};
void PrintTo(const Heard& h, std::ostream* os) { *os << h.what; }

class Narration : public ::testing::TestWithParam<Heard> {};

TEST_P(Narration, SaysWhatThePlayerMustKnowInOrder) {
    const Heard& h = GetParam();
    const std::vector<std::string> said = narrationOf(h.keys, h.comfort, h.language);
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
    {"help page as it is heard", " hx", false,
     {"Help. Leg een kaart af met het cijfer of de letter onder de kaart: 1 tot en met 9, dan a tot en met e. "
      "Neem een kaart met de spatiebalk; heeft u al genomen, dan past u met de spatiebalk. Na een boer kiest u de "
      "reeks: K voor klaveren, R voor ruiten, H voor harten of S voor schoppen. F8 zegt het laatste bericht "
      "opnieuw, F9 de hele tafel, Home uw hand, Page Up de open kaart, Page Down de aantallen kaarten en de stand, "
      "End alles sinds uw laatste toets. F10 stopt het spel: druk er twee keer op. Druk op een toets.",
      "Menu. B..."}},
    {"rules pages one by one", " sxxx", false,
     {"Spelregels, blad 1 van 3. Bij de start krijgt u 8 kaarten...", "Spelregels, blad 2 van 3. Een boer mag u...",
      "Spelregels, blad 3 van 3. U en de computer...", "Menu. B..."}},
    {"name prompt, redo from start and the first table", " bJan,Piet{Enter}Jan{Enter}", false,
     {"Typ hier uw naam in, maximaal 12 tekens, en druk op Enter.",
      "Redo from start. Typ uw naam opnieuw en druk op Enter.",
      "Nieuwe ronde. De kaarten zijn geschud en gedeeld.", FirstTable}},
    {"the name typed: each character, an erase, the whole erased, and the name taken",
     " bJ a{Esc}Jx{Backspace}an{Enter}", false,
     {"J", "spatie", "a", "Naam gewist.", "J", "x", "x gewist", "a", "n", "Uw naam: Jan.", FirstTable}},
    {"an empty name is taken with a word", " b{Enter}", false,
     {"Typ hier uw naam in...", "Geen naam ingetypt: u speelt zonder naam.", "Nieuwe ronde..."}},
    {"every refusal, the table not told again", " bJan{Enter}0x92", false,
     {FirstTable, "Foute toets.", "Uw beurt.", "Foute toets.", "Uw beurt.", "Geen kaart onder 9.", "Uw beurt.",
      "harten vier past niet op klaveren acht.", "Uw beurt."}},
    {"suit question, a wrong key and the jack played", " bJan{Enter}1xk", false,
     {"Welke reeks? K: klaveren, R: ruiten, H: harten en S: schoppen.", "Kies een reeks: K, R, H of S.",
      "harten boer, vraagt klaveren. 2 tot 6 lager. schoppen boer naar 6."}},
    {"the computer's card and its jack with the suit it asks", " bJan{Enter}1k2", false,
     {"harten boer, vraagt klaveren. 2 tot 6 lager. schoppen boer naar 6.", "Computer klaveren heer, nog 7.",
      "klaveren drie. 3 tot 5 lager. schoppen aas naar 5.",
      "Computer klaveren boer, vraagt ruiten, nog 6."}},
    {"draws and passes of both sides, the computer's last card", " bJan{Enter}1k2 5 6k       86321", false,
     {"U neemt ruiten vijf, onder 5. 5 tot 6 hoger.", "ruiten vijf. schoppen boer naar 5.", "U past.", "Computer neemt.", "Computer past, nog 4.",
      "Computer harten acht, nog maar 1!"}},
    {"the computer wins a round, with its points and where they came from",
     " bJan{Enter}1k2 5 6k       86321      661122      54     63", false,
     {"Computer harten tien, nog 0.",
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

// A refusal is handed to the host as one, so that a host with a screen reader can say it at once
// (the web page's assertive region); every other announcement is routine. The scripts make every
// refusal the game has: the name's, a wrong key, an empty slot, a card that does not fit, a wrong
// suit key.
TEST(NarrationOfRefusals, RefusalsAndOnlyRefusalsAreMarkedAsSuch) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = true;
    std::vector<std::string> refused, routine;
    for (const char* keys : {" bJan,Piet{Enter}Jan{Enter}0x92", " bJan{Enter}1xk2"}) {
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(keys));
        programtest::runWholeProgram(host, 0, false, Language::Dutch);
        pc::removeHost();
        for (const auto& a : host.announcements()) (a.refusal ? refused : routine).push_back(a.text);
    }
    EXPECT_EQ(refused, (std::vector<std::string>{"Redo from start. Typ uw naam opnieuw en druk op Enter.", "Foute toets.",
                                                 "Foute toets.", "Geen kaart onder 9.",
                                                 "harten vier past niet op klaveren acht.", "Kies een reeks: K, R, H of S."}));
    EXPECT_TRUE(std::find(routine.begin(), routine.end(), "harten boer, vraagt klaveren. 2 tot 6 lager. schoppen boer naar 6.") != routine.end())
        << joined(routine);
}

const Language English = testlang::English;

INSTANTIATE_TEST_SUITE_P(ScreensInEnglish, Narration, ::testing::ValuesIn(std::vector<Heard>{
    {"title, menu and exit screen", " e", false,
     {"Vorlandimestrak. Press a key.", "Menu. B: begin a new game, S: show the rules, H: help and E: end.",
      "Thank you for playing: Vorlandimestrak. This game is handed out FREE of charge by MORVENTAGLIUS. Copy this "
      "game as often as you like for friends and acquaintances. Ask for the free catalogue..."}, English},
    {"help page as it is heard", " hx", false,
     {"Help. To put a card down, press the number or the letter under it: 1 to 9, then a to e. To take a card, "
      "press the space bar; once you have taken one, the space bar passes. After a jack, choose the suit: C for "
      "clubs, D for diamonds, H for hearts or S for spades. F8 says the last announcement again, F9 the whole "
      "table, Home your hand, Page Up the open card, Page Down the numbers of cards and the score, End everything "
      "since your last key. F10 stops the game: press it twice. Press a key.",
      "Menu. B..."}, English},
    {"rules pages one by one", " sxxx", false,
     {"Rules, page 1 of 3. At the start you get 8 cards...", "Rules, page 2 of 3. A jack goes on any card...",
      "Rules, page 3 of 3. You and the computer...", "Menu. B..."}, English},
    {"name prompt, redo from start and the first table", " bJan,Piet{Enter}Jan{Enter}", false,
     {"Type your name here, at most 12 characters, and press Enter.",
      "Redo from start. Type your name again and press Enter.", "New round. The cards have been shuffled and dealt.",
      FirstTableInEnglish}, English},
    {"every refusal, the table not told again", " bJan{Enter}0x92", false,
     {FirstTableInEnglish, "Wrong key.", "Your turn.", "Wrong key.", "Your turn.", "No card under 9.", "Your turn.",
      "The four of hearts does not go on the eight of clubs.", "Your turn."}, English},
    {"suit question named by the English keys, a wrong key and the jack played", " bJan{Enter}1xc", false,
     {"Which suit? C: clubs, D: diamonds, H: hearts and S: spades.", "Choose a suit: C, D, H or S.",
      "jack of hearts, asking clubs. 2 to 6 down. jack of spades to 6."}, English},
    {"the computer's card and its jack with the suit it asks", " bJan{Enter}1c2", false,
     {"jack of hearts, asking clubs. 2 to 6 down. jack of spades to 6.",
      "Computer king of clubs, 7 left.",
      "three of clubs. 3 to 5 down. ace of spades to 5.",
      "Computer jack of clubs, asking diamonds, 6 left."}, English},
    {"draws and passes of both sides, the computer's last card", " bJan{Enter}1c2 5 6c       86321", false,
     {"You draw the five of diamonds, under 5. 5 to 6 up.", "five of diamonds. jack of spades to 5.", "You pass.", "Computer draws.",
      "Computer passes, 4 left.", "Computer eight of hearts, only 1 left!"}, English},
    {"the computer wins a round, with its points and where they came from",
     " bJan{Enter}1c2 5 6c       86321      661122      54     63", false,
     {"Computer ten of hearts, 0 left.",
      "The computer wins the round: 26 points, from your cards: 6 for the six of hearts, 10 for the king of hearts, "
      "3 for the three of diamonds and 7 for the seven of hearts. Score: Jan 0, computer 26.",
      "New round. The cards have been shuffled and dealt.", "Your turn. The open card..."}, English},
    {"comfort: held result, the game's end, the question answered with y and a second game",
     " bJan{Enter}1c              xy5 ", true,
     {"The computer wins the round: 101 points...", "Go on: any key. Stop: Escape.",
      "The game is over. The computer has won, by 101 points to 0.", "Another game? Y: yes, N: no.",
      "New round. The cards have been shuffled and dealt.", "Your turn. The open card is the king of hearts...",
      "The eight of diamonds does not go on the king of hearts."}, English},
    {"the name typed, in English", " bJ a{Esc}Jx{Backspace}an{Enter}", false,
     {"J", "space", "a", "Name erased.", "J", "x", "x erased", "a", "n", "Your name: Jan.", FirstTableInEnglish}, English},
    {"an empty name, in English", " b{Enter}", false, {"No name typed: you play without a name.", "New round..."}, English},
    {"F10 on the title goes to the exit screen", "{F10}", false,
     {"Vorlandimestrak. Press a key.", "Thank you for playing..."}, English},
}), testrows::RowName{});

// The help and rules pages as heard, in every language: each page ends on a whole sentence before
// the key that turns it (the screen's first rules page breaks off mid-sentence), no key is marked
// by symbols to be read one by one ("* (H)arten"), the help names every suit key of the language's
// question and the keys the narrating host keeps, and the rules give the cards' points.
class PagesHeard : public ::testing::TestWithParam<size_t> {};

TEST_P(PagesHeard, AreWholeSentencesWithTheKeysAndThePoints) {
    const Language language = static_cast<Language>(GetParam());
    const std::vector<std::string> said = narrationOf(" sxxxhx", false, language);
    const NarrationTexts& w = narrationOf(language);
    const std::string anyKey = w.anyKey;
    std::vector<std::string> pages;
    for (const std::string& line : said)
        if (line.ends_with(" " + anyKey) && line != said.front()) pages.push_back(line.substr(0, line.size() - anyKey.size() - 1));
    ASSERT_EQ(pages.size(), 4u) << joined(said);
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(page.ends_with(".") || page.ends_with("!")) << "ends mid-sentence";
        EXPECT_EQ(page.find('*'), std::string::npos);
        EXPECT_FALSE(std::regex_search(page, std::regex("\\([A-Za-z]\\)"))) << "a key marked as (X)";
        EXPECT_EQ(page.find("->"), std::string::npos);
    }
    const std::string& help = pages[3];
    for (const char* key : {"F8", "F9", "F10"}) EXPECT_NE(help.find(key), std::string::npos) << key;
    for (const char letter : std::string_view(LanguageList[GetParam()].texts->suitKeys)) {
        const std::string key(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
        EXPECT_TRUE(std::regex_search(help, std::regex("(^|[ :])" + key + " "))) << "the suit key " << key;
    }
    const std::string& last = pages[2];
    for (const char* points : {"15", "10", "100"}) EXPECT_NE(last.find(points), std::string::npos) << points;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PagesHeard, ::testing::Range<size_t>(0, LanguageCount),
                         [](const ::testing::TestParamInfo<size_t>& row) { return std::string(LanguageList[row.param].code); });

// What the host's key for the whole screen says and the places named, at the menu, the name, two
// turns and the suit question, in one language.
struct KeptScreens {
    const char* what;
    Language language;
    const char* menu;
    std::pair<std::string, std::string> menuPlace;
    const char* table;
    const char* scores;
    std::pair<std::string, std::string> handPlace, openCardPlace;
    const char* suitQuestion;
    const char* suitHand;   // the hand the suit is asked for, in the question's whole screen
    // The places of the suits press the codes' own letters in either language; their names give
    // the letters the question names.
    std::pair<std::string, std::string> clubsPlace, heartsPlace;
};
void PrintTo(const KeptScreens& k, std::ostream* os) { *os << k.what; }

class NarrationKept : public ::testing::TestWithParam<KeptScreens> {};

// The host's key for the whole table says it in full even when the turn was told briefly; the
// places of the screen are named with the keys they press.
TEST_P(NarrationKept, TheWholeTableAndThePlacesAreKeptAtEveryScreen) {
    const KeptScreens& k = GetParam();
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
    programtest::runWholeProgram(host, 0, false, k.language);
    pc::removeHost();
    ASSERT_EQ(wholes.size(), 6u);   // title, menu, name, two turns, the suit question
    EXPECT_EQ(wholes[1], k.menu);
    EXPECT_EQ(places[1].front(), k.menuPlace);
    EXPECT_TRUE(places[2].empty());
    for (size_t turn : {3u, 4u}) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(wholes[turn].starts_with(std::string(k.table).substr(0, 40)));
        EXPECT_NE(wholes[turn].find(k.scores), std::string::npos);
        ASSERT_EQ(places[turn].size(), 9u);
        EXPECT_EQ(places[turn][1], k.handPlace);
        EXPECT_EQ(places[turn][8], k.openCardPlace);
    }
    EXPECT_TRUE(wholes[5].starts_with(k.suitQuestion));
    EXPECT_NE(wholes[5].find(k.suitHand), std::string::npos) << wholes[5];
    ASSERT_EQ(places[5].size(), 4u);
    EXPECT_EQ(places[5][0], k.clubsPlace);
    EXPECT_EQ(places[5][2], k.heartsPlace);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NarrationKept, ::testing::ValuesIn(std::vector<KeptScreens>{
    {"Dutch", Language::Dutch, "Menu. B: begin nieuw spel, S: spelregels, H: help en E: einde.",
     {"b", "B: begin nieuw spel"}, FirstTable, "Stand: Jan 0, computer 0.", {"2", "2: harten vier"},
     {" ", "Open kaart klaveren acht: neem of pas"}, "Welke reeks?", "Uw 8 kaarten: 1: harten boer, 2: harten vier", {"k", "K: klaveren"}, {"h", "H: harten"}},
    {"English", testlang::English, "Menu. B: begin a new game, S: show the rules, H: help and E: end.",
     {"b", "B: begin a new game"}, FirstTableInEnglish, "Score: Jan 0, computer 0.", {"2", "2: four of hearts"},
     {" ", "Open card eight of clubs: take or pass"}, "Which suit?", "Your 8 cards: 1: jack of hearts, 2: four of hearts", {"k", "C: clubs"}, {"h", "H: hearts"}},
}), testrows::RowName{});

// The whole screen at the held result is the round's result, its points and the totals, and the
// key that goes on: never the emptied hand.
TEST(NarrationKeptAtTheHeldResult, IsTheRoundsResult) {
    pc::HeadlessOptions options;
    options.startHundredths = Noon;
    options.narration = true;
    pc::HeadlessHost host(options);
    host.setScript(pc::parseKeyScript(" bJan{Enter}1k              x"));
    std::string held;
    host.onWaitBegins = [&](pc::WaitKind) {
        if (pc::machine().narration.last == narrationTexts().holdResult) held = pc::machine().narration.whole;
    };
    programtest::runWholeProgram(host, 0, true, Language::Dutch);
    pc::removeHost();
    std::string result;
    for (const auto& a : host.announcements())
        if (a.text.starts_with("De computer wint de ronde: ")) result = a.text;
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(held, result + " " + std::string(narrationTexts().holdResult));
}

// The words a test expects for a card: in Dutch suit, then rank; in English rank "of" suit.
std::string spokenDutch(const CardCode& code) {
    static const char* const ranks[] = {"", "aas", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen",
                                        "tien", "boer", "vrouw", "heer"};
    std::string suit;
    for (const auto& [letter, name] : {std::pair{'k', "klaveren"}, {'r', "ruiten"}, {'h', "harten"}, {'s', "schoppen"}})
        if (suitLetterOf(code) == letter) suit = name;
    for (size_t rank = 1; rank < RankLabels.size(); ++rank)
        if (rankLabelOf(code) == RankLabels[rank]) return suit + " " + ranks[rank];
    return "?";
}

std::string spokenEnglish(const CardCode& code) {
    static const char* const ranks[] = {"", "ace", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                        "ten", "jack", "queen", "king"};
    std::string suit;
    for (const auto& [letter, name] : {std::pair{'k', "clubs"}, {'r', "diamonds"}, {'h', "hearts"}, {'s', "spades"}})
        if (suitLetterOf(code) == letter) suit = name;
    for (size_t rank = 1; rank < RankLabels.size(); ++rank)
        if (rankLabelOf(code) == RankLabels[rank]) return std::string(ranks[rank]) + " of " + suit;
    return "?";
}

// How a language says the moves and results that the whole game's test follows: the beginnings of
// the lines (the card follows them), and the lines said whole.
struct MoveWords {
    const char* what;
    Language language;
    std::string (*card)(const CardCode&);
    const char* youDraw;
    const char* youPlay;         // before the card, which may be said alone
    const char* youPass;
    const char* jackAsks;        // after the player's jack, before the suit
    const char* computerDraws;
    const char* computerPlays;
    const char* computerPasses;
    const char* computerHas;     // its count, after the pass: "...N cards."
    const char* computerLastCard;  // its count of one, after the pass
    const char* computerJack;    // in the computer's line of a jack
    const char* newRound;
    const char* youWin;
    const char* computerWins;
    const char* points;          // after the number of points
    const char* pileEmpty;
    const char* cards;           // after the computer's count
};
void PrintTo(const MoveWords& w, std::ostream* os) { *os << w.what; }

// The cards of a that are not in b, as multisets.
gametest::Cards minus(gametest::Cards a, const gametest::Cards& b) {
    for (const CardCode& card : b)
        if (const auto it = std::find(a.begin(), a.end(), card); it != a.end()) a.erase(it);
    return a;
}

// Whole games against the random player: between two of its key waits, what the game did (seen in
// the game record) is what the narration said in that time, the player's move before the computer's.
class NarrationOfAWholeGame : public ::testing::TestWithParam<MoveWords> {};

TEST_P(NarrationOfAWholeGame, TellsEveryCardDrawPassAndResultInOrder) {
    const MoveWords& w = GetParam();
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
            if (screenreading::textAt(23, 12, 17) == texts().yourTurn)
                moments.push_back({host.announcements().size(), gametest::handOf(Game.PlayerHand, Game.PlayerCount),
                                   gametest::handOf(Game.ComputerHand, Game.ComputerCount), Game.DrawPointer,
                                   Game.PlayerScore, Game.ComputerScore, Game.OpenCard});
            player.onWait();
        };
        player.newGame();
        ASSERT_EQ(programtest::runWholeProgram(host, 0, false, w.language), 0);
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
                bool played = false;
                for (const Suit& suit : Suits)
                    for (size_t rank = 1; rank < RankLabels.size(); ++rank) {
                        const std::string card = w.youPlay + w.card(std::string(RankLabels[rank]) + suit.Letter);
                        played |= line.starts_with(card + ".") || line.starts_with(card + ",");
                    }
                if (line.starts_with(w.youDraw) || played || line == w.youPass) {
                    EXPECT_FALSE(computerBegan) << "the player's move after the computer's: " << line;
                    mine.push_back(line);
                }
                if (line == w.computerDraws || line.starts_with(w.computerPlays) || line.starts_with(w.computerPasses)) {
                    computerBegan = true;
                    its.push_back(line);
                }
                newRound |= line.starts_with(w.newRound);
                scored |= line.starts_with(w.youWin) || line.starts_with(w.computerWins);
                empty |= line.starts_with(w.pileEmpty);
            }
            const int playerDelta = b.playerScore - a.playerScore, computerDelta = b.computerScore - a.computerScore;
            if (playerDelta > 0 || computerDelta > 0) {
                ++results;
                const std::string who = playerDelta > 0 ? w.youWin : w.computerWins;
                const std::string expected = who + std::to_string(playerDelta + computerDelta) + w.points;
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
            // A draw says the card's key (its words are the table's, checked with the screens),
            // and either move may go on with the cards that move in the sorted hand.
            for (const CardCode& c : came) expectMine.push_back(w.youDraw + w.card(c) + ",...");
            ASSERT_LE(gone.size(), 1u);
            for (const CardCode& c : gone)
                expectMine.push_back(w.youPlay + w.card(c) + (isJack(c) ? std::string(w.jackAsks) + "..." : ". ..."));
            if (gone.empty() && came.empty() && (a.drawPointer != b.drawPointer || b.open != a.open))
                expectMine.push_back(w.youPass);
            ASSERT_EQ(mine.size(), expectMine.size()) << "the player's moves";
            for (size_t k = 0; k < mine.size(); ++k) {
                const std::string& want = expectMine[k];
                if (want.ends_with(". ..."))
                    EXPECT_TRUE(mine[k] == want.substr(0, want.size() - 4) || mine[k].starts_with(want.substr(0, want.size() - 3)))
                        << mine[k] << " / " << want;
                else if (want.ends_with("..."))
                    EXPECT_TRUE(mine[k].starts_with(want.substr(0, want.size() - 3))) << mine[k] << " / " << want;
                else
                    EXPECT_EQ(mine[k], want);
            }
            draws += static_cast<int>(came.size());
            plays += static_cast<int>(gone.size());
            // The computer: a draw for each card it gained, then its card or its pass.
            if (mine.empty() || mine.back().starts_with(w.youDraw)) {
                EXPECT_TRUE(its.empty()) << "the computer moved while it was the player's turn";
                continue;
            }
            size_t k = 0;
            for (; k < its.size() && its[k] == w.computerDraws; ++k) ++draws;
            EXPECT_EQ(static_cast<int>(k), b.drawPointer - a.drawPointer - static_cast<int>(came.size())) << "its draws";
            ASSERT_EQ(its.size(), k + 1) << "one card or pass after its draws";
            if (b.computer.size() == a.computer.size() + k) {
                // The pass comes after a draw: the computer's new count is said with it.
                EXPECT_EQ(its[k], std::string(w.computerPasses) + (b.computer.size() == 1 ? std::string(w.computerLastCard)
                                      : w.computerHas + std::to_string(b.computer.size()) + w.cards));
                ++passes;
            } else {
                // A card it drew may be the one it plays: what it played is on the pile now.
                CardCode played = b.open;
                if (!isJack(played)) {
                    EXPECT_TRUE(its[k].starts_with(w.computerPlays + w.card(played) + ",")) << its[k];
                } else {
                    EXPECT_TRUE(its[k].starts_with(w.computerPlays)) << its[k];
                    EXPECT_NE(its[k].find(w.computerJack), std::string::npos) << its[k];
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

INSTANTIATE_TEST_SUITE_P(BothLanguages, NarrationOfAWholeGame, ::testing::ValuesIn(std::vector<MoveWords>{
    {"Dutch", Language::Dutch, spokenDutch, "U neemt ", "", "U past.", ", vraagt", "Computer neemt.", "Computer ",
     "Computer past, ", "nog ", "nog maar 1!", " boer", "Nieuwe ronde", "U wint de ronde: ", "De computer wint de ronde: ",
     " punten", "De stapel is leeg", "."},
    {"English", testlang::English, spokenEnglish, "You draw the ", "", "You pass.", ", asking", "Computer draws.",
     "Computer ", "Computer passes, ", "", "only 1 left!", "jack of ", "New round", "You win the round: ",
     "The computer wins the round: ", " points", "The pile is empty", " left."},
}), testrows::RowName{});

// A game won with exactly the winning 100: the comfort game at noon, whose one round the computer
// wins, with the totals set to 100 for the player and 37 for the computer while its result is
// held. The player is told to have won, at the game's end and with the question, and the final
// panel shows it.
TEST(NarrationOfTheEnd, AGameWonWithExactlyOneHundredIsThePlayers) {
    const struct {
        Language language;
        const char* keys;
        const char* won;
        const char* panel;
    } cases[] = {
        {Language::Dutch, " bJan{Enter}1k              xn", "Het spel is uit. U heeft gewonnen, met 100 punten tegen 37.",
         "U HEEFT GEWONNEN!"},
        {testlang::English, " bJan{Enter}1c              xn", "The game is over. You have won, by 100 points to 37.",
         "YOU HAVE WON!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        pc::HeadlessOptions options;
        options.startHundredths = Noon;
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(c.keys));
        bool set = false;
        std::vector<std::string> wholes, panels;
        host.onWaitBegins = [&](pc::WaitKind) {
            if (!set && Game.ComputerScore >= 100) {
                Game.PlayerScore = 100;
                Game.ComputerScore = 37;
                set = true;
            } else if (set) {
                wholes.push_back(pc::machine().narration.whole);
                panels.push_back(screenreading::textAt(16, 1, 40));
            }
        };
        EXPECT_EQ(programtest::runWholeProgram(host, 0, true, c.language), 0);
        pc::removeHost();
        ASSERT_TRUE(set) << "the computer did not win the round";
        std::vector<std::string> said;
        for (const auto& a : host.announcements()) said.push_back(a.text);
        EXPECT_NE(std::find(said.begin(), said.end(), c.won), said.end()) << joined(said);
        ASSERT_FALSE(wholes.empty());
        EXPECT_TRUE(wholes.front().starts_with(c.won)) << wholes.front();
        EXPECT_NE(panels.front().find(c.panel), std::string::npos) << panels.front();
    }
}

// The words of an announcement, a place's name or a whole screen: runs of three letters or more,
// in small letters. A letter beyond ASCII (ü, é, œ: two bytes in UTF-8) belongs to its word.
void addWords(std::set<std::string>& words, std::string_view text) {
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (c >= 0xC2 && c <= 0xDF && i + 1 < text.size()) {
            word += text.substr(i, 2);
            ++i;
            continue;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (word.size() >= 3) words.insert(word);
        word.clear();
    }
}

// Every word heard in a language: the menu with its pages and the exit screen, the refusals, both
// sides' jacks, comfort's held result and question, and whole games against the random player;
// with the places and the whole screen kept at every wait.
std::set<std::string> wordsHeard(Language language) {
    std::set<std::string> words;
    struct Run {
        const char* keys;
        bool comfort;
        uint32_t randomSeed;   // 0: the keys alone
    };
    for (const Run& run : {Run{" hxsxxx e", false, 0}, Run{" bJan,Piet{Enter}Jan{Enter}0x921xk2 5 6k{F10}", false, 0},
                           Run{" bJan{Enter}1k              xj5 {F10}", true, 0}, Run{" bJan{Enter}", false, 11},
                           Run{" bJan{Enter}", false, 12}}) {
        gametest::RandomPlayer player(run.randomSeed);
        pc::HeadlessOptions options;
        options.startHundredths = run.randomSeed ? (8LL * 360000 + run.randomSeed * 6151LL) % (24LL * 360000) : Noon;
        options.narration = true;
        pc::HeadlessHost host(options);
        host.setScript(pc::parseKeyScript(run.keys));
        host.onWaitBegins = [&](pc::WaitKind kind) {
            const pc::Narration& kept = pc::machine().narration;
            addWords(words, kept.whole);
            for (const auto& place : kept.places) addWords(words, place.second);
            const pc::Video& v = pc::machine().video;
            if (run.randomSeed && kind == pc::WaitKind::Key && v.graphics() && v.groundShade == 7) player.onWait();
        };
        player.newGame();
        EXPECT_EQ(programtest::runWholeProgram(host, 0, run.comfort, language), 0) << run.keys;
        pc::removeHost();
        for (const auto& a : host.announcements()) addWords(words, a.text);
    }
    return words;
}

// Words the narration of two languages both says that belong to both: names, the maker and its
// address, the keys' names and the interpreter's "Redo from start".
const std::set<std::string> SharedWords = {"computer", "enter", "escape", "from", "jan", "menu", "morventaglius",
                                           "nergenshof", "postbus", "redo", "start", "vorlandimestrak",
                                           // the keys' names as the keyboard shows them
                                           "home", "page", "up", "down", "end"};

// Words a language's narration says that are words of another language too, by the two codes.
const std::map<std::pair<std::string, std::string>, std::set<std::string>> SharedBetween = {
    {{"en", "nl"}, {"apart", "begin", "hand", "help", "letter", "open"}},
    {{"de", "nl"}, {"acht", "alles", "andere", "die", "gewonnen", "gratis", "hand", "hier", "passen", "stand", "stapel",
                    "vier", "wie"}},
    {{"de", "en"}, {"hand", "name"}},
    {{"fr", "nl"}, {"pas"}},
    {{"fr", "en"}, {"catalogue", "page", "points", "score", "six", "table"}},
    {{"de", "fr"}, {"adresse", "dame"}},
};

bool shared(const std::string& a, const std::string& b, const std::string& word) {
    if (SharedWords.count(word)) return true;
    for (const auto& key : {std::pair{a, b}, std::pair{b, a}}) {
        const auto it = SharedBetween.find(key);
        if (it != SharedBetween.end() && it->second.count(word)) return true;
    }
    return false;
}

const std::set<std::string>& wordsHeardIn(Language language) {
    static std::map<std::string, std::set<std::string>> heard;
    const std::string code = languageCode(language);
    if (!heard.count(code)) {
        std::set<std::string> words = wordsHeard(language);
        for (const char* suit : narrationOf(language).suits) addWords(words, suit);
        for (const char* rank : narrationOf(language).ranks) addWords(words, rank);
        heard[code] = std::move(words);
    }
    return heard[code];
}

// Nothing a translation says, shows as a place or keeps for the whole screen is a word of another
// language's narration, the original's or another translation's, unless the word is of both.
class Translated : public ::testing::TestWithParam<Language> {};

TEST_P(Translated, NoAnnouncementSaysAWordOfAnotherLanguage) {
    // The Dutch game's own words were heard: the turn, the moves, the results, the question.
    for (const char* word : {"beurt", "speelt", "neemt", "past", "vraagt", "wint", "punten", "reeks", "spelregels",
                             "nog", "bedankt"})
        ASSERT_TRUE(wordsHeardIn(Language::Dutch).count(word)) << word;
    const std::string code = languageCode(GetParam());
    const std::set<std::string>& mine = wordsHeardIn(GetParam());
    ASSERT_GT(mine.size(), 100u);
    for (const Language other : allLanguages()) {
        if (other == GetParam()) continue;
        const std::set<std::string>& theirs = wordsHeardIn(other);
        for (const std::string& word : mine)
            EXPECT_FALSE(theirs.count(word) && !shared(code, languageCode(other), word))
                << "\"" << word << "\" in " << languageName(GetParam()) << " is " << languageName(other);
    }
}

std::vector<Language> translations() {
    std::vector<Language> out = allLanguages();
    out.erase(out.begin());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, Translated, ::testing::ValuesIn(translations()),
                         [](const auto& p) { return std::string(languageCode(p.param)); });

}  // namespace
