// The player's settings, remembered between runs of the window and the terminal in
// CONFIG/vorlandimestrak/settings.ini: the window's size and the switches declared below. They belong to the hosts; the game never sees them.
// The file is the player's: it is read forgivingly (a line that is not understood costs that line,
// never the file, and is told with its number) and written only when a setting changed, whole or
// not at all, with only the lines of the settings that changed rewritten: every other line
// (comments, settings the game does not know, lines it cannot read, an earlier line of a setting
// given twice), the byte order mark and the line ends stay exactly as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/languages.h"
#include "platform/services/settings_lines.h"
#include "platform/services/user_folders.h"

namespace pc {

// A window size in screen points, for a window resized by hand to no whole multiple of the screen.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The hosts in which a setting or an option means something.
enum SettingHosts : unsigned {
    InWindow = 1,
    InTerminal = 2,
    Headless = 4,
    AnyHost = InWindow | InTerminal | Headless,
};

// How a remembered switch is given on the command line: alone, with an optional "on" or "off"
// after it (--mute, --mute off), or only with its value (--aspect off).
enum class SwitchForm { OffAfter, ValueGiven };

// The switches the window and the terminal remember, each declared here once: its field of
// Settings, its key in the file (the option is --KEY), its default, the hosts it means something
// in, its form on the command line, what the file's comment says of it and what --help says of it.
// The settings file, the command line, --help and the hosts' defaults all follow from this list.
#define VORLAN_REMEMBERED_SWITCHES(X)                                                                   \
    X(fullscreen, "fullscreen", false, pc::InWindow, pc::SwitchForm::OffAfter,                          \
      "desktop fullscreen (Alt+Enter toggles it)",                                                      \
      "start in desktop fullscreen (Alt+Enter toggles it);\n--fullscreen off starts in a window")       \
    X(aspect, "aspect", true, pc::InWindow, pc::SwitchForm::ValueGiven,                                 \
      "off: square pixels (8:5) instead of the 4:3 screen", "square pixels (8:5) instead of the 4:3 screen") \
    X(mute, "mute", false, pc::InWindow | pc::InTerminal, pc::SwitchForm::OffAfter, "no sound",          \
      "no sound; --mute off: sound")                                                                    \
    X(speakerFilter, "speaker-filter", true, pc::InWindow | pc::InTerminal, pc::SwitchForm::ValueGiven, \
      "off: the raw square wave instead of the filtered speaker",                                       \
      "the raw square wave instead of the filtered speaker")                                            \
    X(comfort, "comfort", false, pc::AnyHost, pc::SwitchForm::OffAfter,                                 \
      "on: comfort for today's players beside the original game",                                       \
      "comfort for today's players beside the original game\n(below); --comfort off: the original")      \
    X(speech, "speech", false, pc::InWindow | pc::InTerminal, pc::SwitchForm::OffAfter,                  \
      "on: what happens is spoken by the desktop's speech service",                                     \
      "speak what the game shows and does through the\ndesktop's speech service (speech-dispatcher)")

// The choices of a word the window and the terminal remember, each declared here once: its field of
// Settings, its key in the file (the option is --KEY WORD), its default, the words it takes ("a|b"),
// the hosts it means something in, what the file's comment says of it and what --help says of it.
// The language's words are the declared languages' codes (texts/languages.txt, made into
// languages.h when the build is configured).
#define VORLAN_REMEMBERED_CHOICES(X)                                                                    \
    X(language, "language", "nl", VORLAN_LANGUAGE_CODES, pc::AnyHost,                                   \
      "the game's texts: nl, the original Dutch, or " VORLAN_OTHER_LANGUAGES,                           \
      "the game's texts: nl, the original Dutch (the default),\nor " VORLAN_OTHER_LANGUAGES "; the keys stay the same")

// Each setting is unset until a file, a command line or the player sets it. A window is remembered
// as a scale or as a size, never both.
struct Settings {
    std::optional<int> scale;              // the window N times 320x240 (320x200 with square pixels), 1 to 16
    std::optional<WindowSize> size;        // its size, when it is no whole multiple
#define VORLAN_SWITCH_FIELD(field, ...) std::optional<bool> field;
    VORLAN_REMEMBERED_SWITCHES(VORLAN_SWITCH_FIELD)
#undef VORLAN_SWITCH_FIELD
#define VORLAN_CHOICE_FIELD(field, ...) std::optional<std::string> field;
    VORLAN_REMEMBERED_CHOICES(VORLAN_CHOICE_FIELD)
#undef VORLAN_CHOICE_FIELD
    bool operator==(const Settings&) const = default;
};

// One remembered switch, as declared above.
struct RememberedSwitch {
    std::optional<bool> Settings::*field;
    const char* key;
    bool byDefault;
    unsigned hosts;
    SwitchForm form;
    const char* about;
    const char* help;
};

inline constexpr RememberedSwitch RememberedSwitches[] = {
#define VORLAN_SWITCH_ROW(field, key, byDefault, hosts, form, about, help) \
    {&Settings::field, key, byDefault, hosts, form, about, help},
    VORLAN_REMEMBERED_SWITCHES(VORLAN_SWITCH_ROW)
#undef VORLAN_SWITCH_ROW
};

// One remembered choice, as declared above.
struct RememberedChoice {
    std::optional<std::string> Settings::*field;
    const char* key;
    const char* byDefault;
    const char* words;   // the words it takes, "a|b|c"
    unsigned hosts;
    const char* about;
    const char* help;
};

inline constexpr RememberedChoice RememberedChoices[] = {
#define VORLAN_CHOICE_ROW(field, key, byDefault, words, hosts, about, help) \
    {&Settings::field, key, byDefault, words, hosts, about, help},
    VORLAN_REMEMBERED_CHOICES(VORLAN_CHOICE_ROW)
#undef VORLAN_CHOICE_ROW
};

// Whether a choice takes the word (as written: the file's reader makes it lower case first).
bool choiceTakes(const RememberedChoice& choice, const std::string& word);
// The words of a choice as a message names them: "nl or en", "a, b or c".
std::string choiceWords(const RememberedChoice& choice);

// A switch's default, as declared.
constexpr bool switchDefault(std::optional<bool> Settings::*field) {
    for (const RememberedSwitch& s : RememberedSwitches)
        if (s.field == field) return s.byDefault;
    return false;
}

// The settings with every switch and choice that is unset at its default.
Settings withDefaults(Settings settings);

// Each setting of over that is set, else under's (a window's scale or size as one: over's when it
// has either).
Settings overlay(const Settings& over, const Settings& under);

// CONFIG/vorlandimestrak/settings.ini (see configFolder); "" when no folder is known.
std::string settingsPath(const Environment& env);

class SettingsFile {
public:
    // No file: nothing is read and nothing is written (--no-settings, and the headless host).
    SettingsFile() = default;
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // Reads the file. A missing file is no problem; anything else that costs a setting (the file
    // cannot be read, is a folder or too large; lines that are not understood, by their numbers; a
    // setting given on more lines than one, with the one that counts: the last) is told in problem,
    // one line naming the file. A file that cannot be read at all is then never written over.
    void load(std::string& problem);
    // Reads settings from the text of a file, as load does from the file itself.
    void parse(const std::string& contents, std::string& problem);

    // What the file holds, with the player's changes of this run.
    const Settings& settings() const { return settings_; }
    // The run's settings that the file does not hold yet: those given on the command line are
    // written with it; the defaults only by a first run, which makes the file. A file that is there
    // already is the player's: what it leaves out keeps its default without a line of its own, so
    // that an ordinary run writes nothing.
    void fillIn(const Settings& given, const Settings& defaults);
    // A choice the player made during the run (Alt+Enter, the window resized): it replaces what the
    // file held.
    void remember(const Settings& changed);

    // The text the file is written with.
    std::string text() const;
    // Writes the file (and its folder) when what it would hold differs from what it holds. "" when
    // written or nothing to do; otherwise the reason, the first time in the run only, so that a
    // folder that cannot be written is told once while the game plays on.
    std::string save();

    bool active() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    SettingsLines lines_;
    std::vector<int> counting_;   // for each setting, the line that counts for it (-1: none)
    Settings held_;               // what the file holds
    Settings settings_;           // that with the player's changes of this run
    std::string baseline_;        // the text as read or last written: a save writes only what differs
    bool exists_ = false;       // it was read, or written by this run
    bool untouchable_ = false;  // it could not be read: it is not written over
    bool complained_ = false;   // a failed write was told
};

}  // namespace pc
