// The course of a game: rounds, turns, scoring and the game end.
#pragma once

#include <optional>

#include "record/state.h"

// A round that a side ended by emptying its hand: who, and the points left in the other hand that
// the scoring added to the winner's total.
struct RoundScore {
    bool playerWon = false;
    int points = 0;
};

void playGame();
// The rounds of the game under way, or of the last one played (for the player's statistics; no
// part of the game record, which the dumps show).
inline int RoundsThisGame = 0;
void playRound();
TurnResult playerTurn();
TurnResult computerTurn();
RoundScore scoreRound();
// The comfort play's end of a round: the winner and the points scored (none: the pile ran empty) in
// view, the totals brought up to date, and a key awaited before the next deal; Escape acts as F10.
void holdRoundResult(const std::optional<RoundScore>& score);
bool closeRound();
void endGame();
