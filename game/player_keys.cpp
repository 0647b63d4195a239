// The keys of the player's turn: key order and the slot a key names.
#include "game/player_keys.h"

#include <algorithm>

bool keySortsAbove(std::string_view key, std::string_view literal) {
    const auto asByte = [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); };
    return std::lexicographical_compare(literal.begin(), literal.end(), key.begin(), key.end(), asByte);
}

int slotOfKey(std::string_view key) {
    if (key.size() != 1) return 0;
    const char c = key[0];
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'e') return c - 'a' + 10;
    return 0;
}
