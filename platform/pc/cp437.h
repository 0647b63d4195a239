// Code page 437 and Unicode: for dumps, terminals, typed text and the game's own literals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode character shown for a CP437 code (codes below 32 and 127 are their glyphs: ☺ ♥ ⌂ ...).
char32_t cp437ToUnicode(uint8_t code);
// The CP437 code of a Unicode character, or nothing when code page 437 cannot hold it.
std::optional<uint8_t> unicodeToCp437(char32_t ch);

// UTF-8 of one code point / of a CP437 byte string.
std::string utf8(char32_t ch);
std::string cp437ToUtf8(std::string_view bytes);
// Converts UTF-8 text to CP437 bytes; characters CP437 cannot hold (and broken UTF-8) are dropped.
std::string utf8ToCp437(std::string_view text);

// Decodes one code point at pos, advancing pos; nothing for broken UTF-8 (pos still advances).
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos);

}  // namespace pc
