// Shuffling a fresh deck and dealing a round.
#include "deck/deck.h"

#include "cards/cards.h"
#include "deck/shuffle_rules.h"
#include "dos/screen.h"
#include "texts/texts.h"
#include "record/state.h"
#include "table/status_and_remarks.h"

namespace {
// Draws random card numbers until one comes that this shuffle has not placed yet.
int drawUnusedCardNumber() {
    for (;;) {
        const float r = randomNumber() * 100.0f;
        const int k = cardNumberFromDraw(r);
        if (k == 0) continue;
        if (Game.UsedFlags[static_cast<size_t>(k)]) continue;
        return k;
    }
}
}  // namespace

void shuffleDeck() {
    // Clear the places of hand slots 9 to 12 and their key labels.
    for (int row = 17; row <= 22; ++row)
        for (int column = 13; column <= 39; ++column) {
            placeCursor(row, column);
            printText(" ", true);
        }
    // Those places are now empty on screen: the table must know it, so that a card arriving
    // there is drawn and an empty place there is not drawn again for nothing.
    for (size_t slot = 9; slot <= 12; ++slot) Game.ShownCache[slot] = BlankCard;

    showRemark(RemarkLine::Upper, dos(texts().newDeal), 12);
    printRemark(RemarkLine::Lower, "          ");

    seedRandom(static_cast<float>(seedFromClock(clockTime())));

    for (size_t n = 1; n <= DeckSize; ++n) {
        const int k = drawUnusedCardNumber();
        Game.UsedFlags[static_cast<size_t>(k)] = true;
        Game.DrawOrder[n] = k;
    }

    if (!CardTable.Built) buildCardTable();

    for (size_t i = 1; i <= DeckSize; ++i) {
        Game.Deck[i] = CardTable.Codes[static_cast<size_t>(Game.DrawOrder[i])];
        playMusic("mbl64t255o0aa-p64");
    }
}

void dealRound() {
    // The new hand is not on the table before the first turn draws it: until then a click on the
    // last round's cards chooses nothing.
    clearPointerRegions();
    showStatus(dos(texts().shuffling));
    shuffleDeck();
    // Printed again in the ground colour, which takes the status text out of view.
    hideStatus(dos(texts().shuffling));

    for (size_t i = 1; i <= 8; ++i) {
        Game.PlayerHand[i] = Game.Deck[2 * i - 1];
        Game.ComputerHand[i] = Game.Deck[2 * i];
    }
    Game.DrawPointer = 18;
    Game.OpenCard = Game.Deck[17];
    Game.PlayerCount = 8;
    Game.ComputerCount = 8;

    // In the ground colour: the count is there but does not show, and "NIEUW SPEL" goes out of view.
    printCardCount(dos(texts().cardsLabel) + " ", Game.ComputerCount);
}
