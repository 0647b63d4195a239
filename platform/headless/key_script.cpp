// The key-script language of the headless host.
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"

namespace pc {

namespace {

using Kind = ScriptItem::Kind;

ScriptItem keyItem(std::string key) {
    ScriptItem item;
    item.kind = Kind::Key;
    item.key = std::move(key);
    return item;
}

ScriptItem extendedKey(int scan) { return keyItem(std::string(1, '\0') + static_cast<char>(scan)); }

// A key joins the keys right before it in one item, so that a script costs little more than its
// own bytes however many keys it presses.
void add(std::vector<ScriptItem>& items, ScriptItem item) {
    if (item.kind == Kind::Key && !items.empty() && items.back().kind == Kind::Key)
        items.back().key += item.key;
    else
        items.push_back(std::move(item));
}

// A group as a message quotes it: whole, or its beginning when it is long.
std::string quoted(std::string_view group) {
    constexpr size_t Longest = 40;
    if (group.size() <= Longest) return std::string(group);
    size_t cut = Longest - 8;
    while (cut > 0 && (static_cast<unsigned char>(group[cut]) & 0xC0) == 0x80) --cut;   // whole characters
    return std::string(group.substr(0, cut)) + "...} (" + std::to_string(group.size()) + " bytes)";
}

ScriptItem f10Item() {
    ScriptItem item;
    item.kind = Kind::F10;
    return item;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The named keys of {Name}, lower case.
struct NamedKey {
    const char* name;
    int code;        // one-byte key code, or 0 for an extended key
    int scan;        // scan code of an extended key; -1 for the quit key F10
};

constexpr NamedKey NamedKeys[] = {
    {"enter", 13, 0}, {"esc", 27, 0}, {"backspace", 8, 0}, {"tab", 9, 0},
    {"up", 0, editKeyScan(EditKey::Up, false)}, {"down", 0, editKeyScan(EditKey::Down, false)},
    {"left", 0, editKeyScan(EditKey::Left, false)}, {"right", 0, editKeyScan(EditKey::Right, false)},
    {"home", 0, editKeyScan(EditKey::Home, false)}, {"end", 0, editKeyScan(EditKey::End, false)},
    {"pgup", 0, editKeyScan(EditKey::PageUp, false)}, {"pgdn", 0, editKeyScan(EditKey::PageDown, false)},
    {"ins", 0, editKeyScan(EditKey::Insert, false)}, {"del", 0, editKeyScan(EditKey::Delete, false)},
    {"f1", 0, 59}, {"f2", 0, 60}, {"f3", 0, 61}, {"f4", 0, 62}, {"f5", 0, 63}, {"f6", 0, 64},
    {"f7", 0, 65}, {"f8", 0, 66}, {"f9", 0, 67}, {"f11", 0, 133}, {"f12", 0, 134},
    {"f10", 0, -1}, {"shift+f10", 0, -1}, {"ctrl+f10", 0, -1}, {"alt+f10", 0, -1},
};

class Parser {
public:
    // Line breaks mean nothing anywhere in a script (a script file may wrap, even inside braces):
    // they are taken out first, remembering where they stood for messages.
    explicit Parser(std::string_view script) : script_(script) {
        text_.reserve(script.size());
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i] == '\n' || script[i] == '\r')
                breaks_.push_back(text_.size());
            else
                text_ += script[i];
        }
        s_ = text_;
    }

    Parser(const Parser&) = delete;   // s_ points into text_
    Parser& operator=(const Parser&) = delete;

    std::vector<ScriptItem> parseAll() { return parseSequence(false); }

private:
    std::string_view script_;
    std::string text_;             // the script without its line breaks
    std::vector<size_t> breaks_;   // for each line break taken out, where in text_ it stood
    std::string_view s_;
    size_t pos_ = 0;

    // 1-based character (not byte) position in the script of a byte of text_, for messages.
    size_t where(size_t bytePos) const {
        const size_t at = std::min(bytePos, text_.size());
        const size_t end =
            at + static_cast<size_t>(std::upper_bound(breaks_.begin(), breaks_.end(), at) - breaks_.begin());
        size_t chars = 0;
        for (size_t i = 0; i < end; ++i)
            if ((static_cast<unsigned char>(script_[i]) & 0xC0) != 0x80) ++chars;
        return chars + 1;
    }

    [[noreturn]] void fail(const std::string& what, size_t bytePos) const {
        throw ScriptError(what + " at character " + std::to_string(where(bytePos)));
    }

    // Items until the end of the script (top level) or the '}' that closes an {ahead ...}.
    std::vector<ScriptItem> parseSequence(bool inAhead) {
        std::vector<ScriptItem> items;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '{' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '{') {
                add(items, keyItem("{"));
                pos_ += 2;
            } else if (c == '}' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '}') {
                add(items, keyItem("}"));
                pos_ += 2;
            } else if (c == '}') {
                if (inAhead) return items;
                fail("a '}' without its '{' (write }} for the brace key)", pos_);
            } else if (c == '{') {
                parseGroup(items, inAhead);
            } else {
                add(items, parseCharacter());
            }
        }
        return items;
    }

    ScriptItem parseCharacter() {
        const size_t start = pos_;
        const auto ch = decodeUtf8(s_, pos_);
        if (!ch) fail("broken UTF-8", start);
        if (*ch == 0) fail("a zero byte, which is no key", start);
        const auto code = unicodeToCp437(*ch);
        if (!code) fail("a character code page 437 cannot hold", start);
        if (*code == 0) fail("a zero byte, which is no key", start);
        return keyItem(std::string(1, static_cast<char>(*code)));
    }

    // {Name}, {chr N}, {scan N}, {wait MS} or {ahead KEYS}, starting at its '{'.
    void parseGroup(std::vector<ScriptItem>& items, bool inAhead) {
        const size_t open = pos_;
        size_t nameEnd = open + 1;
        while (nameEnd < s_.size() && s_[nameEnd] != ' ' && s_[nameEnd] != '}' && s_[nameEnd] != '{') ++nameEnd;
        const std::string word = lower(s_.substr(open + 1, nameEnd - open - 1));

        if (word == "ahead" && nameEnd < s_.size()) {
            if (inAhead) fail("an {ahead} inside an {ahead}", open);
            pos_ = nameEnd + (s_[nameEnd] == ' ' ? 1 : 0);
            ScriptItem ahead;
            ahead.kind = Kind::Ahead;
            ahead.ahead = parseSequence(true);
            if (pos_ >= s_.size()) fail("an {ahead without its closing '}'", open);
            ++pos_;  // the closing brace
            items.push_back(std::move(ahead));
            return;
        }

        const size_t close = s_.find('}', open + 1);
        if (close == std::string_view::npos) fail("a '{' without its '}' (write {{ for the brace key)", open);
        const std::string_view content = s_.substr(open + 1, close - open - 1);
        const std::string whole = quoted(s_.substr(open, close - open + 1));
        pos_ = close + 1;

        if (word == "click") {
            items.push_back(clickItem(content.substr(nameEnd - open - 1), whole, open));
            return;
        }

        if (word == "wait" || word == "chr" || word == "scan") {
            if (nameEnd >= close || s_[nameEnd] != ' ') fail(whole + " needs a number", open);
            const std::string_view number = s_.substr(nameEnd + 1, close - nameEnd - 1);
            if (word == "wait") {
                if (inAhead) fail("a {wait} inside an {ahead}", open);
                ScriptItem wait;
                wait.kind = Kind::Wait;
                wait.ms = milliseconds(number, whole, open);
                items.push_back(wait);
                return;
            }
            const int n = byteNumber(number, whole, open);
            if (word == "chr") {
                if (n == 0) fail(whole + ": a lone zero byte is no key (use {scan N} for extended keys)", open);
                add(items, keyItem(std::string(1, static_cast<char>(n))));
            } else {
                add(items, extendedKey(n));
            }
            return;
        }

        const std::string name = lower(content);
        for (const NamedKey& key : NamedKeys) {
            if (name != key.name) continue;
            if (key.scan < 0)
                items.push_back(f10Item());
            else if (key.code != 0)
                add(items, keyItem(std::string(1, static_cast<char>(key.code))));
            else
                add(items, extendedKey(key.scan));
            return;
        }
        if (name.size() == 5 && name.compare(0, 4, "alt+") == 0 && name[4] >= 'a' && name[4] <= 'z') {
            add(items, extendedKey(letterScan(name[4])));
            return;
        }
        fail("unknown key " + whole, open);
    }

    // " ROW COL" after the word: a text cell, row 1 to 25 and column 1 to 80 (the widest screen).
    ScriptItem clickItem(std::string_view rest, const std::string& whole, size_t at) const {
        int numbers[2] = {0, 0};
        size_t i = 0;
        for (int& n : numbers) {
            if (i >= rest.size() || rest[i] != ' ') fail(whole + " needs a row and a column", at);
            ++i;
            const size_t start = i;
            while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
                if (n < 1000) n = n * 10 + (rest[i] - '0');
                ++i;
            }
            if (i == start) fail(whole + " needs a row and a column", at);
        }
        if (i != rest.size()) fail(whole + " needs a row and a column", at);
        if (numbers[0] < 1 || numbers[0] > 25 || numbers[1] < 1 || numbers[1] > 80)
            fail(whole + ": no text cell (rows 1 to 25, columns 1 to 80)", at);
        ScriptItem item;
        item.kind = Kind::Click;
        item.cell = Cell{numbers[0], numbers[1]};
        return item;
    }

    int byteNumber(std::string_view text, const std::string& whole, size_t at) const {
        bool digits = !text.empty() && text.size() <= 6;
        for (char c : text) digits = digits && c >= '0' && c <= '9';
        if (!digits) fail(whole + ": not a number from 0 to 255", at);
        int n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        if (n > 255) fail(whole + ": not a number from 0 to 255", at);
        return n;
    }

    double milliseconds(std::string_view text, const std::string& whole, size_t at) const {
        // Digits with an optional decimal part: no sign, no exponent.
        size_t i = 0;
        size_t intDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++intDigits;
        size_t fracDigits = 0;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fracDigits;
        }
        if (i != text.size() || intDigits + fracDigits == 0 || intDigits > 9)
            fail(whole + ": not a number of milliseconds", at);
        return std::stod(std::string(text));
    }
};

}  // namespace

std::vector<ScriptItem> parseKeyScript(std::string_view script) { return Parser(script).parseAll(); }

}  // namespace pc
