// The table screen: score panel, open card, the player's hand with key labels, row 24's overflow line.
#pragma once

void drawScorePanel();
void drawTable();
