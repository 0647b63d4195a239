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
    std::string key;                  // Key: the key string (one CP437 byte, or 0 and a scan code)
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

}  // namespace pc
