// Key translation at the terminal's border: the bytes a terminal sends (escape sequences, UTF-8)
// to the key strings a PC gives.
#pragma once

#include <string>
#include <vector>

namespace pc {

// One mouse report (SGR 1006: ESC [ < BUTTON ; COLUMN ; ROW, then M for a press or m for a
// release; the older X10 form ESC [ M and three bytes as well). Modifier keys are not kept.
struct MouseReport {
    enum class Action { Press, Release, Motion, Wheel };
    Action action = Action::Press;
    // Press, release: 0 left, 1 middle, 2 right, 8 to 11 the further buttons; an X10 release does
    // not say which (3). Motion: the button held, or 3 for none. Wheel: 0 up, 1 down, 2 and 3 sideways.
    int button = 0;
    int column = 0;   // the terminal's column and row, 1-based
    int row = 0;
    bool operator==(const MouseReport&) const = default;
};

// One key the terminal sent, or one mouse report.
struct TerminalKey {
    enum class Kind {
        Key,    // key: the key string for the keyboard buffer
        F10,    // F10 alone or with Shift, Ctrl or Alt: the F10 latch, never the buffer
        Mouse,  // mouse: what the pointer did
    };
    Kind kind = Kind::Key;
    std::string key;
    MouseReport mouse;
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
// nothing; so does a mouse report with a position of 0 or of more than four digits.
std::vector<TerminalKey> decodeTerminalKeys(std::string& pending, bool flush);

}  // namespace pc
