// The emulated screen as terminal columns, and the bytes that bring a terminal from one frame to the next.
#include "platform/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/services/ansi.h"
#include "platform/pc/cp437.h"
#include "platform/pc/frame.h"
#include "platform/pc/palette.h"

namespace pc {

namespace {

// The quadrant block for a pattern: bit 0 upper left, 1 upper right, 2 lower left, 3 lower right.
constexpr std::array<char32_t, 16> Quadrants = {
    U' ',     U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};

std::string textOf(char32_t ch) { return utf8(ch); }

// Code 0 becomes a space, so the tests for an empty column need to look for just one text, " ".
// The foreground of a space is kept here, unlike in blank, so two spaces that differ in it still
// compare as different cells.
TerminalCell characterCell(uint8_t code, int fg, int bg, bool blink) {
    TerminalCell cell;
    cell.text = code == 0 ? std::string(" ") : textOf(cp437ToUnicode(code));
    cell.fg = static_cast<uint8_t>(fg);
    cell.bg = static_cast<uint8_t>(bg);
    cell.blink = blink;
    return cell;
}

// A blank column: its foreground does not show, so it is fixed to keep equal blanks equal.
TerminalCell blank(int bg) {
    TerminalCell cell;
    cell.fg = cell.bg = static_cast<uint8_t>(bg);
    return cell;
}

// Copying the first column carries its colours and blink over, so a line or shade runs through
// both halves alike. Where nothing continues, the column is a plain blank on the same background
// and does not blink.
TerminalCell secondColumn(const TerminalCell& first, uint8_t code) {
    const char32_t ch = secondColumnOf(code);
    if (ch == U' ') return blank(first.bg);
    TerminalCell cell = first;
    cell.text = textOf(ch);
    return cell;
}

// Each of the 40 by 25 cells of 8x8 pixels fills two neighbouring columns of 4x8 pixels. The cells
// are written by index, so out must already have its full size, as terminalCells gives it.
void graphicsCells(const Video& video, std::vector<TerminalCell>& out) {
    const int ground = video.groundShade & 15;
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= 40; ++column) {
            // Rows and columns count from 1 and out from 0: row 2, column 3 goes to (2 - 1) * 80 +
            // (3 - 1) * 2 = 84, and its second half to 85.
            const size_t at = static_cast<size_t>((row - 1) * TerminalColumns + (column - 1) * 2);
            const CellReading r = readCell(video, row, column);
            // A cell that does not read back as a character is shown from its pixels, the left
            // four columns of them in one block and the right four in the next.
            if (r.unreadable) {
                out[at] = blockCell(video, (column - 1) * 8, (row - 1) * 8);
                out[at + 1] = blockCell(video, (column - 1) * 8 + 4, (row - 1) * 8);
            } else if (r.colour < 0 || r.code == ' ') {
                // A negative colour must be caught here, before characterCell narrows it to an
                // unsigned byte.
                out[at] = out[at + 1] = blank(ground);
            } else {
                out[at] = characterCell(r.code, r.colour, ground, false);
                out[at + 1] = secondColumn(out[at], r.code);
            }
        }
}

void textCells(const Video& video, std::vector<TerminalCell>& out) {
    const bool doubled = video.columns <= 40;
    const int columns = doubled ? 40 : 80;
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            // The source is as wide as the text mode while out is always 80 wide, so the two
            // indexes differ in 40 columns: row 2, column 3 reads entry 42 and fills entries 84
            // and 85.
            const TextCell& c = video.cells[static_cast<size_t>((row - 1) * columns + (column - 1))];
            // The low four bits of the attribute are the foreground, the next three the background
            // and the top one blink: 0x9E gives colour 14 on 1, blinking. A text background is
            // therefore 0 to 7.
            const TerminalCell cell = characterCell(c.ch, c.attr & 15, (c.attr >> 4) & 7, (c.attr & 0x80) != 0);
            const size_t at = static_cast<size_t>((row - 1) * TerminalColumns + (doubled ? (column - 1) * 2 : column - 1));
            out[at] = cell;
            if (doubled) out[at + 1] = secondColumn(cell, c.ch);
        }
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// Declared ahead because appendColour falls through to it for the 16-colour terminal.
void appendAnsi16(std::string& out, int ansi, bool background);

// Appends bare SGR parameters for a PC colour number. The escape, the semicolon between foreground
// and background and the final m are left to the callers.
void appendColour(std::string& out, int colour, bool background, ColourDepth depth) {
    if (depth == ColourDepth::Ansi256) {
        out += background ? "48;5;" : "38;5;";
        appendNumber(out, nearest256(colour));
        return;
    }
    if (depth == ColourDepth::TrueColour) {
        const uint32_t rgb = Palette[static_cast<size_t>(colour & 15)];
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, static_cast<int>((rgb >> 16) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>(rgb & 0xFF));
        return;
    }
    appendAnsi16(out, ansi16Of(colour), background);
}

// An ANSI colour 0-15: 30-37 and 90-97 for a foreground, 40-47 and 100-107 for a background.
void appendAnsi16(std::string& out, int ansi, bool background) {
    // The bright half has its own base, so the lower three bits are enough as the offset: colour 3
    // as a foreground is 33, and colour 9 as a background is 100 + 1 = 101.
    const int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
    appendNumber(out, base + (ansi & 7));
}

// xterm's default 16 colours, in ANSI order.
constexpr std::array<uint32_t, 16> Xterm16 = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

double channel(uint32_t rgb, int shift) {
    const double c = static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
    // Undoes the sRGB curve: near black it is a straight line, above that a power. 0 stays 0 and
    // 255 becomes 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so black gives 0 and white gives 1, which puts the contrast ratio
// between 1 and 21.
double luminance(uint32_t rgb) { return 0.2126 * channel(rgb, 16) + 0.7152 * channel(rgb, 8) + 0.0722 * channel(rgb, 0); }

// How far apart two colours look: the distance in RGB weighted by the mean red, as a cheap stand-in
// for a perceptual distance.
double colourDistance(uint32_t a, uint32_t b) {
    // The channels are taken as doubles, so a difference can go below zero instead of wrapping
    // round as unsigned values would.
    const double ra = (a >> 16) & 0xFF, ga = (a >> 8) & 0xFF, ba = a & 0xFF;
    const double rb = (b >> 16) & 0xFF, gb = (b >> 8) & 0xFF, bb = b & 0xFF;
    const double mean = (ra + rb) / 2;
    const double dr = ra - rb, dg = ga - gb, db = ba - bb;
    // Green always weighs 4. With a mean red of 0, red weighs 2 and blue nearly 3; with a mean red
    // of 255 the two change places.
    return std::sqrt((2 + mean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - mean) / 256) * db * db);
}

// Applies to characters on a 16-colour terminal in original contrast, both to decide whether a
// colour may stay and to choose its replacement. High contrast measures against LeastTextContrast
// instead.
constexpr double LeastContrast = 3.0;

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row);
    out += ';';
    appendNumber(out, column);
    out += 'H';
}

// The red, green and blue of an entry of the 256-colour palette from 16 on.
std::array<int, 3> rgbOf256(int index) {
    // The grey ramp rises in steps of 10, from 8 at entry 232 to 238 at entry 255.
    if (index >= 232) {
        const int grey = 8 + (index - 232) * 10;
        return {grey, grey, grey};
    }
    static constexpr int Levels[6] = {0, 95, 135, 175, 215, 255};
    // The cube is numbered in base 6 with red as the highest digit: entry 110 is 94 in the cube,
    // digits 2, 3 and 4, so 135, 175, 215. An index below 16 would reach outside Levels.
    const int cube = index - 16;
    return {Levels[cube / 36], Levels[cube / 6 % 6], Levels[cube % 6]};
}

// High contrast in the terminal's colours: for each ground and colour the terminal colour (an ANSI
// colour 0-15 or a 256-colour entry 16-255) that shows it, made once for each depth.
struct HighContrastColours {
    std::array<int, 16> ground{};                      // a character cell's background
    std::array<std::array<int, 16>, 16> text{};        // [ground][colour]: a character on it
    std::array<std::array<int, 16>, 16> picture{};     // [screen's ground][colour]: a block cell's colour
};

double luminanceOfRgb(const std::array<int, 3>& c) {
    return relativeLuminance(static_cast<uint32_t>(c[0] << 16 | c[1] << 8 | c[2]));
}

// Fills the tables by searching the entries first to last of one palette, with rgbOf giving the
// colour of each. The grounds are chosen before the text, because the text must stand out from the
// entry the terminal really shows, not from the colour that was wanted.
HighContrastColours makeHighContrast(int first, int last, std::array<int, 3> (*rgbOf)(int)) {
    // Indexed by the palette's own numbers, so the places below first are unused.
    std::vector<double> lum(static_cast<size_t>(last + 1));
    for (int i = first; i <= last; ++i) lum[static_cast<size_t>(i)] = luminanceOfRgb(rgbOf(i));
    const auto unpack = [](uint32_t rgb) {
        return std::array<int, 3>{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                  static_cast<int>(rgb & 0xFF)};
    };
    // The nearest entry to rgb; with against (not -1), among those that stand out from that entry.
    const auto nearest = [&](uint32_t rgb, int against) {
        const std::array<int, 3> want = unpack(rgb);
        const uint32_t packed = static_cast<uint32_t>(want[0] << 16 | want[1] << 8 | want[2]);
        // Remains -1 only if no entry qualifies. Both palettes contain pure black and pure white,
        // and the contrasts of any ground with those two multiply to 21, so the better of them is
        // at least 4.58, above the 4.5 that text needs.
        int best = -1;
        double bestDistance = 0;
        for (int i = first; i <= last; ++i) {
            if (against >= 0) {
                const double a = lum[static_cast<size_t>(i)], b = lum[static_cast<size_t>(against)];
                if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) < LeastTextContrast) continue;
            }
            const std::array<int, 3> have = rgbOf(i);
            const double distance = colourDistance(packed, static_cast<uint32_t>(have[0] << 16 | have[1] << 8 | have[2]));
            // The comparison is strict, so of two equally near entries the lower number is taken.
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    };
    const ShownColours& shown = shownColours(Contrast::High);
    HighContrastColours out;
    for (int g = 0; g < 16; ++g) {
        // Must come before the loop over colours, which measures its text against this entry.
        out.ground[static_cast<size_t>(g)] = nearest(shown.ground(g), -1);
        for (int c = 0; c < 16; ++c) {
            // Text in the ground's own colour gets the ground's entry and so stays hidden; the
            // search would have made it stand out.
            out.text[static_cast<size_t>(g)][static_cast<size_t>(c)] =
                c == g ? out.ground[static_cast<size_t>(g)] : nearest(shown.on(c, g), out.ground[static_cast<size_t>(g)]);
            // Pictures are matched by likeness alone, since forcing contrast would change their
            // colours.
            out.picture[static_cast<size_t>(g)][static_cast<size_t>(c)] = nearest(shown.on(c, g), -1);
        }
    }
    return out;
}

std::array<int, 3> rgbOfAnsi16(int index) {
    const uint32_t rgb = Xterm16[static_cast<size_t>(index)];
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}

const HighContrastColours& highContrast16() {
    // Built at the first call and then kept: the tables take 512 searches through the palette, 32
    // for each ground, too many to repeat for every cell.
    static const HighContrastColours colours = makeHighContrast(0, 15, rgbOfAnsi16);
    return colours;
}

const HighContrastColours& highContrast256() {
    static const HighContrastColours colours = makeHighContrast(16, 255, rgbOf256);
    return colours;
}

// Takes a finished 0xRRGGBB value, where appendColour takes a PC colour number and looks it up in
// Palette.
void appendRgb(std::string& out, uint32_t rgb, bool background) {
    out += background ? "48;2;" : "38;2;";
    appendNumber(out, static_cast<int>((rgb >> 16) & 0xFF));
    out += ';';
    appendNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
    out += ';';
    appendNumber(out, static_cast<int>(rgb & 0xFF));
}

// A cell's colours in high contrast. In the graphics mode (screenGround 0-15) every colour shows
// as it does on the screen's ground: a character's (on that ground) the nearest that stands out
// from it, a picture's the nearest to it; in the text mode (screenGround -1) a character's as it
// shows on the cell's own background.
void appendHighContrast(std::string& out, const TerminalCell& cell, ColourDepth depth, int screenGround) {
    const int fg = cell.fg & 15, bg = cell.bg & 15;
    const bool graphics = screenGround >= 0;
    // The ground picks the row of the tables. A block cell may have a background other than the
    // screen's ground, yet both its colours are looked up on the screen's ground, so one colour
    // looks the same throughout a picture.
    const int ground = graphics ? screenGround & 15 : bg;
    if (depth == ColourDepth::TrueColour) {
        const ShownColours& shown = shownColours(Contrast::High);
        appendRgb(out, shown.on(fg, ground), false);
        out += ';';
        appendRgb(out, shown.on(bg, ground), true);
        return;
    }
    const HighContrastColours& colours = depth == ColourDepth::Ansi256 ? highContrast256() : highContrast16();
    const auto g = static_cast<size_t>(ground);
    const int fgColour = cell.picture ? colours.picture[g][static_cast<size_t>(fg)] : colours.text[g][static_cast<size_t>(fg)];
    // A background equal to the ground uses the very entry the text colours were measured against.
    // In the text mode that is always so; another background comes from a cell with two picture
    // colours.
    const int bgColour = bg == ground ? colours.ground[g] : colours.picture[g][static_cast<size_t>(bg)];
    if (depth == ColourDepth::Ansi256) {
        out += "38;5;";
        appendNumber(out, fgColour);
        out += ";48;5;";
        appendNumber(out, bgColour);
        return;
    }
    appendAnsi16(out, fgColour, false);
    out += ';';
    appendAnsi16(out, bgColour, true);
}

}  // namespace

// COLORTERM must match exactly and is asked first; TERM need only contain 256color. A null pointer
// is replaced by an empty string, because a string_view cannot be made from null. With neither
// variable set the result is the 16 colours.
ColourDepth colourDepthOf(const char* colorTerm, const char* term) {
    const std::string_view colours = colorTerm ? colorTerm : "";
    if (colours == "truecolor" || colours == "24bit") return ColourDepth::TrueColour;
    const std::string_view name = term ? term : "";
    return name.find("256color") != std::string_view::npos ? ColourDepth::Ansi256 : ColourDepth::Ansi16;
}

int nearest256(int colour) {
    const uint32_t rgb = Palette[static_cast<size_t>(colour & 15)];
    const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
    int best = 16;
    // Above any possible distance, which is at most 3 * 255 * 255 = 195075, so the first entry
    // always replaces it.
    int bestDistance = 1 << 30;
    for (int index = 16; index < 256; ++index) {
        const std::array<int, 3> have = rgbOf256(index);
        int distance = 0;
        for (size_t c = 0; c < 3; ++c) distance += (have[c] - want[c]) * (have[c] - want[c]);
        // On a tie the earlier entry stays, so a cube colour is preferred to an equally near grey
        // of the ramp.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

// Fills one line at a time and counts a byte as a column. Runs of spaces separate words and are
// not kept. With a width of 4, "abc defghij" becomes "abc", "defg" and "hij".
std::vector<std::string> wrapWords(const std::string& text, int width) {
    // A width below 1 counts as 1; with 0 the loop that cuts long words would take nothing off and
    // never end.
    const size_t fit = static_cast<size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        at = end;
        // Cuts only while the word is longer than the line, so a rest of 1 to width bytes is
        // always left and joins the normal filling below, where later words may follow it.
        while (word.size() > fit) {
            // The line begun earlier goes out first, or the pieces of the long word would overtake
            // it.
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        if (line.empty())
            line = word;
        else if (line.size() + 1 + word.size() <= fit)
            line += " " + word;
        else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// What counts is the arm at the right edge, not the rest of the glyph: 199 (╟) continues with a
// single line and 198 (╞) with a double one, while 179 (│) has no such arm and is followed by a
// space.
char32_t secondColumnOf(uint8_t code) {
    switch (code) {
    // A single horizontal line leaves the right edge.
    case 192: case 193: case 194: case 195: case 196: case 197: case 199: case 208: case 210: case 211: case 214:
    case 215: case 218:
        return U'─';
    // A double one.
    case 198: case 200: case 201: case 202: case 203: case 204: case 205: case 206: case 207: case 209: case 212:
    case 213: case 216:
        return U'═';
    // Blocks and shades fill the whole width of their cell.
    case 176: case 177: case 178: case 219: case 220: case 223:
        return cp437ToUnicode(code);
    default:
        return U' ';
    }
}

// Tries all 16 quadrant patterns. For each, the commonest colour under the set quadrants becomes
// the foreground and the commonest under the others the background, and the pattern that gets the
// most of the 32 pixels right is kept.
TerminalCell blockCell(const Video& video, int x, int y) {
    const int ground = video.groundShade & 15;
    // How many pixels of each displayed colour each quadrant (2x4 pixels) holds.
    std::array<std::array<int, 16>, 4> counts{};
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            int colour = video.pixel(x + dx, y + dy);
            // Colour 0 shows as the ground shade, so both must be counted as one colour.
            if (colour == 0) colour = ground;
            // The quadrant number follows the bits of Quadrants, 1 for right and 2 for lower: the
            // pixel at dx 1, dy 5 counts in quadrant 2, lower left.
            ++counts[static_cast<size_t>((dy >= 4 ? 2 : 0) + (dx >= 2 ? 1 : 0))][static_cast<size_t>(colour)];
        }
    int bestScore = -1;
    int bestPattern = 0, bestFg = 0, bestBg = 0;
    for (int pattern = 0; pattern < 16; ++pattern) {
        std::array<int, 16> on{}, off{};
        for (size_t q = 0; q < 4; ++q)
            for (size_t c = 0; c < 16; ++c) ((pattern >> q) & 1 ? on : off)[c] += counts[q][c];
        int fg = 0, bg = 0;
        for (int c = 1; c < 16; ++c) {
            if (on[static_cast<size_t>(c)] > on[static_cast<size_t>(fg)]) fg = c;
            if (off[static_cast<size_t>(c)] > off[static_cast<size_t>(bg)]) bg = c;
        }
        const int score = on[static_cast<size_t>(fg)] + off[static_cast<size_t>(bg)];
        // Only a better score replaces the pattern. With the upper left quadrant in colour 4 and
        // the rest in colour 1, pattern 0 scores 24 and pattern 1 scores 8 + 24 = 32; its inverse,
        // pattern 14, also reaches 32 but comes too late.
        if (score > bestScore) {
            bestScore = score;
            bestPattern = pattern;
            bestFg = fg;
            bestBg = bg;
        }
    }
    // Pattern 0 wins every tie with the full block, so a one-colour area is a blank in that colour.
    if (bestPattern == 0) return blank(bestBg);
    TerminalCell cell;
    // Tells sgrOf to leave this cell's colours out of the adjustment that characters get for
    // legibility.
    cell.picture = true;
    cell.text = textOf(Quadrants[static_cast<size_t>(bestPattern)]);
    cell.fg = static_cast<uint8_t>(bestFg);
    cell.bg = static_cast<uint8_t>(bestBg);
    if (bestFg == bestBg) return blank(bestBg);
    return cell;
}

std::optional<Cell> cellAtTerminalPosition(const Video& video, int column, int row, int terminalColumns,
                                           int terminalRows, int leftOut) {
    const std::optional<Cell> area = areaAtTerminalPosition(column, row, terminalColumns, terminalRows, leftOut);
    if (!area) return std::nullopt;
    const bool twoColumnsACell = video.graphics() || video.columns <= 40;
    // Columns 1 and 2 both give cell 1, and 79 and 80 give cell 40.
    return Cell{area->row, twoColumnsACell ? (area->column + 1) / 2 : area->column};
}

std::optional<Cell> areaAtTerminalPosition(int column, int row, int terminalColumns, int terminalRows,
                                           int leftOut) {
    // Also ensures that the halved margins below are not negative.
    if (terminalColumns < TerminalColumns || terminalRows < LeastTerminalRows) return std::nullopt;
    const int shownRows = terminalRows < TerminalRows ? TerminalRows - 1 : TerminalRows;
    // With 24 rows the place of a row depends on which one is missing, so without that number no
    // position can be given.
    if (shownRows < TerminalRows && leftOut < 1) return std::nullopt;
    // The same centring as the host's present: the area's upper left corner.
    const int top = (terminalRows - shownRows) / 2 + 1;
    // In a terminal of 100x30 the area starts at column 11, row 3, so that position is column 1,
    // row 1 of the area.
    const int left = (terminalColumns - TerminalColumns) / 2 + 1;
    const int areaColumn = column - left + 1;
    int areaRow = row - top + 1;
    if (areaColumn < 1 || areaColumn > TerminalColumns || areaRow < 1 || areaRow > shownRows) return std::nullopt;
    // Undoes the shift made by paintDifference: with row 24 left out, terminal row 23 is still row
    // 23, but row 24 shows row 25.
    if (shownRows < TerminalRows && areaRow >= leftOut) ++areaRow;
    return Cell{areaRow, areaColumn};
}

int rowGivingWay(const std::vector<TerminalCell>& cells) {
    for (int row = TerminalRows; row >= 1; --row) {
        const TerminalCell* first = &cells[static_cast<size_t>((row - 1) * TerminalColumns)];
        bool empty = true;
        for (int column = 0; column < TerminalColumns && empty; ++column) {
            const TerminalCell& cell = first[column];
            // Colour and blink of the foreground do not matter on an empty column, but a change of
            // background does, since it would be seen.
            empty = cell.text == " " && cell.bg == first->bg;
        }
        if (empty) return row;
    }
    return TerminalRows;
}

std::vector<TerminalCell> terminalCells(const Video& video) {
    // Always 2000 cells, whatever the mode. paintDifference compares two frames index by index and
    // repaints everything when the sizes differ.
    std::vector<TerminalCell> out(static_cast<size_t>(TerminalColumns * TerminalRows));
    if (video.graphics())
        graphicsCells(video, out);
    else
        textCells(video, out);
    return out;
}

// Bit 8 means bright in both numberings, so just the lower three bits are translated.
int ansi16Of(int colour) { return (colour & 8) + ansiColourIndex(colour & 7); }

double ansi16Contrast(int a, int b) {
    const double la = luminance(Xterm16[static_cast<size_t>(a & 15)]);
    const double lb = luminance(Xterm16[static_cast<size_t>(b & 15)]);
    // The larger luminance goes on top, so the order of the arguments does not matter, and the
    // 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int ansi16Foreground(int fg, int bg) {
    const int plain = ansi16Of(fg), ground = ansi16Of(bg);
    // Bright yellow on light grey has a ratio of only about 1.17 in xterm's palette, so it goes on
    // to the search below.
    if ((fg & 15) == (bg & 15) || ansi16Contrast(plain, ground) >= LeastContrast) return plain;
    const uint32_t want = Palette[static_cast<size_t>(fg & 15)];
    int best = plain;
    double bestDistance = 0;
    for (int ansi = 0; ansi < 16; ++ansi) {
        if (ansi16Contrast(ansi, ground) < LeastContrast) continue;
        const double distance = colourDistance(want, Xterm16[static_cast<size_t>(ansi)]);
        // best still equal to plain means that nothing has been chosen yet. plain can serve as
        // that mark because it failed the contrast test above and is skipped in this loop.
        if (best == plain || distance < bestDistance) {
            best = ansi;
            bestDistance = distance;
        }
    }
    return best;
}

std::string sgrOf(const TerminalCell& cell, ColourDepth depth, Contrast contrast, int screenGround) {
    // The reset at the front makes the parameters independent of what was sent before, and it is
    // also what ends an earlier blink.
    std::string out = "0;";
    if (contrast == Contrast::High) {
        appendHighContrast(out, cell, depth, screenGround);
        if (cell.blink) out += ";5";
        return out;
    }
    if (depth == ColourDepth::Ansi16 && !cell.picture)
        appendAnsi16(out, ansi16Foreground(cell.fg, cell.bg), false);
    else
        appendColour(out, cell.fg, false, depth);
    out += ';';
    appendColour(out, cell.bg, true, depth);
    if (cell.blink) out += ";5";
    return out;
}

std::string paintDifference(const std::vector<TerminalCell>& shown, const std::vector<TerminalCell>& next, int top,
                            int left, ColourDepth depth, int leftOut, Contrast contrast, int screenGround) {
    std::string out;
    // An empty shown differs in size, so every cell is written and shown is not read. next must
    // hold the full 2000 cells.
    const bool all = shown.size() != next.size();
    // Where the terminal's cursor is (0: not known) and the colours it writes in (none: not known).
    int cursorRow = 0, cursorColumn = 0;
    // Points into next, which does not change during the call.
    const TerminalCell* colours = nullptr;
    for (int row = 0; row < TerminalRows; ++row) {
        if (row + 1 == leftOut) continue;
        // The terminal row: one up below the row left out.
        const int terminalRow = top + row - (leftOut > 0 && row + 1 > leftOut ? 1 : 0);
        for (int column = 0; column < TerminalColumns; ++column) {
            const size_t at = static_cast<size_t>(row * TerminalColumns + column);
            const TerminalCell& cell = next[at];
            if (!all && shown[at] == cell) continue;
            // A run of changed cells in one row needs a single move, because each text written
            // advances the cursor by one column. An unchanged cell in between breaks the run.
            if (cursorRow != terminalRow || cursorColumn != left + column) moveTo(out, terminalRow, left + column);
            const bool blankCell = cell.text == " ";
            // A blank shows only its background: the foreground in force may stay.
            // In high contrast a picture's colour and a character's of the same number may differ.
            const bool same = colours && colours->bg == cell.bg && colours->blink == cell.blink &&
                              (blankCell || (colours->fg == cell.fg &&
                                             (contrast == Contrast::Original || colours->picture == cell.picture)));
            if (!same) {
                out += "\x1b[";
                out += sgrOf(cell, depth, contrast, screenGround);
                out += 'm';
                // Set only when colours are sent. A blank that was let through with another
                // foreground must not be recorded, or the next character would be compared with a
                // colour the terminal is not using.
                colours = &cell;
            }
            out += cell.text;
            cursorRow = terminalRow;
            // After the last column the terminal's cursor stays there: the next write moves it.
            cursorColumn = column + 1 < TerminalColumns ? left + column + 1 : 0;
        }
    }
    // The last colours stay in force in the terminal. The next call assumes nothing about them or
    // the cursor and sends both before its first cell.
    return out;
}

}  // namespace pc
