// The table screen: score panel, open card, the player's hand with key labels, row 24's overflow line.
#pragma once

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
// While a suit is asked for after a jack: each card of the hand names its own suit.
void registerSuitPlaces();
