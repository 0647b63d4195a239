// The end of a round: the winner's message and points, the shuffle's bookkeeping, the final totals.
#include "cards/cards.h"
#include "dos/screen.h"
#include "game/round.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/texts.h"
#include "table/status_and_remarks.h"
#include "table/table.h"

RoundScore scoreRound() {
    if (Game.PlayerCount == 0) {
        // The colour stays 12 afterwards; the next round's score panel sets its own colours.
        placeRemark(RemarkLine::Lower);
        setColour(12);
        printText(dos(texts().playerWins), true);
    } else {
        // Printed in the ground colour 7: the computer's win is not shown.
        printRemark(RemarkLine::Lower, dos(texts().computerWins));
        setColour(7);
    }
    const int playerHand = handPoints(Game.PlayerHand, Game.PlayerCount);
    const int computerHand = handPoints(Game.ComputerHand, Game.ComputerCount);
    Game.ComputerScore += playerHand;
    Game.PlayerScore += computerHand;
    tellRoundWon();
    const bool playerWon = Game.PlayerCount == 0;
    return {playerWon, playerWon ? computerHand : playerHand};
}

bool closeRound() {
    for (size_t i = 1; i <= DeckSize; ++i) Game.UsedFlags[i] = false;
    return Game.PlayerScore < WinningTotal && Game.ComputerScore < WinningTotal;
}

void endGame() {
    // The final totals, at the places and in the colour of the score panel's own.
    printTotals();
    tellGameWon();
}
