// The player's settings, remembered between runs of the window and the terminal in
// CONFIG/vorlandimestrak/settings.ini: the window's size, fullscreen, aspect, mute, the speaker
// filter and the comfort switch. They belong to the hosts; the game never sees them. The file is read forgivingly (a line
// that is not understood costs that setting, never the file) and written whole or not at all, with
// the lines the game does not write itself (comments, settings it does not know) kept as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/user_folders.h"

namespace pc {

// A window size in screen points, for a window resized by hand to no whole multiple of the screen.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Each setting is unset until a file, a command line or the player sets it. A window is remembered
// as a scale or as a size, never both.
struct Settings {
    std::optional<int> scale;              // the window N times 320x240 (320x200 with square pixels), 1 to 16
    std::optional<WindowSize> size;        // its size, when it is no whole multiple
    std::optional<bool> fullscreen;        // desktop fullscreen
    std::optional<bool> aspect;            // 4:3; off: square pixels
    std::optional<bool> mute;              // no sound
    std::optional<bool> speakerFilter;     // off: the raw square wave
    std::optional<bool> comfort;           // the enhancements beside the original game (--comfort)
    std::optional<bool> speech;            // the narration spoken by the desktop's speech service
    bool operator==(const Settings&) const = default;
};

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
    // cannot be read, is a folder or too large; lines that are not understood) is told in problem,
    // one line naming the file. A file that cannot be read at all is then never written over.
    void load(std::string& problem);
    // Reads settings from the text of a file, as load does from the file itself.
    void parse(const std::string& contents, std::string& problem);

    // What the file holds, with the player's changes of this run.
    const Settings& settings() const { return settings_; }
    // The run's settings that the file does not hold yet (a first run, or a line that was not
    // understood): they are written with it. What the file does hold stays as it is.
    void fillIn(const Settings& run);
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
    // A line of the file: one that sets a known setting (key, the index in the table of keys), or
    // one kept as it is (key -1: a comment, a blank, a section, a setting the game does not know).
    struct Line {
        std::string text;
        int key = -1;
        std::optional<std::string> value;   // a known setting's value as the game writes it; none: not understood
    };
    std::string path_;
    std::vector<Line> lines_;
    Settings settings_;
    std::string baseline_;      // the text as read or last written: a save writes only what differs
    bool exists_ = false;       // it was read, or written by this run
    bool untouchable_ = false;  // it could not be read: it is not written over
    bool complained_ = false;   // a failed write was told
};

}  // namespace pc
