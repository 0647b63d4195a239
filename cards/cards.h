// The card and rank tables, card points and the suit sort of a hand.
#pragma once

#include <array>

#include "cards/card_code.h"

// 52 card codes, card numbers 1 to 52 suit by suit (clubs, diamonds, hearts, spades), ace to king.
struct CardTableType {
    std::array<CardCode, DeckSize + 1> Codes{};
    bool Built = false;
};
inline CardTableType CardTable;

// 13 rows in rank order: the rank character and its points.
struct RankRow {
    char RankChar = 0;
    float Points = 0;
};
inline std::array<RankRow, 14> RankTable{};   // rows 1 to 13

void loadRankTable();
void buildCardTable();
float cardPoints(const CardCode& code);
// The points left in slots 1 to count of a hand, each card's taken whole: what the other side scores.
int handPoints(const Hand& hand, int count);
// Stable bubble sort of slots 1 to count by the code from its third character on; slots beyond
// count are not touched.
void sortHandBySuit(Hand& hand, int count);
