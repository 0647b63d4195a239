// The program's command line: which host to run and with which options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool terminal = false;                     // --terminal: play in the terminal
    // Every host
    std::optional<long long> timeHundredths;   // --time
    std::string traceFile;                     // --trace FILE: the event trace
    // Window (mute and the speaker filter also in the terminal). Unset: as the settings file says,
    // else the default (the largest scale that fits, windowed, 4:3, sound on, filtered).
    std::optional<int> scale;
    std::optional<bool> fullscreen;
    std::optional<bool> aspect;
    std::optional<bool> mute;
    std::optional<bool> speakerFilter;
    // --renderer: which of SDL's renderers draws the window (not remembered: a way around a
    // display that the automatic choice serves badly).
    enum class Renderer { Auto, Software, Accelerated } renderer = Renderer::Auto;
    bool noSettings = false;                   // --no-settings: the settings file is neither read nor written
    // --comfort: the enhancements beside the original game. Unset: as the settings file says, else off.
    std::optional<bool> comfort;
    // Headless
    std::optional<std::string> keys;           // --keys SCRIPT
    std::optional<std::string> keysFile;       // --keys-file FILE
    std::string dumpFile;
    std::string dumpDir;
    bool pixels = false;
    std::string pngFile;
    std::string pngDir;
    std::string soundLogFile;
    long long quitAtStep = 0;
    bool touch = false;                        // --touch: the texts of input by touch
    // Diagnostics: play a music string a number of times and end (tests the sound path)
    std::optional<std::string> playMusic;
    int repeat = 1;
};

// Parses argv; on a bad command line returns nothing and sets error to a one-line message.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text of --help: the options, the game's keys and the exit statuses.
std::string usageText();
