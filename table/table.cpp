// The table screen: the score panel, the open card and the player's hand with its key labels.
#include "table/table.h"

#include "cards/cards.h"
#include "display/screen.h"
#include "game/state.h"
#include "table/card_face.h"
#include "table/overflow_line.h"

namespace {
constexpr int ShownSlots = 12;   // two rows of six places

// Slot PlayerCount + 1 is always shown as the empty place after the last card, whatever it holds.
const CardCode& shownCode(int slot) {
    return slot == Game.PlayerCount + 1 ? BlankCard : Game.PlayerHand[static_cast<size_t>(slot)];
}

// Draws a slot whose code differs from what its place shows; false when it was already shown.
bool drawSlotIfChanged(int slot, int top, int left) {
    const CardCode& code = shownCode(slot);
    CardCode& shown = Game.ShownCache[static_cast<size_t>(slot)];
    if (code == shown) return false;
    shown = code;
    drawCard(code, top, left);
    return true;
}

void printLabelNumberOrBlank(int slot) {
    if (slot <= Game.PlayerCount)
        printNumber(static_cast<float>(slot), true);
    else
        printText("  ", true);
}
}  // namespace

void printTotals() {
    placeCursor(6, 4);
    setColour(12);
    printText("Computer", false);
    printNumber(static_cast<float>(Game.ComputerScore), true);
    setColour(7);
    placeCursor(7, 4);
    setColour(12);
    printText(Game.PlayerName, false);
    printNumber(static_cast<float>(Game.PlayerScore), true);
    setColour(7);
}

void drawScorePanel() {
    placeCursor(5, 2);
    setColour(14);
    printText("**** SCORES ****", true);
    setColour(7);
    placeCursor(5, 27);
    setColour(14);
    printText("* OPMERKING *", true);
    setColour(7);
    printTotals();
    for (int column = 1; column <= 40; ++column) {
        placeCursor(9, column);
        setColour(9);
        printText(chr(223), true);
        setColour(7);
    }
}

void drawTable() {
    sortHandBySuit(Game.PlayerHand, Game.PlayerCount);
    drawCard(Game.OpenCard, 4, 19);

    for (int i = 1; i <= 6; ++i) {
        if (i > Game.PlayerCount + 1) {
            placeCursor(15, 6 * i - 4);
            printText("  ", true);
            continue;
        }
        if (!drawSlotIfChanged(i, 10, 6 * i - 5)) continue;
        placeCursor(15, 6 * i - 4);
        printLabelNumberOrBlank(i);
    }

    // Slots above 12 have no place here; they are written on row 24.
    const int lastSecondRow = Game.PlayerCount + 1 < ShownSlots ? Game.PlayerCount + 1 : ShownSlots;
    for (int i = 7; i <= lastSecondRow; ++i) {
        if (!drawSlotIfChanged(i, 17, 6 * (i - 6) - 5)) continue;
        placeCursor(22, 6 * i - 40);
        if (i == Game.PlayerCount + 1 || i < 10)
            printLabelNumberOrBlank(i);
        else
            printText(i == 10 ? " A" : i == 11 ? " B" : " C", true);
    }

    drawOverflowLine();
}
