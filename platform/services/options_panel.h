// The options panel of the window and the terminal: F2 opens it over the game's screen, which
// waits while it is open. It is the host's, as Alt+Enter, F8 and F9 are: it is drawn over what
// the host shows and never into the emulated screen, its keys never reach the game, and the game's
// clock stands still while it is open (the host leaves that time out of its clock), so that a game
// recorded with the panel opened replays to the same screens.
//
// F2: the original game reads an extended key (a zero byte and a scan code) only as "any key" at
// its waits (the title, the pages, the exit screen) and as a refused key at the table, never as a
// key of its own, so F2 is a key it needs at no moment, as F8 and F9 are; F1 is left alone, being
// every desktop's help key.
//
// This file holds what both hosts share: the entries and their values, the keys and the clicks that
// move and change them, the lines drawn, what the narration says, and the changes that do not
// depend on the host (the language, comfort, speech, remembered in the settings file). A host
// draws the lines, turns its keys and clicks into the panel's, and applies what is its own (the
// sound, the contrast, the window's size, full screen).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings.h"
#include "platform/services/speech.h"

namespace pc {

// The key that opens and closes the panel, as the emulated keyboard names it: F2.
inline const std::string OptionsPanelKey("\0<", 2);

// The panel's words in one language (panel.* of the languages' files), UTF-8.
struct PanelWords {
    std::string code;           // the language's code ("nl")
    std::string languageName;   // the language in its own words ("Nederlands")
    std::string title, language, comfort, sound, speech, contrast, scale, fullscreen;
    std::string on, off, notAvailable, nextStart, keys, close, titleBar;
    std::string opened, entry, closed, hint;   // the narration's; entry: {1} name, {2} value
};

// What the program gives the hosts for the panel.
struct OptionsPanelSetup {
    // The words of every language the game has, in their declared order (the first the original's).
    std::vector<PanelWords> words;
    // The language of the run, by its place in words, and whether the run plays with comfort.
    int language = 0;
    bool comfort = false;
    // Switches the game's texts to a language (by its place in words): from the next text drawn
    // (true), or only from the next start (false: a record replayed keeps its own language).
    // Unset: only from the next start.
    std::function<bool(int)> chooseLanguage;
    // Opens the desktop's speech service when the player turns speech on in the panel and the run
    // has none yet; nullptr when it cannot be had (told once by the program). Unset: none.
    std::function<Speech*()> startSpeech;
};

enum class PanelEntry { Language, Comfort, Sound, Speech, Contrast, Scale, Fullscreen };

// The values the panel shows and changes.
struct PanelValues {
    int language = 0;              // by its place among languageCount
    int languageCount = 1;
    bool comfort = false;
    bool sound = true;
    bool speech = false;
    bool speechAvailable = true;   // false: speech shows "not available" and does not change
    bool contrast = false;
    int scale = 1;                 // the window's size, 1 to largestScale times 320x240
    int largestScale = 1;
    bool fullscreen = false;
};

// One character of the panel as drawn: its code point and its PC colours (0-15).
struct PanelCell {
    char32_t ch = U' ';
    uint8_t fg = 15;
    uint8_t bg = 1;
};

class OptionsPanel {
public:
    // The panel's size in character cells: it fits a 40-column screen with a column to spare.
    static constexpr int Width = 36;

    // The entries this host offers, in the order shown.
    explicit OptionsPanel(std::vector<PanelEntry> entries) : entries_(std::move(entries)) {}

    bool isOpen() const { return open_; }
    // Opens on the first entry with the values as they are now.
    void open(const PanelValues& values);
    void close() { open_ = false; }

    // What a key or a click did.
    struct Outcome {
        bool closed = false;                  // Escape or F2: the panel is closed
        bool moved = false;                   // the focus went to another entry
        std::optional<PanelEntry> changed;    // that entry's value changed (values() has it)
    };
    // A key of the emulated keyboard (a CP437 character, or a zero byte and a scan code): the
    // arrows up and down move, left goes to the previous value, right, Enter and the space bar to
    // the next; Escape and F2 close. Any other key does nothing.
    Outcome key(const std::string& key);
    // A click on the panel's row (0 the top line, as lines() draws it): an entry's row takes the
    // focus and goes to its next value; outside the entries nothing.
    Outcome click(int row);

    const PanelValues& values() const { return values_; }
    // Sets a value the host found otherwise (full screen left by the window manager, say).
    PanelValues& values() { return values_; }
    PanelEntry focused() const { return entries_[focus_]; }
    // Shows "applies from the next start" under the entries, until the panel closes.
    void noteNextStart() { nextStartNoted_ = true; }

    // The panel's lines, Width cells each, in the words of the language chosen in it.
    std::vector<std::vector<PanelCell>> lines(const PanelWords& words) const;
    int height() const { return static_cast<int>(entries_.size()) + 8; }
    // The row (of lines()) of an entry's line, and the entry at a row.
    int rowOf(size_t entry) const { return 3 + static_cast<int>(entry); }
    std::optional<size_t> entryAtRow(int row) const;

    // The narration: the entry in focus with its value ("Language: English.").
    std::string saidEntry(const PanelWords& words) const;
    // What the panel says when it opens: its keys and the entry in focus.
    std::string saidOpening(const PanelWords& words) const;

    // An entry's name and value in those words.
    std::string nameOf(PanelEntry entry, const PanelWords& words) const;
    std::string valueOf(PanelEntry entry, const PanelWords& words) const;

private:
    std::vector<PanelEntry> entries_;
    PanelValues values_;
    size_t focus_ = 0;
    bool open_ = false;
    bool nextStartNoted_ = false;

    // Goes to the entry's next value (step 1) or previous one (step -1); whether it changed.
    bool step(PanelEntry entry, int step);
};

// The panel's changes that do not depend on the host: the language (at once where the game
// allows), comfort (from the next start), speech; each remembered in the settings file at once.
// A host makes one for its run and calls it with each change the panel makes.
class PanelChanges {
public:
    // settings may be nullptr (--no-settings: nothing is remembered).
    PanelChanges(OptionsPanelSetup setup, SettingsFile* settings, Speech* speech)
        : setup_(std::move(setup)), settings_(settings), speech_(speech) {}

    const OptionsPanelSetup& setup() const { return setup_; }
    // The words of the language chosen last (in the panel or at the start).
    const PanelWords& words() const;
    // The speech of the run: the one given, or the one the panel opened; nullptr: none.
    Speech* speech() const { return speech_; }
    // Whether speech can be had at all (given, or openable).
    bool speechAvailable() const { return speech_ != nullptr || static_cast<bool>(setup_.startSpeech); }

    // Applies a change of the language, comfort or speech made in the panel and remembers it; of
    // the entries a host applies itself it remembers the sound and the contrast, and leaves the
    // window's size and full screen to the host, which remembers what the window made of them.
    // Tells the panel when the change waits for the next start, and turns speech off in the panel
    // when it cannot be had. A settings file that cannot be written is told in one line on
    // standard error.
    void apply(PanelEntry entry, OptionsPanel& panel);
    // Writes a setting the host changed into the settings file at once.
    void remember(const Settings& change);

private:
    OptionsPanelSetup setup_;
    SettingsFile* settings_;
    Speech* speech_;
    // The language the game's texts are in now (a choice that waits for the next start leaves
    // it): the voice speaks it, the one opened in the panel too.
    std::string gameLanguage_ = words().code;
};

// The panel's words filled in: name and value into the narration's pattern.
std::string fillPanelWords(const std::string& pattern, const std::string& first, const std::string& second);

}  // namespace pc
