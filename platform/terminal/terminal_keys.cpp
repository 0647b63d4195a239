// Key translation at the terminal's border: xterm, VT220 and Linux-console sequences, control
// codes and UTF-8 to PC key strings.
#include "platform/terminal/terminal_keys.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"

namespace pc {

namespace {

constexpr char Esc = '\x1b';
// A CSI sequence longer than this is noise (a paste gone wrong): it is dropped.
constexpr size_t LongestSequence = 32;

// The byte that ends a CSI or SS3 sequence. Any other byte where one is due means the sequence was
// broken off: its bytes so far are dropped and that byte is read afresh (it may begin the next one).
bool isFinal(char c) { return c >= 0x40 && c <= 0x7E; }

std::string extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// What one step of the decoder found: used == 0 means the bytes so far are a beginning only.
struct Step {
    size_t used = 0;
    std::optional<TerminalKey> key;
};

Step keyStep(size_t used, std::string key) { return Step{used, TerminalKey{TerminalKey::Kind::Key, std::move(key), {}}}; }
Step nothing(size_t used) { return Step{used, std::nullopt}; }
Step needMore() { return Step{}; }

// The modifiers of an xterm parameter (2 Shift, 3 Alt, 5 Ctrl, ...: one more than a bit mask).
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};
Modifiers modifiersOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// Function key n (1-12) with modifiers: F10 in any form is the trap.
Step functionKey(size_t used, int n, Modifiers mod) {
    if (n == 10) return Step{used, TerminalKey{TerminalKey::Kind::F10, {}, {}}};
    const int scan = functionKeyScan(n, mod.shift, mod.ctrl, mod.alt);
    return scan ? keyStep(used, extended(scan)) : nothing(used);
}

// The cursor and editing keys: their scan code, and the one the BIOS gives with Ctrl held.
using Edit = EditKey;
Step editKey(size_t used, Edit key, Modifiers mod) { return keyStep(used, extended(editKeyScan(key, mod.ctrl))); }

// The final letter of ESC [ ... X or ESC O X that names a key without a number.
Step letterKey(size_t used, char final, Modifiers mod) {
    switch (final) {
    case 'A': return editKey(used, Edit::Up, mod);
    case 'B': return editKey(used, Edit::Down, mod);
    case 'C': return editKey(used, Edit::Right, mod);
    case 'D': return editKey(used, Edit::Left, mod);
    case 'H': return editKey(used, Edit::Home, mod);
    case 'F': return editKey(used, Edit::End, mod);
    case 'P': return functionKey(used, 1, mod);
    case 'Q': return functionKey(used, 2, mod);
    case 'R': return functionKey(used, 3, mod);
    case 'S': return functionKey(used, 4, mod);
    case 'M': return keyStep(used, "\r");  // the keypad's Enter in application mode
    default: return nothing(used);
    }
}

// ESC [ number ~ (VT220): editing keys and F1-F12.
Step tildeKey(size_t used, int number, Modifiers mod) {
    switch (number) {
    case 1: case 7: return editKey(used, Edit::Home, mod);
    case 4: case 8: return editKey(used, Edit::End, mod);
    case 2: return editKey(used, Edit::Insert, mod);
    case 3: return editKey(used, Edit::Delete, mod);
    case 5: return editKey(used, Edit::PageUp, mod);
    case 6: return editKey(used, Edit::PageDown, mod);
    case 11: case 12: case 13: case 14: case 15: return functionKey(used, number - 10, mod);
    case 17: case 18: case 19: case 20: case 21: return functionKey(used, number - 11, mod);
    case 23: case 24: return functionKey(used, number - 12, mod);
    default: return nothing(used);
    }
}

// The numbers of a parameter string "1;5": missing ones are 0.
void parameters(std::string_view text, int& first, int& second) {
    first = second = 0;
    int* target = &first;
    for (const char c : text) {
        if (c == ';') {
            if (target == &second) return;
            target = &second;
        } else if (c >= '0' && c <= '9') {
            if (*target < 10000) *target = *target * 10 + (c - '0');
        }
    }
}

Step mouseStep(size_t used, MouseReport report) {
    TerminalKey key;
    key.kind = TerminalKey::Kind::Mouse;
    key.mouse = report;
    return Step{used, key};
}

// What a report's button code says (the same bits in both forms): the low two bits name the
// button, 4, 8 and 16 are Shift, Alt and Ctrl, 32 marks motion, 64 the wheel, 128 the further buttons.
MouseReport mouseReport(int code, bool release, int column, int row) {
    MouseReport r;
    r.button = code & 3;
    r.column = column;
    r.row = row;
    if (code & 64) {
        r.action = MouseReport::Action::Wheel;
    } else if (code & 32) {
        r.action = MouseReport::Action::Motion;
    } else {
        r.action = release || (code & 3) == 3 ? MouseReport::Action::Release : MouseReport::Action::Press;
        if (code & 128) r.button += 8;
    }
    return r;
}

// ESC [ < BUTTON ; COLUMN ; ROW M (press) or m (release). The whole sequence is used up even when
// it says nothing sensible, so that none of its bytes becomes a key.
Step sgrMouse(std::string_view s) {
    size_t i = 3;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
        if (i >= LongestSequence) return nothing(i);
        ++i;
    }
    if (i >= s.size()) return needMore();
    if (!isFinal(s[i])) return nothing(i);
    const size_t used = i + 1;
    if (s[i] != 'M' && s[i] != 'm') return nothing(used);
    int numbers[3] = {0, 0, 0};
    int count = 0;
    size_t digits = 0;
    for (size_t k = 3; k < i; ++k) {
        if (s[k] == ';') {
            if (digits == 0 || ++count == 3) return nothing(used);
            digits = 0;
            continue;
        }
        if (++digits > 4) return nothing(used);  // no terminal is that large: noise
        numbers[count] = numbers[count] * 10 + (s[k] - '0');
    }
    if (count != 2 || digits == 0 || numbers[1] == 0 || numbers[2] == 0) return nothing(used);
    return mouseStep(used, mouseReport(numbers[0], s[i] == 'm', numbers[1], numbers[2]));
}

// ESC [ M and three bytes, each 32 more than its number: the report of terminals without SGR. The
// three bytes belong to the report whatever they are, so that a broken one gives no keys.
Step x10Mouse(std::string_view s) {
    if (s.size() < 6) return needMore();
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (byte(3) < 32 || byte(4) < 33 || byte(5) < 33) return nothing(6);
    return mouseStep(6, mouseReport(byte(3) - 32, false, byte(4) - 32, byte(5) - 32));
}

// ESC [ ...: the bytes from s[0] == ESC.
Step csi(std::string_view s) {
    if (s.size() >= 3 && s[2] == '<') return sgrMouse(s);
    if (s.size() >= 3 && s[2] == 'M') return x10Mouse(s);
    // The Linux console's F1-F5: ESC [ [ A ... E.
    if (s.size() >= 3 && s[2] == '[') {
        if (s.size() < 4) return needMore();
        if (s[3] >= 'A' && s[3] <= 'E') return functionKey(4, s[3] - 'A' + 1, {});
        return nothing(4);
    }
    size_t i = 2;
    while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 && static_cast<unsigned char>(s[i]) <= 0x3F) {
        if (i >= LongestSequence) return nothing(i);
        ++i;
    }
    if (i >= s.size()) return needMore();
    const char final = s[i];
    if (!isFinal(final)) return nothing(i);
    const size_t used = i + 1;
    int first = 0, second = 0;
    parameters(s.substr(2, i - 2), first, second);
    if (final == '~') return tildeKey(used, first, modifiersOf(second));
    // ESC [ 1 ; 5 A: the first number is 1 and the second the modifiers.
    return letterKey(used, final, modifiersOf(second));
}

// ESC O X, and ESC O 2 P (a modified F1 from some terminals). A modifier has one or two digits;
// a longer number is noise and the sequence gives nothing. Its digits are read as far as a CSI's
// (LongestSequence), so that where the sequence ends does not depend on how its bytes arrive.
Step ss3(std::string_view s) {
    if (s.size() < 3) return needMore();
    size_t i = 2;
    int modifier = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (i >= LongestSequence) return nothing(i);
        if (modifier < 100) modifier = modifier * 10 + (s[i] - '0');
        ++i;
    }
    if (i >= s.size()) return needMore();
    if (!isFinal(s[i])) return nothing(i);
    if (modifier >= 100) return nothing(i + 1);
    return letterKey(i + 1, s[i], modifiersOf(modifier));
}

Step escape(std::string_view s, bool flush) {
    if (s.size() < 2) return flush ? keyStep(1, "\x1b") : needMore();
    const char c = s[1];
    if (c == '[' || c == 'O') {
        // A sequence begun is never taken apart into keys: cut short, it is dropped whole.
        const Step step = c == '[' ? csi(s) : ss3(s);
        return step.used == 0 && flush ? nothing(s.size()) : step;
    }
    // Alt with a letter or a digit: its scan code, as the window gives it.
    if (const int scan = letterScan(c)) return keyStep(2, extended(scan));
    if (const int scan = altDigitScan(c)) return keyStep(2, extended(scan));
    // Anything else: the Escape key, and the next byte is a key of its own.
    return keyStep(1, "\x1b");
}

// A UTF-8 character, as the code page 437 byte of the character it stands for.
Step utf8Character(std::string_view s, bool flush) {
    const auto lead = static_cast<unsigned char>(s[0]);
    // The lead byte tells the length; a stray continuation byte or an invalid lead is dropped.
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0) return nothing(1);
    for (size_t i = 1; i < length; ++i) {
        if (i >= s.size()) return flush ? nothing(s.size()) : needMore();
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return nothing(i);
    }
    size_t pos = 0;
    const std::optional<char32_t> ch = decodeUtf8(s.substr(0, length), pos);
    if (!ch) return nothing(length);
    const std::optional<uint8_t> code = unicodeToCp437(*ch);
    if (!code || *code == 0) return nothing(length);
    return keyStep(length, std::string(1, static_cast<char>(*code)));
}

Step step(std::string_view s, bool flush) {
    const char b = s[0];
    if (b == Esc) return escape(s, flush);
    if (b == '\r' || b == '\n') return keyStep(1, "\r");
    if (b == '\x7f' || b == '\b') return keyStep(1, "\b");
    if (b == '\0') return nothing(1);
    if (static_cast<unsigned char>(b) < 0x80) return keyStep(1, std::string(1, b));
    return utf8Character(s, flush);
}

}  // namespace

std::vector<TerminalKey> decodeTerminalKeys(std::string& pending, bool flush) {
    std::vector<TerminalKey> keys;
    size_t pos = 0;
    while (pos < pending.size()) {
        const Step s = step(std::string_view(pending).substr(pos), flush);
        if (s.used == 0) break;
        if (s.key) keys.push_back(*s.key);
        pos += s.used;
    }
    pending.erase(0, pos);
    return keys;
}

bool isSequenceBegun(std::string_view pending) {
    return pending.size() >= 2 && pending[0] == Esc && (pending[1] == '[' || pending[1] == 'O');
}

std::string_view TerminalKeyDecoder::skipDroppedRest(std::string_view bytes) {
    while (rest_ != Rest::None && !bytes.empty()) {
        const auto c = static_cast<unsigned char>(bytes.front());
        if (rest_ == Rest::UpToFinal) {
            // Any byte that cannot be in the sequence ends its rest, and is read afresh.
            if (c < 0x20 || c > 0x7E) {
                rest_ = Rest::None;
                break;
            }
            if (isFinal(static_cast<char>(c))) rest_ = Rest::None;
        }
        bytes.remove_prefix(1);
        if (rest_ != Rest::None && --restLeft_ == 0) rest_ = Rest::None;
    }
    return bytes;
}

std::vector<TerminalKey> TerminalKeyDecoder::bytesArrived(std::string_view bytes, double nowMs) {
    bytes = skipDroppedRest(bytes);
    pending_.append(bytes);
    lastByteMs_ = nowMs;
    return decodeTerminalKeys(pending_, false);
}

std::optional<double> TerminalKeyDecoder::dueMs() const {
    if (pending_.empty()) return std::nullopt;
    return lastByteMs_ + (isSequenceBegun(pending_) ? SequenceTimeoutMs : EscapeTimeoutMs);
}

std::vector<TerminalKey> TerminalKeyDecoder::timePassed(double nowMs) {
    const std::optional<double> due = dueMs();
    if (!due || nowMs < *due) return {};
    // What waits is the beginning of one sequence (the complete ones were decoded as they came):
    // the bytes that would complete it are dropped when they come.
    if (isSequenceBegun(pending_)) {
        const bool x10 = pending_.size() >= 3 && pending_[1] == '[' && pending_[2] == 'M';
        rest_ = x10 ? Rest::Bytes : Rest::UpToFinal;
        restLeft_ = x10 ? 6 - pending_.size() : LongestSequence + 1 - std::min(pending_.size(), LongestSequence);
    }
    std::vector<TerminalKey> keys = decodeTerminalKeys(pending_, true);
    pending_.clear();
    return keys;
}

}  // namespace pc
