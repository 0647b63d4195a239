// The keys of the player's turn: how a key string compares with a literal, and the hand slot it names.
#pragma once

#include <string_view>

// Key strings compare as unsigned bytes, a string that begins the other sorting first.
bool keySortsAbove(std::string_view key, std::string_view literal);
// The hand slot a key names: "1".."9" give 1..9, "a".."e" give 10..14, every other key 0.
int slotOfKey(std::string_view key);
