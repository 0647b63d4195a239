// The 5x5 picture of one card.
#pragma once

#include <array>
#include <string>

#include "cards/card_code.h"

// CardFace[i][j], rows and columns 1 to 5: one code page 437 character each.
inline std::array<std::array<char, 6>, 6> CardFace{};

void buildCardFace(const CardCode& code);
void printCardFace(int top, int left);
void drawCard(const CardCode& code, int top, int left);
