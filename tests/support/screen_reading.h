// Reading the emulated screen back as the player sees it, for the tests of the cards, the table,
// the turns and whole games.
#pragma once

#include <string>
#include <vector>

#include "cards/card_code.h"
#include "platform/pc/frame.h"
#include "platform/pc/machine.h"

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

// The five rows of a card place, the 5x5 cells from (top, left).
inline std::vector<std::string> cardPictureAt(int top, int left) {
    std::vector<std::string> rows;
    for (int row = top; row < top + 5; ++row) rows.push_back(textAt(row, left, 5));
    return rows;
}

// The suit whose symbol a cell shows; nullptr for any other cell.
inline const Suit* suitShownAt(int row, int column) {
    const pc::CellReading cell = cellAt(row, column);
    for (const Suit& suit : Suits)
        if (!cell.unreadable && cell.code == static_cast<uint8_t>(suit.Symbol)) return &suit;
    return nullptr;
}

// What a card place (the 5x5 cells from (top, left)) shows, read back as a card code: the blank
// card for an empty place, "?" for anything that is neither a card picture nor empty; otherwise the
// rank label from the corner inside the upper left ("10" over two cells) and the suit letter of
// the symbol in the centre.
inline std::string cardShownAt(int top, int left) {
    const Suit* suit = suitShownAt(top + 2, left + 2);
    if (!suit) {
        for (int row = top; row < top + 5; ++row)
            if (textAt(row, left, 5) != "     ") return "?";
        return BlankCard;
    }
    const std::string corner = textAt(top + 1, left + 1, 2);
    return (corner == "10" ? corner : " " + corner.substr(0, 1)) + suit->Letter;
}

// True when all 25 cells of a card place show the colour (blank cells show none).
inline bool cardColouredAs(int top, int left, int colour) {
    for (int row = top; row < top + 5; ++row)
        if (!colouredAs(row, left, 5, colour)) return false;
    return true;
}

}  // namespace screenreading
