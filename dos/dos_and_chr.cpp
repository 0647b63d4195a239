// The game's texts: UTF-8 literals as code page 437 bytes, and one-character texts from a code.
#include <string>
#include <string_view>

#include "dos/screen.h"
#include "platform/pc/cp437.h"

// Text helpers compute no step of the game: they pass no step boundary.
std::string dos(std::string_view utf8) { return pc::utf8ToCp437(utf8); }

std::string chr(int code) { return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF))); }
