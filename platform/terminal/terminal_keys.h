// Key translation at the terminal's border: the bytes a terminal sends (escape sequences, UTF-8)
// to the key strings a PC gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// How long a lone ESC byte waits for the rest of an escape sequence before it is the Escape key.
// Long enough for the bytes of one sequence sent over a slow link (ssh, a serial line) to come
// 100 ms or more apart, short enough that Escape still feels at once.
inline constexpr double EscapeTimeoutMs = 250;
// How long a sequence that has begun (ESC [ or ESC O: a key's sequence or a mouse report) waits
// for its next byte; after that it is dropped whole, never taken for keys.
inline constexpr double SequenceTimeoutMs = 1000;

// Decodes the keys at the front of pending and removes the bytes they used. A sequence that is
// still incomplete at the end stays in pending (it needs more bytes) unless flush is true: then no
// more bytes came in time, a lone ESC is the Escape key, and a sequence begun (ESC [, ESC O) or a
// part of a UTF-8 character is dropped whole. A sequence broken off by a byte that cannot belong
// to it is dropped, and that byte is read afresh. Sequences the game has no key for, control code 0
// and characters code page 437 cannot hold give nothing; so does a mouse report with a position
// of 0 or of more than four digits. Where a sequence ends never depends on how its bytes are split.
std::vector<TerminalKey> decodeTerminalKeys(std::string& pending, bool flush);

// True when pending begins with a sequence that is under way (ESC [ or ESC O and more).
bool isSequenceBegun(std::string_view pending);

// The keyboard's bytes as they arrive, with the time that passes between them: what the host
// reads goes in bytesArrived, and the host wakes at dueMs to call timePassed, which decides what
// an incomplete end is (EscapeTimeoutMs for a lone ESC or a part of a character,
// SequenceTimeoutMs for a sequence begun). The rest of a sequence dropped for its wait, when it
// comes after all (a slow link), is dropped as well up to its final byte: the digits of a mouse
// report never play cards. For ESC [ M, whose three bytes may be anything, that is three bytes.
class TerminalKeyDecoder {
public:
    std::vector<TerminalKey> bytesArrived(std::string_view bytes, double nowMs);
    // The keys that waiting until nowMs completes: nothing before dueMs.
    std::vector<TerminalKey> timePassed(double nowMs);
    // When timePassed has something to decide; nothing when no bytes wait.
    std::optional<double> dueMs() const;

private:
    // Drops the front of bytes that is the rest of the sequence dropped last.
    std::string_view skipDroppedRest(std::string_view bytes);

    std::string pending_;
    double lastByteMs_ = 0;
    // The rest of a dropped sequence still to be dropped: its parameter bytes and its final byte
    // (a CSI or SS3), or a number of bytes whatever they are (an X10 mouse report).
    enum class Rest { None, UpToFinal, Bytes };
    Rest rest_ = Rest::None;
    size_t restLeft_ = 0;   // at most that many more bytes
};

}  // namespace pc
