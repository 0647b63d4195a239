// The two small rules inside the shuffle: the seed taken from the clock and the draw of one card number.
#pragma once

#include <string>

// The seed of a shuffle: the minutes and seconds of a clock text "HH:MM:SS" read as one
// four-digit number ("12:35:07" gives 3507).
int seedFromClock(const std::string& clockText);

// The card number that a draw r (random number times 100) gives, or 0 when the draw is refused:
// above 52 (tested before rounding), or rounding to 0. Rounds to nearest, ties to even.
int cardNumberFromDraw(float r);
