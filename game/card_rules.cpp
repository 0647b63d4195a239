// The small rules a turn asks about cards and keys.
#include "game/card_rules.h"

#include <algorithm>

// Card codes are read by position, the first two characters as rank label and the third as suit
// letter, with short codes giving a zero or a shorter view instead of failing, while keys are
// ordered or mapped to slots.
char codeChar(const CardCode& code, size_t position) {
    return position >= 1 && position <= code.size() ? code[position - 1] : '\0';
}

std::string_view rankLabelOf(const CardCode& code) { return std::string_view(code).substr(0, 2); }

char suitLetterOf(const CardCode& code) { return codeChar(code, 3); }

bool isJack(const CardCode& code) { return codeChar(code, 2) == 'V'; }

bool fitsOpenCard(const CardCode& card, const CardCode& open) {
    return rankLabelOf(card) == rankLabelOf(open) || suitLetterOf(card) == suitLetterOf(open);
}

CardCode withSuit(CardCode code, char suit) {
    if (code.size() >= 3) code[2] = suit;
    return code;
}

bool keySortsAbove(std::string_view key, std::string_view literal) {
    const auto asByte = [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); };
    // The literal goes first, so equal strings give false.
    return std::lexicographical_compare(literal.begin(), literal.end(), key.begin(), key.end(), asByte);
}

int slotOfKey(std::string_view key) {
    if (key.size() != 1) return 0;
    const char c = key[0];
    if (c >= '1' && c <= '9') return c - '0';
    // For example, "c" gives 2 + 10 = 12.
    if (c >= 'a' && c <= 'e') return c - 'a' + 10;
    return 0;
}
