// The seed of a shuffle and the draw rule of one card number.
#include "deck/shuffle_rules.h"

#include <cmath>

int seedFromClock(const std::string& clockText) {
    if (clockText.size() < 8) return 0;
    int seed = 0;
    for (size_t at : {size_t{3}, size_t{4}, size_t{6}, size_t{7}}) {
        const char c = clockText[at];
        if (c < '0' || c > '9') return 0;
        seed = seed * 10 + (c - '0');
    }
    return seed;
}

int cardNumberFromDraw(float r) {
    // A draw above 52 is refused before it is rounded, so 52.3 does not become card 52 and
    // card 52 comes only from 51.5 to 52.
    if (r > 52.0f) return 0;
    return static_cast<int>(std::nearbyint(r));
}
