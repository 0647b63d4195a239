// The fuzz targets' entry functions for the player's own files: the settings file and the
// desktop's user-dirs.dirs, each with the checks that must hold for any text.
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

// A change the player might make during a run, chosen by a byte of the input.
pc::Settings changeFrom(uint8_t byte) {
    pc::Settings change;
    // The window as a scale or as a size, never both (as the window remembers it).
    if (byte & 2)
        change.size = pc::WindowSize{320 + byte, 200 + byte};
    else if (byte & 1)
        change.scale = 1 + (byte >> 4);
    if (byte & 4) change.fullscreen = (byte & 8) != 0;
    if (byte & 8) change.mute = (byte & 16) != 0;
    if (byte & 16) change.aspect = (byte & 32) != 0;
    if (byte & 32) change.speakerFilter = (byte & 64) != 0;
    if (byte & 64) change.comfort = (byte & 128) != 0;
    return change;
}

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
    const pc::Settings change = changeFrom(size > 0 ? data[size - 1] : 0);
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
    // The window's scale and size are one setting.
    if (rewritten > 6) return std::string("more lines were written than there are settings");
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
