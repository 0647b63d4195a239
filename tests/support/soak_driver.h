// The soak: whole program runs, from the title through the name entry and every round to the exit
// screen, against the random player, with the table on screen read back at every key wait of the
// player's turn. With comfort the player also answers each round's result, which is checked
// against the round, and the question of another game (sometimes yes, now and then with a flood of
// keys); the table is read back at every pause too. Shared by the soak test and the long soak program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "cards/card_code.h"
#include "platform/pc/frame.h"
#include "tests/support/program_test_support.h"
#include "tests/support/random_player.h"
#include "tests/support/screen_reading.h"
#include "tests/support/table_screen.h"

namespace soaktest {

using screenreading::textAt;

// What a run of games went through.
struct Tally {
    long long games = 0;
    long long turnWaits = 0;
    long long roundsByPlayer = 0, roundsByComputer = 0, roundsUnscored = 0, jacks = 0;
    long long pauses = 0, resultsHeld = 0, anotherGames = 0;   // with comfort
    long long announcements = 0;                               // with the narration on
};

// A card at (top, left): its rank and suit as the table shows them, the rank corner and the
// symbol in the suit's colour.
inline void expectCardShown(const CardCode& code, int top, int left, const std::string& where) {
    const Suit* suit = suitOf(suitLetterOf(code));
    ASSERT_TRUE(code.size() == 3 && suit) << where << " holds no card: \"" << code << '"';
    const std::string shown = screenreading::cardShownAt(top, left);
    // The rank as the language writes it on a face: the code's own, or the language's letter.
    std::string rank(rankLabelOf(code));
    if (rank[0] == ' ') rank[1] = faceLetter(rank[1]);
    EXPECT_EQ(rankLabelOf(shown), rank) << where << " shows another rank than " << code;
    EXPECT_EQ(suitLetterOf(shown), suitLetterOf(code)) << where << " shows another suit than " << code;
    EXPECT_TRUE(screenreading::colouredAs(top + 1, left + 1, 2, suit->Colour) &&
                screenreading::colouredAs(top + 2, left + 2, 1, suit->Colour))
        << where << " " << code;
}

// An empty place, seen where a card would show its frame, its rank and its symbol. (The card
// face's own tests see that the blank card blanks all 25 cells; reading three keeps the soak quick.)
inline void expectPlaceEmpty(int top, int left, const std::string& where) {
    for (const auto& [row, column] :
         {std::pair{top, left}, std::pair{top + 1, left + 1}, std::pair{top + 2, left + 2}}) {
        const pc::CellReading r = screenreading::cellAt(row, column);
        EXPECT_TRUE(r.code == ' ' && !r.unreadable) << where << " is not empty at " << row << "," << column;
    }
}

// Row 24 as the hand says: blank up to 12 cards, else "d:" with slot 13, "  e:" with slot 14,
// "  +N" for the cards beyond.
inline std::string overflowText() {
    const int count = Game.PlayerCount;
    std::string text;
    auto card = [&text](const char* key, const CardCode& code) {
        text += key;
        std::string rank(shortRankOf(code));
        if (rank.size() == 1) rank[0] = faceLetter(rank[0]);
        text += rank;
        text += suitOf(suitLetterOf(code))->Symbol;
    };
    if (count >= 13) card("d:", Game.PlayerHand[13]);
    if (count >= 14) card("  e:", Game.PlayerHand[14]);
    if (count > 14) text += "  +" + std::to_string(count - 14);
    text.resize(40, ' ');
    return text;
}

// The table shows exactly the open card and the cards the player holds.
// With a hand and a count given, those cards are in the hand's places instead (the computer's, at
// the held result of a round the player won).
inline void expectTableShowsTheHand(const Hand* shown = nullptr, int count = 0) {
    expectCardShown(Game.OpenCard, 4, 19, "the open card");
    if (!shown) {
        shown = &Game.PlayerHand;
        count = Game.PlayerCount;
    }
    for (int slot = 1; slot <= 12; ++slot) {
        const tabletest::SlotPlace& place = tabletest::placeOf(slot);
        const std::string where = "slot " + std::to_string(slot);
        if (slot <= count)
            expectCardShown((*shown)[static_cast<size_t>(slot)], place.top, place.left, where);
        else
            expectPlaceEmpty(place.top, place.left, where);
    }
    EXPECT_EQ(screenreading::textAt(24, 1, 40), overflowText()) << "row 24 with " << Game.PlayerCount << " cards";
}

// The names typed at the name entry, in turn: short, long, empty, with blanks inside.
inline const std::vector<std::string>& names() {
    static const std::vector<std::string> list = {"Tester", "Jan", "", "Marieke de Wit", "A"};
    return list;
}

// The name as the game keeps it: with comfort at most twelve characters typed, without the blanks at
// the end.
inline std::string keptName(const std::string& typed, bool comfort) {
    std::string name = comfort ? typed.substr(0, 12) : typed;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// A row of the screen without the blanks around it.
inline std::string trimmed(const std::string& row) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

class Soak {
public:
    // narrated: the host takes the narration, which must change nothing of the games.
    explicit Soak(uint32_t seed, bool comfort = false, Language language = Language::Dutch, bool narrated = false)
        : player_(seed), comfort_(comfort), language_(language), narrated_(narrated), random_(seed + 1) {
        player_.comfort = comfort;
        // The careless keys: no card, a menu letter, Enter, Escape, arrows and F-keys other than F10.
        player_.strayKeys = {"0", "b", "e", "\r", "\x1b", "x", ":", std::string("\0H", 2), std::string("\0K", 2),
                             std::string("\0;", 2), std::string("\0C", 2), std::string("\0\x85", 2)};
        player_.straySuitKeys = {"K", "x", " ", "1", std::string("\0<", 2)};
        // With comfort capitals name slots and suits too; some name none.
        if (comfort) {
            player_.strayKeys.insert(player_.strayKeys.end(), {"A", "C", "E", "Z"});
            player_.straySuitKeys.push_back("H");
        }
        player_.checkTurnWait = [] { expectTableShowsTheHand(); };
        exitScreen_ = normalExitScreen(language);
    }

    // Plays games first .. first + count - 1; false at the first game that went wrong.
    bool play(long long first, long long count) {
        for (long long game = first; game < first + count; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            playOne(game);
            if (::testing::Test::HasFailure()) return false;
        }
        return true;
    }

    Tally tally() const {
        Tally t = tally_;
        t.turnWaits = player_.waitsChecked;
        t.roundsByPlayer = player_.scoredByPlayer;
        t.roundsByComputer = player_.scoredByComputer;
        t.roundsUnscored = player_.unscored;
        t.jacks = player_.jacksPlayed;
        return t;
    }

private:
    gametest::RandomPlayer player_;
    bool comfort_;
    Language language_;
    bool narrated_;
    std::mt19937 random_;
    int gamesInRun_ = 0;
    Tally tally_;
    std::array<pc::TextCell, pc::MaxColumns * pc::Rows> exitScreen_{};

    static std::array<pc::TextCell, pc::MaxColumns * pc::Rows> normalExitScreen(Language language) {
        pc::HeadlessHost host;
        host.setScript(pc::parseKeyScript(" e"));
        EXPECT_EQ(programtest::runWholeProgram(host, 0, false, language), 0);
        pc::removeHost();
        return pc::machine().video.cells;
    }

    void playOne(long long game) {
        pc::HeadlessOptions options;
        // Each game from another time of day, so from other shuffles.
        options.startHundredths = (8LL * 360000 + game * 6151LL) % (24LL * 360000);
        options.narration = narrated_;
        pc::HeadlessHost host(options);
        const std::string& typed = names()[static_cast<size_t>(game) % names().size()];
        const std::string name = keptName(typed, comfort_);
        host.setScript(pc::parseKeyScript(" b" + typed + "{Enter}"));
        host.onWaitBegins = [this, &name](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            // The title, the menu and the name come from the script; the table's waits are the player's.
            if (!v.graphics() || v.groundShade != 7) return;
            if (kind == pc::WaitKind::Pause) {
                atPause();
            } else if (kind == pc::WaitKind::Key) {
                if (comfort_ && trimmed(textAt(18, 1, 40)) == texts().anotherGame)
                    atQuestion(name);
                else if (comfort_ && trimmed(textAt(23, 1, 40)) == texts().resultPrompt)
                    atResult();
                else
                    player_.onWait();
            }
        };
        player_.newGame();
        gamesInRun_ = 1;
        const int status = programtest::runWholeProgram(host, 0, comfort_, language_);
        pc::removeHost();
        ++tally_.games;
        tally_.announcements += static_cast<long long>(host.announcements().size());
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(player_.hasPlayed());
        EXPECT_EQ(Game.PlayerName, name);
        // With comfort the question of another game came after the last game, which was judged there.
        if (!comfort_) expectGameOver(name);
        for (size_t i = 1; i <= DeckSize; ++i) ASSERT_FALSE(Game.UsedFlags[i]) << "card number " << i;
        EXPECT_EQ(pc::machine().video.mode, pc::ModeText80);
        EXPECT_TRUE(pc::machine().video.cells == exitScreen_) << "the game did not end in the exit screen";
        expectFinalTotals(name);
    }

    // The game just over: its last round judged, a total of 100 reached by one side only.
    void expectGameOver(const std::string& name) {
        player_.finishGame();
        EXPECT_TRUE(Game.PlayerScore >= 100 || Game.ComputerScore >= 100);
        EXPECT_TRUE(Game.PlayerScore < 100 || Game.ComputerScore < 100);
        expectFinalTotals(name);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // The pause after the player's card: the table shows it on the pile and the hand without it,
    // while the computer "thinks".
    void atPause() {
        ++tally_.pauses;
        EXPECT_EQ(textAt(23, 12, 17), texts().thinking);
        EXPECT_GT(Game.PlayerCount, 0);
        expectTableShowsTheHand();
    }

    // The round's result as it happened, on the table the round ended with; one key goes on.
    void atResult() {
        ++tally_.resultsHeld;
        const bool playerWon = Game.PlayerCount == 0, computerWon = Game.ComputerCount == 0;
        const Texts& t = texts();
        std::string winner = t.pileEmpty, points = t.noPoints;
        if (playerWon || computerWon) {
            const Hand& loser = playerWon ? Game.ComputerHand : Game.PlayerHand;
            const int count = playerWon ? Game.ComputerCount : Game.PlayerCount;
            winner = playerWon ? t.heldPlayerWins : t.heldComputerWins;
            points = "+" + std::to_string(gametest::points(gametest::handOf(loser, count))) + t.pointsWord;
        }
        winner.resize(12, ' ');
        points.resize(12, ' ');
        EXPECT_EQ(textAt(6, 29, 12), winner);
        EXPECT_EQ(textAt(7, 29, 12), points);
        EXPECT_TRUE(screenreading::colouredAs(6, 29, 12, 12) && screenreading::colouredAs(7, 29, 12, 12));
        if (playerWon)
            expectTableShowsTheHand(&Game.ComputerHand, Game.ComputerCount);
        else
            expectTableShowsTheHand();
        expectFinalTotals(Game.PlayerName);
        static const std::vector<std::string> keys = {" ", "x", "1", "\r", "j", std::string("\0H", 2)};
        pc::machine().pushKey(keys[static_cast<size_t>(pick(static_cast<int>(keys.size())))]);
    }

    // The game is over: judged as the game without comfort is at its end, the final panel read, and
    // then another game (at most three to a run), or the exit screen. A flood of keys makes one
    // decision, and nothing of it reaches the next game.
    void atQuestion(const std::string& name) {
        expectGameOver(name);
        EXPECT_EQ(trimmed(textAt(16, 1, 40)), Game.PlayerScore >= 100 ? texts().playerHasWon : texts().computerHasWon);
        const std::string computer = std::to_string(Game.ComputerScore), player = std::to_string(Game.PlayerScore);
        EXPECT_EQ(textAt(13, 32 - static_cast<int>(computer.size()) - 1, static_cast<int>(computer.size())), computer);
        EXPECT_EQ(textAt(14, 32 - static_cast<int>(player.size()) - 1, static_cast<int>(player.size())), player);
        pc::Machine& m = pc::machine();
        if (gamesInRun_ < 3 && pick(100) < 40) {
            ++gamesInRun_;
            ++tally_.anotherGames;
            m.pushKey(pick(2) ? "j" : "J");
            if (pick(4) == 0)
                for (const char* key : {"n", "j", "1", " ", "\x1b"}) m.pushKey(key);
            player_.newGame();
        } else {
            static const std::vector<std::string> no = {"n", "N", "\x1b"};
            m.pushKey(no[static_cast<size_t>(pick(3))]);
        }
    }

    // The final totals stood in the score panel before the exit screen. The exit screen is in the
    // text mode, which has cells of its own: the graphics memory still holds the table as the game
    // left it. At a round's held result they stand there too.
    static void expectFinalTotals(const std::string& name) {
        const std::string computer = " " + std::to_string(Game.ComputerScore) + " ";
        const std::string player = " " + std::to_string(Game.PlayerScore) + " ";
        EXPECT_EQ(textAt(6, 4, 8 + static_cast<int>(computer.size())), "Computer" + computer);
        EXPECT_EQ(textAt(7, 4, static_cast<int>(name.size() + player.size())), name + player);
    }
};

}  // namespace soaktest
