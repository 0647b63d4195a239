// Row 24 of the table screen: the player's cards beyond slot 12, written short.
#include "table/overflow_line.h"

#include "display/screen.h"
#include "game/state.h"

namespace {
constexpr int OverflowRow = 24;
constexpr int FirstOverflowSlot = 13;

// A card is written in the colour of its suit; a code without a suit, in dark grey.
int suitColour(const CardCode& code) {
    const Suit* suit = suitOf(suitLetterOf(code));
    return suit ? suit->Colour : 8;
}

// Prints a text in a colour without a line end (a line end on row 24 would scroll the screen);
// adds its length to the columns used.
void put(const std::string& text, int colour, int& used) {
    setColour(colour);
    printText(text, false);
    used += static_cast<int>(text.size());
}

void putCard(const char* key, size_t slot, int& used) {
    put(key, 14, used);
    const CardCode& code = Game.PlayerHand[slot];
    put(shortCardText(code), suitColour(code), used);
}
}  // namespace

std::string shortCardText(const CardCode& code) {
    if (code.size() < 3) return "";
    const Suit* suit = suitOf(suitLetterOf(code));
    return std::string(shortRankOf(code)) + (suit ? suit->Symbol : ' ');
}

void drawOverflowLine() {
    const bool overflows = Game.PlayerCount >= FirstOverflowSlot;
    if (!overflows && !Game.OverflowShown) return;
    placeCursor(OverflowRow, 1);
    int used = 0;
    if (overflows) {
        putCard("d:", FirstOverflowSlot, used);
        if (Game.PlayerCount >= FirstOverflowSlot + 1) {
            put("  ", 14, used);
            putCard("e:", FirstOverflowSlot + 1, used);
        }
        if (Game.PlayerCount > FirstOverflowSlot + 1)
            put("  +" + std::to_string(Game.PlayerCount - (FirstOverflowSlot + 1)), 14, used);
    }
    // Spaces to column 40 wipe what an earlier, longer line left; the cursor ends past column 40.
    put(std::string(static_cast<size_t>(40 - used), ' '), 14, used);
    Game.OverflowShown = overflows;
}
