// The player's settings file: read forgivingly, written whole or not at all.
#include "platform/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"

namespace pc {

namespace {

// More than this is no settings file: it is not read and not written over.
constexpr long long LargestFile = 64 * 1024;
// The reasons a problem line names; the others are counted.
constexpr size_t ReasonsTold = 3;

std::string lower(std::string text) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 0x7F is where
    // char is signed. The length stays the same, so a position found in the result also holds in
    // the original text.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here, so the search from the end below is sure to find something.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readWhole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "4x" stops before end, empty text and a number too large
    // for int set ec, and from_chars takes no leading plus or blank. out changes only on success.
    if (ec != std::errc{} || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

bool readOnOff(const std::string& text, std::optional<bool>& out) {
    const std::string v = lower(text);
    if (v == "on" || v == "yes" || v == "true" || v == "1") {
        out = true;
        return true;
    }
    if (v == "off" || v == "no" || v == "false" || v == "0") {
        out = false;
        return true;
    }
    // out is left alone here, so a word that is not understood does not wipe a value read from an
    // earlier line.
    return false;
}

std::optional<std::string> onOff(const std::optional<bool>& value) {
    if (!value) return std::nullopt;
    return *value ? "on" : "off";
}

// A text fit to be quoted in a message: printable ASCII only, and not too long.
std::string shown(const std::string& text) {
    std::string out;
    // A byte above 0x7F fails one of the two tests whether char is signed or not, so an accented
    // letter of two UTF-8 bytes shows as two question marks. The result is at most 35 characters,
    // the dots included.
    for (const char c : text.substr(0, 32)) out += c >= 0x20 && c < 0x7f ? c : '?';
    return text.size() > 32 ? out + "..." : out;
}

// The reading and writing of an on/off setting.
template <std::optional<bool> Settings::*field>
bool readSwitch(const std::string& value, Settings& s) {
    // The setting is a template argument, so each use becomes a plain function whose address fits
    // Key::read; writeSwitch does the same for Key::write.
    return readOnOff(value, s.*field);
}

template <std::optional<bool> Settings::*field>
std::optional<std::string> writeSwitch(const Settings& s) {
    return onOff(s.*field);
}

// One setting of the file: its key, the form of its value and what it means (for the comment at
// the head of a new file), what a value must be (for the message when it is not), how its value is
// read into the settings (false when it cannot be) and how it is written from them (nothing while
// it is unset).
struct Key {
    const char* name;
    const char* form;
    const char* about;
    const char* wants;
    // Must leave s unchanged when it returns false, as parse goes on with the same settings after
    // a bad line.
    bool (*read)(const std::string& value, Settings& s);
    // What this gives must be text that read takes back to the same value, because save parses its
    // own output to renew the state.
    std::optional<std::string> (*write)(const Settings& s);
};

constexpr const char* OnOrOff = "on or off";

// The order here is the order of the lines in the header and of settings added at the end of the
// file. An index into this table is what a stored line keeps as its key, with -1 for a line that
// belongs to none.
const Key Keys[] = {
    {"scale", "1 to 16", "the window N times 320x240 (320x200 with square pixels)", "a whole number from 1 to 16",
     [](const std::string& v, Settings& s) {
         int n = 0;
         if (!readWhole(v, 1, 16, n)) return false;
         s.scale = n;
         // Scale and size exclude each other, so reading one clears the other, and of two such
         // lines in a file the later one counts.
         s.size.reset();
         return true;
     },
     [](const Settings& s) -> std::optional<std::string> {
         if (!s.scale) return std::nullopt;
         return std::to_string(*s.scale);
     }},
    {"size", "WIDTHxHEIGHT", "the window resized by hand, instead of a scale",
     "WIDTHxHEIGHT, from 320x200 to 16384x16384",
     [](const std::string& v, Settings& s) {
         // The search runs on small letters so that 640X480 works too, and the parts are trimmed,
         // so "640 x 480" is also read. A second x stays in the height part and makes readWhole
         // refuse it.
         const size_t x = lower(v).find('x');
         int width = 0, height = 0;
         if (x == std::string::npos || !readWhole(trimmed(v.substr(0, x)), 320, 16384, width) ||
             !readWhole(trimmed(v.substr(x + 1)), 200, 16384, height))
             return false;
         s.size = WindowSize{width, height};
         s.scale.reset();
         return true;
     },
     [](const Settings& s) -> std::optional<std::string> {
         if (!s.size) return std::nullopt;
         return std::to_string(s.size->width) + "x" + std::to_string(s.size->height);
     }},
    {"fullscreen", "on | off", "desktop fullscreen (Alt+Enter toggles it)", OnOrOff,
     readSwitch<&Settings::fullscreen>, writeSwitch<&Settings::fullscreen>},
    {"aspect", "on | off", "off: square pixels (8:5) instead of the 4:3 screen", OnOrOff,
     readSwitch<&Settings::aspect>, writeSwitch<&Settings::aspect>},
    {"mute", "on | off", "no sound", OnOrOff, readSwitch<&Settings::mute>, writeSwitch<&Settings::mute>},
    {"speaker-filter", "on | off", "off: the raw square wave instead of the filtered speaker", OnOrOff,
     readSwitch<&Settings::speakerFilter>, writeSwitch<&Settings::speakerFilter>},
    {"comfort", "on | off", "on: comfort for today's players beside the original game", OnOrOff,
     readSwitch<&Settings::comfort>, writeSwitch<&Settings::comfort>},
    {"speech", "on | off", "on: what happens is spoken by the desktop's speech service", OnOrOff,
     readSwitch<&Settings::speech>, writeSwitch<&Settings::speech>},
};
constexpr int KeyCount = static_cast<int>(std::size(Keys));

int keyIndex(const std::string& name) {
    for (int i = 0; i < KeyCount; ++i)
        if (name == Keys[i].name) return i;
    return -1;
}

// The comment at the head of a file the game makes.
std::string header() {
    std::string out =
        "# The settings of Vorlandimestrak, written by the game when they change and when it ends.\n"
        "# An option on the command line wins over this file for its run. Lines the game does not\n"
        "# know are kept.\n";
    for (const Key& key : Keys) {
        std::string line = std::string("#   ") + key.name + " = " + key.form;
        // Pads to column 34, or by two blanks when the line is longer, so that the explanations
        // line up. "#   mute = on | off" has 19 characters and gets 15 blanks.
        line.resize(std::max<size_t>(line.size() + 2, 34), ' ');
        out += line + key.about + "\n";
    }
    return out;
}

}  // namespace

Settings overlay(const Settings& over, const Settings& under) {
    Settings out = under;
    // These two move as a pair: a scale of 2 laid over a size of 800x600 must also clear the size,
    // or both would be set at once. The other settings are taken one by one, and an unset one in
    // over leaves the value under it.
    if (over.scale || over.size) {
        out.scale = over.scale;
        out.size = over.size;
    }
    if (over.fullscreen) out.fullscreen = over.fullscreen;
    if (over.aspect) out.aspect = over.aspect;
    if (over.mute) out.mute = over.mute;
    if (over.speakerFilter) out.speakerFilter = over.speakerFilter;
    if (over.comfort) out.comfort = over.comfort;
    if (over.speech) out.speech = over.speech;
    return out;
}

std::string settingsPath(const Environment& env) {
    const std::string config = configFolder(env);
    return config.empty() ? std::string() : config + "/vorlandimestrak/settings.ini";
}

void SettingsFile::load(std::string& problem) {
    problem.clear();
    if (!active()) return;
    const auto unusable = [&](const std::string& why) {
        problem = why + "; the settings keep their defaults";
        // Keeps save from writing over something that could not be read as settings.
        untouchable_ = true;
    };
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0) {
        // A file that is not there yet is the normal first start: parsing empty text sets the
        // baseline, and save may make the file later.
        if (errno == ENOENT) {
            parse("", problem);
            return;
        }
        return unusable("cannot read " + path_ + ": " + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return unusable(path_ + " is a folder, not a settings file");
    // Tested before fopen, since opening a pipe for reading could wait for a writer without end.
    if (!S_ISREG(st.st_mode)) return unusable(path_ + " is no regular file");
    if (st.st_size > LargestFile) return unusable(path_ + " is too large to be a settings file");
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) return unusable("cannot read " + path_ + ": " + std::strerror(errno));
    std::string contents;
    char buffer[4096];
    size_t got = 0;
    // The size is watched again while reading, as the file can grow after stat. The loop ends once
    // the limit is passed, so at most one buffer more than 64 KB is held, and the check below then
    // refuses the file.
    while (contents.size() <= LargestFile && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // fclose may change errno, so the reason for the failed read is kept first.
    const int savedErrno = errno;
    std::fclose(file);
    if (failed) return unusable("cannot read " + path_ + ": " + std::strerror(savedErrno));
    if (contents.size() > LargestFile) return unusable(path_ + " is too large to be a settings file");
    exists_ = true;
    parse(contents, problem);
}

void SettingsFile::parse(const std::string& contents, std::string& problem) {
    // Starts from nothing, because save calls this again on the text it has just written.
    lines_.clear();
    settings_ = {};
    std::vector<std::string> reasons;
    // Left in place, the mark would become part of the first line's key and make it unknown.
    size_t start = contents.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;   // a byte order mark
    for (int number = 1; start < contents.size(); ++number) {
        size_t end = contents.find('\n', start);
        // A last line without a line end is read too: start then becomes one past the size, which
        // ends the loop. A file that does end in a line end gives no extra empty line.
        if (end == std::string::npos) end = contents.size();
        std::string line = contents.substr(start, end - start);
        start = end + 1;
        // Done before the test for control bytes, which would otherwise refuse every line of a
        // file with CR LF ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto bad = [&](const std::string& why) { reasons.push_back("line " + std::to_string(number) + ": " + why); };
        const bool binary = std::any_of(line.begin(), line.end(), [](char c) {
            // Bytes from 0x80 up pass, so UTF-8 text in a comment is accepted; a tab is the one
            // control byte allowed.
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
        });
        if (binary) {
            bad("not text");
            continue;
        }
        const std::string body = trimmed(line);
        if (body.empty() || body[0] == '#' || body[0] == ';' || body[0] == '[') {
            lines_.push_back({line, -1, std::nullopt});
            continue;
        }
        const size_t equals = body.find('=');
        if (equals == std::string::npos) {
            bad("\"" + shown(body) + "\" is no setting (KEY = VALUE)");
            continue;
        }
        std::string value = body.substr(equals + 1);
        // A comment after the value, set off by a blank.
        for (size_t at = 1; at < value.size(); ++at)
            if ((value[at] == '#' || value[at] == ';') && (value[at - 1] == ' ' || value[at - 1] == '\t')) {
                // For "mute = on # quiet" the value is cut to " on " and then trimmed to "on". A #
                // or ; with no blank before it stays part of the value.
                value.resize(at);
                break;
            }
        value = trimmed(value);
        const std::string name = lower(trimmed(body.substr(0, equals)));
        const int key = keyIndex(name);
        if (key < 0) {
            // Stored with key -1, so text() writes the line back as it stands although it is also
            // reported.
            lines_.push_back({line, -1, std::nullopt});
            bad("unknown setting \"" + shown(name) + "\"");
            continue;
        }
        // Read into empty settings, so that the line is stored with its own value in the form
        // write gives it: "mute = YES" is stored with "on". text() compares that with the current
        // value to tell whether the line can stay as written.
        Settings alone;
        if (Keys[key].read(value, alone)) {
            Keys[key].read(value, settings_);
            lines_.push_back({line, key, Keys[key].write(alone)});
        } else {
            lines_.push_back({line, key, std::nullopt});
            bad(std::string(Keys[key].name) + " wants " + Keys[key].wants);
        }
    }
    // What save would write if nothing changed; save compares against this and not against the
    // bytes of the file.
    baseline_ = text();
    problem.clear();
    if (reasons.empty()) return;
    problem = "not every line of " + path_ + " is understood: ";
    for (size_t i = 0; i < reasons.size() && i < ReasonsTold; ++i) problem += (i ? "; " : "") + reasons[i];
    // With five reasons the first three are told, followed by "and 2 more".
    if (reasons.size() > ReasonsTold) problem += "; and " + std::to_string(reasons.size() - ReasonsTold) + " more";
    problem += " (what they set keeps its default)";
}

// The file's values lie on top here, so run only supplies what the file leaves unset.
void SettingsFile::fillIn(const Settings& run) { settings_ = overlay(settings_, run); }

// The other way round from fillIn: changed wins. An unset field in it leaves the remembered value,
// so a setting cannot be cleared by passing it unset, save for scale and size, which replace each
// other.
void SettingsFile::remember(const Settings& changed) { settings_ = overlay(changed, settings_); }

std::string SettingsFile::text() const {
    // The header is for a file that does not exist yet. Once saved, its lines are parsed as
    // comments and come back from lines_, so it is not added twice.
    std::string out = exists_ || !lines_.empty() ? std::string() : header();
    // Each known setting is written where its last line was (the one that counted when it was
    // read), as it was when its value is the same; new ones at the end in the order of the keys.
    std::vector<int> lastLine(KeyCount, -1);
    // A later line overwrites the index of an earlier one with the same key, which leaves the
    // last.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].key >= 0) lastLine[static_cast<size_t>(lines_[i].key)] = static_cast<int>(i);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.key < 0) {
            out += line.text + "\n";
            continue;
        }
        // An earlier line for the same key is left out, so each setting is written once.
        if (lastLine[static_cast<size_t>(line.key)] != static_cast<int>(i)) continue;
        const Key& key = Keys[line.key];
        const std::optional<std::string> now = key.write(settings_);
        // A scale line goes away here when the window has since been given a size, and the new
        // size line is added at the end.
        if (!now) continue;
        // With "mute = YES" in the file and mute still on, the stored "on" equals now and the line
        // keeps its spelling; once mute is off it becomes "mute = off".
        out += line.value == now ? line.text + "\n" : std::string(key.name) + " = " + *now + "\n";
    }
    for (int k = 0; k < KeyCount; ++k) {
        if (lastLine[static_cast<size_t>(k)] >= 0) continue;
        if (const std::optional<std::string> now = Keys[k].write(settings_)) out += std::string(Keys[k].name) + " = " + *now + "\n";
    }
    return out;
}

std::string SettingsFile::save() {
    if (!active() || untouchable_) return {};
    const std::string now = text();
    // Without a change nothing is written, so a player who sets nothing gets no file: the baseline
    // of a missing file is the header alone, and so is the text now.
    if (now == baseline_) return {};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::string error;
    const bool written = !ec && writeFileAtomically(path_, [&](std::FILE* file, std::string&) {
        // A short write returns false, which counts as a failed save.
        return std::fwrite(now.data(), 1, now.size(), file) == now.size();
    }, error);
    if (!written) {
        if (ec) error = "cannot make the folder of " + path_ + ": " + ec.message();
        // A failing save is told once for this object. Later calls still try to write but fail
        // silently, so the same message does not come back at each change.
        if (complained_) return {};
        complained_ = true;
        return error + "; the settings are not remembered";
    }
    exists_ = true;
    std::string ignored;
    // Renews lines_ and baseline_ from what is now on disk, so that the next save without a change
    // finds nothing to write. The problem text is dropped, as load has already told it.
    parse(now, ignored);
    return {};
}

}  // namespace pc
