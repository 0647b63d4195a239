// The key-script language of the headless host.
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"

namespace pc {

namespace {

// How the items are written one after the other: a tag byte, then what the item needs.
//   k LENGTH KEYS   keys in a row (LENGTH as below, then the key strings' bytes)
//   f               F10
//   w MS            a wait of whole milliseconds
//   W DOUBLE        a wait with a fraction (its 8 bytes)
//   c ROW COLUMN    a click (one byte each)
//   a LENGTH ITEMS  keys typed ahead: the items inside it
// A LENGTH is a whole number in 7-bit groups, lowest first, the top bit set on all but the last.
constexpr char KeysTag = 'k', F10Tag = 'f', WholeWaitTag = 'w', WaitTag = 'W', ClickTag = 'c', AheadTag = 'a';

size_t widthOf(uint64_t n) {
    size_t width = 1;
    while (n >= 0x80) n >>= 7, ++width;
    return width;
}

void writeNumber(std::string& code, size_t at, uint64_t n) {
    do {
        const auto low = static_cast<unsigned char>(n & 0x7f);
        n >>= 7;
        code[at++] = static_cast<char>(n ? low | 0x80 : low);
    } while (n);
}

uint64_t readNumber(std::string_view code, size_t& at) {
    uint64_t n = 0;
    for (int shift = 0; at < code.size() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(code[at++]);
        n |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return n;
}

}  // namespace

ScriptItem readScriptItem(std::string_view code, size_t& at) {
    ScriptItem item;
    if (at >= code.size()) return item;
    const char tag = code[at++];
    const auto block = [&] {
        const uint64_t length = readNumber(code, at);
        const size_t begin = std::min(at, code.size());
        const size_t size = static_cast<size_t>(std::min<uint64_t>(length, code.size() - begin));
        at = begin + size;
        return code.substr(begin, size);
    };
    switch (tag) {
    case KeysTag:
        item.kind = ScriptItem::Kind::Key;
        item.key = block();
        break;
    case F10Tag:
        item.kind = ScriptItem::Kind::F10;
        break;
    case WholeWaitTag:
        item.kind = ScriptItem::Kind::Wait;
        item.ms = static_cast<double>(readNumber(code, at));
        break;
    case WaitTag:
        item.kind = ScriptItem::Kind::Wait;
        if (code.size() - at >= sizeof item.ms) std::memcpy(&item.ms, code.data() + at, sizeof item.ms);
        at = std::min(code.size(), at + sizeof item.ms);
        break;
    case ClickTag:
        item.kind = ScriptItem::Kind::Click;
        if (code.size() - at >= 2)
            item.cell = Cell{static_cast<unsigned char>(code[at]), static_cast<unsigned char>(code[at + 1])};
        at = std::min(code.size(), at + 2);
        break;
    case AheadTag:
        item.kind = ScriptItem::Kind::Ahead;
        item.ahead = ScriptItems(block());
        break;
    default:
        // Only the parser writes items; anything else ends them.
        at = code.size();
        item.kind = ScriptItem::Kind::Key;
        break;
    }
    return item;
}

// Writes the items of a script as the parser finds them. A key joins the keys right before it in
// one item, so that keys in a row cost a byte each.
class KeyScriptWriter {
public:
    void key(std::string_view bytes) {
        if (run_ == NoRun) {
            script_.code_ += KeysTag;
            run_ = script_.code_.size();
            script_.code_ += '\0';
            runLength_ = 0;
        }
        lengthBecomes(run_, runLength_, runLength_ + bytes.size());
        runLength_ += bytes.size();
        script_.code_ += bytes;
    }
    void f10() {
        endRun();
        script_.code_ += F10Tag;
    }
    void wait(double ms) {
        endRun();
        if (ms == static_cast<double>(static_cast<uint64_t>(ms))) {
            const auto whole = static_cast<uint64_t>(ms);
            script_.code_ += WholeWaitTag;
            const size_t at = script_.code_.size();
            script_.code_.resize(at + widthOf(whole));
            writeNumber(script_.code_, at, whole);
        } else {
            script_.code_ += WaitTag;
            char bytes[sizeof ms];
            std::memcpy(bytes, &ms, sizeof ms);
            script_.code_.append(bytes, sizeof bytes);
        }
    }
    void click(Cell cell) {
        endRun();
        script_.code_ += ClickTag;
        script_.code_ += static_cast<char>(cell.row);
        script_.code_ += static_cast<char>(cell.column);
    }
    // An {ahead}: its items follow beginAhead until endAhead, given what beginAhead returned.
    size_t beginAhead() {
        endRun();
        script_.code_ += AheadTag;
        script_.code_ += '\0';
        return script_.code_.size() - 1;
    }
    void endAhead(size_t at) {
        endRun();
        lengthBecomes(at, 0, script_.code_.size() - at - 1);
    }
    KeyScript done() {
        endRun();
        return std::move(script_);
    }

private:
    static constexpr size_t NoRun = static_cast<size_t>(-1);
    KeyScript script_;
    size_t run_ = NoRun;   // where the length of the open run of keys stands
    size_t runLength_ = 0;

    void endRun() { run_ = NoRun; }
    // The length at code[at], written as was, becomes now; a longer number moves what follows.
    void lengthBecomes(size_t at, uint64_t was, uint64_t now) {
        const size_t before = widthOf(was), after = widthOf(now);
        if (after > before) script_.code_.insert(at + before, after - before, '\0');
        writeNumber(script_.code_, at, now);
    }
};

namespace {

using Kind = ScriptItem::Kind;

// A group as a message quotes it: whole, or its beginning when it is long.
std::string quoted(std::string_view group) {
    constexpr size_t Longest = 40;
    if (group.size() <= Longest) return std::string(group);
    size_t cut = Longest - 8;
    while (cut > 0 && (static_cast<unsigned char>(group[cut]) & 0xC0) == 0x80) --cut;   // whole characters
    return std::string(group.substr(0, cut)) + "...} (" + std::to_string(group.size()) + " bytes)";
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
    // a script with any is read without them, from a copy; where a fault lies is counted in the
    // script itself.
    explicit Parser(std::string_view script) : script_(script) {
        if (script.find_first_of("\r\n") == std::string_view::npos) {
            s_ = script;
            return;
        }
        text_.reserve(script.size());
        for (const char c : script)
            if (c != '\n' && c != '\r') text_ += c;
        s_ = text_;
    }

    Parser(const Parser&) = delete;   // s_ may point into text_
    Parser& operator=(const Parser&) = delete;

    KeyScript parseAll() {
        parseSequence(false);
        return out_.done();
    }

private:
    std::string_view script_;
    std::string text_;             // the script without its line breaks, when it has any
    std::string_view s_;           // the script as read: script_ or text_
    size_t pos_ = 0;
    KeyScriptWriter out_;

    // 1-based character (not byte) position in the script of a byte of s_, for messages: the
    // line breaks before it (and right after it) are counted in.
    size_t where(size_t bytePos) const {
        const size_t at = std::min(bytePos, s_.size());
        size_t kept = 0, i = 0, chars = 0;
        for (; i < script_.size(); ++i) {
            const bool lineBreak = script_[i] == '\n' || script_[i] == '\r';
            if (!lineBreak && kept == at) break;
            if (!lineBreak) ++kept;
            if ((static_cast<unsigned char>(script_[i]) & 0xC0) != 0x80) ++chars;
        }
        return chars + 1;
    }

    [[noreturn]] void fail(const std::string& what, size_t bytePos) const {
        throw ScriptError(what + " at character " + std::to_string(where(bytePos)));
    }

    // Items until the end of the script (top level) or the '}' that closes an {ahead ...}.
    void parseSequence(bool inAhead) {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '{' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '{') {
                out_.key("{");
                pos_ += 2;
            } else if (c == '}' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '}') {
                out_.key("}");
                pos_ += 2;
            } else if (c == '}') {
                if (inAhead) return;
                fail("a '}' without its '{' (write }} for the brace key)", pos_);
            } else if (c == '{') {
                parseGroup(inAhead);
            } else {
                parseCharacter();
            }
        }
    }

    void parseCharacter() {
        const size_t start = pos_;
        const auto ch = decodeUtf8(s_, pos_);
        if (!ch) fail("broken UTF-8", start);
        if (*ch == 0) fail("a zero byte, which is no key", start);
        const auto code = unicodeToCp437(*ch);
        if (!code) fail("a character code page 437 cannot hold", start);
        if (*code == 0) fail("a zero byte, which is no key", start);
        const char key = static_cast<char>(*code);
        out_.key(std::string_view(&key, 1));
    }

    void extendedKey(int scan) {
        const char key[2] = {'\0', static_cast<char>(scan)};
        out_.key(std::string_view(key, 2));
    }

    // {Name}, {chr N}, {scan N}, {wait MS}, {ahead KEYS} or {click ROW COL}, starting at its '{'.
    void parseGroup(bool inAhead) {
        const size_t open = pos_;
        size_t nameEnd = open + 1;
        while (nameEnd < s_.size() && s_[nameEnd] != ' ' && s_[nameEnd] != '}' && s_[nameEnd] != '{') ++nameEnd;
        // No word or name of a group is longer than this: a longer one is read as no name at all,
        // without a copy of it (a group of a hundred megabytes is only quoted in its message).
        constexpr size_t LongestName = 16;
        const std::string word =
            nameEnd - open - 1 <= LongestName ? lower(s_.substr(open + 1, nameEnd - open - 1)) : std::string();

        if (word == "ahead" && nameEnd < s_.size()) {
            if (inAhead) fail("an {ahead} inside an {ahead}", open);
            pos_ = nameEnd + (s_[nameEnd] == ' ' ? 1 : 0);
            const size_t ahead = out_.beginAhead();
            parseSequence(true);
            if (pos_ >= s_.size()) fail("an {ahead without its closing '}'", open);
            ++pos_;  // the closing brace
            out_.endAhead(ahead);
            return;
        }

        const size_t close = s_.find('}', open + 1);
        if (close == std::string_view::npos) fail("a '{' without its '}' (write {{ for the brace key)", open);
        const std::string_view content = s_.substr(open + 1, close - open - 1);
        const std::string_view group = s_.substr(open, close - open + 1);
        pos_ = close + 1;

        if (word == "click") {
            out_.click(clickCell(content.substr(nameEnd - open - 1), group, open));
            return;
        }

        if (word == "wait" || word == "chr" || word == "scan") {
            if (nameEnd >= close || s_[nameEnd] != ' ') fail(quoted(group) + " needs a number", open);
            const std::string_view number = s_.substr(nameEnd + 1, close - nameEnd - 1);
            if (word == "wait") {
                if (inAhead) fail("a {wait} inside an {ahead}", open);
                out_.wait(milliseconds(number, group, open));
                return;
            }
            const int n = byteNumber(number, group, open);
            if (word == "chr") {
                if (n == 0) fail(quoted(group) + ": a lone zero byte is no key (use {scan N} for extended keys)", open);
                const char key = static_cast<char>(n);
                out_.key(std::string_view(&key, 1));
            } else {
                extendedKey(n);
            }
            return;
        }

        const std::string name = content.size() <= LongestName ? lower(content) : std::string();
        for (const NamedKey& key : NamedKeys) {
            if (name != key.name) continue;
            if (key.scan < 0) {
                out_.f10();
            } else if (key.code != 0) {
                const char code = static_cast<char>(key.code);
                out_.key(std::string_view(&code, 1));
            } else {
                extendedKey(key.scan);
            }
            return;
        }
        if (name.size() == 5 && name.compare(0, 4, "alt+") == 0 && name[4] >= 'a' && name[4] <= 'z') {
            extendedKey(letterScan(name[4]));
            return;
        }
        fail("unknown key " + quoted(group), open);
    }

    // " ROW COL" after the word: a text cell, row 1 to 25 and column 1 to 80 (the widest screen).
    Cell clickCell(std::string_view rest, std::string_view group, size_t at) const {
        int numbers[2] = {0, 0};
        size_t i = 0;
        for (int& n : numbers) {
            if (i >= rest.size() || rest[i] != ' ') fail(quoted(group) + " needs a row and a column", at);
            ++i;
            const size_t start = i;
            while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
                if (n < 1000) n = n * 10 + (rest[i] - '0');
                ++i;
            }
            if (i == start) fail(quoted(group) + " needs a row and a column", at);
        }
        if (i != rest.size()) fail(quoted(group) + " needs a row and a column", at);
        if (numbers[0] < 1 || numbers[0] > 25 || numbers[1] < 1 || numbers[1] > 80)
            fail(quoted(group) + ": no text cell (rows 1 to 25, columns 1 to 80)", at);
        return Cell{numbers[0], numbers[1]};
    }

    int byteNumber(std::string_view text, std::string_view group, size_t at) const {
        bool digits = !text.empty() && text.size() <= 6;
        for (char c : text) digits = digits && c >= '0' && c <= '9';
        if (!digits) fail(quoted(group) + ": not a number from 0 to 255", at);
        int n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        if (n > 255) fail(quoted(group) + ": not a number from 0 to 255", at);
        return n;
    }

    double milliseconds(std::string_view text, std::string_view group, size_t at) const {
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
            fail(quoted(group) + ": not a number of milliseconds", at);
        return std::stod(std::string(text));
    }
};

}  // namespace

KeyScript parseKeyScript(std::string_view script) { return Parser(script).parseAll(); }

}  // namespace pc
