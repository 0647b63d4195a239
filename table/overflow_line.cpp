// Row 24 of the table screen: the player's cards beyond slot 12, written short.
#include "table/overflow_line.h"

#include "dos/screen.h"
#include "texts/texts.h"
#include "record/state.h"

namespace {
constexpr int OverflowRow = 24;
constexpr int FirstOverflowSlot = 13;

// A card is written in the colour of its suit; a code without a suit, in dark grey.
int suitColour(const CardCode& code) {
    const Suit* suit = suitOf(suitLetterOf(code));
    return suit ? suit->Colour : 8;
}

// One piece of the line: a text, its colour, and the slot whose card it writes (0: none).
struct Piece {
    std::string text;
    int colour;
    int slot;
};

void addCard(std::vector<Piece>& pieces, const char* key, int slot) {
    const CardCode& code = Game.PlayerHand[static_cast<size_t>(slot)];
    pieces.push_back({key, 14, slot});
    pieces.push_back({shortCardText(code), suitColour(code), slot});
}

// The line as the hand now stands: "d:" slot 13, "e:" slot 14 and "+N" for the rest; nothing
// when the hand holds 12 cards or fewer.
std::vector<Piece> overflowPieces() {
    std::vector<Piece> pieces;
    if (Game.PlayerCount < FirstOverflowSlot) return pieces;
    addCard(pieces, "d:", FirstOverflowSlot);
    if (Game.PlayerCount >= FirstOverflowSlot + 1) {
        pieces.push_back({"  ", 14, 0});
        addCard(pieces, "e:", FirstOverflowSlot + 1);
    }
    if (Game.PlayerCount > FirstOverflowSlot + 1)
        pieces.push_back({"  +" + std::to_string(Game.PlayerCount - (FirstOverflowSlot + 1)), 14, 0});
    return pieces;
}

// Prints a text in a colour without a line end (a line end on row 24 would scroll the screen);
// adds its length to the columns used.
void put(const std::string& text, int colour, int& used) {
    setColour(colour);
    printText(text, false);
    used += static_cast<int>(text.size());
}
}  // namespace

std::string shortCardText(const CardCode& code) {
    if (code.size() < 3) return "";
    const Suit* suit = suitOf(suitLetterOf(code));
    std::string rank(shortRankOf(code));
    // A single rank character is written as the card face shows it in the language in effect.
    if (rank.size() == 1) rank[0] = faceLetter(rank[0]);
    return rank + (suit ? suit->Symbol : ' ');
}

void drawOverflowLine() {
    const bool overflows = Game.PlayerCount >= FirstOverflowSlot;
    if (!overflows && !Game.OverflowShown) return;
    placeCursor(OverflowRow, 1);
    int used = 0;
    for (const Piece& piece : overflowPieces()) put(piece.text, piece.colour, used);
    // Spaces to column 40 wipe what an earlier, longer line left; the cursor ends past column 40.
    put(std::string(static_cast<size_t>(40 - used), ' '), 14, used);
    Game.OverflowShown = overflows;
}

std::vector<OverflowCard> overflowCards() {
    std::vector<OverflowCard> cards;
    int column = 1;
    for (const Piece& piece : overflowPieces()) {
        const int width = static_cast<int>(piece.text.size());
        if (piece.slot != 0) {
            if (!cards.empty() && cards.back().slot == piece.slot)
                cards.back().right = column + width - 1;
            else
                cards.push_back({piece.slot, OverflowRow, column, column + width - 1});
        }
        column += width;
    }
    return cards;
}
