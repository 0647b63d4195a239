// Clicks on the screens of a whole program run, through the headless host's {click ROW COL}: a
// click on a place ends exactly as its key does, and a click on no place changes nothing at all,
// not even the count of step boundaries. Compared as whole screen dumps, pixels and game included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/game_dump.h"
#include "platform/headless/screen_dump.h"
#include "tests/support/languages.h"
#include "tests/support/program_test_support.h"

namespace {

// How a run ended: its status and the dump of everything at that moment.
std::string outcome(const std::string& keys, bool comfort = false, Language language = Language::Dutch) {
    const int status = programtest::runScript(keys, 12LL * 360000, 0, comfort, language);
    return "status " + std::to_string(status) + "\n" + pc::screenDump(pc::machine(), true, appendGameSection);
}

// Empty when the two outcomes agree; otherwise the first line where they differ (dumps are long).
std::string difference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t line = 1, i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        if (a[i++] == '\n') ++line;
    const auto lineOf = [&](const std::string& s) {
        const size_t start = s.rfind('\n', i == 0 ? 0 : i - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        return s.substr(from, std::min<size_t>(s.find('\n', from) - from, 120));
    };
    return "line " + std::to_string(line) + ":\n  " + lineOf(a) + "\n  " + lineOf(b);
}

std::string click(int row, int column) { return "{click " + std::to_string(row) + " " + std::to_string(column) + "}"; }

// At 12:00:00.00 the first hand, sorted, is V♥ 4♥ 3♣ 5♣ 9♣ 2♣ 1♠ V♠ on the open 8♣. Six turns of
// taking a card and passing make it 14 cards: V♥ 4♥ 5♥ 3♣ 5♣ 9♣ / 2♣ 10♣ 1♣ 7♣ 5♦ 1♠ in the two
// rows and "d:V♠  e:3♠" on row 24; a seventh makes 15, with "  +1" after them.
const std::string Menu = " ";
const std::string NamePanel = " b";
const std::string FirstTurn = " bJan{Enter}";
const std::string Hand14 = FirstTurn + std::string(12, ' ');
const std::string Hand15 = FirstTurn + std::string(14, ' ');
const std::string SuitWait = Hand14 + "1";   // the jack of hearts asks for a suit

struct Case {
    const char* what;
    std::string before;   // the keys that lead to the screen
    int row;
    int column;
    const char* key;      // what the click must do, as keys; nullptr: nothing
    bool comfort = false; // played with the comfort switch on
    Language language = Language::Dutch;
};

// With comfort, taking and passing, the computer wins the game in the first round at 12:00:00.00:
// its result is held, and then the final panel asks for another game.
const std::string HeldResult = FirstTurn + "1k" + std::string(14, ' ');
const std::string FinalPanel = HeldResult + "x";

const std::vector<Case> Cases = {
    {"title, top left", "", 1, 1, "{Enter}"},
    {"title, bottom right", "", 25, 40, "{Enter}"},
    {"help page", " h", 12, 20, "{Enter}"},
    {"rules page", " s", 1, 40, "{Enter}"},

    {"menu: new game, the row above", Menu, 7, 10, "b"},
    {"menu: new game, its row", Menu, 8, 31, "b"},
    {"menu: new game, the row below", Menu, 9, 20, "b"},
    {"menu: rules", Menu, 10, 10, "s"},
    {"menu: rules, last cell", Menu, 12, 31, "s"},
    {"menu: help", Menu, 13, 10, "h"},
    {"menu: help, last cell", Menu, 15, 31, "h"},
    {"menu: leave", Menu, 16, 10, "e"},
    {"menu: leave, last cell", Menu, 18, 31, "e"},
    {"menu: header", Menu, 6, 20, nullptr},
    {"menu: footer", Menu, 19, 20, nullptr},
    {"menu: left of the panel", Menu, 8, 9, nullptr},
    {"menu: right of the panel", Menu, 8, 32, nullptr},
    {"menu: the picture below", Menu, 21, 20, nullptr},
    {"menu: row 25", Menu, 25, 1, nullptr},
    {"name panel: where new game was", NamePanel, 8, 20, nullptr},
    {"name panel: the dots", NamePanel, 14, 15, nullptr},

    {"slot 1, top left", FirstTurn, 10, 1, "1"},
    {"slot 1, its label row", FirstTurn, 15, 5, "1"},
    {"slot 2", FirstTurn, 12, 9, "2"},
    {"slot 3", FirstTurn, 10, 13, "3"},
    {"slot 4, bottom right", FirstTurn, 14, 23, "4"},
    {"slot 5, label row", FirstTurn, 15, 29, "5"},
    {"slot 6, top right", FirstTurn, 10, 35, "6"},
    {"slot 7", FirstTurn, 17, 1, "7"},
    {"slot 8, label row's end", FirstTurn, 22, 11, "8"},
    {"open card, top left: take", FirstTurn, 4, 19, " "},
    {"open card, bottom right: take", FirstTurn, 8, 23, " "},
    {"open card after taking: pass", FirstTurn + " ", 6, 21, " "},
    {"between slots 1 and 2", FirstTurn, 12, 6, nullptr},
    {"between the two rows", FirstTurn, 16, 3, nullptr},
    {"slot 9, the empty place", FirstTurn, 17, 13, nullptr},
    {"slot 9's label", FirstTurn, 22, 14, nullptr},
    {"right of slot 6", FirstTurn, 10, 36, nullptr},
    {"right of the open card", FirstTurn, 8, 24, nullptr},
    {"above the open card", FirstTurn, 3, 19, nullptr},
    {"separator", FirstTurn, 9, 1, nullptr},
    {"score panel", FirstTurn, 6, 5, nullptr},
    {"remark area", FirstTurn, 6, 30, nullptr},
    {"status line", FirstTurn, 23, 20, nullptr},
    {"row 24 without overflow", FirstTurn, 24, 1, nullptr},
    {"row 25, the maker line", FirstTurn, 25, 20, nullptr},

    {"14 cards: slot 9", Hand14, 17, 13, "9"},
    {"14 cards: slot 10", Hand14, 19, 21, "a"},
    {"14 cards: slot 11", Hand14, 22, 29, "b"},
    {"14 cards: slot 12, top left", Hand14, 17, 31, "c"},
    {"14 cards: slot 12, bottom right", Hand14, 22, 35, "c"},
    {"row 24: d:", Hand14, 24, 1, "d"},
    {"row 24: d's card", Hand14, 24, 4, "d"},
    {"row 24: between d and e", Hand14, 24, 5, nullptr},
    {"row 24: between d and e, second", Hand14, 24, 6, nullptr},
    {"row 24: e:", Hand14, 24, 7, "e"},
    {"row 24: e's card", Hand14, 24, 10, "e"},
    {"row 24: after e", Hand14, 24, 11, nullptr},
    {"row 24: +1", Hand15, 24, 13, nullptr},

    {"suit: the jack of hearts itself", SuitWait, 10, 1, "h"},
    {"suit: 3 of clubs", SuitWait, 14, 19, "k"},
    {"suit: 5 of diamonds", SuitWait, 17, 25, "r"},
    {"suit: ace of spades", SuitWait, 22, 35, "s"},
    {"suit: row 24's d (jack of spades)", SuitWait, 24, 2, "s"},
    {"suit: row 24's e (3 of spades)", SuitWait, 24, 9, "s"},
    {"suit: the open card", SuitWait, 4, 19, nullptr},
    {"suit: between the rows", SuitWait, 16, 1, nullptr},
    // The question's suit letters name their suits; the original's Dutch question names none.
    {"suit: the original's question", SuitWait, 23, 20, nullptr},
    {"suit, comfort: K of the question", SuitWait, 23, 20, "k", true},
    {"suit, comfort: S of the question", SuitWait, 23, 26, "s", true},
    {"suit, comfort: between K and R", SuitWait, 23, 21, nullptr, true},
    {"suit, comfort: REEKS?", SuitWait, 23, 15, nullptr, true},
    {"suit, in English: C of C\u2663", SuitWait, 23, 18, "c", false, testlang::English},
    {"suit, in English: the sign of D\u2666", SuitWait, 23, 22, "d", false, testlang::English},
    {"suit, in English: SUIT", SuitWait, 23, 14, nullptr, false, testlang::English},
    {"suit, in German: the sign of \u2665H", SuitWait, 23, 24, "h", false, testlang::named("de")},
    {"suit, in German: P of \u2660P", SuitWait, 23, 28, "p", false, testlang::named("de")},

    // At a round's held result a click anywhere goes on; on the final panel only the answers count.
    {"comfort: the held result, top left", HeldResult, 1, 1, "{Enter}", true},
    {"comfort: the held result, the open card", HeldResult, 6, 21, "{Enter}", true},
    {"comfort: JA, its first cell", FinalPanel, 20, 12, "j", true},
    {"comfort: JA, its last cell", FinalPanel, 20, 17, "j", true},
    {"comfort: NEE, its first cell", FinalPanel, 20, 23, "n", true},
    {"comfort: NEE, its last cell", FinalPanel, 20, 29, "n", true},
    {"comfort: between the answers", FinalPanel, 20, 20, nullptr, true},
    {"comfort: the question", FinalPanel, 18, 20, nullptr, true},
    {"comfort: where a card was", FinalPanel, 12, 3, nullptr, true},
};

TEST(Clicks, EveryPlaceActsAsItsKeyAndNoPlaceDoesNothing) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const std::string clicked = outcome(c.before + click(c.row, c.column), c.comfort, c.language);
        const std::string untouched = outcome(c.before, c.comfort, c.language);
        if (c.key) {
            EXPECT_EQ(difference(clicked, outcome(c.before + c.key, c.comfort, c.language)), "");
            EXPECT_TRUE(clicked != untouched) << "the click changed nothing";
        } else {
            EXPECT_EQ(difference(clicked, untouched), "");
        }
    }
}

// Clicks go through the keyboard buffer: typed ahead, the sixteenth is lost as a sixteenth key is.
TEST(Clicks, TypedAheadTheyFillTheBufferAsKeysDo) {
    std::string clicks, keys;
    for (int i = 0; i < 16; ++i) {
        clicks += click(1, 1);
        keys += "{Enter}";
    }
    const std::string sixteenClicks = outcome("{ahead " + clicks + "}");
    EXPECT_EQ(difference(sixteenClicks, outcome("{ahead " + keys + "}")), "");
    EXPECT_EQ(difference(sixteenClicks, outcome("{ahead " + keys.substr(7) + "}")), "");   // fifteen
    EXPECT_TRUE(sixteenClicks != outcome("{ahead " + keys.substr(14) + "}"));              // fourteen
}

// A click while the game is busy (here during the wrong-card tune, before "WRONG CARD" is shown)
// becomes its key at once and is read at the next wait, as a key pressed then would be.
TEST(Clicks, OneDuringTheTuneIsReadAtTheNextWait) {
    const std::string clicked = outcome(FirstTurn + "A{ahead " + click(10, 13) + "}");
    EXPECT_EQ(difference(clicked, outcome(FirstTurn + "A{ahead 3}")), "");
    EXPECT_TRUE(clicked != outcome(FirstTurn + "A"));
}

// The next round's shuffle shows no hand to click: a click during it, on the place of the last
// round's first card, is lost. (The round is the quit sweep's, which the computer wins.)
TEST(Clicks, OneDuringTheNextShuffleChoosesNothing) {
    const std::string round = FirstTurn + "1k2 5 6k       86321      661122      54     63";
    const std::string clicked = outcome(round + "{ahead " + click(10, 1) + "}");
    EXPECT_EQ(difference(clicked, outcome(round)), "");
    EXPECT_NE(clicked.find("\"PlayerScore\": 0,\n  \"ComputerScore\": 26"), std::string::npos) << "not in round 2";
}

}  // namespace
