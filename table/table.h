// The table screen: score panel, open card, the player's hand with key labels, row 24's overflow line.
#pragma once

#include <string_view>

#include "cards/card_code.h"

void drawScorePanel();
// Rows 6 and 7 of the score panel: "Computer" and the player's name with their totals, colour 12.
void printTotals();
// Sorts the hand, draws the open card and the hand's changed places, and registers the table's
// places for pointer input (registerTablePlaces).
void drawTable();
// The table's places for pointer input: each card of the hand, its key label included, presses
// its slot's key (row 24's "d:" and "e:" cards too); the open card presses the space bar, which
// takes a card, or passes after one was taken. Empty places answer nothing.
void registerTablePlaces();
// While a suit is asked for after a jack: each card of the hand names its own suit, and so does
// each suit letter of the question shown on the status line (status, as printed).
void registerSuitPlaces(std::string_view status);
// The comfort play's held result of a round the player won, where the hand's places are empty:
// the first 12 cards of a hand face up in them, each with its points under it in colour 12.
void showHandInPlaces(const Hand& hand, int count);
// Those places and their labels blank again, as the empty hand left them.
void clearHandPlaces(int count);
