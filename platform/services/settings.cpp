// The player's settings file: read forgivingly, only what changed written, whole or not at all.
#include "platform/services/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/services/atomic_file.h"
#include "platform/services/settings_lines.h"

namespace pc {

namespace {

// More than this is no settings file: it is not read and not written over.
constexpr long long LargestFile = 64 * 1024;
// The reasons a problem line names; the others are counted.
constexpr size_t ReasonsTold = 3;

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readWhole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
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
    return false;
}

std::optional<std::string> onOff(const std::optional<bool>& value) {
    if (!value) return std::nullopt;
    return *value ? "on" : "off";
}

// A text fit to be quoted in a message: printable ASCII only, and not too long.
std::string shown(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 32)) out += c >= 0x20 && c < 0x7f ? c : '?';
    return text.size() > 32 ? out + "..." : out;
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
    bool (*read)(const std::string& value, Settings& s);
    std::optional<std::string> (*write)(const Settings& s);
};

constexpr const char* OnOrOff = "on or off";

// The reading and writing of each remembered switch, by its place in the list.
template <size_t i>
bool readSwitch(const std::string& value, Settings& s) {
    return readOnOff(value, s.*RememberedSwitches[i].field);
}

template <size_t i>
std::optional<std::string> writeSwitch(const Settings& s) {
    return onOff(s.*RememberedSwitches[i].field);
}

// The reading and writing of each remembered choice, by its place in the list.
template <size_t i>
bool readChoice(const std::string& value, Settings& s) {
    const std::string word = lower(value);
    if (!choiceTakes(RememberedChoices[i], word)) return false;
    s.*RememberedChoices[i].field = word;
    return true;
}

template <size_t i>
std::optional<std::string> writeChoice(const Settings& s) {
    return s.*RememberedChoices[i].field;
}

// "nl | en", as the file's comment shows a choice's words.
template <size_t i>
const char* choiceForm() {
    static const std::string form = [] {
        std::string out;
        for (const char* c = RememberedChoices[i].words; *c; ++c) out += *c == '|' ? std::string(" | ") : std::string(1, *c);
        return out;
    }();
    return form.c_str();
}

template <size_t i>
const char* choiceWants() {
    static const std::string wants = choiceWords(RememberedChoices[i]);
    return wants.c_str();
}

template <size_t i>
Key choiceKey() {
    return {RememberedChoices[i].key, choiceForm<i>(), RememberedChoices[i].about, choiceWants<i>(), readChoice<i>, writeChoice<i>};
}

template <size_t i>
constexpr Key switchKey() {
    return {RememberedSwitches[i].key, "on | off", RememberedSwitches[i].about, OnOrOff, readSwitch<i>, writeSwitch<i>};
}

// The reading and writing of each remembered number, by its place in the list. The window's scale
// replaces its size: the window is remembered as one or the other.
template <size_t i>
bool readNumber(const std::string& value, Settings& s) {
    const RememberedNumber& number = RememberedNumbers[i];
    int n = 0;
    if (!numberTakes(number, value, n)) return false;
    s.*number.field = n;
    if (number.field == &Settings::scale) s.size.reset();
    return true;
}

template <size_t i>
std::optional<std::string> writeNumber(const Settings& s) {
    const std::optional<int>& value = s.*RememberedNumbers[i].field;
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

// "1 to 16", as the file's comment shows a number's range, and what a value must be.
template <size_t i>
const char* numberForm() {
    static const std::string form =
        std::to_string(RememberedNumbers[i].low) + " to " + std::to_string(RememberedNumbers[i].high);
    return form.c_str();
}

template <size_t i>
const char* numberWants() {
    static const std::string wants = std::string("a whole number from ") + numberForm<i>();
    return wants.c_str();
}

template <size_t i>
Key numberKey() {
    return {RememberedNumbers[i].key, numberForm<i>(), RememberedNumbers[i].about, numberWants<i>(), readNumber<i>, writeNumber<i>};
}

// Every remembered number, the window's size, then every remembered switch and every remembered
// choice.
template <size_t... n, size_t... i, size_t... c>
std::array<Key, 1 + sizeof...(n) + sizeof...(i) + sizeof...(c)> keys(std::index_sequence<n...>, std::index_sequence<i...>,
                                                                      std::index_sequence<c...>) {
    return {{
     numberKey<n>()...,
    {"size", "WIDTHxHEIGHT", "the window resized by hand, instead of a scale",
     "WIDTHxHEIGHT, from 320x200 to 16384x16384",
     [](const std::string& v, Settings& s) {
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
     switchKey<i>()..., choiceKey<c>()...}};
}

const auto Keys = keys(std::make_index_sequence<std::size(RememberedNumbers)>(),
                       std::make_index_sequence<std::size(RememberedSwitches)>(),
                       std::make_index_sequence<std::size(RememberedChoices)>());
const int KeyCount = static_cast<int>(Keys.size());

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
        line.resize(std::max<size_t>(line.size() + 2, 34), ' ');
        out += line + key.about + "\n";
    }
    return out;
}

}  // namespace

Settings overlay(const Settings& over, const Settings& under) {
    Settings out = under;
    if (over.scale || over.size) {
        out.scale = over.scale;
        out.size = over.size;
    }
    for (const RememberedNumber& n : RememberedNumbers)
        if (n.field != &Settings::scale && over.*n.field) out.*n.field = over.*n.field;
    for (const RememberedSwitch& s : RememberedSwitches)
        if (over.*s.field) out.*s.field = over.*s.field;
    for (const RememberedChoice& c : RememberedChoices)
        if (over.*c.field) out.*c.field = over.*c.field;
    return out;
}

bool choiceTakes(const RememberedChoice& choice, const std::string& word) {
    const std::string words = std::string("|") + choice.words + "|";
    return !word.empty() && word.find('|') == std::string::npos && words.find("|" + word + "|") != std::string::npos;
}

std::string choiceWords(const RememberedChoice& choice) {
    std::string words = choice.words, out;
    const size_t last = words.rfind('|');
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != '|') out += words[i];
        else out += i == last ? " or " : ", ";
    }
    return out;
}

bool numberTakes(const RememberedNumber& number, const std::string& text, int& out) {
    return readWhole(text, number.low, number.high, out);
}

Settings withDefaults(Settings settings) {
    for (const RememberedNumber& n : RememberedNumbers)
        if (!(settings.*n.field)) settings.*n.field = n.byDefault;
    for (const RememberedSwitch& s : RememberedSwitches)
        if (!(settings.*s.field)) settings.*s.field = s.byDefault;
    for (const RememberedChoice& c : RememberedChoices)
        if (!(settings.*c.field)) settings.*c.field = c.byDefault;
    return settings;
}

std::string settingsPath(const Environment& env) {
    const std::string config = configFolder(env);
    return config.empty() ? std::string() : config + "/vorlandimestrak/settings.ini";
}

namespace {

// What a read of the settings file found: its text, whether it is there, and why it cannot be
// used when it cannot ("" when it can).
struct FileRead {
    std::string contents;
    bool exists = false;
    std::string unusable;
};

FileRead readSettingsFile(const std::string& path) {
    FileRead out;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) out.unusable = "cannot read " + path + ": " + std::strerror(errno);
        return out;
    }
    if (S_ISDIR(st.st_mode)) out.unusable = path + " is a folder, not a settings file";
    else if (!S_ISREG(st.st_mode)) out.unusable = path + " is no regular file";
    else if (st.st_size > LargestFile) out.unusable = path + " is too large to be a settings file";
    if (!out.unusable.empty()) return out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        out.unusable = "cannot read " + path + ": " + std::strerror(errno);
        return out;
    }
    char buffer[4096];
    size_t got = 0;
    while (out.contents.size() <= LargestFile && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.contents.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int savedErrno = errno;
    std::fclose(file);
    if (failed) out.unusable = "cannot read " + path + ": " + std::strerror(savedErrno);
    else if (out.contents.size() > LargestFile) out.unusable = path + " is too large to be a settings file";
    out.exists = out.unusable.empty();
    return out;
}

}  // namespace

void SettingsFile::load(std::string& problem) {
    problem.clear();
    if (!active()) return;
    const FileRead read = readSettingsFile(path_);
    if (!read.unusable.empty()) {
        problem = read.unusable + "; the settings keep their defaults";
        untouchable_ = true;
        return;
    }
    exists_ = read.exists;
    parse(read.contents, problem);
}

namespace {

// The setting a key sets, as the index of its first key: the window's scale and its size are one
// (each replaces the other), every other key is its own.
int groupOf(int key) { return std::string_view(Keys[key].name) == "size" ? keyIndex("scale") : key; }
constexpr int GroupCount = KeyCount;

// The key and value a group is written with, as the game writes them; nothing while it is unset.
std::optional<std::pair<int, std::string>> written(int group, const Settings& s) {
    for (int k = 0; k < KeyCount; ++k)
        if (groupOf(k) == group)
            if (std::optional<std::string> value = Keys[k].write(s)) return std::make_pair(k, *value);
    return std::nullopt;
}

// "line 4", "lines 2 and 4", "lines 1, 2 and 4".
std::string linesNamed(const std::vector<size_t>& numbers) {
    std::string out = numbers.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < numbers.size(); ++i)
        out += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
    return out;
}

}  // namespace

void SettingsFile::parse(const std::string& contents, std::string& problem) {
    lines_ = SettingsLines(contents);
    settings_ = {};
    counting_.assign(GroupCount, -1);
    std::vector<std::string> reasons;
    std::vector<std::vector<size_t>> setBy(GroupCount);   // the numbers of the lines that set each group
    std::vector<std::vector<int>> keysOf(GroupCount);     // and their keys
    for (size_t i = 0; i < lines_.size(); ++i) {
        const SettingsLines::Line& line = lines_[i];
        const std::string number = "line " + std::to_string(i + 1) + ": ";
        switch (line.kind) {
            case SettingsLines::Kind::Other: continue;
            case SettingsLines::Kind::NotText: reasons.push_back(number + "not text"); continue;
            case SettingsLines::Kind::NoSetting:
                reasons.push_back(number + "\"" + shown(line.body) + "\" is no setting (KEY = VALUE)");
                continue;
            case SettingsLines::Kind::Setting: break;
        }
        const int key = keyIndex(line.key);
        if (key < 0) {
            reasons.push_back(number + "unknown setting \"" + shown(line.key) + "\"");
            continue;
        }
        if (!Keys[key].read(line.value, settings_)) {
            reasons.push_back(number + Keys[key].name + " wants " + Keys[key].wants);
            continue;
        }
        const auto group = static_cast<size_t>(groupOf(key));
        counting_[group] = static_cast<int>(i);
        setBy[group].push_back(i + 1);
        keysOf[group].push_back(key);
    }
    const size_t notUnderstood = reasons.size();
    // A setting given twice: every line stays, the last one counts.
    for (int g = 0; g < GroupCount; ++g) {
        const std::vector<size_t>& numbers = setBy[static_cast<size_t>(g)];
        if (numbers.size() < 2) continue;
        const std::vector<int>& keys = keysOf[static_cast<size_t>(g)];
        const bool oneKey = std::all_of(keys.begin(), keys.end(), [&](int k) { return k == keys.front(); });
        reasons.push_back(linesNamed(numbers) + (numbers.size() == 2 ? " both set " : " all set ") +
                          (oneKey ? Keys[keys.front()].name : "the window's scale or size") + ": line " +
                          std::to_string(numbers.back()) + " counts");
    }
    held_ = settings_;
    problem.clear();
    if (reasons.empty()) return;
    problem = notUnderstood > 0 ? "not every line of " + path_ + " is understood: " : path_ + ": ";
    for (size_t i = 0; i < reasons.size() && i < ReasonsTold; ++i) problem += (i ? "; " : "") + reasons[i];
    if (reasons.size() > ReasonsTold) problem += "; and " + std::to_string(reasons.size() - ReasonsTold) + " more";
    if (notUnderstood > 0) problem += " (kept as written, they set nothing)";
}

void SettingsFile::remember(const Settings& changed) { settings_ = overlay(changed, settings_); }

std::string SettingsFile::rememberChoice(const Settings& change) {
    remember(change);
    return save();
}

std::string SettingsFile::text() const {
    if (!exists_ && lines_.size() == 0) {
        // A new file: the comment that explains it, then the settings the player chose.
        std::string out = header();
        for (int g = 0; g < GroupCount; ++g)
            if (const auto now = written(g, settings_)) out += std::string(Keys[now->first].name) + " = " + now->second + "\n";
        return out;
    }
    // Only what changed is written: on the line that counted for it when it was read, else on a
    // new line at the end; every other line stays as the player wrote it.
    SettingsLines out = lines_;
    for (int g = 0; g < GroupCount; ++g) {
        const auto now = written(g, settings_);
        if (!now || now == written(g, held_)) continue;
        const int at = counting_[static_cast<size_t>(g)];
        if (at >= 0)
            out.set(static_cast<size_t>(at), Keys[now->first].name, now->second);
        else
            out.append(Keys[now->first].name, now->second);
    }
    return out.text();
}

std::string SettingsFile::save() {
    if (!active() || untouchable_) return {};
    // The settings this run changed, against what the file held when the run last read it.
    std::vector<int> changed;
    for (int g = 0; g < GroupCount; ++g)
        if (const auto now = written(g, settings_); now && now != written(g, held_)) changed.push_back(g);
    if (changed.empty()) return {};
    const auto refuse = [&](const std::string& why) -> std::string {
        if (complained_) return {};
        complained_ = true;
        return why + "; the settings are not remembered";
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (ec) return refuse("cannot make the folder of " + path_ + ": " + ec.message());
    // Another run, or the player, may have changed the file since this run read it: it is read
    // again under the lock, and only this run's changes are made to it as it now stands.
    FileLock lock;
    std::string error;
    if (!lockBeside(path_, lock, error)) return refuse(error);
    const FileRead read = readSettingsFile(path_);
    if (!read.unusable.empty()) return refuse(read.unusable);
    SettingsFile now(path_);
    now.exists_ = read.exists;
    std::string ignored;
    now.parse(read.contents, ignored);
    for (const int g : changed)
        for (int k = 0; k < KeyCount; ++k)
            if (groupOf(k) == g)
                if (const std::optional<std::string> value = Keys[k].write(settings_)) Keys[k].read(*value, now.settings_);
    const std::string text = now.text();
    if (read.exists && text == read.contents) {
        *this = adopted(std::move(now), read.contents);
        return {};
    }
    if (static_cast<long long>(text.size()) > LargestFile)
        return refuse("cannot write " + path_ + ": it would grow to " + std::to_string(text.size()) +
                      " bytes, more than the " + std::to_string(LargestFile) + " a settings file is read with");
    const bool written = writeFileAtomically(path_, [&](std::FILE* file, std::string&) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }, error);
    if (!written) return refuse(error);
    now.exists_ = true;
    *this = adopted(std::move(now), text);
    return {};
}

SettingsFile SettingsFile::adopted(SettingsFile now, const std::string& text) const {
    // What the file holds now is what later changes of this run are made against.
    std::string ignored;
    now.parse(text, ignored);
    now.complained_ = complained_;
    return now;
}

}  // namespace pc
