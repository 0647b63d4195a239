// The player's turn: the table, the prompt, one key, and the card played, drawn or refused.
#include <string>

#include "cards/card_code.h"
#include "display/screen.h"
#include "game/player_keys.h"
#include "game/round.h"
#include "game/state.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

namespace {

CardCode& playerSlot(int slot) { return Game.PlayerHand.at(static_cast<size_t>(slot)); }

std::string waitForKey() {
    std::string key;
    do key = readKey();
    while (key.empty());
    return key;
}

// After a jack only the four lower-case suit letters count; every other key is passed over. While
// it waits, a click on a card of the hand names that card's suit; then the cards stand for their
// slots again, as the table still shows them.
char waitForSuit() {
    registerSuitPlaces();
    for (;;) {
        const std::string key = readKey();
        if (key.size() == 1 && suitOf(key[0])) {
            registerTablePlaces();
            return key[0];
        }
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
        printRemark(RemarkLine::Lower, "            ");
        showStatus("  AAN HET DENKEN ");

        if (key == " ") {
            if (Game.DrewThisTurn) return TurnResult::Passed;
            if (Game.DrawPointer == EmptyPile) return TurnResult::DeckExhausted;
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
            showWrongCard("mfo1fd");
            continue;
        }
        if (slot < 1 || slot > Game.PlayerCount) {
            showWrongCard();
            continue;
        }

        CardCode chosen = playerSlot(slot);
        if (isJack(chosen)) {
            // The jack goes on anything, and its player names the suit that must follow.
            showStatus("   WELKE REEKS?  ");
            chosen = withSuit(chosen, waitForSuit());
        } else if (!fitsOpenCard(chosen, Game.OpenCard)) {
            showWrongCard();
            continue;
        }

        Game.DrewThisTurn = false;
        Game.OpenCard = chosen;
        if (slot != Game.PlayerCount) playerSlot(slot) = playerSlot(Game.PlayerCount);
        --Game.PlayerCount;
        return TurnResult::Played;
    }
}
