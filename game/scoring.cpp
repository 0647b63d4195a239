// The end of a round: the winner's message and points, the shuffle's bookkeeping, the final totals.
#include "cards/cards.h"
#include "display/screen.h"
#include "game/round.h"
#include "game/state.h"
#include "table/narration.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

void scoreRound() {
    if (Game.PlayerCount == 0) {
        // The colour stays 12 afterwards; the next round's score panel sets its own colours.
        placeRemark(RemarkLine::Lower);
        setColour(12);
        printText("GOED ZO!   ", true);
    } else {
        // Printed in the ground colour 7: the computer's win is not shown.
        printRemark(RemarkLine::Lower, "DE PC WINT!");
        setColour(7);
    }
    Game.ComputerScore += handPoints(Game.PlayerHand, Game.PlayerCount);
    Game.PlayerScore += handPoints(Game.ComputerHand, Game.ComputerCount);
    tellRoundWon();
}

bool closeRound() {
    for (size_t i = 1; i <= DeckSize; ++i) Game.UsedFlags[i] = false;
    return Game.PlayerScore < 100 && Game.ComputerScore < 100;
}

void endGame() {
    // The final totals, at the places and in the colour of the score panel's own.
    printTotals();
    tellGameWon();
}
