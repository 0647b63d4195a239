// The lines of the player's settings file, kept as they were written.
#include "platform/services/settings_lines.h"

#include <algorithm>
#include <cctype>

namespace pc {

namespace {

// Cuts the settings text into lines and keeps each one's raw bytes beside the key and value read
// from it, with the offsets where both stand. An edit replaces only those ranges, so joining the
// raw lines again gives back every untouched byte. The constructor fills the offsets; set and
// append must keep raw text, offsets and parsed line in step, because a later set relies on them.
// The byte order mark and the first line end's style are held apart, for the joining and for
// appended lines.
bool blank(char c) { return c == ' ' || c == '\t'; }

// The first and one past the last character of raw[from, to) that are no blanks.
void trim(const std::string& raw, size_t& from, size_t& to) {
    while (from < to && blank(raw[from])) ++from;
    while (to > from && blank(raw[to - 1])) --to;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SettingsLines::SettingsLines(const std::string& text) {
    size_t start = 0;
    // A text shorter than three bytes simply compares unequal. Left in place, the mark would
    // become part of the first key.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bom_ = text.substr(0, 3);
        start = 3;
    }
    bool firstEnd = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        Stored s;
        // Only an unfinished last line lacks this; "a=1\n" gives one line, with no empty one after
        // it.
        s.newline = end != std::string::npos;
        if (!s.newline) end = text.size();
        s.raw = text.substr(start, end - start);
        start = end + 1;
        // The line without a CR before its end.
        const size_t length = !s.raw.empty() && s.raw.back() == '\r' ? s.raw.size() - 1 : s.raw.size();
        // The first finished line decides the style for appended lines.
        if (s.newline && firstEnd) {
            crlf_ = length < s.raw.size();
            firstEnd = false;
        }
        Line& line = s.line;
        // Bytes from 0x80 up pass, so UTF-8 is text; a CR anywhere but at the end is not.
        if (std::any_of(s.raw.begin(), s.raw.begin() + static_cast<std::ptrdiff_t>(length), [](char c) {
                return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
            })) {
            line.kind = Kind::NotText;
            // Stored all the same, so that index i stays line i + 1 in messages.
            lines_.push_back(std::move(s));
            continue;
        }
        size_t from = 0, to = length;
        trim(s.raw, from, to);
        // A blank line counts as a comment.
        const char first = from < to ? s.raw[from] : '#';
        const size_t equals = s.raw.find('=', from);
        if (first == '#' || first == ';' || first == '[') {
            line.kind = Kind::Other;
        } else if (equals == std::string::npos || equals >= to) {
            line.kind = Kind::NoSetting;
            line.body = s.raw.substr(from, to - from);
        } else {
            line.kind = Kind::Setting;
            // " Scale = 3 # big": the key is [1, 6), the value first [8, 15), cut to [8, 11) at
            // the # and trimmed to [9, 10).
            s.keyStart = from;
            s.keyEnd = equals;
            trim(s.raw, s.keyStart, s.keyEnd);
            s.valueStart = equals + 1;
            s.valueEnd = to;
            // A comment after the value, set off by a blank.
            for (size_t at = s.valueStart + 1; at < s.valueEnd; ++at)
                if ((s.raw[at] == '#' || s.raw[at] == ';') && blank(s.raw[at - 1])) {
                    s.valueEnd = at;
                    break;
                }
            trim(s.raw, s.valueStart, s.valueEnd);
            // An empty value sits right after the = and its blanks.
            if (s.valueStart > s.valueEnd) s.valueStart = s.valueEnd;
            line.key = lower(s.raw.substr(s.keyStart, s.keyEnd - s.keyStart));
            line.value = s.raw.substr(s.valueStart, s.valueEnd - s.valueStart);
        }
        lines_.push_back(std::move(s));
    }
}

// The index must be in range. The value goes first, while its offsets still hold.
void SettingsLines::set(size_t index, const std::string& key, const std::string& value) {
    Stored& s = lines_[index];
    if (s.line.kind != Kind::Setting) return;
    s.raw.replace(s.valueStart, s.valueEnd - s.valueStart, value);
    s.valueEnd = s.valueStart + value.size();
    s.line.value = value;
    // A key differing only in case keeps the player's spelling.
    if (lower(key) != s.line.key) {
        // Signed, as a shorter key moves the value left: scale to size gives -1, so the value's
        // start goes from 8 to 7.
        const long shift = static_cast<long>(key.size()) - static_cast<long>(s.keyEnd - s.keyStart);
        s.raw.replace(s.keyStart, s.keyEnd - s.keyStart, key);
        s.keyEnd = s.keyStart + key.size();
        s.valueStart = static_cast<size_t>(static_cast<long>(s.valueStart) + shift);
        s.valueEnd = static_cast<size_t>(static_cast<long>(s.valueEnd) + shift);
        s.line.key = lower(key);
    }
}

void SettingsLines::append(const std::string& key, const std::string& value) {
    // A last line without its line end gets one first.
    if (!lines_.empty() && !lines_.back().newline) {
        // (Its CR, when it has one already, stays the only one: two would make it no text.)
        std::string& raw = lines_.back().raw;
        if (crlf_ && (raw.empty() || raw.back() != '\r')) raw += '\r';
        lines_.back().newline = true;
    }
    Stored s;
    // The CR lies beyond valueEnd, so a later set leaves it alone.
    s.raw = key + " = " + value + (crlf_ ? "\r" : "");
    s.newline = true;
    s.keyEnd = key.size();
    s.valueStart = s.keyEnd + 3;
    s.valueEnd = s.valueStart + value.size();
    s.line.kind = Kind::Setting;
    s.line.key = lower(key);
    s.line.value = value;
    lines_.push_back(std::move(s));
}

std::string SettingsLines::text() const {
    std::string out = bom_;
    for (const Stored& s : lines_) {
        out += s.raw;
        if (s.newline) out += '\n';
    }
    return out;
}

}  // namespace pc
