// The course of a game: rounds, turns, scoring and the game end.
#pragma once

#include "game/state.h"

void playGame();
void playRound();
TurnResult playerTurn();
TurnResult computerTurn();
void scoreRound();
bool closeRound();
void endGame();
