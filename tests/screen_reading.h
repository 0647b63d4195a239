// Reading the emulated screen back as the player sees it, for the tests of the table and the turns.
#pragma once

#include <string>

#include "platform/frame.h"
#include "platform/machine.h"

namespace screenreading {

inline pc::CellReading cellAt(int row, int column) { return pc::readCell(pc::machine().video, row, column); }

// The characters shown from (row, column) on; an unreadable cell reads '?'.
inline std::string textAt(int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) {
        const pc::CellReading cell = cellAt(row, c);
        out += cell.unreadable ? '?' : static_cast<char>(cell.code);
    }
    return out;
}

// True when every non-blank cell of the stretch shows the given colour.
inline bool colouredAs(int row, int column, int length, int colour) {
    for (int c = column; c < column + length; ++c) {
        const pc::CellReading cell = cellAt(row, c);
        if (cell.unreadable || (cell.code != ' ' && cell.colour != colour)) return false;
    }
    return true;
}

}  // namespace screenreading
