// The terminal host's picture: cells and pixels as terminal columns, and the bytes that repaint a
// terminal, checked by replaying them on a small model of a terminal.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/font.h"
#include "platform/terminal/terminal_screen.h"

namespace {

using pc::TerminalCell;

void paintGlyph(pc::Video& v, int row, int column, int code, int colour) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = pc::Font8x8[code][y] & (0x80 >> x);
            v.setPixel((column - 1) * 8 + x, (row - 1) * 8 + y, on ? colour : 0);
        }
}

pc::Video graphicsVideo(int ground) {
    pc::Video v;
    v.mode = pc::ModeGraphics;
    v.columns = 40;
    v.groundShade = ground;
    return v;
}

const TerminalCell& at(const std::vector<TerminalCell>& cells, int row, int column) {
    return cells[static_cast<size_t>((row - 1) * pc::TerminalColumns + (column - 1))];
}

TEST(TerminalCells, GraphicsCharactersTakeTwoColumnsAndKeepFramesClosed) {
    struct Case {
        int code;
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases = {
        {'A', "A", " "}, {218, "┌", "─"}, {196, "─", "─"}, {192, "└", "─"}, {191, "┐", " "}, {217, "┘", " "},
        {179, "│", " "}, {201, "╔", "═"}, {205, "═", "═"}, {203, "╦", "═"}, {199, "╟", "─"}, {187, "╗", " "},
        {186, "║", " "}, {3, "♥", " "}, {223, "▀", "▀"}, {219, "█", "█"},
    };
    for (const Case& c : cases) {
        pc::Video v = graphicsVideo(7);
        paintGlyph(v, 10, 5, c.code, 14);
        const auto cells = pc::terminalCells(v);
        EXPECT_EQ(at(cells, 10, 9).text, c.first) << c.code;
        EXPECT_EQ(at(cells, 10, 10).text, c.second) << c.code;
        EXPECT_EQ(at(cells, 10, 9).fg, 14) << c.code;
        // Colour 0 shows in the ground shade.
        EXPECT_EQ(at(cells, 10, 9).bg, 7) << c.code;
        EXPECT_EQ(at(cells, 10, 10).bg, 7) << c.code;
    }
}

// The colour a block column shows at pixel (dx, dy) of its 4x8 area.
int shownColour(const TerminalCell& cell, int dx, int dy) {
    static const std::vector<std::pair<std::string, int>> Masks = {
        {" ", 0},   {"▘", 1},  {"▝", 2},  {"▀", 3},  {"▖", 4},  {"▌", 5},  {"▞", 6},  {"▛", 7},
        {"▗", 8},   {"▚", 9},  {"▐", 10}, {"▜", 11}, {"▄", 12}, {"▙", 13}, {"▟", 14}, {"█", 15},
    };
    int mask = -1;
    for (const auto& [text, m] : Masks)
        if (text == cell.text) mask = m;
    EXPECT_GE(mask, 0) << cell.text;
    const int quadrant = (dy >= 4 ? 2 : 0) + (dx >= 2 ? 1 : 0);
    return (mask >> quadrant) & 1 ? cell.fg : cell.bg;
}

TEST(TerminalCells, PixelsBecomeTheBestQuadrantBlock) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;  // 4x8 pixels, hex colour digits; 0 shows the ground (12)
        int wrongPixels;                // how many the block cannot show
    };
    const std::vector<Case> cases = {
        {"left half", {"4400", "4400", "4400", "4400", "4400", "4400", "4400", "4400"}, 0},
        {"upper half", {"9999", "9999", "9999", "9999", "1111", "1111", "1111", "1111"}, 0},
        {"diagonal", {"2200", "2200", "2200", "2200", "0022", "0022", "0022", "0022"}, 0},
        {"lower right", {"3333", "3333", "3333", "3333", "3355", "3355", "3355", "3355"}, 0},
        {"three quadrants", {"0077", "0077", "0077", "0077", "7777", "7777", "7777", "7777"}, 0},
        {"one colour, noise outvoted", {"6666", "6666", "6666", "6E66", "6666", "6666", "6666", "6666"}, 1},
        {"a thin line", {"0000", "0000", "0000", "FFFF", "0000", "0000", "0000", "0000"}, 4},
        {"colour 0 is the ground", {"0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000"}, 0},
    };
    for (const Case& c : cases) {
        pc::Video v = graphicsVideo(12);
        auto colourAt = [&](int x, int y) {
            const int colour = std::stoi(std::string(1, c.rows[static_cast<size_t>(y)][x]), nullptr, 16);
            return colour == 0 ? 12 : colour;
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x)
                v.setPixel(100 + x, 40 + y, std::stoi(std::string(1, c.rows[static_cast<size_t>(y)][x]), nullptr, 16));
        const TerminalCell cell = pc::blockCell(v, 100, 40);
        int wrong = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) wrong += shownColour(cell, x, y) != colourAt(x, y);
        EXPECT_EQ(wrong, c.wrongPixels) << c.what << ": " << cell.text << " " << int{cell.fg} << "/" << int{cell.bg};
    }
    // A one-colour area is a blank in that colour, not a full block (fewer bytes, same look).
    const TerminalCell ground = pc::blockCell(graphicsVideo(7), 0, 0);
    EXPECT_EQ(ground, (TerminalCell{" ", 7, 7, false}));
}

TEST(TerminalCells, TextModeMapsOneToOneOrDoubled) {
    pc::Video v;  // 80-column text mode
    v.cell(5, 80) = pc::TextCell{'G', 0x9C};  // blinking light red on blue
    v.cell(1, 1) = pc::TextCell{201, 0x0F};
    auto cells = pc::terminalCells(v);
    EXPECT_EQ(at(cells, 5, 80), (TerminalCell{"G", 12, 1, true}));
    EXPECT_EQ(at(cells, 1, 1).text, "╔");
    EXPECT_EQ(at(cells, 1, 2).text, " ");

    v.mode = pc::ModeText40;
    v.columns = 40;
    v.cells.fill(pc::TextCell{});
    v.cell(3, 40) = pc::TextCell{205, 0x1E};
    cells = pc::terminalCells(v);
    EXPECT_EQ(at(cells, 3, 79), (TerminalCell{"═", 14, 1, false}));
    EXPECT_EQ(at(cells, 3, 80), (TerminalCell{"═", 14, 1, false}));
}

TEST(TerminalColours, SixteenColoursAndTrueColour) {
    struct Case {
        TerminalCell cell;
        pc::ColourDepth depth;
        const char* sgr;
    };
    const std::vector<Case> cases = {
        {{"x", 1, 7, false}, pc::ColourDepth::Ansi16, "0;34;47"},
        {{"x", 4, 7, false}, pc::ColourDepth::Ansi16, "0;31;47"},
        {{"x", 6, 0, false}, pc::ColourDepth::Ansi16, "0;33;40"},
        {{"x", 0, 3, false}, pc::ColourDepth::Ansi16, "0;30;46"},
        {{"x", 15, 9, true}, pc::ColourDepth::Ansi16, "0;97;104;5"},
        {{"x", 15, 8, false}, pc::ColourDepth::Ansi16, "0;97;100"},
        {{"x", 6, 0, false}, pc::ColourDepth::TrueColour, "0;38;2;170;85;0;48;2;0;0;0"},
        {{"x", 9, 7, false}, pc::ColourDepth::TrueColour, "0;38;2;85;85;255;48;2;170;170;170"},
        {{"x", 14, 7, true}, pc::ColourDepth::Ansi256, "0;38;5;227;48;5;248;5"},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::sgrOf(c.cell, c.depth), c.sgr);
}

// With the terminal's own 16 colours every character stays readable: each pair of colours the game
// can draw a character in, shown in xterm's default palette, has a contrast of at least 3:1. A pair
// that has it keeps its colours, and the ground never changes; a text in the ground colour stays
// out of view. Pictures keep their colours, and the 256 and 24-bit colours are as they were.
TEST(TerminalColours, SixteenColoursKeepTheContrastOfEveryPair) {
    for (int bg = 0; bg < 16; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            const int plain = pc::ansi16Of(fg), shown = pc::ansi16Foreground(fg, bg);
            if (fg == bg) {
                EXPECT_EQ(shown, plain) << fg;
                continue;
            }
            EXPECT_GE(pc::ansi16Contrast(shown, pc::ansi16Of(bg)), 3.0) << fg << " on " << bg;
            if (pc::ansi16Contrast(plain, pc::ansi16Of(bg)) >= 3.0) {
                EXPECT_EQ(shown, plain) << fg << " on " << bg;
            }
        }
    struct Case {
        TerminalCell cell;
        pc::ColourDepth depth;
        const char* sgr;
    };
    TerminalCell block{"\u2599", 14, 7, false};
    block.picture = true;
    const std::vector<Case> cases = {
        // The table's headings and slot numbers, yellow on the light grey ground: dark grey there.
        {{"*", 14, 7, false}, pc::ColourDepth::Ansi16, "0;90;47"},
        // The status line's light cyan: light blue.
        {{"U", 11, 7, false}, pc::ColourDepth::Ansi16, "0;94;47"},
        // The computer's remarks in light red and the red cards keep theirs.
        {{"G", 12, 7, false}, pc::ColourDepth::Ansi16, "0;91;47"},
        {{"5", 4, 7, false}, pc::ColourDepth::Ansi16, "0;31;47"},
        {{"x", 7, 7, false}, pc::ColourDepth::Ansi16, "0;37;47"},
        {block, pc::ColourDepth::Ansi16, "0;93;47"},
        {{"*", 14, 7, false}, pc::ColourDepth::Ansi256, "0;38;5;227;48;5;248"},
        {{"*", 14, 7, false}, pc::ColourDepth::TrueColour, "0;38;2;255;255;85;48;2;170;170;170"},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::sgrOf(c.cell, c.depth), c.sgr) << c.cell.text << " " << int(c.cell.fg);
}

TEST(TerminalColours, TheSixteenInTheFixedPartOfThe256ColourPalette) {
    // The nearest of the cube's levels (0, 95, 135, 175, 215, 255) and the greys (8 to 238 by 10):
    // AA (170) is 175, 55 (85) is 95; the greys are nearer for the two PC greys.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(pc::nearest256(colour), expected[colour]) << colour;
}

// The RGB a terminal shows for the colours of an SGR "0;FG;BG[;5]": ANSI colours in xterm's default
// palette, 256-colour entries of the fixed part, 24-bit colour as given.
std::pair<uint32_t, uint32_t> rgbOfSgr(const std::string& sgr) {
    static constexpr uint32_t Xterm[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                          0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<int> n;
    std::stringstream in(sgr);
    for (std::string part; std::getline(in, part, ';');) n.push_back(std::stoi(part));
    const auto entry = [](int index) -> uint32_t {
        if (index < 16) return Xterm[index];
        if (index >= 232) {
            const auto grey = static_cast<uint32_t>(8 + (index - 232) * 10);
            return grey << 16 | grey << 8 | grey;
        }
        static constexpr uint32_t Levels[6] = {0, 95, 135, 175, 215, 255};
        const int cube = index - 16;
        return Levels[cube / 36] << 16 | Levels[cube / 6 % 6] << 8 | Levels[cube % 6];
    };
    std::vector<uint32_t> colours;
    for (size_t i = 1; i < n.size(); ++i) {
        if (n[i] == 38 || n[i] == 48) {
            if (n[i + 1] == 5) {
                colours.push_back(entry(n[i + 2]));
                i += 2;
            } else {
                colours.push_back(static_cast<uint32_t>(n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4]));
                i += 4;
            }
        } else if (n[i] >= 30 && n[i] <= 37) {
            colours.push_back(Xterm[n[i] - 30]);
        } else if (n[i] >= 90 && n[i] <= 97) {
            colours.push_back(Xterm[n[i] - 90 + 8]);
        } else if (n[i] >= 40 && n[i] <= 47) {
            colours.push_back(Xterm[n[i] - 40]);
        } else if (n[i] >= 100 && n[i] <= 107) {
            colours.push_back(Xterm[n[i] - 100 + 8]);
        }
    }
    return colours.size() == 2 ? std::pair{colours[0], colours[1]} : std::pair{0u, 0u};
}

// In high contrast every character stands out from its background by 4.5:1 or more at each depth,
// on every ground of the graphics mode and every background of the text mode; a text in its ground's
// colour stays out of view, and a picture's cells keep their colours apart from the ground's.
TEST(TerminalColours, HighContrastCharactersStandOutAtEveryDepth) {
    for (const pc::ColourDepth depth : {pc::ColourDepth::Ansi16, pc::ColourDepth::Ansi256, pc::ColourDepth::TrueColour})
        for (int ground = 0; ground < 16; ++ground)
            for (int fg = 0; fg < 16; ++fg) {
                const TerminalCell cell{"A", static_cast<uint8_t>(fg), static_cast<uint8_t>(ground), false};
                const auto [text, back] = rgbOfSgr(pc::sgrOf(cell, depth, pc::Contrast::High, ground));
                if (fg == ground) {
                    EXPECT_EQ(text, back) << int(depth) << ": " << fg << " on its own ground";
                    continue;
                }
                EXPECT_GE(pc::contrastRatio(text, back), pc::LeastTextContrast)
                    << int(depth) << ": " << fg << " on ground " << ground << ": " << pc::sgrOf(cell, depth, pc::Contrast::High, ground);
                if (ground < 8) {
                    const auto [textModeText, textModeBack] = rgbOfSgr(pc::sgrOf(cell, depth, pc::Contrast::High));
                    EXPECT_GE(pc::contrastRatio(textModeText, textModeBack), pc::LeastTextContrast)
                        << int(depth) << ": text mode " << fg << " on " << ground;
                }
            }
    // The table's white in 24-bit colour, and a picture's white card (colour 15) on the title's black.
    EXPECT_EQ(pc::sgrOf({" ", 7, 7, false}, pc::ColourDepth::TrueColour, pc::Contrast::High, 7),
              "0;38;2;255;255;255;48;2;255;255;255");
    TerminalCell card{"\u2580", 15, 4, false, true};
    EXPECT_EQ(rgbOfSgr(pc::sgrOf(card, pc::ColourDepth::TrueColour, pc::Contrast::High, 0)).first, 0xFFFFFFu);
}

TEST(TerminalColours, TheDepthFromTheEnvironment) {
    struct Case {
        const char* colorTerm;
        const char* term;
        pc::ColourDepth depth;
    };
    const Case cases[] = {
        {"truecolor", "xterm-256color", pc::ColourDepth::TrueColour},
        {"24bit", "dumb", pc::ColourDepth::TrueColour},
        {nullptr, "xterm-256color", pc::ColourDepth::Ansi256},
        {"", "tmux-256color", pc::ColourDepth::Ansi256},
        {"yes", "screen-256color", pc::ColourDepth::Ansi256},
        {nullptr, "rxvt-unicode-256color", pc::ColourDepth::Ansi256},
        {nullptr, "xterm", pc::ColourDepth::Ansi16},
        {nullptr, "linux", pc::ColourDepth::Ansi16},
        {nullptr, nullptr, pc::ColourDepth::Ansi16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::colourDepthOf(c.colorTerm, c.term), c.depth)
            << (c.colorTerm ? c.colorTerm : "-") << " " << (c.term ? c.term : "-");
}

TEST(TerminalTooSmall, TheRequestWrapsToAnyWidth) {
    const std::string request = "Maak het venster minstens 80x25 tekens groot";
    using Lines = std::vector<std::string>;
    EXPECT_EQ(pc::wrapWords(request, 80), Lines{request});
    EXPECT_EQ(pc::wrapWords(request, 44), Lines{request});
    EXPECT_EQ(pc::wrapWords(request, 43), (Lines{"Maak het venster minstens 80x25 tekens", "groot"}));
    EXPECT_EQ(pc::wrapWords(request, 30), (Lines{"Maak het venster minstens", "80x25 tekens groot"}));
    EXPECT_EQ(pc::wrapWords(request, 20), (Lines{"Maak het venster", "minstens 80x25", "tekens groot"}));
    // Narrower than a word: the word is cut.
    EXPECT_EQ(pc::wrapWords(request, 7), (Lines{"Maak", "het", "venster", "minsten", "s 80x25", "tekens", "groot"}));
}

// A terminal reduced to what the painter uses: cursor moves, SGR and UTF-8 characters, autowrap off.
class ModelTerminal {
public:
    ModelTerminal() : cells_(static_cast<size_t>(pc::TerminalColumns * pc::TerminalRows), TerminalCell{"?", 0, 0, false}) {}

    void apply(const std::string& bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                size_t end = i + 2;
                while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) ++end;
                ASSERT_LT(end, bytes.size());
                const std::vector<int> params = numbers(bytes.substr(i + 2, end - i - 2));
                if (bytes[end] == 'H') {
                    ASSERT_EQ(params.size(), 2u);
                    row_ = params[0] - top_ + 1;
                    column_ = params[1] - left_ + 1;
                } else {
                    ASSERT_EQ(bytes[end], 'm');
                    sgr(params);
                }
                i = end + 1;
                continue;
            }
            size_t next = i;
            const auto ch = pc::decodeUtf8(bytes, next);
            ASSERT_TRUE(ch.has_value());
            ASSERT_GE(row_, 1);
            ASSERT_LE(row_, pc::TerminalRows);
            ASSERT_GE(column_, 1);
            ASSERT_LE(column_, pc::TerminalColumns) << "written past the last column";
            TerminalCell& cell = cells_[static_cast<size_t>((row_ - 1) * pc::TerminalColumns + column_ - 1)];
            cell = pen_;
            cell.text = bytes.substr(i, next - i);
            if (column_ < pc::TerminalColumns) ++column_;  // autowrap off: the cursor stays in the last column
            i = next;
        }
    }

    // Whether the model shows next: the text and background everywhere, the foreground where it shows.
    void expectShows(const std::vector<TerminalCell>& next) const {
        for (size_t k = 0; k < next.size(); ++k) {
            const TerminalCell& got = cells_[k];
            const TerminalCell& want = next[k];
            ASSERT_EQ(got.text, want.text) << "cell " << k;
            ASSERT_EQ(got.bg, want.bg) << "cell " << k;
            ASSERT_EQ(got.blink, want.blink) << "cell " << k;
            // A character's foreground as the 16 colours show it: where the pair lacks contrast, the
            // nearer colour that has it.
            if (want.text != " ") {
                ASSERT_EQ(got.fg, want.picture ? want.fg : pcOfAnsi(pc::ansi16Foreground(want.fg, want.bg)))
                    << "cell " << k;
            }
        }
    }

    const TerminalCell& cell(int row, int column) const {
        return cells_[static_cast<size_t>((row - 1) * pc::TerminalColumns + column - 1)];
    }

    int top_ = 3, left_ = 5;  // where the 80x25 area lies in a larger terminal

private:
    std::vector<TerminalCell> cells_;
    TerminalCell pen_;
    int row_ = 0, column_ = 0;

    static std::vector<int> numbers(const std::string& text) {
        std::vector<int> out{0};
        for (const char c : text) {
            if (c == ';')
                out.push_back(0);
            else
                out.back() = out.back() * 10 + (c - '0');
        }
        return out;
    }

    static constexpr int FromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    static int pcOfAnsi(int ansi) { return (ansi & 8) + FromAnsi[ansi & 7]; }

    void sgr(const std::vector<int>& p) {
        for (const int n : p) {
            if (n == 0)
                pen_ = TerminalCell{};
            else if (n == 5)
                pen_.blink = true;
            else if (n >= 30 && n <= 37)
                pen_.fg = static_cast<uint8_t>(FromAnsi[n - 30]);
            else if (n >= 90 && n <= 97)
                pen_.fg = static_cast<uint8_t>(8 + FromAnsi[n - 90]);
            else if (n >= 40 && n <= 47)
                pen_.bg = static_cast<uint8_t>(FromAnsi[n - 40]);
            else if (n >= 100 && n <= 107)
                pen_.bg = static_cast<uint8_t>(8 + FromAnsi[n - 100]);
            else
                FAIL() << "unexpected SGR " << n;
        }
    }
};

TEST(TerminalPaint, RepaintsOnlyWhatChangedAndEndsShowingTheNewFrame) {
    std::mt19937 random(7);
    const std::vector<std::string> texts = {" ", "A", "─", "▚", "♥", "é"};
    std::vector<TerminalCell> frame(static_cast<size_t>(pc::TerminalColumns * pc::TerminalRows));
    ModelTerminal terminal;
    std::vector<TerminalCell> shown;  // unknown: the first paint draws everything
    for (int round = 0; round < 40; ++round) {
        const int changes = round == 0 ? 2000 : static_cast<int>(random() % 60);
        for (int k = 0; k < changes; ++k) {
            TerminalCell& c = frame[random() % frame.size()];
            c.text = texts[random() % texts.size()];
            c.fg = static_cast<uint8_t>(random() % 16);
            c.bg = static_cast<uint8_t>(random() % 16);
            c.blink = random() % 5 == 0;
        }
        // Runs along the last column and across rows.
        if (round % 3 == 1)
            for (int k = 70; k < 90; ++k) frame[static_cast<size_t>(k)].text = "R";
        terminal.apply(pc::paintDifference(shown, frame, terminal.top_, terminal.left_, pc::ColourDepth::Ansi16));
        terminal.expectShows(frame);
        if (::testing::Test::HasFatalFailure()) return;
        shown = frame;
    }
    EXPECT_EQ(pc::paintDifference(shown, frame, 3, 5, pc::ColourDepth::Ansi16), "");
}

// A terminal of 24 rows shows 24 of the 25: the lowest row that holds nothing gives way, else row 25.
TEST(TerminalPaint, TwentyFourRowsLeaveOutTheLowestEmptyRow) {
    using Frame = std::vector<TerminalCell>;
    const auto frameWith = [](std::vector<int> rowsWithText, std::vector<int> rowsOfTwoGrounds = {}) {
        Frame frame(static_cast<size_t>(pc::TerminalColumns * pc::TerminalRows), TerminalCell{" ", 7, 7, false});
        for (const int row : rowsWithText) frame[static_cast<size_t>((row - 1) * pc::TerminalColumns + 9)].text = "T";
        for (const int row : rowsOfTwoGrounds) frame[static_cast<size_t>((row - 1) * pc::TerminalColumns + 40)].bg = 1;
        return frame;
    };
    const auto allRowsBut = [](int empty) {
        std::vector<int> rows;
        for (int row = 1; row <= pc::TerminalRows; ++row)
            if (row != empty) rows.push_back(row);
        return rows;
    };
    const struct {
        const char* what;
        Frame frame;
        int leftOut;
    } cases[] = {
        {"nothing anywhere", frameWith({}), 25},
        {"the table: row 24 empty between the status and the copyright", frameWith({1, 23, 25}), 24},
        {"only row 3 empty", frameWith(allRowsBut(3)), 3},
        {"a blank row of two grounds holds something", frameWith({23, 25}, {24}), 22},
        {"every row full", frameWith(allRowsBut(0)), 25},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::rowGivingWay(c.frame), c.leftOut) << c.what;

    // Painted without row 24: row 25 shows in the terminal's row 24, and nothing is written below.
    Frame frame = frameWith({1, 23});
    frame[static_cast<size_t>(24 * pc::TerminalColumns + 30)].text = "C";
    ModelTerminal terminal;
    terminal.top_ = 1;
    terminal.left_ = 1;
    terminal.apply(pc::paintDifference({}, frame, 1, 1, pc::ColourDepth::Ansi16, 24));
    EXPECT_EQ(terminal.cell(23, 10).text, "T");
    EXPECT_EQ(terminal.cell(24, 31).text, "C");
    EXPECT_EQ(terminal.cell(24, 10).text, " ");
    for (int column = 1; column <= pc::TerminalColumns; ++column) EXPECT_EQ(terminal.cell(25, column).text, "?");
    // A change in row 25 is written in row 24 only.
    Frame next = frame;
    next[static_cast<size_t>(24 * pc::TerminalColumns + 31)].text = "D";
    EXPECT_EQ(pc::paintDifference(frame, next, 1, 1, pc::ColourDepth::Ansi16, 24), "\x1b[24;32H\x1b[0;37;47mD");
}

TEST(TerminalPaint, NeighboursShareOneMoveAndOneColourChange) {
    std::vector<TerminalCell> shown(static_cast<size_t>(pc::TerminalColumns * pc::TerminalRows));
    std::vector<TerminalCell> next = shown;
    next[10] = TerminalCell{"a", 14, 7, false};
    next[11] = TerminalCell{"b", 14, 7, false};
    next[12] = TerminalCell{" ", 7, 7, false};  // a blank keeps the colours in force: same background
    next[81] = TerminalCell{"c", 14, 7, false};
    EXPECT_EQ(pc::paintDifference(shown, next, 1, 1, pc::ColourDepth::Ansi16),
              "\x1b[1;11H\x1b[0;90;47mab \x1b[2;2Hc");
}

// A mouse report's terminal column and row back to the game's cell: the 80x25 area sits in the
// middle of a larger terminal, and graphics cells are two columns wide.
TEST(TerminalPointer, PositionsGoBackToTheCellsShownThere) {
    pc::Video graphics;
    graphics.mode = pc::ModeGraphics;
    graphics.columns = 40;
    pc::Video text80;
    struct Case {
        const char* what;
        const pc::Video& video;
        int column, row, terminalColumns, terminalRows;
        std::optional<pc::Cell> cell;
        int leftOut = 0;
    };
    const std::vector<Case> cases = {
        {"first column of cell 1", graphics, 1, 1, 80, 25, pc::Cell{1, 1}},
        {"second column of cell 1", graphics, 2, 1, 80, 25, pc::Cell{1, 1}},
        {"first column of cell 2", graphics, 3, 1, 80, 25, pc::Cell{1, 2}},
        {"last column and row", graphics, 80, 25, 80, 25, pc::Cell{25, 40}},
        {"beyond the last column", graphics, 81, 25, 80, 25, std::nullopt},
        {"beyond the last row", graphics, 1, 26, 80, 25, std::nullopt},
        {"larger terminal: left of the game", graphics, 10, 3, 100, 30, std::nullopt},
        {"larger terminal: above the game", graphics, 11, 2, 100, 30, std::nullopt},
        {"larger terminal: first cell", graphics, 11, 3, 100, 30, pc::Cell{1, 1}},
        {"larger terminal: last cell", graphics, 90, 27, 100, 30, pc::Cell{25, 40}},
        {"larger terminal: right of the game", graphics, 91, 27, 100, 30, std::nullopt},
        {"80-column text: one column a cell", text80, 3, 1, 80, 25, pc::Cell{1, 3}},
        {"80-column text: last cell", text80, 80, 25, 80, 25, pc::Cell{25, 80}},
        {"too small a terminal shows no game", graphics, 1, 1, 79, 25, std::nullopt},
        {"too few rows shows no game", graphics, 1, 1, 80, 23, std::nullopt, 24},
        // In 24 rows, above the row left out nothing moves; below it, each row shows the next.
        {"24 rows: above the row left out", graphics, 1, 23, 80, 24, pc::Cell{23, 1}, 24},
        {"24 rows: row 25 in row 24", graphics, 80, 24, 80, 24, pc::Cell{25, 40}, 24},
        {"24 rows: a middle row left out", graphics, 1, 3, 80, 24, pc::Cell{4, 1}, 3},
        {"24 rows: a larger width centres", graphics, 11, 24, 100, 24, pc::Cell{25, 1}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got =
            pc::cellAtTerminalPosition(c.video, c.column, c.row, c.terminalColumns, c.terminalRows, c.leftOut);
        ASSERT_EQ(got.has_value(), c.cell.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.cell) << got->row << "," << got->column;
        }
    }
}

}  // namespace
