// The fuzz targets' entry functions for the player's own files: the settings file and the
// desktop's user-dirs.dirs, each with the checks that must hold for any text.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "platform/services/settings.h"
#include "platform/services/settings_lines.h"
#include "platform/services/user_folders.h"

namespace fuzzing {

namespace {

// The lines of a text after its byte order mark, each without its LF; a text that ends with an LF
// has no empty line after it.
std::vector<std::string> linesOf(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The bits of the input's last bytes, from its end, read a few at a time; 0 once they run out.
class BitsFromEnd {
public:
    BitsFromEnd(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned take(unsigned count) {
        unsigned out = 0;
        for (unsigned i = 0; i < count; ++i, ++at_) {
            const size_t byte = at_ / 8;
            const bool bit = byte < size_ && ((data_[size_ - 1 - byte] >> (at_ % 8)) & 1) != 0;
            out = out << 1 | (bit ? 1u : 0u);
        }
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The words a choice takes.
std::vector<std::string> wordsOf(const pc::RememberedChoice& choice) {
    std::vector<std::string> out(1);
    for (const char* c = choice.words; *c; ++c)
        if (*c == '|') out.emplace_back();
        else out.back() += *c;
    return out;
}

// A change the player might make during a run, chosen by the bits of the input's end: each declared
// setting changes or not, and to a value it takes (a number anywhere in its range, its lowest and
// highest the likeliest); the window as a scale or as a size, never both (as the window remembers
// it).
pc::Settings changeFrom(const uint8_t* data, size_t size) {
    BitsFromEnd bits(data, size);
    pc::Settings change;
    const bool resized = bits.take(1) != 0;
    if (resized) {
        const auto by = static_cast<int>(bits.take(8));
        change.size = pc::WindowSize{320 + by, 200 + by};
    }
    for (const pc::RememberedNumber& n : pc::RememberedNumbers) {
        if (!bits.take(1) || (resized && n.field == &pc::Settings::scale)) continue;
        const unsigned how = bits.take(2);
        const auto span = static_cast<unsigned>(n.high - n.low) + 1;
        change.*n.field = how == 0 ? n.low : how == 1 ? n.high : n.low + static_cast<int>(bits.take(16) % span);
    }
    for (const pc::RememberedSwitch& s : pc::RememberedSwitches)
        if (bits.take(1)) change.*s.field = bits.take(1) != 0;
    for (const pc::RememberedChoice& c : pc::RememberedChoices) {
        if (!bits.take(1)) continue;
        const std::vector<std::string> words = wordsOf(c);
        change.*c.field = words[bits.take(4) % words.size()];
    }
    return change;
}

// The settings a file can hold a line for: the window's scale and size are one.
constexpr size_t SettingCount =
    std::size(pc::RememberedNumbers) + std::size(pc::RememberedSwitches) + std::size(pc::RememberedChoices);

}  // namespace

Fault fuzzSettings(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pc::SettingsFile file("settings.ini");
    std::string problem;
    file.parse(text, problem);
    for (const char c : problem)
        if (c < 0x20 || c > 0x7e) return std::string("the warning holds a byte that is no printable text");
    const std::vector<std::string> before = linesOf(text);
    if (!before.empty() && file.text() != text) return std::string("nothing changed, yet the text is not the same");

    // The player changes some settings; the text written reads back as the same settings.
    const pc::Settings read = file.settings();
    const pc::Settings change = changeFrom(data, size);
    file.remember(change);
    const std::string written = file.text();
    pc::SettingsFile again("settings.ini");
    std::string problemAgain;
    again.parse(written, problemAgain);
    if (again.settings() != file.settings()) return std::string("the settings written read back otherwise");
    if (before.empty()) return std::nullopt;   // a new file: written from the settings alone

    // Every line stays where it was, byte for byte, but for the lines of settings that changed;
    // those and the new lines at the end each set a known setting.
    if ((text.substr(0, 3) == "\xEF\xBB\xBF") != (written.substr(0, 3) == "\xEF\xBB\xBF"))
        return std::string("the byte order mark was not kept");
    const std::vector<std::string> after = linesOf(written);
    if (after.size() < before.size()) return std::string("lines were lost");
    const pc::SettingsLines parsedBefore(text), parsed(written);
    size_t rewritten = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        const std::string old = i < before.size() ? before[i] : std::string();
        // A last line without its LF may have gained the CR of a CRLF file before a new line.
        const bool lastOpen = i + 1 == before.size() && text.back() != '\n';
        if (i < before.size() && (after[i] == old || (lastOpen && after[i] == old + "\r"))) continue;
        ++rewritten;
        if (i >= parsed.size() || parsed[i].kind != pc::SettingsLines::Kind::Setting)
            return "line " + std::to_string(i + 1) + " was changed into no setting";
        if (i < before.size() && parsedBefore[i].kind != pc::SettingsLines::Kind::Setting)
            return "line " + std::to_string(i + 1) + ", which set nothing the game knows, was changed";
    }
    if (rewritten > SettingCount) return std::string("more lines were written than there are settings");
    if (file.settings() == read && rewritten > 0) return std::string("lines were written with nothing changed");
    return std::nullopt;
}

Fault fuzzUserDirs(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string home = "/home/player";
    const std::optional<std::string> dir = pc::userDirOf(text, "PICTURES", home);
    if (!dir) return std::nullopt;
    if (dir->empty() || (*dir)[0] != '/') return "a folder that is no absolute path: " + *dir;
    if (dir->size() > 1 && dir->back() == '/') return "a folder with a slash at its end: " + *dir;
    if (dir->find('\0') != std::string::npos) return std::string("a folder with a zero byte in its name");
    // The folder written back as user-dirs.dirs writes it reads as the same folder, after any
    // text at all: the last line that names it wins.
    std::string line = "XDG_PICTURES_DIR=\"";
    for (const char c : *dir) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    line += "\"\n";
    if (pc::userDirOf(line, "PICTURES", home) != dir) return "the folder written back reads otherwise: " + *dir;
    if (pc::userDirOf(text + "\n" + line, "PICTURES", home) != dir) return "a later line did not win: " + *dir;
    return std::nullopt;
}

}  // namespace fuzzing
