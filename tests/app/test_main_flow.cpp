// Tests of the program's main flow: the title screen, the table screen's set-up, a flood of keys
// while the game shuffles, and the comfort play's end of a game with the question of another.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <ostream>

#include "app/main_flow.h"
#include "cards/cards.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "tests/support/app_fixture.h"
#include "tests/support/row_names.h"

namespace {

using apptest::App;
using apptest::AppWith;
using apptest::cellAt;
using apptest::textAt;
using apptest::textModeAt;

TEST_F(App, TitleShowsThePictureAndTheEmblems) {
    bool looked = false;
    host.onWaitBegins = [&looked](pc::WaitKind) {
        if (looked) return;
        looked = true;
        const pc::Video& v = pc::machine().video;
        // The picture's brown table edge in the top left corner.
        EXPECT_EQ(v.pixel(1, 1), 6);
        // Glyph row 0 of the heart is 0x6C, of the spade and the diamond 0x10, of the club 0x38:
        // squares of size 4 centred at x + (8 - bit) * 4 on the row's y.
        EXPECT_EQ(v.pixel(28, 20), 4);
        EXPECT_EQ(v.pixel(36, 20), 0);
        EXPECT_EQ(v.pixel(275, 20), 8);
        EXPECT_EQ(v.pixel(32, 149), 8);
        EXPECT_EQ(v.pixel(275, 149), 4);
        EXPECT_EQ(v.pixel(275, 20 + 5), 8);   // rows lie size + 1 apart; spade row 1 is 0x10 too
        EXPECT_EQ(v.groundShade, 0);
    };
    EXPECT_EQ(run("e"), 3);   // "e" ended the title wait; the menu then found no key
    EXPECT_TRUE(looked);
}

TEST_F(App, TableScreenHasItsTitleAndMakerLine) {
    selectGraphicsMode();
    hideKeyLine();
    setColour(14, 12);
    prepareTable();
    const pc::Video& v = pc::machine().video;
    EXPECT_EQ(v.groundShade, 7);
    EXPECT_EQ(v.foreground, 7);
    EXPECT_EQ(RankTable[1].Points, 15);
    // The maker line: 22 characters centred on row 25, columns 10 to 31, in colour 9.
    EXPECT_EQ(textAt(25, 9, 24), " (c) MORVENTAGLIUS 1991 ");
    EXPECT_EQ(cellAt(25, 10).colour, 9);
    EXPECT_EQ(cellAt(25, 31).colour, 9);
}

// A host that floods the keyboard with a thousand keys at every wait of the speaker until the table
// first waits for a key: the buffer holds 15 of them, the rest are lost, and the game goes on.
class FloodHost : public pc::HeadlessHost {
public:
    size_t mostKeys = 0;
    int floods = 0;
    bool tableWaited = false;
    void wait(pc::WaitKind kind, std::optional<double> deadlineMs) override {
        pc::Machine& m = pc::machine();
        if (kind == pc::WaitKind::Sound && !tableWaited) {
            ++floods;
            for (int i = 0; i < 1000; ++i) m.pushKey(i % 2 ? " " : std::string("\0H", 2));
        }
        if (kind == pc::WaitKind::Key && m.video.groundShade == 7) tableWaited = true;
        mostKeys = std::max(mostKeys, m.keyboard.buffer.size());
        pc::HeadlessHost::wait(kind, deadlineMs);
    }
};

TEST_F(App, AFloodOfKeysDuringTheShuffleFillsTheBufferOnly) {
    FloodHost flood;
    flood.setScript(pc::parseKeyScript(" bJan{Enter}{F10}"));
    EXPECT_EQ(programtest::runWholeProgram(flood), 0);
    pc::installHost(host);   // before flood goes
    EXPECT_GT(flood.floods, 10);
    EXPECT_TRUE(flood.tableWaited);
    EXPECT_EQ(flood.mostKeys, 15u);
    EXPECT_EQ(textModeAt(3, 23, 15), "Vorlandimestrak");
}

// With comfort the end of a game asks for another: one answer decides, whatever comes with it.
struct AnswerCase {
    const char* name;
    std::vector<std::string> atResult;     // the keys pressed together at the result's wait
    std::vector<std::string> atQuestion;   // the keys pressed at the question, one a wait
    bool flood;                            // or all together at its first wait
    bool anotherGame;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnotherGame : public AppWith<AnswerCase> {};

TEST_P(AnotherGame, IsAskedForAndTakesOneAnswer) {
    const AnswerCase& c = GetParam();
    int questionWaits = 0, resultWaits = 0;
    bool secondGameSeen = false;
    std::string secondTotals;
    size_t bufferAtSecondGame = 99;
    size_t answer = 0;   // how many of the question's keys were given
    host.onWaitBegins = [&](pc::WaitKind kind) {
        pc::Machine& m = pc::machine();
        if (kind != pc::WaitKind::Key || !m.video.graphics() || m.video.groundShade != 7) return;
        const auto press = [&m](const std::string& key) { m.pushKey(key == "{Enter}" ? "\r" : key); };
        if (textAt(18, 14, 13) == "NOG EEN SPEL?") {
            ++questionWaits;
            if (c.flood) {
                for (const std::string& key : c.atQuestion) press(key);
            } else if (answer < c.atQuestion.size()) {
                press(c.atQuestion[answer++]);
            }
        } else if (textAt(23, 5, 31) == "VERDER: EEN TOETS  STOPPEN: ESC") {
            ++resultWaits;
            for (const std::string& key : c.atResult) press(key);
        } else if (questionWaits > 0) {
            // The second game's first turn: the script's F10 comes there.
            secondGameSeen = true;
            secondTotals = textAt(6, 4, 11) + "|" + textAt(7, 4, 6);
            bufferAtSecondGame = m.keyboard.buffer.size();
        } else {
            m.pushKey(textAt(23, 12, 17) == " REEKS? K R H S  " ? "k" : " ");
        }
    };
    script(" bJan{Enter}{F10}");
    EXPECT_EQ(programtest::runWholeProgram(host, 0, true), 0);
    EXPECT_EQ(resultWaits, 1);
    EXPECT_EQ(answer, c.flood ? 0 : c.atQuestion.size());
    EXPECT_EQ(secondGameSeen, c.anotherGame);
    if (c.anotherGame) {
        // The same player from 0, the table drawn afresh, nothing of the answer left over.
        EXPECT_EQ(Game.PlayerName, "Jan");
        EXPECT_EQ(Game.PlayerScore + Game.ComputerScore, 0);
        EXPECT_EQ(Game.DrawPointer, 18);
        EXPECT_EQ(secondTotals, "Computer 0 |Jan 0 ");
        EXPECT_EQ(bufferAtSecondGame, 0u);
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_EQ(Game.ShownCache[static_cast<size_t>(slot)], Game.PlayerHand[static_cast<size_t>(slot)]);
    } else {
        EXPECT_GE(Game.ComputerScore, 100);
    }
    EXPECT_EQ(textModeAt(3, 23, 15), "Vorlandimestrak");
}

// Taking and passing at every turn, the computer wins the game in one round at 12:00:00.00; the
// script's one key is F10, which comes where the answers leave a wait without a key: the second
// game's first turn, or the question.
INSTANTIATE_TEST_SUITE_P(Answers, AnotherGame, ::testing::ValuesIn(std::vector<AnswerCase>{
    {"J: another game", {"x"}, {"j"}, false, true},
    {"a capital J", {"x"}, {"J"}, false, true},
    {"N: the exit screen", {"x"}, {"n"}, false, false},
    {"Escape", {"x"}, {"\x1b"}, false, false},
    {"F10", {"x"}, {}, false, false},
    {"a flood makes one decision", {"x"}, {"j", "n", "j", "1", " "}, true, true},
    {"a key typed with the result's answers nothing", {"x", "n"}, {"j"}, false, true},
    {"other keys are passed over", {"x"}, {"1", "{Enter}", "J"}, false, true},
}), testrows::RowName{});

}  // namespace
