// The key-script language of the headless host: the keys to press, pauses of virtual time, and keys
// typed ahead together.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/pc/pointer_map.h"

namespace pc {

struct ScriptItem;

// Items of a key script one after the other, as the parser writes them into a KeyScript: a view
// that reads them one at a time, so that a script costs about its own bytes in memory (a group such
// as {wait 1} or {click 10 3} takes two or three bytes, keys in a row one byte each), not an object
// per item.
class ScriptItems {
public:
    class iterator;
    ScriptItems() = default;
    explicit ScriptItems(std::string_view code) : code_(code) {}
    iterator begin() const;
    iterator end() const;
    bool empty() const { return code_.empty(); }

private:
    std::string_view code_;
};

// One item of a key script, as read from its script; its views point into the KeyScript.
struct ScriptItem {
    enum class Kind : unsigned char { Key, F10, Wait, Ahead, Click };
    Kind kind = Kind::Key;
    // Key: the keys pressed one after the other, one at each wait for a key: their key strings
    // (each one CP437 byte, or 0 and a scan code) in a row.
    std::string_view key;
    double ms = 0;           // Wait: virtual milliseconds to let pass
    ScriptItems ahead;       // Ahead: keys (and F10s and clicks) typed ahead together
    Cell cell;               // Click: the text cell clicked
};

// The item that begins at code[at] of a script's items; at moves on to the next one.
ScriptItem readScriptItem(std::string_view code, size_t& at);

class ScriptItems::iterator {
public:
    using value_type = ScriptItem;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(std::string_view code, size_t at) : code_(code), at_(at) {}
    ScriptItem operator*() const {
        size_t at = at_;
        return readScriptItem(code_, at);
    }
    iterator& operator++() {
        readScriptItem(code_, at_);
        return *this;
    }
    iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

private:
    std::string_view code_;
    size_t at_ = 0;
};

inline ScriptItems::iterator ScriptItems::begin() const { return {code_, 0}; }
inline ScriptItems::iterator ScriptItems::end() const { return {code_, code_.size()}; }

// A parsed key script: its items, and where each begins for the host that plays them in turn.
class KeyScript {
public:
    ScriptItems items() const { return ScriptItems(code_); }
    // The items' bytes: the host reads them with readScriptItem from offset 0 to code().size().
    std::string_view code() const { return code_; }

private:
    friend class KeyScriptWriter;
    std::string code_;
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the key-script language of --keys; throws ScriptError with a message naming the fault and
// the character position where it lies. A character is that key (UTF-8 mapped to code page 437),
// line breaks are ignored; {Name}, {chr N}, {scan N}, {wait MS}, {ahead KEYS}, {click ROW COL},
// {{ and }}.
KeyScript parseKeyScript(std::string_view script);

// The key string at keys[at] of a Key item: one byte, or two when the first is 0.
inline std::string_view keyAt(std::string_view keys, size_t at) {
    return keys.substr(at, keys[at] == '\0' ? 2 : 1);
}

}  // namespace pc
