// Tests of the exit screen: the panel's rows and wording within their widths, its colours, the
// same screen by every way out, and the host asked to keep it on show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_layout.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "tests/support/app_fixture.h"
#include "tests/support/languages.h"

namespace {

using apptest::App;
using apptest::AppWith;
using apptest::shownLength;
using apptest::textModeAt;

class ExitPanelIn : public ::testing::TestWithParam<Language> {
protected:
    // The language is shared by the whole program, so it is put back to Dutch for the tests that
    // follow, which compare with Dutch wording.
    void TearDown() override { setLanguage(Language::Dutch); }
};

TEST_P(ExitPanelIn, RowsAndWordingKeepTheirWidths) {
    setLanguage(GetParam());
    for (int r = 1; r <= ExitPanelRows; ++r) {
        // After dos() a character of the panel is one byte, so the string's size is its width in
        // columns.
        const std::string row = dos(exitPanelRow(r));
        // An assertion rather than an expectation, because the three lines below index up to 53
        // and need the full row.
        ASSERT_EQ(row.size(), 54u) << r;
        EXPECT_NE(row[0], ' ') << r;
        // The panel starts at screen column 14, so indices 0, 32 and 53 are columns 14, 46 and 67,
        // none of which may be blank in any row.
        EXPECT_NE(row[32], ' ') << r;
        EXPECT_NE(row[53], ' ') << r;
    }
    const Texts& t = texts();
    // Each title starts one column further right than the one before. Title 0 has its mark at
    // column 48 and its text from 50, which leaves 50 to 66, 17 columns, before the edge at 67;
    // title 4 starts at 54 and has 13.
    for (size_t k = 0; k < t.otherTitles.size(); ++k) EXPECT_LE(shownLength(t.otherTitles[k]), 17 - k) << k;
    // Offer lines start at column 16, so 29 columns end at 44 and leave one blank before column
    // 46. The address lines start at 48 and likewise end at 65 at most.
    for (const char* line : t.offerLines) EXPECT_LE(shownLength(line), 29u) << line;
    for (const char* line : t.addressLines) EXPECT_LE(shownLength(line), 18u) << line;
    EXPECT_EQ(shownLength(t.exitMakerLine), 21u);
}

// The language code becomes the test's name suffix, so a failure names its language instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Languages, ExitPanelIn, ::testing::ValuesIn(allLanguages()),
                         [](const auto& p) { return std::string(languageCode(p.param)); });

TEST_F(App, ExitScreenShowsThePanelInItsColours) {
    EXPECT_EQ(run(" e"), 0);
    const pc::Video& v = pc::machine().video;
    // The cell and row checks below count in 80 columns, so in another mode the test stops here.
    ASSERT_EQ(v.mode, pc::ModeText80);
    EXPECT_EQ(v.cursorRow, 24);
    EXPECT_EQ(v.cursorColumn, 1);
    EXPECT_EQ(v.foreground, 7);
    EXPECT_EQ(v.background, 0);
    EXPECT_EQ(textModeAt(1, 14, 54), dos(exitPanelRow(1)));
    EXPECT_EQ(textModeAt(20, 14, 54), dos(exitPanelRow(20)));
    struct Piece {
        int row;
        int column;
        std::string text;
        uint8_t attr;
    };
    // Rows and columns count from 1. In an attribute the low four bits are the text colour;
    // neighbouring pieces on row 5 meet without a gap (16 to 34, 35, 36 to 41, 42), which pins
    // where each colour changes.
    const std::vector<Piece> pieces = {
        {2, 14, dos("║ "), 0x0F},
        {2, 16, "Bedankt voor het spelen van:", 0x09},
        {3, 23, "Vorlandimestrak", 0x09},
        {4, 48, "MORVENTAGLIUS!", 0x0F},
        {5, 16, "Dit spelletje wordt", 0x07},
        {5, 35, " ", 0x0F},
        {5, 36, "GRATIS", 0x8C},                 // blinking light red on black
        {5, 42, "  ", 0x0F},
        {6, 16, "door ", 0x07},
        {6, 21, "MORVENTAGLIUS", 0x0B},
        {6, 34, " verspreid.", 0x07},
        {6, 48, dos("■ ") + textsOf(Language::Dutch).otherTitles[0], 0x0F},
        {8, 18, "Kopieer dit spel zoveel", 0x0A},
        {9, 18, "mogelijk voor vrienden &", 0x0A},
        {10, 18, "kenissen.", 0x0A},
        {12, 16, textsOf(Language::Dutch).offerLines[0], 0x0E},
        {16, 16, textsOf(Language::Dutch).offerLines[4], 0x0E},
        {17, 48, textsOf(Language::Dutch).addressLines[0], 0x0D},
        {19, 48, textsOf(Language::Dutch).addressLines[2], 0x0D},
        {18, 23, "Vorlandimestrak", 0x03},
        {19, 20, textsOf(Language::Dutch).exitMakerLine, 0x03},
        {14, 52, dos("■ ") + textsOf(Language::Dutch).otherTitles[4], 0x0F},
    };
    for (const Piece& p : pieces) {
        EXPECT_EQ(textModeAt(p.row, p.column, static_cast<int>(p.text.size())), p.text) << p.text;
        // The colour is checked cell by cell, since a piece with the right text could still change
        // colour a column too early or too late.
        for (size_t i = 0; i < p.text.size(); ++i)
            EXPECT_EQ(v.cell(p.row, p.column + static_cast<int>(i)).attr, p.attr) << p.text << " at " << i;
    }
    // Nothing outside the panel.
    EXPECT_EQ(textModeAt(21, 1, 80), std::string(80, ' '));
    // A sample of the left margin: the 13 columns before the panel's first column, 14.
    EXPECT_EQ(textModeAt(10, 1, 13), std::string(13, ' '));
}

class WayOut : public AppWith<std::string_view> {};

TEST_P(WayOut, ShowsTheSameExitScreenAsTheMenusLeaveEntry) {
    ASSERT_EQ(run(" e"), 0);
    // A copy, not a reference: the next run draws on the same machine and would overwrite it.
    const auto expected = pc::machine().video.cells;
    EXPECT_EQ(run(GetParam()), 0);
    // Compares characters and attributes of the whole screen. With EXPECT_TRUE a failure doesn't
    // print the two full screens.
    EXPECT_TRUE(pc::machine().video.cells == expected);
}

// F10 as the very first key, after other keys at the menu, and after a name is entered; last,
// Alt+F10 following a wait.
INSTANTIATE_TEST_SUITE_P(Keys, WayOut, ::testing::Values("{F10}", " hx{F10}", " bJan{Enter}{F10}",
                                                         " bJan{Enter}{wait 500}{Alt+F10}"));

// A host that records when it is asked to keep the exit screen, and what the screen then shows.
class KeepingHost : public pc::HeadlessHost {
public:
    int asked = 0;
    std::string panelRow3;
    int cursorRow = 0;
    void keepExitScreen() override {
        // The screen is read during the call itself, so a request made before the panel is drawn
        // shows up as a wrong row 3.
        ++asked;
        panelRow3 = textModeAt(3, 14, 54);
        cursorRow = pc::machine().video.cursorRow;
    }
};

class KeptScreen : public AppWith<std::string_view> {};

TEST_P(KeptScreen, IsAskedOfTheHostOnceWhenThePanelIsComplete) {
    KeepingHost keeping;
    keeping.setScript(pc::parseKeyScript(GetParam()));
    EXPECT_EQ(programtest::runWholeProgram(keeping), 0);
    // The machine must not be left pointing at keeping, a local that ends with this test, so the
    // fixture's own host goes back in first.
    pc::installHost(host);   // before keeping goes
    EXPECT_EQ(keeping.asked, 1);
    EXPECT_EQ(keeping.panelRow3, dos(exitPanelRow(3)));
    EXPECT_EQ(keeping.cursorRow, 24);
}

// The leave entry, F10 at the menu and F10 at the table.
INSTANTIATE_TEST_SUITE_P(Keys, KeptScreen, ::testing::Values(" e", " {F10}", " bJan{Enter}{F10}"));

// The first run gives the expected screen and the total number of steps; the second has the same
// keys, with F10 arriving 3 steps before that total.
TEST_F(App, F10WhileTheExitScreenIsDrawnChangesNothing) {
    ASSERT_EQ(run(" e"), 0);
    const auto expected = pc::machine().video.cells;
    const long long steps = pc::machine().trap.steps;
    KeepingHost keeping;
    keeping.setScript(pc::parseKeyScript(" e"));
    // F10 just before the exit screen's third boundary from its end: the screen is drawn out once.
    EXPECT_EQ(programtest::runWholeProgram(keeping, steps - 3), 0);
    pc::installHost(host);
    EXPECT_EQ(keeping.asked, 1);
    // An equal step count shows that the late F10 did not start a second drawing, which the
    // finished screen alone could not tell.
    EXPECT_EQ(pc::machine().trap.steps, steps);
    EXPECT_TRUE(pc::machine().video.cells == expected);
}

// The single blank only leads to the menu, where the keys run out. The run ends with status 3
// instead of 0, and the host must not be asked to keep anything.
TEST_F(App, AnEndThatIsNoExitScreenIsNotKept) {
    KeepingHost keeping;
    keeping.setScript(pc::parseKeyScript(" "));
    EXPECT_EQ(programtest::runWholeProgram(keeping), 3);   // the script ran out at the menu
    pc::installHost(host);
    EXPECT_EQ(keeping.asked, 0);
}

}  // namespace
