// The player's turn: the table, the prompt, one key, and the card played, drawn or refused.
#include <string>

#include "display/screen.h"
#include "game/card_rules.h"
#include "game/round.h"
#include "table/table.h"

namespace {

CardCode& playerSlot(int slot) { return Game.PlayerHand.at(static_cast<size_t>(slot)); }

void showStatus(std::string_view text) {
    setColour(11);
    printCentered40(23, text);
    setColour(7);
}

// "WRONG CARD" from column 20 in the colour in effect (7), which the next prompt mostly covers.
void printWrongCard() { printText("WRONG CARD", true); }

std::string waitForKey() {
    std::string key;
    do key = readKey();
    while (key.empty());
    return key;
}

// After a jack only the four lower-case suit letters count; every other key is passed over.
char waitForSuit() {
    for (;;) {
        const std::string key = readKey();
        if (key == "k" || key == "r" || key == "h" || key == "s") return key[0];
    }
}

}  // namespace

TurnResult playerTurn() {
    bool redraw = true;
    for (;;) {
        if (redraw) drawTable();
        redraw = false;
        showStatus("     UW BEURT    ");
        const std::string key = waitForKey();

        // The key is acknowledged before it is judged: the remark line goes, the computer "thinks".
        placeCursor(7, 29);
        printText("            ", true);
        showStatus("  AAN HET DENKEN ");

        if (key == " ") {
            if (Game.DrewThisTurn) return TurnResult::Passed;
            if (Game.DrawPointer == 53) return TurnResult::DeckExhausted;
            ++Game.PlayerCount;
            playerSlot(Game.PlayerCount) = Game.Deck.at(static_cast<size_t>(Game.DrawPointer));
            ++Game.DrawPointer;
            Game.DrewThisTurn = true;
            redraw = true;
            continue;
        }

        const int slot = slotOfKey(key);
        if (keySortsAbove(key, "9") && slot == 0) {
            // A letter that names no slot gets the little tune as well.
            placeCursor(23, 20);
            playMusic("mfo1fd");
            printWrongCard();
            continue;
        }
        if (slot < 1 || slot > Game.PlayerCount) {
            placeCursor(23, 20);
            printWrongCard();
            continue;
        }

        CardCode chosen = playerSlot(slot);
        if (isJack(chosen)) {
            // The jack goes on anything, and its player names the suit that must follow.
            showStatus("   WELKE REEKS?  ");
            chosen = withSuit(chosen, waitForSuit());
        } else if (!fitsOpenCard(chosen, Game.OpenCard)) {
            placeCursor(23, 20);
            printWrongCard();
            continue;
        }

        Game.DrewThisTurn = false;
        Game.OpenCard = chosen;
        if (slot != Game.PlayerCount) playerSlot(slot) = playerSlot(Game.PlayerCount);
        --Game.PlayerCount;
        return TurnResult::Played;
    }
}
