// Row 24 of the table screen: the player's cards beyond slot 12, written short.
#include "table/overflow_line.h"

#include "display/screen.h"

namespace {
constexpr int OverflowRow = 24;
constexpr int FirstOverflowSlot = 13;

int suitColour(const CardCode& code) {
    const char suit = code.size() > 2 ? code[2] : ' ';
    return (suit == 'h' || suit == 'r') ? 4 : 8;
}

int suitSymbol(char suit) {
    switch (suit) {
    case 'h': return 3;
    case 'r': return 4;
    case 'k': return 5;
    case 's': return 6;
    default: return ' ';
    }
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
    std::string text = code[0] == ' ' ? std::string(1, code[1]) : code.substr(0, 2);
    text += static_cast<char>(suitSymbol(code[2]));
    return text;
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
