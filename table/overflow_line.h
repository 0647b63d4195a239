// Row 24 of the table screen: the player's cards beyond slot 12, which have no place in the two rows.
#pragma once

#include <string>
#include <vector>

#include "cards/card_code.h"

// A card as the overflow line writes it: its rank (1 to 9, 10, V, D, R) and its suit symbol.
std::string shortCardText(const CardCode& code);
// Keeps row 24 in step with the hand: "d:" slot 13, "e:" slot 14 and "+N" for the rest, or blank
// when the hand holds 12 cards or fewer. Redraws only when the hand overflows or did last time.
void drawOverflowLine();

// Where row 24 writes a card: the slot, and the row and columns of its key and its card ("d:" and
// the card after it); none when the hand holds 12 cards or fewer.
struct OverflowCard {
    int slot;
    int row;
    int left;
    int right;
};
std::vector<OverflowCard> overflowCards();
