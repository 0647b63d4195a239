// The course of a game: rounds until a total reaches 100, turns alternating within a round.
#include "game/round.h"

#include "cards/card_code.h"
#include "cards/deck.h"
#include "game/state.h"
#include "table/table.h"

void playGame() {
    do playRound();
    while (closeRound());
    endGame();
}

void playRound() {
    drawScorePanel();
    dealRound();
    Game.DrewThisTurn = false;
    for (;;) {
        if (playerTurn() == TurnResult::DeckExhausted) return;
        // The place after the last card shows empty at the next drawing of the table. Nothing is
        // redrawn now: the computer answers on the table as the player left it.
        Game.PlayerHand.at(static_cast<size_t>(Game.PlayerCount + 1)) = BlankCard;
        if (Game.PlayerCount == 0) {
            scoreRound();
            return;
        }
        Game.DrewThisTurn = false;
        if (computerTurn() == TurnResult::DeckExhausted) return;
        if (Game.ComputerCount == 0) {
            scoreRound();
            return;
        }
        Game.DrewThisTurn = false;
    }
}
