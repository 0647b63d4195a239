// The program's command line: which host to run and with which options.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comfort/enhancements.h"
#include "platform/services/settings.h"
#include "texts/texts.h"

// The longest key script --keys-file reads: 128 MiB. A whole game is a few hundred bytes and the
// longest script the tests play is 10 MB; a script of this length still plays in well under a
// gigabyte of memory, while a file that never ends (/dev/zero, a wrong device) is refused within
// a fraction of a second instead of being read until memory runs out.
inline constexpr size_t KeyFileLimit = size_t{128} << 20;

struct CommandLine {
    bool help = false;
    bool version = false;
    bool statistics = false;                   // --statistics: print the player's statistics
    bool headless = false;
    bool terminal = false;                     // --terminal: play in the terminal
    bool narrate = false;                      // --narrate: the terminal prints the narration, no screen
    // Every host
    std::optional<long long> timeHundredths;   // --time
    std::string traceFile;                     // --trace FILE: the event trace
    std::string recordFile;                    // --record FILE: the game's record
    std::string replayFile;                    // --replay FILE: a record played again
    std::string recordToScript;                // --record-to-script FILE: the record as a key script
    // The remembered settings given: --scale and the switches declared in settings.h (--mute,
    // --comfort, ...). Unset: as the settings file says, else the default (the largest scale that
    // fits, and each switch's declared default).
    pc::Settings given;
    // --renderer: which of SDL's renderers draws the window (not remembered: a way around a
    // display that the automatic choice serves badly).
    enum class Renderer { Auto, Software, Accelerated } renderer = Renderer::Auto;
    bool noSettings = false;                   // --no-settings: the settings file is neither read nor written
    // Headless
    std::optional<std::string> keys;           // --keys SCRIPT
    std::optional<std::string> keysFile;       // --keys-file FILE
    std::string dumpFile;
    std::string dumpDir;
    bool pixels = false;
    std::string pngFile;
    std::string pngDir;
    std::string soundLogFile;
    std::string narrationLogFile;              // --narration-log FILE
    long long quitAtStep = 0;
    bool touch = false;                        // --touch: the texts of input by touch
    // Diagnostics: play a music string a number of times and end (tests the sound path)
    std::optional<std::string> playMusic;
    int repeat = 1;
};

// Parses argv; on a bad command line returns nothing and sets error to a one-line message.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The web page's options: those offered on the page (?time= as --time VALUE, touch input as --touch,
// and the settings the declaration offers there, page_settings.js: --comfort, --language VALUE),
// each read by its name with its value through the same table as the command line, so that a value
// is never taken for an option. What the page cannot use (another option, a value
// refused, an option given twice) is left out with a message in warnings; the rest counts.
CommandLine parsePageOptions(const std::vector<std::string>& args, std::vector<std::string>& warnings);

// The text of --help in a language: the options, the game's keys and the exit statuses. The
// original has no --help: its words are English, and the Dutch run shows them so.
std::string usageText(Language language = Language::Dutch);

// A change of comfort as --help tells it in the language (the Dutch run's words are English, as
// the rest of --help; the player's manual and the manual page show those).
struct ComfortWords {
    std::string name;
    std::string original;
    std::string comfort;
};
ComfortWords comfortWords(const ComfortChange& change, Language language = Language::Dutch);
