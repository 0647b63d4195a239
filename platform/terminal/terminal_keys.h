// Key translation at the terminal's border: the bytes a terminal sends (escape sequences, UTF-8)
// to the key strings a PC gives.
#pragma once

#include <string>
#include <vector>

namespace pc {

// One key the terminal sent.
struct TerminalKey {
    enum class Kind {
        Key,  // key: the key string for the keyboard buffer
        F10,  // F10 alone or with Shift, Ctrl or Alt: the F10 latch, never the buffer
    };
    Kind kind = Kind::Key;
    std::string key;
    bool operator==(const TerminalKey&) const = default;
};

// How long the host waits for the rest of an escape sequence before it takes a lone ESC byte for
// the Escape key.
inline constexpr double EscapeTimeoutMs = 50;

// Decodes the keys at the front of pending and removes the bytes they used. A sequence that is
// still incomplete at the end stays in pending (it needs more bytes) unless flush is true: then no
// more bytes came within EscapeTimeoutMs, and a lone ESC is the Escape key (an ESC followed by a
// part of a sequence is Escape and then those characters; a part of a UTF-8 character is dropped).
// Sequences the game has no key for, control code 0 and characters code page 437 cannot hold give
// nothing.
std::vector<TerminalKey> decodeTerminalKeys(std::string& pending, bool flush);

}  // namespace pc
