// Tests of the text screen: modes, cursor limits, colours, printing with the fit rule, line ends,
// scrolling, numbers, centring and filled boxes, read back from the emulated video memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dos/screen.h"
#include "platform/pc/font.h"
#include "platform/pc/machine.h"

namespace {

pc::Video& video() { return pc::machine().video; }

// The character a graphics-mode cell shows: the code whose glyph its non-zero pixels form
// ('.' when they form none, ' ' for a blank cell).
char graphicsChar(int row, int column) {
    uint8_t rows[8] = {};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (video().pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != 0)
                rows[y] = static_cast<uint8_t>(rows[y] | (0x80 >> x));
    bool blank = true;
    for (const uint8_t r : rows) blank = blank && r == 0;
    if (blank) return ' ';
    for (int code = 33; code < 127; ++code) {
        bool same = true;
        for (int y = 0; y < 8; ++y) same = same && pc::Font8x8[code][y] == rows[y];
        if (same) return static_cast<char>(code);
    }
    return '.';
}

std::string rowText(int row) {
    std::string s;
    for (int c = 1; c <= video().columns; ++c)
        s += video().graphics() ? graphicsChar(row, c) : static_cast<char>(video().cell(row, c).ch);
    return s;
}

// A text of n distinct letters.
std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        pc::resetMachine();
        selectGraphicsMode();
        setTextWidth(40);
        clearScreen();
        hideKeyLine();
    }
    void textMode(int width) {
        selectTextMode();
        setTextWidth(width);
    }
};

TEST_F(Screen, ModeSelectionSetsModeWidthAndColours) {
    EXPECT_EQ(video().mode, pc::ModeGraphics);
    EXPECT_EQ(video().columns, 40);
    EXPECT_EQ(video().foreground, 15);
    fillBox(0, 0, 10, 10, 5);
    setColour(std::nullopt, 12);
    selectGraphicsMode();  // already active: nothing changes, the screen is not cleared
    EXPECT_EQ(video().pixel(5, 5), 5);
    EXPECT_EQ(video().groundShade, 12);

    selectTextMode();  // keeps the 40 columns of the graphics mode
    EXPECT_EQ(video().mode, pc::ModeText40);
    EXPECT_EQ(video().columns, 40);
    EXPECT_EQ(video().groundShade, 0);
    EXPECT_EQ(video().foreground, 7);
    EXPECT_EQ(video().background, 0);
    EXPECT_EQ(video().cell(1, 1), (pc::TextCell{' ', 0x07}));

    printText("XY", false);
    setTextWidth(80);
    EXPECT_EQ(video().mode, pc::ModeText80);
    EXPECT_EQ(video().columns, 80);
    EXPECT_EQ(video().cell(1, 1).ch, ' ');
    EXPECT_EQ(video().cursorColumn, 1);
    printText("XY", false);
    for (const int ignored : {80, 60, 0, -40}) {
        setTextWidth(ignored);
        EXPECT_EQ(video().columns, 80) << ignored;
        EXPECT_EQ(video().cell(1, 1).ch, 'X') << ignored;
    }

    selectGraphicsMode();
    setTextWidth(80);  // the graphics mode has 40 columns only
    EXPECT_EQ(video().columns, 40);
    EXPECT_EQ(video().mode, pc::ModeGraphics);
}

TEST_F(Screen, CursorLimits) {
    struct Case {
        int row, column;
        bool keyLineShown, moves;
    };
    const std::vector<Case> cases = {
        {24, 40, true, true},   {25, 1, true, false},  {25, 1, false, true}, {25, 40, false, true},
        {26, 1, false, false},  {0, 5, false, false},  {5, 0, false, false}, {5, 41, false, false},
        {-1, -1, false, false},
    };
    for (const Case& c : cases) {
        video().keyLineShown = c.keyLineShown;
        video().cursorRow = 3;
        video().cursorColumn = 3;
        placeCursor(c.row, c.column);
        EXPECT_EQ(video().cursorRow, c.moves ? c.row : 3) << c.row << "," << c.column;
        EXPECT_EQ(video().cursorColumn, c.moves ? c.column : 3) << c.row << "," << c.column;
    }
}

TEST_F(Screen, FitRuleAndWrapping) {
    struct Case {
        int row, column;
        size_t length;
        int firstRow, firstColumn;  // where the first character lands
        int cursorRow, cursorColumn;
    };
    const std::vector<Case> cases = {
        {7, 29, 12, 7, 29, 7, 41},  // fits exactly
        {7, 29, 13, 8, 1, 8, 14},   // one too long: starts on the next row
        {7, 29, 15, 8, 1, 8, 16},
        {7, 1, 40, 7, 1, 7, 41},
        {7, 1, 45, 7, 1, 8, 6},     // longer than a row from column 1: wraps
        {7, 5, 45, 8, 1, 9, 6},     // longer than a row elsewhere: next row, then wraps
        {7, 40, 1, 7, 40, 7, 41},
        {7, 1, 0, 7, 1, 7, 1},
    };
    for (const Case& c : cases) {
        clearScreen();
        placeCursor(c.row, c.column);
        const std::string text = letters(c.length);
        printText(text, false);
        if (c.length > 0) {
            EXPECT_EQ(graphicsChar(c.firstRow, c.firstColumn), 'A') << c.column << "+" << c.length;
            if (c.firstRow != c.row || c.firstColumn != c.column) {
                EXPECT_EQ(graphicsChar(c.row, c.column), ' ') << c.column << "+" << c.length;
            }
        }
        EXPECT_EQ(video().cursorRow, c.cursorRow) << c.column << "+" << c.length;
        EXPECT_EQ(video().cursorColumn, c.cursorColumn) << c.column << "+" << c.length;
    }
}

TEST_F(Screen, LineEndsAfterTheLastColumn) {
    placeCursor(3, 40);
    printText("X", true);  // one row down, not two
    EXPECT_EQ(video().cursorRow, 4);
    EXPECT_EQ(video().cursorColumn, 1);

    placeCursor(5, 40);
    printText("X", false);
    printText("Y", false);  // past the last column: the next character goes to the next row
    EXPECT_EQ(rowText(6).substr(0, 2), "Y ");
    EXPECT_EQ(video().cursorColumn, 2);

    placeCursor(6, 37);
    printNumber(10, false);  // " 10 " fills columns 37 to 40
    EXPECT_EQ(rowText(6).substr(36), " 10 ");
    EXPECT_EQ(video().cursorRow, 6);
    EXPECT_EQ(video().cursorColumn, 41);
}

TEST_F(Screen, NumberFormat) {
    textMode(40);
    struct Case {
        float value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, " 0 "},      {8, " 8 "},      {-3, "-3 "},          {100, " 100 "},
        {-0.0f, " 0 "},  {0.5f, " .5 "},  {1.5f, " 1.5 "},      {-0.25f, "-.25 "},
        {9999999, " 9999999 "}, {1e7f, " 1E+07 "}, {123.4567f, " 123.4567 "},
    };
    for (const Case& c : cases) {
        clearScreen();
        printNumber(c.value, false);
        EXPECT_EQ(rowText(1).substr(0, c.text.size() + 1), c.text + " ") << c.value;
        EXPECT_EQ(video().cursorColumn, static_cast<int>(c.text.size()) + 1) << c.value;
    }
    // The fit rule takes the whole number text: " 100 " does not fit into 4 columns.
    placeCursor(2, 37);
    printNumber(100, true);
    EXPECT_EQ(rowText(3).substr(0, 5), " 100 ");
    EXPECT_EQ(video().cursorRow, 4);
    EXPECT_EQ(video().cursorColumn, 1);
}

TEST_F(Screen, Centring) {
    struct Case {
        int width;
        size_t length;
        int column;
    };
    const std::vector<Case> cases = {
        {40, 22, 10}, {40, 18, 12}, {40, 17, 12}, {40, 16, 12}, {40, 15, 13}, {40, 13, 14},
        {40, 11, 15}, {40, 10, 16}, {40, 8, 16},  {40, 0, 20},  {40, 1, 20},  {40, 39, 1},
        {40, 40, 1},  {40, 45, 1},  {80, 54, 14}, {80, 0, 40},  {80, 79, 1},  {80, 90, 1},
    };
    for (const Case& c : cases) {
        textMode(c.width);
        const std::string text = letters(c.length);
        if (c.width == 40)
            printCentered40(5, text);
        else
            printCentered80(5, text);
        const size_t printed = std::min(c.length, static_cast<size_t>(c.width - c.column + 1));
        EXPECT_EQ(rowText(5).substr(static_cast<size_t>(c.column - 1), printed), text.substr(0, printed))
            << c.width << "/" << c.length;
        if (c.length <= static_cast<size_t>(c.width)) {
            EXPECT_EQ(video().cursorRow, 5) << c.width << "/" << c.length;
            EXPECT_EQ(video().cursorColumn, c.column + static_cast<int>(c.length)) << c.width << "/" << c.length;
        }
    }
    // A row outside the screen prints nothing.
    textMode(40);
    printCentered40(26, "HALLO");
    printCentered40(0, "HALLO");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(row), std::string(40, ' ')) << row;
}

TEST_F(Screen, GraphicsCellsTakeTheForegroundAndColourZero) {
    fillBox(0, 0, 319, 15, 5);
    setColour(14);
    placeCursor(1, 1);
    printText("A ", false);  // the space blanks its cell
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool set = (pc::Font8x8['A'][y] >> (7 - x)) & 1;
            EXPECT_EQ(video().pixel(x, y), set ? 14 : 0) << x << "," << y;
            EXPECT_EQ(video().pixel(8 + x, y), 0) << x << "," << y;
        }
    EXPECT_EQ(video().pixel(16, 0), 5);  // the next cell keeps its pixels
    EXPECT_EQ(video().pixel(0, 8), 5);

    // Every code prints as its glyph: no control codes.
    placeCursor(3, 1);
    printText(chr(3) + chr(13) + chr(10), false);
    EXPECT_EQ(video().cursorRow, 3);
    EXPECT_EQ(video().cursorColumn, 4);
    EXPECT_EQ(video().pixel(8 + 3, 16 + 1), 14);  // the note glyph of code 13, in yellow
}

// Texts are written a row of cells at a time, eight cells to a word when they are long enough: every
// length that fits in a row, in every colour, from columns across the row, over a screen of mixed
// pixels. Each text cell shows its glyph in the foreground and colour 0; every other pixel stays.
TEST_F(Screen, TextsOfEveryLengthAndColourGiveTheGlyphsAndTouchNothingElse) {
    const auto background = [](int x, int y) { return (x * 7 + y * 3) % 16; };
    for (size_t length = 1; length <= 40; ++length) {
        const int colour = static_cast<int>(length % 16);
        const int row = 2 + static_cast<int>(length % 22);
        const int column = 1 + static_cast<int>((length * 7) % (41 - length));
        std::string text;
        for (size_t k = 0; k < length; ++k) text += static_cast<char>((length * 37 + k * 11) % 256);
        for (int y = 0; y < pc::ScreenHeight; ++y)
            for (int x = 0; x < pc::ScreenWidth; ++x) video().setPixel(x, y, background(x, y));
        setColour(colour);
        placeCursor(row, column);
        printText(text, false);
        ASSERT_EQ(video().cursorColumn, column + static_cast<int>(length)) << length;
        for (int y = 0; y < pc::ScreenHeight; ++y)
            for (int x = 0; x < pc::ScreenWidth; ++x) {
                const int k = x / 8 - (column - 1);
                int expected = background(x, y);
                if (y / 8 == row - 1 && k >= 0 && k < static_cast<int>(length)) {
                    const auto code = static_cast<uint8_t>(text[static_cast<size_t>(k)]);
                    expected = (pc::Font8x8[code][y % 8] >> (7 - x % 8)) & 1 ? colour : 0;
                }
                ASSERT_EQ(video().pixel(x, y), expected) << "length " << length << " at " << x << "," << y;
            }
    }
}

// A cell printed with the character and colour it already shows keeps its bytes; whatever else
// has drawn there since (a box, a pixel, a big glyph, the picture, a scroll that moved another row
// up) must not be taken for the earlier text. Each case prints a text, draws over one of its cells
// and prints the same text again, which must show whole: one character, and a long text that is
// written eight cells to a word.
TEST_F(Screen, PrintingAgainRedrawsWhatElseHasDrawnOverAText) {
    const std::string picture = (std::filesystem::temp_directory_path() /
                                 ("vorlan-screen-" + std::to_string(::getpid()) + ".qz")).string();
    {
        std::ofstream out(picture, std::ios::binary);
        for (int i = 0; i < 32000; ++i) out.put(static_cast<char>(0x5A));
    }
    struct Case {
        const char* what;
        std::function<void()> drawOver;  // draws over the cell at row 5, column 14
    };
    const std::vector<Case> cases = {
        {"a box", [] { fillBox(106, 34, 107, 35, 9); }},
        {"one pixel", [] { video().setPixel(109, 39, 2); }},
        {"a big glyph", [] { drawBigText(34, 100, "#", 2, 3); }},
        {"the picture", [&] { loadScreenPicture(picture); }},
        {"a scroll", [] {
             setColour(12);
             placeCursor(6, 14);
             printText("XXXXXXXXXXXXXXXX", false);
             placeCursor(24, 1);
             printText("", true);  // rows 2 to 24 move up: row 5 now shows row 6's text
         }},
        {"the same character in colour 0", [] {
             setColour(0);
             placeCursor(5, 14);
             printText("E", false);
         }},
    };
    for (const std::string text : {"E", "ABCDEFGHIJKLMNOPQ"}) {
        const int column = text.size() == 1 ? 14 : 10;  // the long text has its E in column 14
        for (const Case& c : cases) {
            clearScreen();
            const auto printTheText = [&] {
                setColour(12);
                placeCursor(5, column);
                printText(text, false);
            };
            printTheText();
            const auto shown = video().planes;
            c.drawOver();
            ASSERT_NE(video().planes, shown) << c.what;
            printTheText();
            for (int x = 0; x < pc::ScreenWidth; ++x)
                for (int y = 32; y < 40; ++y) {
                    const int k = x / 8 - (column - 1);
                    if (k < 0 || k >= static_cast<int>(text.size())) continue;
                    const auto code = static_cast<uint8_t>(text[static_cast<size_t>(k)]);
                    const int expected = (pc::Font8x8[code][y % 8] >> (7 - x % 8)) & 1 ? 12 : 0;
                    ASSERT_EQ(video().pixel(x, y), expected) << c.what << ", text " << text << " at " << x << "," << y;
                }
        }
    }
    std::filesystem::remove(picture);
}

TEST_F(Screen, TextModeCellsCarryTheAttribute) {
    textMode(80);
    struct Case {
        int foreground, background;
        uint8_t attr;
    };
    const std::vector<Case> cases = {
        {7, 0, 0x07}, {14, 1, 0x1E}, {28, 1, 0x9C}, {15, 9, 0x1F}, {31, 7, 0xFF}, {16, 0, 0x80},
    };
    for (const Case& c : cases) {
        setColour(c.foreground, c.background);
        placeCursor(2, 1);
        printText("Q", false);
        EXPECT_EQ(video().cell(2, 1), (pc::TextCell{'Q', c.attr})) << c.foreground << "/" << c.background;
    }
    // Clearing uses the current colours; cursor home.
    setColour(3, 4);
    clearScreen();
    EXPECT_EQ(video().cell(25, 80), (pc::TextCell{' ', 0x43}));
    EXPECT_EQ(video().cursorRow, 1);
}

TEST_F(Screen, ColoursOutOfRangeAreIgnoredOneByOne) {
    struct Case {
        bool text;
        std::optional<int> fg, bg;
        int wantFg, wantBg;
    };
    // Start from 9 on 12 in each case.
    const std::vector<Case> cases = {
        {false, 16, 5, 9, 5},   {false, -1, std::nullopt, 9, 12}, {false, 3, 16, 3, 12},
        {false, std::nullopt, 7, 9, 7}, {false, std::nullopt, std::nullopt, 9, 12},
        {true, 31, -2, 31, 12}, {true, 32, 1, 9, 1},
    };
    for (const Case& c : cases) {
        if (c.text) textMode(40); else selectGraphicsMode();
        setColour(9, 12);
        setColour(c.fg, c.bg);
        EXPECT_EQ(video().foreground, c.wantFg);
        EXPECT_EQ(video().background, c.wantBg);
        if (!c.text) {
            EXPECT_EQ(video().groundShade, c.wantBg);
        }
    }
}

TEST_F(Screen, GroundShadeRecoloursWithoutTouchingPixels) {
    fillBox(0, 0, 319, 199, 4);
    fillBox(10, 10, 20, 20, 0);
    const auto planes = video().planes;
    setColour(9, 12);
    EXPECT_EQ(video().groundShade, 12);
    EXPECT_EQ(video().planes, planes);  // colour 0 is shown in the shade; memory stays
    setColour(8);
    EXPECT_EQ(video().groundShade, 12);  // a foreground alone keeps the shade
    clearScreen();
    EXPECT_EQ(video().groundShade, 12);  // clearing keeps it too
    EXPECT_EQ(video().pixel(15, 15), 0);
    setColour(std::nullopt, 7);
    EXPECT_EQ(video().groundShade, 7);
    EXPECT_EQ(video().foreground, 8);
}

TEST_F(Screen, ScrollingInTheGraphicsMode) {
    // Row r gets a box of colour r % 15 + 1 in its first cell.
    for (int r = 1; r <= 25; ++r) fillBox(0, static_cast<float>((r - 1) * 8), 7, static_cast<float>(r * 8 - 1), r % 15 + 1);
    placeCursor(24, 10);
    printText("", true);
    EXPECT_EQ(video().cursorRow, 24);
    EXPECT_EQ(video().cursorColumn, 1);
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(video().pixel(3, (r - 1) * 8 + 4), (r + 1) % 15 + 1) << r;
    for (int y = 184; y < 192; ++y) EXPECT_EQ(video().pixel(3, y), 0);
    EXPECT_EQ(video().pixel(3, 196), 25 % 15 + 1);  // row 25 never scrolls

    // A line end on row 25 scrolls as well and lands on row 24; so does wrapping there.
    placeCursor(25, 40);
    printText("A", false);
    printText("B", false);
    EXPECT_EQ(video().cursorRow, 24);
    EXPECT_EQ(video().cursorColumn, 2);
    EXPECT_EQ(graphicsChar(24, 1), 'B');
    EXPECT_EQ(graphicsChar(25, 40), 'A');
    EXPECT_EQ(video().pixel(3, 0), 3 % 15 + 1);  // scrolled twice
}

TEST_F(Screen, ScrollingInTheTextMode) {
    textMode(40);
    setColour(2, 1);
    for (int r = 1; r <= 25; ++r) {
        placeCursor(r, 1);
        printText(std::string(1, static_cast<char>('a' + r)), false);
    }
    placeCursor(24, 40);
    printText("Z", true);
    EXPECT_EQ(rowText(1)[0], 'c');
    EXPECT_EQ(rowText(23).substr(38), " Z");
    EXPECT_EQ(video().cell(24, 1), (pc::TextCell{' ', 0x12}));
    EXPECT_EQ(rowText(25)[0], 'z');
    EXPECT_EQ(video().cursorRow, 24);
}

TEST_F(Screen, FillBoxRoundsClipsAndTakesEitherOrder) {
    struct Case {
        float x1, y1, x2, y2;
        int colour;
        bool drawn;
        int left, top, right, bottom;
    };
    const std::vector<Case> cases = {
        {10, 10, 20, 20, 3, true, 10, 10, 20, 20},
        {20, 20, 10, 10, 3, true, 10, 10, 20, 20},
        {20, 10, 10, 20, 3, true, 10, 10, 20, 20},
        {0.5f, 1.5f, 2.5f, 3.5f, 3, true, 0, 2, 2, 4},     // ties to even
        {7.4f, 7.6f, 8.6f, 9.49f, 3, true, 7, 8, 9, 9},
        {-5, -5, 3, 3, 3, true, 0, 0, 3, 3},
        {318, 198, 400, 400, 3, true, 318, 198, 319, 199},
        {319.5f, 199.5f, 330, 330, 3, false, 0, 0, 0, 0},  // 319.5 rounds to 320: off screen
        {318.5f, 198.5f, 330, 330, 3, true, 318, 198, 319, 199},
        {-10, -10, -1, -1, 3, false, 0, 0, 0, 0},
        {320.5f, 0, 400, 10, 3, false, 0, 0, 0, 0},
        {-0.5f, -0.5f, 0, 0, 3, true, 0, 0, 0, 0},
        {5, 5, 6, 6, 16, false, 0, 0, 0, 0},
        {5, 5, 6, 6, -1, false, 0, 0, 0, 0},
        {-1e30f, -1e30f, 1e30f, 1e30f, 3, true, 0, 0, 319, 199},
    };
    for (const Case& c : cases) {
        clearScreen();
        fillBox(c.x1, c.y1, c.x2, c.y2, c.colour);
        int count = 0, left = 999, top = 999, right = -1, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (video().pixel(x, y) != 0) {
                    EXPECT_EQ(video().pixel(x, y), c.colour);
                    ++count;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        const std::string what = std::to_string(c.x1) + "," + std::to_string(c.y1);
        if (!c.drawn) {
            EXPECT_EQ(count, 0) << what;
            continue;
        }
        EXPECT_EQ(left, c.left) << what;
        EXPECT_EQ(top, c.top) << what;
        EXPECT_EQ(right, c.right) << what;
        EXPECT_EQ(bottom, c.bottom) << what;
        EXPECT_EQ(count, (c.right - c.left + 1) * (c.bottom - c.top + 1)) << what;
    }
    // Drawing over other colours replaces all four planes; cells and cursor stay.
    fillBox(0, 0, 15, 0, 15);
    placeCursor(4, 4);
    fillBox(0, 0, 15, 0, 6);
    EXPECT_EQ(video().pixel(9, 0), 6);
    EXPECT_EQ(video().cursorRow, 4);
    // The text mode has no pixels to fill.
    textMode(40);
    const auto planes = video().planes;
    fillBox(0, 0, 319, 199, 4);
    EXPECT_EQ(video().planes, planes);
}

TEST_F(Screen, KeyLineAndClearing) {
    pc::resetMachine();
    selectGraphicsMode();
    fillBox(0, 0, 319, 199, 9);
    hideKeyLine();  // the key line showed: row 25 is blanked
    EXPECT_EQ(video().pixel(100, 196), 0);
    EXPECT_EQ(video().pixel(100, 191), 9);
    fillBox(0, 192, 319, 199, 9);
    hideKeyLine();  // already hidden: nothing
    EXPECT_EQ(video().pixel(100, 196), 9);
    placeCursor(25, 7);
    setColour(2, 3);
    clearScreen();
    EXPECT_EQ(video().pixel(100, 196), 0);
    EXPECT_EQ(video().cursorRow, 1);
    EXPECT_EQ(video().cursorColumn, 1);
    EXPECT_EQ(video().foreground, 2);
    EXPECT_EQ(video().groundShade, 3);
    EXPECT_FALSE(video().keyLineShown);
}

TEST_F(Screen, EveryChangeIsPresented) {
    const std::vector<std::function<void()>> changes = {
        [] { printText("A", false); }, [] { printNumber(1, false); }, [] { fillBox(0, 0, 1, 1, 2); },
        [] { setColour(std::nullopt, 4); }, [] { clearScreen(); }, [] { placeCursor(2, 2); },
        [] { printCentered40(3, "X"); }, [] { selectTextMode(); }, [] { setTextWidth(80); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const auto before = video().generation;
        changes[i]();
        EXPECT_GT(video().generation, before) << i;
    }
}

TEST(Texts, DosAndChr) {
    EXPECT_EQ(dos("──── MENU"), "\xC4\xC4\xC4\xC4 MENU");
    EXPECT_EQ(dos("♥♦♣♠╔═╗"), "\x03\x04\x05\x06\xC9\xCD\xBB");
    EXPECT_EQ(chr(219), "\xDB");
    EXPECT_EQ(chr(0), std::string(1, '\0'));
}

}  // namespace
