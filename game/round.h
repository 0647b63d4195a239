// The course of a game: rounds, turns, scoring and the game end.
#pragma once

#include "record/state.h"

void playGame();
void playRound();
TurnResult playerTurn();
TurnResult computerTurn();
void scoreRound();
// The comfort play's end of a round: the winner (or the empty pile) and the points scored in view,
// the totals brought up to date, and a key awaited before the next deal; Escape acts as F10.
void holdRoundResult();
bool closeRound();
void endGame();
