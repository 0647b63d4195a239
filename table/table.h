// The table screen: score panel, open card, the player's hand with key labels, row 24's overflow line.
#pragma once

void drawScorePanel();
// Rows 6 and 7 of the score panel: "Computer" and the player's name with their totals, colour 12.
void printTotals();
void drawTable();
