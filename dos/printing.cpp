// Printing texts and numbers at the cursor: the fit rule, wrapping, line ends and scrolling.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "dos/text_internal.h"
#include "platform/pc/font.h"
#include "platform/pc/machine.h"

namespace {

constexpr int ScrollRows = 24;  // rows 1 to 24 scroll; row 25 never does

// Vectors of bytes, pairs of bytes and fours of bytes (GCC's and Clang's vector extensions: one
// register on machines that have them, plain code elsewhere). Element 0 lies at the lowest address.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Pairs8 = uint16_t __attribute__((vector_size(16)));
using Fours4 = uint32_t __attribute__((vector_size(16)));

// The eight glyphs of eight characters in a row turned into the eight pixel rows they make, two to
// a vector: bytes 0 to 7 of rows[j] are pixel row 2j, byte k of it row 2j of character k's glyph,
// and bytes 8 to 15 pixel row 2j + 1. An 8x8 transpose of bytes, by interleaving the glyphs' bytes,
// then pairs of bytes, then fours.
void pixelRowsOfEight(const char* chars, Bytes16 rows[4]) {
    Bytes8 glyph[8];
    for (size_t k = 0; k < 8; ++k) std::memcpy(&glyph[k], pc::Font8x8[static_cast<uint8_t>(chars[k])], 8);
    Pairs8 pairs[4];  // pairs[k]: row i of characters 2k and 2k + 1 in pair i
    for (size_t k = 0; k < 4; ++k)
        pairs[k] = std::bit_cast<Pairs8>(__builtin_shufflevector(glyph[2 * k], glyph[2 * k + 1], 0, 8, 1, 9, 2, 10,
                                                                 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
    // fours[0]: rows 0 to 3 of characters 0 to 3, fours[1]: rows 4 to 7; fours[2] and [3] the same
    // of characters 4 to 7.
    const Fours4 fours[4] = {
        std::bit_cast<Fours4>(__builtin_shufflevector(pairs[0], pairs[1], 0, 8, 1, 9, 2, 10, 3, 11)),
        std::bit_cast<Fours4>(__builtin_shufflevector(pairs[0], pairs[1], 4, 12, 5, 13, 6, 14, 7, 15)),
        std::bit_cast<Fours4>(__builtin_shufflevector(pairs[2], pairs[3], 0, 8, 1, 9, 2, 10, 3, 11)),
        std::bit_cast<Fours4>(__builtin_shufflevector(pairs[2], pairs[3], 4, 12, 5, 13, 6, 14, 7, 15)),
    };
    rows[0] = std::bit_cast<Bytes16>(__builtin_shufflevector(fours[0], fours[2], 0, 4, 1, 5));
    rows[1] = std::bit_cast<Bytes16>(__builtin_shufflevector(fours[0], fours[2], 2, 6, 3, 7));
    rows[2] = std::bit_cast<Bytes16>(__builtin_shufflevector(fours[1], fours[3], 0, 4, 1, 5));
    rows[3] = std::bit_cast<Bytes16>(__builtin_shufflevector(fours[1], fours[3], 2, 6, 3, 7));
}

// What Video::printed records for a character printed in a colour: PrintedBlank when every pixel
// of the cell becomes colour 0 (a space, whose glyph is empty, or colour 0), else the character
// and the colour.
inline uint16_t printedKey(char ch, int colour) {
    if (colour == 0 || ch == ' ') return pc::PrintedBlank;
    return static_cast<uint16_t>(static_cast<uint8_t>(ch) | colour << 8);
}

// Writes one character into cell `index` of the grid (row by row, 40 to a row), whose top byte lies
// at offset `first` of each plane. All 64 pixels of the cell change: glyph pixels take the
// foreground colour, the others colour 0. Every cell of the 40-column grid is byte-aligned, so a
// glyph row is one whole byte of each plane: the glyph's own in the planes of the colour's set
// bits, 0 in the others. A cell that already shows this character in this colour keeps its bytes.
inline void putCell(pc::Video& v, size_t index, size_t first, int colour, char ch) {
    const uint16_t key = printedKey(ch, colour);
    if (v.printed[index] == key) return;
    v.printed[index] = key;
    const uint8_t* const glyph = pc::Font8x8[static_cast<uint8_t>(ch)];
    for (size_t p = 0; p < 4; ++p) {
        uint8_t* const at = v.planes[p].data() + first;
        if ((colour >> p) & 1)
            for (size_t line = 0; line < 8; ++line) at[line * 40] = glyph[line];
        else
            for (size_t line = 0; line < 8; ++line) at[line * 40] = 0;
    }
}

// The same pixels as putCell for each character of a run of eight or more: eight cells at a time,
// each pixel row of the eight one word per plane. Eight cells that all show their characters
// already keep their bytes. What is left over after the last eight is written cell by cell when
// it is a few cells, else as the last eight cells of the run, overlapping the ones before.
void putLongRun(pc::Video& v, size_t index, size_t first, int colour, std::string_view run) {
    const size_t count = run.size();
    constexpr size_t FewLeft = 3;
    const size_t whole = count % 8 <= FewLeft ? count / 8 * 8 : count;
    for (size_t k = 0; k < whole; k += 8) {
        const size_t at = std::min(k, count - 8);
        bool shown = true;
        for (size_t c = 0; c < 8; ++c) {
            uint16_t& printed = v.printed[index + at + c];
            const uint16_t key = printedKey(run[at + c], colour);
            shown = shown && printed == key;
            printed = key;
        }
        if (shown) continue;
        Bytes16 rows[4];
        pixelRowsOfEight(run.data() + at, rows);
        for (size_t p = 0; p < 4; ++p) {
            uint8_t* const to = v.planes[p].data() + first + at;
            const bool set = (colour >> p) & 1;
            for (size_t j = 0; j < 4; ++j) {
                const Bytes16 bytes = set ? rows[j] : Bytes16{};
                std::memcpy(to + 2 * j * 40, &bytes, 8);
                std::memcpy(to + (2 * j + 1) * 40, reinterpret_cast<const uint8_t*>(&bytes) + 8, 8);
            }
        }
    }
    for (size_t k = whole; k < count; ++k) putCell(v, index + k, first + k, colour, run[k]);
}

// The cell under the cursor of the graphics mode: its index in the grid and the offset of its top
// byte in each plane.
size_t cursorCell(const pc::Video& v) { return static_cast<size_t>((v.cursorRow - 1) * 40 + (v.cursorColumn - 1)); }
size_t cursorOffset(const pc::Video& v) { return static_cast<size_t>((v.cursorRow - 1) * 8 * 40 + (v.cursorColumn - 1)); }

// Writes a run of characters into the cells of the cursor's row from the cursor on, and moves the
// cursor past them; the caller has made sure that they fit.
void putRun(pc::Video& v, std::string_view run) {
    if (v.graphics()) {
        const int colour = v.foreground & 15;
        const size_t index = cursorCell(v);
        const size_t first = cursorOffset(v);
        if (run.size() >= 8)
            putLongRun(v, index, first, colour, run);
        else
            for (size_t k = 0; k < run.size(); ++k) putCell(v, index + k, first + k, colour, run[k]);
    } else {
        const uint8_t attr = dos_detail::currentAttribute();
        pc::TextCell* cell = &v.cell(v.cursorRow, v.cursorColumn);
        for (const char ch : run) *cell++ = pc::TextCell{static_cast<uint8_t>(ch), attr};
    }
    v.cursorColumn += static_cast<int>(run.size());
}

// Moves rows 2 to 24 up by one row (8 pixel rows in the graphics mode) and blanks row 24.
void scrollUp() {
    auto& v = pc::machine().video;
    if (v.graphics()) {
        constexpr size_t rowBytes = 8 * 40;
        for (auto& plane : v.planes)
            std::memmove(plane.data(), plane.data() + rowBytes, rowBytes * (ScrollRows - 1));
        std::copy(v.printed.begin() + 40, v.printed.begin() + 40 * ScrollRows, v.printed.begin());
    } else {
        for (int row = 1; row < ScrollRows; ++row)
            for (int c = 1; c <= v.columns; ++c) v.cell(row, c) = v.cell(row + 1, c);
    }
    dos_detail::blankRow(ScrollRows);
}

}  // namespace

namespace dos_detail {

void lineEnd() {
    auto& v = pc::machine().video;
    v.cursorColumn = 1;
    if (v.cursorRow < ScrollRows)
        ++v.cursorRow;
    else {
        // On row 24 the area scrolls; a line end on row 25 scrolls as well and lands on row 24.
        scrollUp();
        v.cursorRow = ScrollRows;
    }
    ++v.generation;
}

namespace {

// Writes text at the cursor with the fit rule and wrapping (the general case of writeItem). Kept
// out of line, so that the single characters of writeItem need not save what this one uses.
[[gnu::noinline]] void writeWrapped(pc::Video& v, std::string_view text) {
    const auto left = static_cast<size_t>(v.columns - v.cursorColumn + 1);
    // The fit rule: an item that does not fit in the rest of the row starts on the next row,
    // unless it already starts in column 1 (then it wraps).
    if (text.size() > left && v.cursorColumn != 1) lineEnd();
    // Row by row: what fits in the rest of the row, then a line end before the next character.
    for (;;) {
        if (v.cursorColumn > v.columns) lineEnd();
        const auto room = static_cast<size_t>(v.columns - v.cursorColumn + 1);
        const std::string_view run = text.substr(0, room);
        putRun(v, run);
        text.remove_prefix(run.size());
        if (text.empty()) break;
    }
    ++v.generation;
}

}  // namespace

void writeItem(std::string_view text) {
    auto& v = pc::machine().video;
    // Most texts are one character in the graphics mode (a card's face is printed cell by cell):
    // when it fits in the row, straight into its cell.
    if (text.size() == 1 && v.graphics() && v.cursorColumn <= v.columns) {
        putCell(v, cursorCell(v), cursorOffset(v), v.foreground & 15, text[0]);
        ++v.cursorColumn;
        ++v.generation;
        return;
    }
    if (!text.empty()) writeWrapped(v, text);
}

std::string numberText(float value) {
    char text[64];
    text[0] = std::signbit(value) && value != 0 ? '-' : ' ';
    const float magnitude = std::fabs(value);
    char* end = text + 1;
    if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
        // A whole number (the only kind the game prints): its digits.
        end = std::to_chars(end, text + sizeof text - 1, static_cast<uint32_t>(magnitude)).ptr;
    } else {
        end += std::snprintf(end, sizeof text - 2, "%.7G", static_cast<double>(magnitude));
        // Like the PC's own number printing: no leading zero before the point (".5", not "0.5").
        if (end - text > 2 && text[1] == '0' && text[2] == '.') {
            std::memmove(text + 1, text + 2, static_cast<size_t>(end - text - 2));
            --end;
        }
    }
    *end++ = ' ';
    return std::string(text, end);
}

}  // namespace dos_detail

void printText(std::string_view text, bool endLine) {
    dos_detail::passStep();
    dos_detail::writeItem(text);
    if (endLine) dos_detail::lineEnd();
}

void printNumber(float value, bool endLine) {
    dos_detail::passStep();
    dos_detail::writeItem(dos_detail::numberText(value));
    if (endLine) dos_detail::lineEnd();
}

namespace {

void printCentered(int width, int row, std::string_view text) {
    // A row outside the screen prints nothing rather than at some other place.
    if (!dos_detail::moveCursor(row, centredColumn(width, text))) return;
    dos_detail::writeItem(text);
}

}  // namespace

int centredColumn(int width, std::string_view text) {
    const float length = static_cast<float>(text.size());
    const float centre = (static_cast<float>(width) - length) / 2.0f + 0.5f;
    // nearbyint rounds ties to the even neighbour, as the game's own rounding does.
    const float rounded = std::nearbyint(centre);
    // A text as long as the row or longer would start at column 0 or before: it starts at 1.
    return rounded < 1.0f ? 1 : static_cast<int>(rounded);
}

void printCentered40(int row, std::string_view text) {
    dos_detail::passStep();
    printCentered(40, row, text);
}

void printCentered80(int row, std::string_view text) {
    dos_detail::passStep();
    printCentered(80, row, text);
}
