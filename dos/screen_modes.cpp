// The text screen's modes and state: mode and width selection, clearing, cursor and colours.
#include <algorithm>
#include <optional>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "dos/text_internal.h"
#include "platform/pc/machine.h"

namespace dos_detail {

// Packs the current colours into one text attribute byte: blink in bit 7, background in bits 4 to
// 6, foreground in bits 0 to 3. Foreground 20 on background 3 gives 0x80 | 0x30 | 4 = 0xB4. Only
// three background bits fit, so background 9 comes out as 1.
uint8_t currentAttribute() {
    const auto& v = pc::machine().video;
    const int blink = v.foreground >= 16 ? 0x80 : 0;
    return static_cast<uint8_t>(blink | ((v.background & 7) << 4) | (v.foreground & 15));
}

// The row is not checked, so callers must pass 1 to 25. The cursor stays where it is.
void blankRow(int row) {
    auto& v = pc::machine().video;
    if (v.graphics()) {
        // A text row is 8 pixel rows of 40 bytes: row 24 starts at 23 * 320 = 7360 in each plane.
        const size_t first = static_cast<size_t>((row - 1) * 8 * 40);
        for (auto& plane : v.planes)
            for (size_t i = first; i < first + 8 * 40; ++i) plane[i] = 0;
        // This record must match the planes: putCell skips a cell whose recorded character and
        // colour are the ones asked for, so a stale entry would leave the cell blank.
        std::fill_n(v.printed.begin() + (row - 1) * 40, 40, pc::PrintedBlank);
    } else {
        const pc::TextCell blank{' ', currentAttribute()};
        for (int c = 1; c <= v.columns; ++c) v.cell(row, c) = blank;
    }
    ++v.generation;
}

// Text cells are filled with the current attribute, so a caller that changes colours must do it
// before this call. The cursor is left to the caller.
void blankAllRows() {
    auto& v = pc::machine().video;
    // What the screen's places stood for goes with them.
    pc::machine().pointer.regions.clear();
    if (v.graphics()) {
        for (auto& plane : v.planes) plane.fill(0);
        v.printed.fill(pc::PrintedBlank);
    } else {
        v.cells.fill(pc::TextCell{' ', currentAttribute()});
    }
    ++v.generation;
}

// A refused move changes nothing and returns false, which printCentered uses to print nothing at
// all.
bool moveCursor(int row, int column) {
    auto& v = pc::machine().video;
    const int lastRow = v.keyLineShown ? pc::Rows - 1 : pc::Rows;
    if (row < 1 || row > lastRow || column < 1 || column > v.columns) return false;
    v.cursorRow = row;
    v.cursorColumn = column;
    ++v.generation;
    return true;
}

}  // namespace dos_detail

namespace {

// The colour text mode with the current width: cleared, 7 on 0, colour 0 black again, cursor home.
void enterTextMode() {
    auto& v = pc::machine().video;
    // The mode follows from the column count, so setTextWidth stores the new width before it calls
    // this.
    v.mode = v.columns == 80 ? pc::ModeText80 : pc::ModeText40;
    v.foreground = 7;
    v.background = 0;
    v.groundShade = 0;
    v.cursorRow = 1;
    v.cursorColumn = 1;
    dos_detail::blankAllRows();
}

}  // namespace

void selectGraphicsMode() {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    if (v.graphics()) return;
    v.mode = pc::ModeGraphics;
    // This width outlasts the graphics mode: a later selectTextMode starts with 40 columns.
    v.columns = 40;
    v.foreground = 15;
    v.background = 0;
    v.groundShade = 0;
    v.cursorRow = 1;
    v.cursorColumn = 1;
    dos_detail::blankAllRows();
}

void selectTextMode() {
    dos_detail::passStep();
    enterTextMode();
}

void setTextWidth(int columns) {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    if (columns != 40 && columns != 80) return;
    // The graphics mode has 40 columns only; asking for 80 there is outside its limits.
    if (v.graphics() || columns == v.columns) return;
    v.columns = columns;
    enterTextMode();
}

void clearScreen() {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    dos_detail::blankAllRows();
    v.cursorRow = 1;
    v.cursorColumn = 1;
}

void hideKeyLine() {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    // A repeated call must not blank row 25 again, since text may have been printed there by then.
    if (!v.keyLineShown) return;
    v.keyLineShown = false;
    dos_detail::blankRow(pc::Rows);
}

void placeCursor(int row, int column) {
    dos_detail::passStep();
    dos_detail::moveCursor(row, column);
}

int cursorRow() {
    dos_detail::passStep();
    return pc::machine().video.cursorRow;
}

int cursorColumn() {
    dos_detail::passStep();
    return pc::machine().video.cursorColumn;
}

int textWidth() {
    dos_detail::passStep();
    return pc::machine().video.columns;
}

void setColour(std::optional<int> foreground, std::optional<int> background) {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    // Each colour is checked on its own: in the graphics mode foreground 20 is ignored while a
    // valid background in the same call still takes effect.
    const int lastForeground = v.graphics() ? 15 : 31;
    if (foreground && *foreground >= 0 && *foreground <= lastForeground) {
        v.foreground = *foreground;
        ++v.generation;
    }
    if (background && *background >= 0 && *background <= 15) {
        v.background = *background;
        // In the graphics mode the background is the shade of colour 0 on the whole screen.
        if (v.graphics()) v.groundShade = *background;
        ++v.generation;
    }
}
