// The key-script language of the headless host: the keys to press, pauses of virtual time, and keys
// typed ahead together.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/pointer_map.h"

namespace pc {

// One item of a key script.
struct ScriptItem {
    enum class Kind { Key, F10, Wait, Ahead, Click };
    Kind kind = Kind::Key;
    // Key: the keys pressed one after the other, one at each wait for a key: their key strings
    // (each one CP437 byte, or 0 and a scan code) in a row.
    std::string key;
    double ms = 0;                    // Wait: virtual milliseconds to let pass
    std::vector<ScriptItem> ahead;    // Ahead: keys (and F10s and clicks) typed ahead together
    Cell cell;                        // Click: the text cell clicked
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the key-script language of --keys; throws ScriptError with a message naming the fault and
// the character position where it lies. A character is that key (UTF-8 mapped to code page 437),
// line breaks are ignored; {Name}, {chr N}, {scan N}, {wait MS}, {ahead KEYS}, {click ROW COL},
// {{ and }}.
std::vector<ScriptItem> parseKeyScript(std::string_view script);

// The key string at keys[at] of a Key item: one byte, or two when the first is 0.
inline std::string_view keyAt(std::string_view keys, size_t at) {
    return keys.substr(at, keys[at] == '\0' ? 2 : 1);
}

}  // namespace pc
