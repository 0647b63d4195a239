// Tests of the name entry: the typed line's editing, echo, refusals and length, its one step, and
// the name it leaves in the game record, F10 included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_flow.h"
#include "cards/cards.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "platform/pc/cp437.h"
#include "tests/support/app_fixture.h"
#include "tests/support/row_names.h"

namespace {

using apptest::App;
using apptest::AppWith;
using apptest::cellAt;
using apptest::textAt;
using apptest::textModeAt;

struct TypedCase {
    std::string_view keys;
    std::string result;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.keys; }

class TypedLineKeys : public AppWith<TypedCase> {};

TEST_P(TypedLineKeys, EditAndEndTheLine) {
    startLine(14, 15);
    script(GetParam().keys);
    EXPECT_EQ(readTypedLine(), GetParam().result);
    // After Enter the cursor stands at the start of the next row.
    EXPECT_EQ(pc::machine().video.cursorRow, 15);
    EXPECT_EQ(pc::machine().video.cursorColumn, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedLineKeys, ::testing::ValuesIn(std::vector<TypedCase>{
    {"Jan{Enter}", "Jan"},
    {"{Enter}", ""},
    {"Jx{Backspace}an{Enter}", "Jan"},
    {"{Backspace}{Backspace}Jan{Enter}", "Jan"},
    {"abc{Esc}Piet{Enter}", "Piet"},
    {"{Left}{F1}J{chr 1}{Tab}an{Up}{Enter}", "Jan"},   // extended keys and control characters type nothing
    {"  Marieke van Dam  {Enter}", "Marieke van Dam"},
    {"\"Jan, Piet\"{Enter}", "Jan, Piet"},
    {"\"\"{Enter}", ""},
    {"\"Jan{Enter}", "Jan"},
    {"{Esc}{Backspace}{Enter}", ""},
    // Code page 437 beyond ASCII is typed as its bytes: é and ü from the script, then by number.
    {"Jos\u00e9 M\u00fcller{Enter}", "Jos\x82 M\x81ller"},
    {"{chr 130}{chr 255}{chr 176}{chr 127}{Enter}", "\x82\xff\xb0\x7f"},
    // Control keys type nothing; Ctrl+H is Backspace.
    {"J{chr 3}{chr 7}{chr 26}{chr 31}{chr 10}an{Enter}", "Jan"},
    {"Jaxx{chr 8}{chr 8}n{Enter}", "Jan"},
}));

TEST_F(App, TypedLineGetsOnlyWhatCodePage437Holds) {
    // A host hands over the code page 437 bytes of what was typed: the euro sign and an emoji have
    // no place there and are dropped; the heart's code 3 is a control key and types nothing.
    startLine(14, 15);
    for (const char c : pc::utf8ToCp437("Ren\u00e9\u20ac\u2665\U0001F600e")) pc::machine().pushKey(std::string(1, c));
    pc::machine().pushKey("\r");   // Enter is a key, not text
    EXPECT_EQ(readTypedLine(), "Ren\x82" "e");
    EXPECT_EQ(textAt(14, 15, 6), "Ren\x82" "e ");
}

TEST_F(App, TypedLineEchoesOverTheDotsAndBlanksWhatBackspaceRemoves) {
    startLine(14, 15);
    printCentered40(14, "     ............     ");
    placeCursor(14, 15);
    script("Piex{Backspace}t{Enter}");
    EXPECT_EQ(readTypedLine(), "Piet");
    EXPECT_EQ(textAt(14, 15, 12), "Piet........");
    EXPECT_EQ(cellAt(14, 15).colour, 9);
    // Backspace blanked the "x" before "t" overwrote it; after that the dots stay as they were.
    EXPECT_EQ(cellAt(14, 19).code, '.');
}

TEST_F(App, TypedLineBackspaceCrossesTheWrapToTheRowAbove) {
    startLine(14, 39);
    script("abc{Backspace}{Backspace}X{Enter}");
    EXPECT_EQ(readTypedLine(), "aX");
    EXPECT_EQ(textAt(14, 39, 2), "aX");
    EXPECT_EQ(textAt(15, 1, 1), " ");
}

class TypedLineLength : public AppWith<size_t> {};

TEST_P(TypedLineLength, Takes255CharactersAndBeepsAtEachFurtherOne) {
    const size_t typed = GetParam();
    startLine(1, 1);
    script(std::string(typed, 'x') + "{Enter}");
    EXPECT_EQ(readTypedLine(), std::string(255, 'x'));
    EXPECT_EQ(host.soundEntries().size(), typed - 255);
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedLineLength, ::testing::Values(size_t{255}, size_t{256}, size_t{258}));

// With comfort the name fits its twelve dots: a 13th character and every one after it get the
// beep and are not echoed; what Backspace removes makes room again.
struct NameCase {
    const char* keys;
    const char* name;
    size_t beeps;
    const char* shown;   // row 14 from column 15, the dots' twelve and the blank after them
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.keys; }

class ComfortName : public AppWith<NameCase> {};

TEST_P(ComfortName, HoldsTwelveCharacters) {
    const NameCase& c = GetParam();
    setRunChoices({Enhancements::all()});
    startLine(14, 15);
    printCentered40(14, "     ............     ");
    placeCursor(14, 15);
    script(c.keys);
    EXPECT_EQ(readTypedLine(), c.name);
    EXPECT_EQ(textAt(14, 15, 13), c.shown);
    size_t beeps = 0;
    for (const pc::SoundEntry& e : host.soundEntries()) beeps += e.frequency == 800 ? 1 : 0;
    EXPECT_EQ(beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Keys, ComfortName, ::testing::ValuesIn(std::vector<NameCase>{
    {"Marieke Smit{Enter}", "Marieke Smit", 0, "Marieke Smit "},
    {"Marieke Smits{Enter}", "Marieke Smit", 1, "Marieke Smit "},
    {"ABCDEFGHIJKLMNOP{Backspace}Z{Enter}", "ABCDEFGHIJKZ", 4, "ABCDEFGHIJKZ "},
    // The quotes are characters of the line too.
    {"\"ABCDEFGHIJKL\"{Enter}", "ABCDEFGHIJK", 2, "\"ABCDEFGHIJK "},
}), testrows::RowName{});

TEST_F(App, RefusedLineSaysRedoFromStartAndIsReadAgainBelow) {
    startLine(14, 15);
    script("Jan,Piet{Enter}\"Kees\" x{Enter}Kees{Enter}");
    EXPECT_EQ(readTypedLine(), "Kees");
    EXPECT_EQ(textAt(14, 15, 8), "Jan,Piet");
    EXPECT_EQ(textAt(16, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(17, 1, 8), "\"Kees\" x");
    EXPECT_EQ(textAt(19, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(20, 1, 5), "Kees ");
    EXPECT_EQ(cellAt(16, 1).colour, 9);
    EXPECT_EQ(pc::machine().video.cursorRow, 21);
}

TEST_F(App, TypedLineIsOneStepThatOnlyNoticesF10) {
    startLine(14, 15);
    armF10Trap(onQuitKey);
    script("Ja{F10}n{Enter}");
    // F10 is only noticed while the line is typed; the line itself is returned.
    EXPECT_EQ(readTypedLine(), "Jan");
    EXPECT_TRUE(pc::machine().keyboard.f10Pending);
}

TEST_F(App, TypedLineIsDroppedWhenTheHostMustStop) {
    // The window's close request drops a line half typed: nothing is returned.
    startLine(14, 15);
    pc::machine().pushKey("J");
    pc::machine().pushKey("a");
    script("{F10}");
    host.onWaitBegins = [](pc::WaitKind) { pc::machine().requestClose(); };
    EXPECT_EQ(readTypedLine(), "");
    EXPECT_EQ(textAt(14, 15, 2), "Ja");
}

class NewGameName : public AppWith<std::string_view> {};

TEST_P(NewGameName, IsReadAndTheTablePrepared) {
    // The game then waits for a key, and the script has run out.
    EXPECT_EQ(run(GetParam()), 3);
    EXPECT_EQ(Game.PlayerName, "Jan");
    EXPECT_EQ(pc::machine().video.groundShade, 7);
}

INSTANTIATE_TEST_SUITE_P(Keys, NewGameName, ::testing::Values(" bJan{Enter}", " B  Jan  {Enter}"));

// The name panel tells the hosts where its line is typed and how long it may be (the web page lays
// its name field there): over the twelve dots, 255 characters as typed, 12 with comfort.
class NamePlace : public AppWith<bool> {};

TEST_P(NamePlace, IsToldToTheHostsAtTheLinesWait) {
    pc::Machine::TypedLine told;
    host.onWaitBegins = [&](pc::WaitKind kind) {
        if (kind == pc::WaitKind::Line) told = pc::machine().typedLine;
    };
    script(" b");
    programtest::runWholeProgram(host, 0, GetParam());
    EXPECT_EQ(told.row, 14);
    EXPECT_EQ(told.column, 15);
    EXPECT_EQ(told.width, 12);
    EXPECT_EQ(told.longest, GetParam() ? 12 : 255);
}

INSTANTIATE_TEST_SUITE_P(Comfort, NamePlace, ::testing::Values(false, true));

TEST_F(App, F10TypedWithTheNameLeavesThePlayerNameAsItWas) {
    // The name panel on the menu, with an F10 typed in the middle of the name: once the line has
    // been accepted the exit screen follows, and the name the record held stays.
    Game.PlayerName = "Piet";
    armF10Trap(onQuitKey);
    selectGraphicsMode();
    hideKeyLine();
    script("Ja{F10}n{Enter}");
    int status = -1;
    try {
        readPlayerName();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Game.PlayerName, "Piet");
    EXPECT_EQ(pc::machine().video.mode, pc::ModeText80);
}

TEST_F(App, F10WhileTypingTheNameEndsTheProgramAfterTheAcceptedLineAndDropsIt) {
    // A refused line is answered first; after the accepted one the exit screen follows at once,
    // without a table, and the name is not kept.
    int lineWaits = 0;
    bool answered = false;
    host.onWaitBegins = [&](pc::WaitKind kind) {
        if (kind != pc::WaitKind::Line) return;
        if (++lineWaits == 2) answered = textAt(16, 1, 15) == "Redo from start";
    };
    EXPECT_EQ(run(" bJa{F10}n,x{Enter}Jan{Enter}"), 0);
    EXPECT_TRUE(answered);
    EXPECT_EQ(textModeAt(3, 23, 15), "Vorlandimestrak");
    EXPECT_EQ(Game.PlayerName, "");
    EXPECT_EQ(RankTable[1].Points, 0);   // the table was never prepared
}

}  // namespace
