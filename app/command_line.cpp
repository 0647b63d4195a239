// Parsing the command line into the host choice and its options.
#include "app/command_line.h"

#include <charconv>

#include "platform/headless/headless.h"

namespace {

bool parseWhole(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::string usageText() {
    return R"(Usage: vorlandimestrak [OPTION]...
Play Vorlandimestrak, the card game, against the computer.

The game reads its title picture "tibrox.qz" from the current directory.

Window (the default; without a display, the terminal when the game runs in one):
  --scale N            start with the window N times 320x240 (N from 1 to 16)
  --fullscreen         start in desktop fullscreen (Alt+Enter toggles it)
  --aspect off         square pixels (8:5) instead of the 4:3 screen
  --mute               no sound
  --speaker-filter off the raw square wave instead of the filtered speaker

Terminal (--terminal: the game in an 80x25 terminal, sound as in the window):
  --mute, --speaker-filter off   as in the window

Every host:
  --time HH:MM:SS.hh   the time of day the game's clock reads at the start
                       (headless: it then moves with virtual time; window and
                       terminal: it stays)
  --trace FILE         write one line per key, key read, frame shown and tone
                       begun to FILE, with its time in microseconds

Headless (--headless: no window, no sound device, virtual time):
  --keys SCRIPT        the keys to press, in order (see the README)
  --keys-file FILE     the same, read from FILE (line breaks are ignored)
  --dump FILE          a JSON screen dump with the game record when the run ends
  --dump-dir DIR       also DIR/0001.json, DIR/0002.json, ... at every wait for input
  --pixels             dumps include the pixels
  --png FILE           a PNG screenshot when the run ends
  --png-dir DIR        also DIR/0001.png, DIR/0002.png, ... at every wait for input
  --sound-log FILE     one line per speaker entry: START_MS FREQUENCY_HZ DURATION_MS
  --quit-at-step N     press F10 just before step boundary N

Diagnostics:
  --play-music STRING  play a music string (--repeat N times) and end, in any host

  --help               this text
  --version            the version

Exit status: 0 the game ended through its exit screen; 1 a file could not be read or
written, or no display (nor a terminal to play in) could be opened; 2 a bad command line
or key script; 3 the key script ran out while the game waited for input.
)";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool windowOption = false;
    bool sizeOption = false;  // how the window looks: no meaning in a terminal
    bool headlessOption = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--terminal") {
            cl.terminal = true;
        } else if (a == "--time") {
            if (!value(v)) return std::nullopt;
            auto t = pc::parseTimeOfDay(v);
            if (!t) {
                error = "--time wants HH:MM:SS.hh, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.timeHundredths = *t;
        } else if (a == "--trace") {
            if (!value(cl.traceFile)) return std::nullopt;
        } else if (a == "--scale") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!parseWhole(v, 1, 16, n)) {
                error = "--scale wants a whole number from 1 to 16";
                return std::nullopt;
            }
            cl.scale = static_cast<int>(n);
            windowOption = sizeOption = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
            windowOption = sizeOption = true;
        } else if (a == "--aspect" || a == "--speaker-filter") {
            if (!value(v)) return std::nullopt;
            if (v != "off" && v != "on") {
                error = a + " wants on or off";
                return std::nullopt;
            }
            (a == "--aspect" ? cl.aspect : cl.speakerFilter) = (v == "on");
            windowOption = true;
            if (a == "--aspect") sizeOption = true;
        } else if (a == "--mute") {
            cl.mute = true;
            windowOption = true;
        } else if (a == "--keys") {
            if (!value(v)) return std::nullopt;
            cl.keys = v;
            headlessOption = true;
        } else if (a == "--keys-file") {
            if (!value(v)) return std::nullopt;
            cl.keysFile = v;
            headlessOption = true;
        } else if (a == "--dump") {
            if (!value(cl.dumpFile)) return std::nullopt;
            headlessOption = true;
        } else if (a == "--dump-dir") {
            if (!value(cl.dumpDir)) return std::nullopt;
            headlessOption = true;
        } else if (a == "--pixels") {
            cl.pixels = true;
            headlessOption = true;
        } else if (a == "--png") {
            if (!value(cl.pngFile)) return std::nullopt;
            headlessOption = true;
        } else if (a == "--png-dir") {
            if (!value(cl.pngDir)) return std::nullopt;
            headlessOption = true;
        } else if (a == "--sound-log") {
            if (!value(cl.soundLogFile)) return std::nullopt;
            headlessOption = true;
        } else if (a == "--quit-at-step") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, 1, 1'000'000'000'000LL, cl.quitAtStep)) {
                error = "--quit-at-step wants a whole number of 1 or more";
                return std::nullopt;
            }
            headlessOption = true;
        } else if (a == "--play-music") {
            std::string s;
            if (!value(s)) return std::nullopt;
            cl.playMusic = s;
        } else if (a == "--repeat") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!parseWhole(v, 1, 100000, n)) {
                error = "--repeat wants a whole number from 1 to 100000";
                return std::nullopt;
            }
            cl.repeat = static_cast<int>(n);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (cl.headless && cl.terminal) {
        error = "--headless and --terminal do not go together";
        return std::nullopt;
    }
    if (cl.terminal && sizeOption) {
        error = "--scale, --fullscreen and --aspect are window options; they do not go with --terminal";
        return std::nullopt;
    }
    if (cl.headless && windowOption) {
        error = "window options do not go with --headless";
        return std::nullopt;
    }
    if (!cl.headless && headlessOption) {
        error = "--keys, --keys-file, --dump, --dump-dir, --pixels, --png, --png-dir, --sound-log and --quit-at-step need --headless";
        return std::nullopt;
    }
    if (cl.keys && cl.keysFile) {
        error = "--keys and --keys-file do not go together";
        return std::nullopt;
    }
    return cl;
}
