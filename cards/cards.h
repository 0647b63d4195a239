// Card codes, the card and rank tables, card points and the suit sort of a hand.
#pragma once

#include <array>
#include <string>

#include "game/state.h"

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

inline constexpr std::array<const char*, 14> RankLabels = {"", " 1", " 2", " 3", " 4", " 5", " 6", " 7",
                                                            " 8", " 9", "10", " V", " D", " R"};
inline constexpr std::array<char, 5> SuitLetters = {0, 'k', 'r', 'h', 's'};
inline const CardCode BlankCard = "   ";

void loadRankTable();
void buildCardTable();
float cardPoints(const CardCode& code);
// Stable bubble sort of slots 1 to count by the code from its third character on; slots beyond
// count are not touched.
using Hand = std::array<CardCode, HandSlots + 1>;
void sortHandBySuit(Hand& hand, int count);
