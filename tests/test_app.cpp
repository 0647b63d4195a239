// Tests of the program's flow and screens: the menu's keys, the pages' texts, the typed name and
// its item rules, the table set-up, the exit screen's cells and colours, and the ANSI text screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_texts.h"
#include "app/line_item.h"
#include "app/pages.h"
#include "app/program.h"
#include "cards/cards.h"
#include "display/screen.h"
#include "game/state.h"
#include "platform/ansi.h"
#include "platform/cp437.h"
#include "platform/frame.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"

namespace {

// Number of characters the screen shows for a UTF-8 text.
size_t shownLength(std::string_view utf8) { return dos(utf8).size(); }

// What a graphics-mode row shows from column c1 to c2, as code page 437 bytes ('?' unreadable).
std::string graphicsText(int row, int c1, int c2) {
    std::string out;
    for (int c = c1; c <= c2; ++c) {
        const pc::CellReading r = pc::readCell(pc::machine().video, row, c);
        out += r.unreadable ? '?' : static_cast<char>(r.code);
    }
    return out;
}

std::string textModeText(int row, int c1, int c2) {
    std::string out;
    for (int c = c1; c <= c2; ++c) out += static_cast<char>(pc::machine().video.cell(row, c).ch);
    return out;
}

// A fresh PC and game record with the headless host installed, started in the assets folder so
// that the title picture is found.
class App : public ::testing::Test {
protected:
    std::unique_ptr<pc::HeadlessHost> host;
    std::vector<std::string> headers;   // row 6 of the menu panel at every key wait of the graphics mode

    void SetUp() override {
        pc::machine().host = nullptr;
        pc::resetMachine();
        Game = GameState{};
        host = std::make_unique<pc::HeadlessHost>();
        pc::machine().host = host.get();
        ASSERT_EQ(chdir(VORLAN_SOURCE_DIR "/assets"), 0);
    }
    void TearDown() override { pc::machine().host = nullptr; }

    void script(std::string_view keys) { host->setScript(pc::parseKeyScript(keys)); }

    // Runs the whole program on the key script; the status it ended with.
    int run(std::string_view keys) {
        script(keys);
        host->onWaitBegins = [this](pc::WaitKind) {
            if (pc::machine().video.graphics()) headers.push_back(graphicsText(6, 10, 31));
        };
        try {
            runProgram();
        } catch (const pc::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    // Starts the typed line at (row, column) of the graphics screen in colour 9 on 12.
    void startLine(int row, int column) {
        selectGraphicsMode();
        hideKeyLine();
        setColour(9, 12);
        placeCursor(row, column);
    }
};

// ---- The item of a typed line ------------------------------------------------------------------

TEST(LineItem, ParsesOrRefusesEachLine) {
    struct Case {
        std::string_view line;
        std::optional<std::string> item;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Jan", "Jan"},
        {"  Jan  ", "Jan"},
        {"\t Jan", "Jan"},
        {"Jan\t", "Jan\t"},               // only spaces are taken off the end of an unquoted item
        {"Jan de Vries", "Jan de Vries"},
        {"\"Jan, Piet\"", "Jan, Piet"},
        {"\"  Jan  \"", "  Jan  "},
        {"  \"Jan\"  ", "Jan"},
        {"\"Jan\"\t ", "Jan"},
        {"\"Jan", "Jan"},                 // no closing quote: the item runs to the line's end
        {"\"Jan, Piet  ", "Jan, Piet  "},
        {"\"\"", ""},
        {"Jan\"s", "Jan\"s"},             // a quote inside an unquoted item is an ordinary character
        {"Jan,Piet", std::nullopt},
        {"Jan,", std::nullopt},
        {",", std::nullopt},
        {"\"Jan\" x", std::nullopt},
        {"\"Jan\",", std::nullopt},
        {"\"Jan\"\"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLineItem(c.line), c.item) << "line [" << c.line << "]";
}

// ---- The typed line ----------------------------------------------------------------------------

TEST_F(App, TypedLineEditsAndEndsAsTheKeysSay) {
    struct Case {
        std::string_view keys;
        std::string result;
    };
    const std::vector<Case> cases = {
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
    };
    for (const Case& c : cases) {
        SetUp();
        startLine(14, 15);
        script(c.keys);
        EXPECT_EQ(readTypedLine(), c.result) << c.keys;
        // After Enter the cursor stands at the start of the next row.
        EXPECT_EQ(pc::machine().video.cursorRow, 15) << c.keys;
        EXPECT_EQ(pc::machine().video.cursorColumn, 1) << c.keys;
    }
}

TEST_F(App, TypedLineGetsOnlyWhatCodePage437Holds) {
    // A host hands over the code page 437 bytes of what was typed: the euro sign and an emoji have
    // no place there and are dropped; the heart's code 3 is a control key and types nothing.
    startLine(14, 15);
    for (const char c : pc::utf8ToCp437("Ren\u00e9\u20ac\u2665\U0001F600e")) pc::machine().pushKey(std::string(1, c));
    pc::machine().pushKey("\r");   // Enter is a key, not text
    EXPECT_EQ(readTypedLine(), "Ren\x82" "e");
    EXPECT_EQ(graphicsText(14, 15, 20), "Ren\x82" "e ");
}

TEST_F(App, TypedLineEchoesOverTheDotsAndBlanksWhatBackspaceRemoves) {
    startLine(14, 15);
    printCentered40(14, "     ............     ");
    placeCursor(14, 15);
    script("Piex{Backspace}t{Enter}");
    EXPECT_EQ(readTypedLine(), "Piet");
    EXPECT_EQ(graphicsText(14, 15, 26), "Piet........");
    EXPECT_EQ(pc::readCell(pc::machine().video, 14, 15).colour, 9);
    // Backspace blanked the "x" before "t" overwrote it; after that the dots stay as they were.
    EXPECT_EQ(pc::readCell(pc::machine().video, 14, 19).code, '.');
}

TEST_F(App, TypedLineBackspaceCrossesTheWrapToTheRowAbove) {
    startLine(14, 39);
    script("abc{Backspace}{Backspace}X{Enter}");
    EXPECT_EQ(readTypedLine(), "aX");
    EXPECT_EQ(graphicsText(14, 39, 40), "aX");
    EXPECT_EQ(graphicsText(15, 1, 1), " ");
}

TEST_F(App, TypedLineTakes255CharactersAndBeepsAtTheNext) {
    for (const size_t typed : {size_t{255}, size_t{256}, size_t{258}}) {
        SetUp();
        startLine(1, 1);
        script(std::string(typed, 'x') + "{Enter}");
        EXPECT_EQ(readTypedLine(), std::string(255, 'x')) << typed;
        EXPECT_EQ(host->soundEntries().size(), typed - 255) << typed;
    }
}

TEST_F(App, RefusedLineSaysRedoFromStartAndIsReadAgainBelow) {
    startLine(14, 15);
    script("Jan,Piet{Enter}\"Kees\" x{Enter}Kees{Enter}");
    EXPECT_EQ(readTypedLine(), "Kees");
    EXPECT_EQ(graphicsText(14, 15, 22), "Jan,Piet");
    EXPECT_EQ(graphicsText(16, 1, 15), "Redo from start");
    EXPECT_EQ(graphicsText(17, 1, 8), "\"Kees\" x");
    EXPECT_EQ(graphicsText(19, 1, 15), "Redo from start");
    EXPECT_EQ(graphicsText(20, 1, 5), "Kees ");
    EXPECT_EQ(pc::readCell(pc::machine().video, 16, 1).colour, 9);
    EXPECT_EQ(pc::machine().video.cursorRow, 21);
}

TEST_F(App, TypedLineIsOneStepAndDropsTheLineWhenTheHostMustStop) {
    startLine(14, 15);
    armF10Trap(onQuitKey);
    script("Ja{F10}n{Enter}");
    // F10 is only noticed while the line is typed; the line itself is returned.
    EXPECT_EQ(readTypedLine(), "Jan");
    EXPECT_TRUE(pc::machine().keyboard.f10Pending);

    // The window's close request drops a line half typed: nothing is returned.
    SetUp();
    startLine(14, 15);
    pc::machine().pushKey("J");
    pc::machine().pushKey("a");
    script("{F10}");
    host->onWaitBegins = [](pc::WaitKind) { pc::machine().requestClose(); };
    EXPECT_EQ(readTypedLine(), "");
    EXPECT_EQ(graphicsText(14, 15, 16), "Ja");
}

// ---- The whole program: title, menu, pages, name -----------------------------------------------

TEST_F(App, MenuKeysLeadWhereTheyShould) {
    const std::string menu = dos("──────── MENU ────────");
    const std::string help = dos("──────── HELP ────────");
    const std::string rules = dos("───── SPELREGELS ─────");
    struct Case {
        std::string_view keys;
        int status;
        std::vector<std::string> headers;   // row 6 at every key wait after the title's
    };
    const std::vector<Case> cases = {
        {" e", 0, {menu}},
        {"{Up}E", 0, {menu}},                          // the title's key only ends the title
        {"bxe", 0, {menu, menu}},                      // "b" on the title does not start a game
        {" x{Enter} 7{Down}{Esc}e", 0, {menu, menu, menu, menu, menu, menu, menu}},
        {" h{Right}e", 0, {menu, help, menu}},
        {" H e", 0, {menu, help, menu}},
        {" s123e", 0, {menu, rules, rules, rules, menu}},
        {" S{Left}xyE", 0, {menu, rules, rules, rules, menu}},
        {" {F10}", 0, {menu}},
        {" s{F10}", 0, {menu, rules}},
        {"{F10}", 0, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        headers.clear();
        EXPECT_EQ(run(c.keys), c.status) << c.keys;
        ASSERT_FALSE(headers.empty()) << c.keys;
        headers.erase(headers.begin());   // the title screen's wait
        EXPECT_EQ(headers, c.headers) << c.keys;
        EXPECT_FALSE(pc::machine().video.graphics()) << c.keys;
    }
}

TEST_F(App, NewGameReadsTheNameAndPreparesTheTable) {
    for (std::string_view keys : {" bJan{Enter}", " B  Jan  {Enter}"}) {
        SetUp();
        // The game then waits for a key, and the script has run out.
        EXPECT_EQ(run(keys), 3) << keys;
        EXPECT_EQ(Game.PlayerName, "Jan") << keys;
        EXPECT_EQ(pc::machine().video.groundShade, 7) << keys;
    }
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
    pc::machine().host = &flood;
    flood.setScript(pc::parseKeyScript(" bJan{Enter}{F10}"));
    int status = -1;
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_GT(flood.floods, 10);
    EXPECT_TRUE(flood.tableWaited);
    EXPECT_EQ(flood.mostKeys, 15u);
    EXPECT_EQ(textModeText(3, 23, 37), "Vorlandimestrak");
    pc::machine().host = nullptr;
}

TEST_F(App, F10WhileTypingTheNameEndsTheProgramAfterTheLine) {
    // A refused line is answered first; after the accepted one the exit screen follows at once.
    EXPECT_EQ(run(" bJa{F10}n,x{Enter}Jan{Enter}"), 0);
    EXPECT_EQ(textModeText(3, 23, 37), "Vorlandimestrak");
}

TEST_F(App, TitleShowsThePictureAndTheEmblems) {
    script("e");
    bool looked = false;
    host->onWaitBegins = [&looked](pc::WaitKind) {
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
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);   // "e" ended the title wait; the menu then found no key
    }
    EXPECT_TRUE(looked);
}

// ---- The screens' texts and colours ------------------------------------------------------------

TEST_F(App, MenuShowsItsEntriesWithHotLettersOnLightRed) {
    selectGraphicsMode();
    drawMainMenu();
    const pc::Video& v = pc::machine().video;
    EXPECT_EQ(v.groundShade, 12);
    EXPECT_EQ(v.foreground, 9);
    struct Row {
        int row;
        std::string text;
        int colour;   // of the text's other characters
    };
    const std::vector<Row> rows = {
        {6, dos("──────── MENU ────────"), 9},  {7, std::string(22, ' '), -1},
        {8, "  Begin nieuw spel    ", 14},     {11, "  Spelregels          ", 14},
        {14, "  Help                ", 14},    {17, "  Einde (naar DOS)    ", 14},
        {18, std::string(22, ' '), -1},        {19, dos("──────────────────────"), 9},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(graphicsText(r.row, 10, 31), r.text) << r.row;
        if (r.colour >= 0) {
            EXPECT_EQ(pc::readCell(v, r.row, 14).colour, r.colour) << r.row;
        }
    }
    for (int row : {8, 11, 14, 17}) EXPECT_EQ(pc::readCell(v, row, 12).colour, 9) << row;
}

TEST_F(App, PagesShowTheirTextsOverTheMenu) {
    std::vector<const Page*> pages = {&HelpPage};
    for (const Page& p : RulesPages) pages.push_back(&p);
    for (const Page* page : pages) {
        SetUp();
        selectGraphicsMode();
        drawMainMenu();
        script("x");
        showPage(*page);
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(shownLength((*page)[static_cast<size_t>(i)]), 22u) << (*page)[static_cast<size_t>(i)];
            EXPECT_EQ(graphicsText(6 + i, 10, 31), dos((*page)[static_cast<size_t>(i)])) << 6 + i;
        }
        EXPECT_EQ(pc::readCell(pc::machine().video, 6, 10).colour, 9);
        EXPECT_EQ(pc::readCell(pc::machine().video, 8, 12).colour, 14);
        EXPECT_EQ(pc::machine().video.groundShade, 12);
    }
    EXPECT_EQ(graphicsText(19, 10, 31), "               Succes ");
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
    const std::string maker = graphicsText(25, 10, 31);
    EXPECT_EQ(maker.find(' '), 3u);   // "(c) MORVENTAGLIUS 1991": text from column 10 to 31
    EXPECT_NE(maker.back(), ' ');
    EXPECT_EQ(pc::readCell(v, 25, 10).colour, 9);
    EXPECT_EQ(graphicsText(25, 9, 9), " ");
    EXPECT_EQ(graphicsText(25, 32, 32), " ");
}

TEST_F(App, ExitScreenRowsAndWordingKeepTheirWidths) {
    for (int r = 1; r <= ExitPanelRows; ++r) {
        const std::string row = dos(exitPanelRow(r));
        ASSERT_EQ(row.size(), 54u) << r;
        EXPECT_NE(row[0], ' ') << r;
        EXPECT_NE(row[32], ' ') << r;
        EXPECT_NE(row[53], ' ') << r;
    }
    for (size_t k = 0; k < OtherTitles.size(); ++k) EXPECT_LE(shownLength(OtherTitles[k]), 17 - k) << k;
    for (const char* line : OfferLines) EXPECT_LE(shownLength(line), 29u) << line;
    for (const char* line : AddressLines) EXPECT_LE(shownLength(line), 18u) << line;
    EXPECT_EQ(shownLength(ExitMakerLine), 21u);
}

TEST_F(App, ExitScreenShowsThePanelInItsColours) {
    EXPECT_EQ(run(" e"), 0);
    const pc::Video& v = pc::machine().video;
    ASSERT_EQ(v.mode, pc::ModeText80);
    EXPECT_EQ(v.cursorRow, 24);
    EXPECT_EQ(v.cursorColumn, 1);
    EXPECT_EQ(v.foreground, 7);
    EXPECT_EQ(v.background, 0);
    EXPECT_EQ(textModeText(1, 14, 67), dos(exitPanelRow(1)));
    EXPECT_EQ(textModeText(20, 14, 67), dos(exitPanelRow(20)));
    struct Piece {
        int row;
        int column;
        std::string text;
        uint8_t attr;
    };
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
        {6, 48, dos("■ ") + OtherTitles[0], 0x0F},
        {8, 18, "Kopieer dit spel zoveel", 0x0A},
        {9, 18, "mogelijk voor vrienden &", 0x0A},
        {10, 18, "kenissen.", 0x0A},
        {12, 16, OfferLines[0], 0x0E},
        {16, 16, OfferLines[4], 0x0E},
        {17, 48, AddressLines[0], 0x0D},
        {19, 48, AddressLines[2], 0x0D},
        {18, 23, "Vorlandimestrak", 0x03},
        {19, 20, ExitMakerLine, 0x03},
        {14, 52, dos("■ ") + OtherTitles[4], 0x0F},
    };
    for (const Piece& p : pieces) {
        EXPECT_EQ(textModeText(p.row, p.column, p.column + static_cast<int>(p.text.size()) - 1), p.text) << p.text;
        for (size_t i = 0; i < p.text.size(); ++i)
            EXPECT_EQ(v.cell(p.row, p.column + static_cast<int>(i)).attr, p.attr) << p.text << " at " << i;
    }
    // Nothing outside the panel.
    EXPECT_EQ(textModeText(21, 1, 80), std::string(80, ' '));
    EXPECT_EQ(textModeText(10, 1, 13), std::string(13, ' '));
}

TEST_F(App, EveryWayOutShowsTheSameExitScreen) {
    ASSERT_EQ(run(" e"), 0);
    const auto expected = pc::machine().video.cells;
    for (std::string_view keys : {"{F10}", " hx{F10}", " bJan{Enter}{F10}", " bJan{Enter}{wait 500}{Alt+F10}"}) {
        SetUp();
        EXPECT_EQ(run(keys), 0) << keys;
        EXPECT_TRUE(pc::machine().video.cells == expected) << keys;
    }
}

// ---- The text screen for a terminal ------------------------------------------------------------

TEST(Ansi, MapsPcColoursToAnsiCodes) {
    // PC colour number to the SGR foreground code.
    const int expected[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int colour = 0; colour < 16; ++colour) {
        pc::Video v;
        v.cell(1, 1) = pc::TextCell{'A', static_cast<uint8_t>(colour | 0x40)};   // on red
        EXPECT_EQ(pc::textScreenAnsi(v, 1, 1), "\x1b[0;" + std::to_string(expected[colour]) + ";41mA\x1b[0m\r\n")
            << colour;
    }
}

TEST(Ansi, WritesRowsWithColourChangesBlinkAndTrimmedEnds) {
    pc::Video v;
    v.cell(1, 1) = pc::TextCell{201, 0x0F};
    v.cell(1, 2) = pc::TextCell{'G', 0x8C};
    v.cell(1, 3) = pc::TextCell{'H', 0x8C};
    v.cell(2, 80) = pc::TextCell{' ', 0x17};   // a blank on blue shows, so it stays
    EXPECT_EQ(pc::textScreenAnsi(v, 1, 3),
              "\x1b[0;97;40m╔\x1b[0;91;40;5mGH\x1b[0m\r\n"
              "\x1b[0;37;40m" + std::string(79, ' ') + "\x1b[0;37;44m \x1b[0m\r\n"
              "\x1b[0m\r\n");
}

}  // namespace
