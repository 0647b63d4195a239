// The soak: whole program runs, from the title through the name entry and every round to the exit
// screen, against the random player, with the table on screen read back at every key wait of the
// player's turn. Shared by the soak test and the long soak program.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "program_test_support.h"
#include "random_player.h"

namespace soaktest {

// What a run of games went through.
struct Tally {
    long long games = 0;
    long long turnWaits = 0;
    long long roundsByPlayer = 0, roundsByComputer = 0, roundsUnscored = 0, jacks = 0;
};

// Suit symbols (code page 437 codes) and colours as a card face shows them.
inline int suitSymbol(char suit) {
    switch (suit) {
    case 'h': return 3;
    case 'r': return 4;
    case 'k': return 5;
    case 's': return 6;
    default: return 0;
    }
}
inline int suitColour(char suit) { return suit == 'h' || suit == 'r' ? 4 : 8; }

inline pc::CellReading cell(int row, int column) { return pc::readCell(pc::machine().video, row, column); }

// A card at (top, left): its rank at the cell inside the upper left corner ("10" over two cells),
// its suit symbol in the centre, both in the suit's colour.
inline void expectCardShown(const CardCode& code, int top, int left, const std::string& where) {
    ASSERT_EQ(code.size(), 3u) << where;
    const int colour = suitColour(code[2]);
    const std::string rank = code[0] == ' ' ? code.substr(1, 1) : code.substr(0, 2);
    for (size_t i = 0; i < rank.size(); ++i) {
        const pc::CellReading r = cell(top + 1, left + 1 + static_cast<int>(i));
        EXPECT_EQ(r.code, static_cast<uint8_t>(rank[i])) << where << " shows another rank than " << code;
        EXPECT_EQ(r.colour, colour) << where << " " << code;
    }
    const pc::CellReading centre = cell(top + 2, left + 2);
    EXPECT_EQ(centre.code, suitSymbol(code[2])) << where << " shows another suit than " << code;
    EXPECT_EQ(centre.colour, colour) << where << " " << code;
}

inline void expectPlaceEmpty(int top, int left, const std::string& where) {
    for (const auto& [row, column] :
         {std::pair{top, left}, std::pair{top + 1, left + 1}, std::pair{top + 2, left + 2}}) {
        const pc::CellReading r = cell(row, column);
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
        text += code[0] == ' ' ? code.substr(1, 1) : code.substr(0, 2);
        text += static_cast<char>(suitSymbol(code[2]));
    };
    if (count >= 13) card("d:", Game.PlayerHand[13]);
    if (count >= 14) card("  e:", Game.PlayerHand[14]);
    if (count > 14) text += "  +" + std::to_string(count - 14);
    text.resize(40, ' ');
    return text;
}

// The table shows exactly the open card and the cards the player holds.
inline void expectTableShowsTheHand() {
    expectCardShown(Game.OpenCard, 4, 19, "the open card");
    for (int slot = 1; slot <= 12; ++slot) {
        const int top = slot <= 6 ? 10 : 17;
        const int left = 6 * ((slot - 1) % 6) + 1;
        const std::string where = "slot " + std::to_string(slot);
        if (slot <= Game.PlayerCount)
            expectCardShown(Game.PlayerHand[static_cast<size_t>(slot)], top, left, where);
        else
            expectPlaceEmpty(top, left, where);
    }
    std::string row24;
    for (int column = 1; column <= 40; ++column) {
        const pc::CellReading r = cell(24, column);
        row24 += r.unreadable ? '?' : static_cast<char>(r.code);
    }
    EXPECT_EQ(row24, overflowText()) << "row 24 with " << Game.PlayerCount << " cards";
}

// The names typed at the name entry, in turn: short, long, empty, with blanks inside.
inline const std::vector<std::string>& names() {
    static const std::vector<std::string> list = {"Tester", "Jan", "", "Marieke de Wit", "A"};
    return list;
}

class Soak {
public:
    explicit Soak(uint32_t seed) : player_(seed) {
        // The careless keys: no card, a menu letter, Enter, Escape, arrows and F-keys other than F10.
        player_.strayKeys = {"0", "b", "e", "\r", "\x1b", "x", ":", std::string("\0H", 2), std::string("\0K", 2),
                             std::string("\0;", 2), std::string("\0C", 2), std::string("\0\x85", 2)};
        player_.straySuitKeys = {"K", "x", " ", "1", std::string("\0<", 2)};
        player_.checkTurnWait = [] { expectTableShowsTheHand(); };
        exitScreen_ = normalExitScreen();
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
    Tally tally_;
    std::array<pc::TextCell, pc::MaxColumns * pc::Rows> exitScreen_{};

    static std::array<pc::TextCell, pc::MaxColumns * pc::Rows> normalExitScreen() {
        pc::HeadlessHost host;
        host.setScript(pc::parseKeyScript(" e"));
        EXPECT_EQ(programtest::runWholeProgram(host), 0);
        pc::removeHost();
        return pc::machine().video.cells;
    }

    void playOne(long long game) {
        pc::HeadlessOptions options;
        // Each game from another time of day, so from other shuffles.
        options.startHundredths = (8LL * 360000 + game * 6151LL) % (24LL * 360000);
        pc::HeadlessHost host(options);
        const std::string& name = names()[static_cast<size_t>(game) % names().size()];
        host.setScript(pc::parseKeyScript(" b" + name + "{Enter}"));
        host.onWaitBegins = [this](pc::WaitKind kind) {
            const pc::Video& v = pc::machine().video;
            // The title, the menu and the name come from the script; the table's waits are the player's.
            if (kind == pc::WaitKind::Key && v.graphics() && v.groundShade == 7) player_.onWait();
        };
        player_.newGame();
        const int status = programtest::runWholeProgram(host);
        pc::removeHost();
        ++tally_.games;
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(player_.hasPlayed());
        EXPECT_EQ(Game.PlayerName, name);
        player_.finishGame();
        EXPECT_TRUE(Game.PlayerScore >= 100 || Game.ComputerScore >= 100);
        EXPECT_TRUE(Game.PlayerScore < 100 || Game.ComputerScore < 100);
        EXPECT_EQ(pc::machine().video.mode, pc::ModeText80);
        EXPECT_TRUE(pc::machine().video.cells == exitScreen_) << "the game did not end in the exit screen";
    }
};

}  // namespace soaktest
