// The small rules a turn asks about cards and keys: rank label, suit letter, the jack, and key order.
#pragma once

#include <string>
#include <string_view>

#include "game/state.h"

// Character `position` (1-based) of a code, or 0 when the code is shorter: a blank or never-filled
// slot then simply matches nothing that a real card would.
char codeChar(const CardCode& code, size_t position);
// The first two characters, as far as the code has them.
std::string_view rankLabelOf(const CardCode& code);
char suitLetterOf(const CardCode& code);
bool isJack(const CardCode& code);
// Same rank label or same suit letter as the open card (the jack is judged before this).
bool fitsOpenCard(const CardCode& card, const CardCode& open);
// The code with its suit letter replaced; a code without a third character stays as it is.
CardCode withSuit(CardCode code, char suit);

// Key strings compare as unsigned bytes, a string that begins the other sorting first.
bool keySortsAbove(std::string_view key, std::string_view literal);
// The hand slot a key names: "1".."9" give 1..9, "a".."e" give 10..14, every other key 0.
int slotOfKey(std::string_view key);
