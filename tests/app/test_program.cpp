// Tests of the program's main flow: the title screen, the table screen's set-up, and a flood of
// keys while the game shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/program.h"
#include "cards/cards.h"
#include "display/screen.h"
#include "tests/support/app_fixture.h"

namespace {

using apptest::App;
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

}  // namespace
