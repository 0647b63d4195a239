// The player's settings, remembered between runs of the window and the terminal in
// CONFIG/vorlandimestrak/settings.ini: the window's size and the settings declared below (the web
// page keeps those it offers in the browser). They belong to the hosts; the game sees only the
// run's choices the program makes of them.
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

// The hosts in which a setting or an option means something. The web page is a host of its own
// build: what it offers is read from its address and kept by the browser (platform/web/), never
// from the command line of the program or its settings file.
enum SettingHosts : unsigned {
    InWindow = 1,
    InTerminal = 2,
    Headless = 4,
    AnyHost = InWindow | InTerminal | Headless,
    OnWebPage = 8,
};

// How a remembered switch is given on the command line: alone, with an optional "on" or "off"
// after it (--mute, --mute off), or only with its value (--aspect off).
enum class SwitchForm { OffAfter, ValueGiven };

// The settings the hosts remember, each declared here once, in three lists by the kind of its
// value: the numbers, the switches and the choices of a word. The settings file, the command line,
// --help, the hosts' defaults, the web page's choices and what the browser keeps of them all follow
// from these lists. A setting the web page offers (OnWebPage among its hosts) is named in the page's
// address by its parameter (?PARAMETER=) and kept by the browser as vorlandimestrak.KEY: a switch as
// "1" or "0", a choice as its word.

// The numbers: the field of Settings, the key in the file (the option is --KEY N), the lowest and
// the highest it takes, its default (std::nullopt: the host chooses), the hosts it means something
// in, the page's parameter, what the file's comment says of it and the context of what --help says
// of it in the languages' files (texts/po/; the range is filled in there).
#define VORLAN_REMEMBERED_NUMBERS(X)                                                                    \
    X(scale, "scale", 1, 16, std::nullopt, pc::InWindow, "", "the window N times 320x240 (320x200 with square pixels)", \
      "help.option.--scale")                                                                            \
    X(speechRate, "speech-rate", -100, 100, std::nullopt, pc::InWindow | pc::InTerminal | pc::OnWebPage, "rate", \
      "the speech's rate: 0 normal, -100 the slowest, 100 the fastest (unset: the desktop's own)",       \
      "help.option.--speech-rate")

// The switches: the field of Settings, the key in the file (the option is --KEY), its default, the
// hosts it means something in, its form on the command line, the page's parameter, what the file's
// comment says of it and the context of what --help says of it in the languages' files.
#define VORLAN_REMEMBERED_SWITCHES(X)                                                                   \
    X(fullscreen, "fullscreen", false, pc::InWindow, pc::SwitchForm::OffAfter, "",                      \
      "desktop fullscreen (Alt+Enter toggles it)", "help.option.--fullscreen")                          \
    X(aspect, "aspect", true, pc::InWindow, pc::SwitchForm::ValueGiven, "",                             \
      "off: square pixels (8:5) instead of the 4:3 screen", "help.option.--aspect")                     \
    X(mute, "mute", false, pc::InWindow | pc::InTerminal, pc::SwitchForm::OffAfter, "", "no sound",      \
      "help.option.--mute")                                                                             \
    X(speakerFilter, "speaker-filter", true, pc::InWindow | pc::InTerminal, pc::SwitchForm::ValueGiven, "", \
      "off: the raw square wave instead of the filtered speaker", "help.option.--speaker-filter")       \
    X(comfort, "comfort", false, pc::AnyHost | pc::OnWebPage, pc::SwitchForm::OffAfter, "comfort",      \
      "on: comfort for today's players beside the original game", "help.option.--comfort")              \
    X(speech, "speech", false, pc::InWindow | pc::InTerminal, pc::SwitchForm::OffAfter, "",              \
      "on: what happens is spoken by the desktop's speech service", "help.option.--speech")

// The choices of a word: the field of Settings, the key in the file (the option is --KEY WORD), its
// default, the words it takes ("a|b"), the hosts it means something in, the page's parameter, what
// the file's comment says of it and the context of what --help says of it in the languages' files
// (the other languages' codes are filled in there). The language's words are the codes of the
// declared languages (texts/languages.txt, made into languages.h when the build is configured).
#define VORLAN_REMEMBERED_CHOICES(X)                                                                    \
    X(language, "language", "nl", VORLAN_LANGUAGE_CODES, pc::AnyHost | pc::OnWebPage, "lang",            \
      "the game's texts: nl, the original Dutch, or " VORLAN_OTHER_LANGUAGES, "help.option.--language")    \
    X(contrast, "contrast", "original", "original|high", pc::AnyHost | pc::OnWebPage, "contrast",          \
      "high: every text stands out from its ground by 4.5:1 or more; original: the PC's colours",          \
      "help.option.--contrast")

// Each setting is unset until a file, a command line or the player sets it. A window is remembered
// as a scale or as a size, never both.
struct Settings {
#define VORLAN_NUMBER_FIELD(field, ...) std::optional<int> field;
    VORLAN_REMEMBERED_NUMBERS(VORLAN_NUMBER_FIELD)
#undef VORLAN_NUMBER_FIELD
    std::optional<WindowSize> size;        // the window's size, when it is no whole multiple of a scale
#define VORLAN_SWITCH_FIELD(field, ...) std::optional<bool> field;
    VORLAN_REMEMBERED_SWITCHES(VORLAN_SWITCH_FIELD)
#undef VORLAN_SWITCH_FIELD
#define VORLAN_CHOICE_FIELD(field, ...) std::optional<std::string> field;
    VORLAN_REMEMBERED_CHOICES(VORLAN_CHOICE_FIELD)
#undef VORLAN_CHOICE_FIELD
    bool operator==(const Settings&) const = default;
};

// One remembered number, as declared above.
struct RememberedNumber {
    std::optional<int> Settings::*field;
    const char* key;
    int low;
    int high;
    std::optional<int> byDefault;
    unsigned hosts;
    const char* parameter;   // on the web page: ?PARAMETER=N; "" when the page does not offer it
    const char* about;
    const char* help;   // the context of its --help text in the languages' files
};

inline constexpr RememberedNumber RememberedNumbers[] = {
#define VORLAN_NUMBER_ROW(field, key, low, high, byDefault, hosts, parameter, about, help) \
    {&Settings::field, key, low, high, byDefault, hosts, parameter, about, help},
    VORLAN_REMEMBERED_NUMBERS(VORLAN_NUMBER_ROW)
#undef VORLAN_NUMBER_ROW
};

// Whether text is a whole number that the number takes, which is then put in out.
bool numberTakes(const RememberedNumber& number, const std::string& text, int& out);

// One remembered switch, as declared above.
struct RememberedSwitch {
    std::optional<bool> Settings::*field;
    const char* key;
    bool byDefault;
    unsigned hosts;
    SwitchForm form;
    const char* parameter;   // on the web page: ?PARAMETER=1 or 0; "" when the page does not offer it
    const char* about;
    const char* help;   // the context of its --help text in the languages' files
};

inline constexpr RememberedSwitch RememberedSwitches[] = {
#define VORLAN_SWITCH_ROW(field, key, byDefault, hosts, form, parameter, about, help) \
    {&Settings::field, key, byDefault, hosts, form, parameter, about, help},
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
    const char* parameter;   // on the web page: ?PARAMETER=WORD; "" when the page does not offer it
    const char* about;
    const char* help;   // the context of its --help text in the languages' files
};

inline constexpr RememberedChoice RememberedChoices[] = {
#define VORLAN_CHOICE_ROW(field, key, byDefault, words, hosts, parameter, about, help) \
    {&Settings::field, key, byDefault, words, hosts, parameter, about, help},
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

// Whether a switch is on in settings: as set there, else its default.
inline bool switchOn(const Settings& settings, std::optional<bool> Settings::*field) {
    return (settings.*field).value_or(switchDefault(field));
}

// The settings with every number, switch and choice that is unset at its default (a number without
// one stays unset: the host chooses). These are a run's settings, which the hosts are given.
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

    // What the file holds, with the player's changes of this run. The command line's options are
    // not among them: they are for their run only, and never written.
    const Settings& settings() const { return settings_; }
    // A choice the player made during the run (Alt+Enter, the window resized, the options panel):
    // it replaces what the file held, and is written by the next save.
    void remember(const Settings& changed);
    // The player chose this: remembered and written at once (save). What save says.
    std::string rememberChoice(const Settings& change);

    // The text the file is written with.
    std::string text() const;
    // Writes the settings the player changed in this run, when any differ from what the file held.
    // The file is read again first, under its lock (a lock file beside it), and only the lines of
    // those settings are changed: what another run or the player wrote into it meanwhile stays. A
    // text larger than the reader takes is not written. "" when written or nothing to do;
    // otherwise the reason, the first time in the run only, so that a folder that cannot be
    // written is told once while the game plays on.
    std::string save();

    bool active() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    // now, read from text, with this one's memory of a failure told.
    SettingsFile adopted(SettingsFile now, const std::string& text) const;

    std::string path_;
    SettingsLines lines_;
    std::vector<int> counting_;   // for each setting, the line that counts for it (-1: none)
    Settings held_;               // what the file held when it was last read or written
    Settings settings_;           // that with the player's changes of this run
    bool exists_ = false;       // it was read, or written by this run
    bool untouchable_ = false;  // it could not be read: it is not written over
    bool complained_ = false;   // a failed write was told
};

}  // namespace pc
