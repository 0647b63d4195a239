// The table screen: the score panel, the open card and the player's hand with its key labels.
#include "table/table.h"

#include <string>
#include <utility>
#include <vector>

#include "cards/cards.h"
#include "dos/screen.h"
#include "texts/texts.h"
#include "record/state.h"
#include "table/card_face.h"
#include "table/narration.h"
#include "table/overflow_line.h"
#include "table/status_and_remarks.h"

namespace {
constexpr int ShownSlots = 12;   // two rows of six places
constexpr int OpenCardTop = 4;
constexpr int OpenCardLeft = 19;
constexpr int CardSize = 5;       // a card is 5 x 5 cells

// Where slot 1 to 12 shows its card (upper left cell); its key label is on the row below the card,
// one column to the right.
struct Place {
    int top;
    int left;
};
Place slotPlace(int slot) { return slot <= 6 ? Place{10, 6 * slot - 5} : Place{17, 6 * (slot - 6) - 5}; }

// The key that chooses a slot: "1" to "9", then "a" to "e" for slots 10 to 14.
std::string slotKey(int slot) { return std::string(1, static_cast<char>(slot <= 9 ? '0' + slot : 'a' + slot - 10)); }

// The hand's places as the table shows them, each card with the key its place presses: the card
// and its label in the two rows, "d:" or "e:" and the card on row 24. Empty places give nothing.
std::vector<PointerRegion> handRegions(std::string (*keyOf)(int slot)) {
    std::vector<PointerRegion> regions;
    const int shown = Game.PlayerCount < ShownSlots ? Game.PlayerCount : ShownSlots;
    // Room for the places of the two rows, the two cards of row 24 and the open card that
    // registerTablePlaces adds: one allocation.
    regions.reserve(static_cast<size_t>(shown) + 3);
    for (int slot = 1; slot <= shown; ++slot) {
        const Place p = slotPlace(slot);
        regions.push_back({p.top, p.left, p.top + CardSize, p.left + CardSize - 1, keyOf(slot)});
    }
    for (const OverflowCard& card : overflowCards())
        regions.push_back({card.row, card.left, card.row, card.right, keyOf(card.slot)});
    return regions;
}

std::string suitKey(int slot) {
    return std::string(1, suitLetterOf(Game.PlayerHand[static_cast<size_t>(slot)]));
}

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
    printText(dos(texts().computerName), false);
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
    printText(dos(texts().scoresHeader), true);
    setColour(7);
    placeCursor(5, 27);
    setColour(14);
    printText(dos(texts().remarksHeader), true);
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
    drawCard(Game.OpenCard, OpenCardTop, OpenCardLeft);

    for (int i = 1; i <= 6; ++i) {
        const Place p = slotPlace(i);
        if (i > Game.PlayerCount + 1) {
            placeCursor(p.top + CardSize, p.left + 1);
            printText("  ", true);
            continue;
        }
        if (!drawSlotIfChanged(i, p.top, p.left)) continue;
        placeCursor(p.top + CardSize, p.left + 1);
        printLabelNumberOrBlank(i);
    }

    // Slots above 12 have no place here; they are written on row 24.
    const int lastSecondRow = Game.PlayerCount + 1 < ShownSlots ? Game.PlayerCount + 1 : ShownSlots;
    for (int i = 7; i <= lastSecondRow; ++i) {
        const Place p = slotPlace(i);
        if (!drawSlotIfChanged(i, p.top, p.left)) continue;
        placeCursor(p.top + CardSize, p.left + 1);
        if (i == Game.PlayerCount + 1 || i < 10)
            printLabelNumberOrBlank(i);
        else
            printText(i == 10 ? " A" : i == 11 ? " B" : " C", true);
    }

    drawOverflowLine();
    registerTablePlaces();
}

void registerTablePlaces() {
    std::vector<PointerRegion> regions = handRegions(slotKey);
    // The open card stands for the draw pile: take a card, and after taking one, pass.
    regions.push_back({OpenCardTop, OpenCardLeft, OpenCardTop + CardSize - 1, OpenCardLeft + CardSize - 1, " "});
    setPointerRegions(std::move(regions));
    tellTablePlaces();
}

void registerSuitPlaces(std::string_view status) {
    std::vector<PointerRegion> regions = statusSuitRegions(status);
    const std::vector<PointerRegion> cards = handRegions(suitKey);
    regions.insert(regions.end(), cards.begin(), cards.end());
    setPointerRegions(std::move(regions));
    tellSuitPlaces();
}

void showHandInPlaces(const Hand& hand, int count) {
    const int shown = count < ShownSlots ? count : ShownSlots;
    for (int slot = 1; slot <= shown; ++slot) {
        const Place p = slotPlace(slot);
        drawCard(hand[static_cast<size_t>(slot)], p.top, p.left);
        placeCursor(p.top + CardSize, p.left + 1);
        setColour(12);
        printText(" " + std::to_string(static_cast<int>(cardPoints(hand[static_cast<size_t>(slot)]))), true);
        setColour(7);
    }
}

void clearHandPlaces(int count) {
    const int shown = count < ShownSlots ? count : ShownSlots;
    for (int slot = 1; slot <= shown; ++slot) {
        const Place p = slotPlace(slot);
        // Blanks in the ground colour, not the blank card, whose face would have to be set up again.
        for (int row = p.top; row < p.top + CardSize; ++row) {
            placeCursor(row, p.left);
            printText(std::string(CardSize, ' '), true);
        }
        placeCursor(p.top + CardSize, p.left + 1);
        printText("   ", true);
    }
}
