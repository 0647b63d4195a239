// What a card code says, read by character position.
#include "cards/card_code.h"

namespace {
// Character `position` (1-based) of a code, or `missing` when the code is shorter.
char charAt(const CardCode& code, size_t position, char missing) {
    // Position 0 is refused first, because position - 1 is unsigned and would wrap to a huge
    // index.
    return position >= 1 && position <= code.size() ? code[position - 1] : missing;
}
}  // namespace

const Suit* suitOf(char letter) {
    for (const Suit& suit : Suits)
        if (suit.Letter == letter) return &suit;
    return nullptr;
}

char codeChar(const CardCode& code, size_t position) { return charAt(code, position, '\0'); }

char cellChar(const CardCode& code, size_t position) { return charAt(code, position, ' '); }

// The view points into the code's own characters, so it must not outlive that string.
std::string_view rankLabelOf(const CardCode& code) { return std::string_view(code).substr(0, 2); }

char suitLetterOf(const CardCode& code) { return codeChar(code, 3); }

bool isJack(const CardCode& code) { return codeChar(code, 2) == 'V'; }

bool fitsOpenCard(const CardCode& card, const CardCode& open) {
    return rankLabelOf(card) == rankLabelOf(open) || suitLetterOf(card) == suitLetterOf(open);
}

CardCode withSuit(CardCode code, char suit) {
    // The code came in by value, so the caller's card keeps its suit: " Vk" with 'h' returns "
    // Vh".
    if (code.size() >= 3) code[2] = suit;
    return code;
}

std::string_view shortRankOf(const CardCode& code) {
    const std::string_view label = rankLabelOf(code);
    // " 7h" gives "7" and "10h" gives "10"; an empty code reads as 0 here, so substr(1), which
    // would throw on an empty label, is not reached.
    return codeChar(code, 1) == ' ' ? label.substr(1) : label;
}
