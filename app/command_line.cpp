// The program's command line: one table of options, read by the parser and printed by --help, so
// that the two cannot disagree.
#include "app/command_line.h"

#include <charconv>
#include <string>
#include <vector>

#include "game/enhancements.h"
#include "platform/time_of_day.h"

namespace {

// The hosts in which an option means something; ChoosesHost marks --terminal and --headless.
enum Hosts : unsigned {
    InWindow = 1,
    InTerminal = 2,
    Headless = 4,
    AnyHost = InWindow | InTerminal | Headless,
    ChoosesHost = 8,
};

// The groups of --help, in their order.
enum class Section { Window, Terminal, WindowAndTerminal, EveryHost, Headless, Diagnostics, Program };

struct SectionHeading {
    Section section;
    const char* heading;   // nullptr: the group follows a blank line only
};

constexpr SectionHeading Headings[] = {
    {Section::Window, "Window (the default; without a display, the terminal if the game runs in one):"},
    {Section::Terminal, "Terminal:"},
    {Section::WindowAndTerminal, "Window and terminal:"},
    {Section::EveryHost, "Every host:"},
    {Section::Headless, "Headless:"},
    {Section::Diagnostics, "Diagnostics:"},
    {Section::Program, nullptr},
};

// Takes an option's value (empty for a switch) into the command line; false, with a message in
// error, when the value is refused.
using Take = bool (*)(CommandLine& cl, const std::string& value, std::string& error);

struct Option {
    const char* name;       // "--scale"
    const char* shortName;  // "-h", or nullptr
    const char* value;      // the value as --help shows it ("N"), or nullptr for a switch
    Section section;
    unsigned hosts;
    const char* help;       // its text in --help; '\n' goes on under it on the next line
    Take take;
    // A switch that the settings file remembers: "on" or "off" may follow it, so that a run can
    // turn off what an earlier run turned on.
    bool onOff = false;
};

bool parseWhole(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

bool onOrOff(const std::string& value, std::optional<bool>& out) {
    if (value != "on" && value != "off") return false;
    out = value == "on";
    return true;
}

// The takers of the options that only set a field: a switch, or a value kept as given.
template <auto field>
bool setSwitch(CommandLine& cl, const std::string&, std::string&) {
    cl.*field = true;
    return true;
}

// A remembered switch: alone or with "on" it is on, with "off" off.
template <auto field>
bool setOnOff(CommandLine& cl, const std::string& value, std::string&) {
    cl.*field = value != "off";
    return true;
}

template <auto field>
bool keepValue(CommandLine& cl, const std::string& value, std::string&) {
    cl.*field = value;
    return true;
}

const Option Options[] = {
    {"--scale", nullptr, "N", Section::Window, InWindow,
     "start with the window N times 320x240 (N from 1 to 16)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         long long n = 0;
         if (!parseWhole(v, 1, 16, n)) {
             error = "--scale wants a whole number from 1 to 16";
             return false;
         }
         cl.scale = static_cast<int>(n);
         return true;
     }},
    {"--fullscreen", nullptr, nullptr, Section::Window, InWindow,
     "start in desktop fullscreen (Alt+Enter toggles it);\n--fullscreen off starts in a window",
     setOnOff<&CommandLine::fullscreen>, true},
    {"--aspect", nullptr, "off", Section::Window, InWindow,
     "square pixels (8:5) instead of the 4:3 screen",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (onOrOff(v, cl.aspect)) return true;
         error = "--aspect wants on or off";
         return false;
     }},
    {"--renderer", nullptr, "WHICH", Section::Window, InWindow,
     "software: SDL's own renderer; accelerated: OpenGL;\nauto (the default): OpenGL where the display has a\ngraphics card, else software",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         using R = CommandLine::Renderer;
         if (v == "auto" || v == "software" || v == "accelerated") {
             cl.renderer = v == "auto" ? R::Auto : v == "software" ? R::Software : R::Accelerated;
             return true;
         }
         error = "--renderer wants auto, software or accelerated";
         return false;
     }},
    {"--terminal", nullptr, nullptr, Section::Terminal, InTerminal | ChoosesHost,
     "play in the terminal (80x24 or larger) instead of a\nwindow, sound as in the window",
     setSwitch<&CommandLine::terminal>},
    {"--mute", nullptr, nullptr, Section::WindowAndTerminal, InWindow | InTerminal,
     "no sound; --mute off: sound",
     setOnOff<&CommandLine::mute>, true},
    {"--speaker-filter", nullptr, "off", Section::WindowAndTerminal, InWindow | InTerminal,
     "the raw square wave instead of the filtered speaker",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (onOrOff(v, cl.speakerFilter)) return true;
         error = "--speaker-filter wants on or off";
         return false;
     }},
    {"--no-settings", nullptr, nullptr, Section::WindowAndTerminal, InWindow | InTerminal,
     "neither read nor write the settings file (below)",
     setSwitch<&CommandLine::noSettings>},
    {"--time", nullptr, "HH:MM:SS.hh", Section::EveryHost, AnyHost,
     "the time of day the game's clock reads at the start\n(headless: it then moves with virtual time; window and\nterminal: it stays)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         cl.timeHundredths = pc::parseTimeOfDay(v);
         if (cl.timeHundredths) return true;
         error = "--time wants HH:MM:SS.hh, not \"" + v + "\"";
         return false;
     }},
    {"--comfort", nullptr, nullptr, Section::EveryHost, AnyHost,
     "comfort for today's players beside the original game\n(below); --comfort off: the original",
     setOnOff<&CommandLine::comfort>, true},
    {"--trace", nullptr, "FILE", Section::EveryHost, AnyHost,
     "write one line per key, key read, frame shown and tone\nbegun to FILE, with its time in microseconds",
     keepValue<&CommandLine::traceFile>},
    {"--headless", nullptr, nullptr, Section::Headless, Headless | ChoosesHost,
     "no window, no sound device, virtual time",
     setSwitch<&CommandLine::headless>},
    {"--keys", nullptr, "SCRIPT", Section::Headless, Headless,
     "the keys to press, in order (see the README)",
     keepValue<&CommandLine::keys>},
    {"--keys-file", nullptr, "FILE", Section::Headless, Headless,
     "the same, read from FILE (line breaks are ignored)",
     keepValue<&CommandLine::keysFile>},
    {"--dump", nullptr, "FILE", Section::Headless, Headless,
     "a JSON screen dump with the game record at the end",
     keepValue<&CommandLine::dumpFile>},
    {"--dump-dir", nullptr, "DIR", Section::Headless, Headless,
     "also DIR/0001.json, 0002.json, ... at each input wait\nor pause",
     keepValue<&CommandLine::dumpDir>},
    {"--pixels", nullptr, nullptr, Section::Headless, Headless,
     "dumps include the pixels",
     setSwitch<&CommandLine::pixels>},
    {"--png", nullptr, "FILE", Section::Headless, Headless,
     "a PNG screenshot at the end",
     keepValue<&CommandLine::pngFile>},
    {"--png-dir", nullptr, "DIR", Section::Headless, Headless,
     "also DIR/0001.png, 0002.png, ... at each input wait\nor pause",
     keepValue<&CommandLine::pngDir>},
    {"--sound-log", nullptr, "FILE", Section::Headless, Headless,
     "one line per speaker entry:\nSTART_MS FREQUENCY_HZ DURATION_MS",
     keepValue<&CommandLine::soundLogFile>},
    {"--quit-at-step", nullptr, "N", Section::Headless, Headless,
     "press F10 just before step boundary N",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (parseWhole(v, 1, 1'000'000'000'000LL, cl.quitAtStep)) return true;
         error = "--quit-at-step wants a whole number of 1 or more";
         return false;
     }},
    {"--touch", nullptr, nullptr, Section::Headless, Headless,
     "input as on a touch screen: comfort's texts say tap\n(TIK) where they name keys, as the web page's do there",
     setSwitch<&CommandLine::touch>},
    {"--play-music", nullptr, "STRING", Section::Diagnostics, AnyHost,
     "play a music string and end, in any host",
     keepValue<&CommandLine::playMusic>},
    {"--repeat", nullptr, "N", Section::Diagnostics, AnyHost,
     "play it N times (N from 1 to 100000)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         long long n = 0;
         if (!parseWhole(v, 1, 100000, n)) {
             error = "--repeat wants a whole number from 1 to 100000";
             return false;
         }
         cl.repeat = static_cast<int>(n);
         return true;
     }},
    {"--help", "-h", nullptr, Section::Program, AnyHost,
     "this text",
     setSwitch<&CommandLine::help>},
    {"--version", nullptr, nullptr, Section::Program, AnyHost,
     "the version",
     setSwitch<&CommandLine::version>},
};

const Option* findOption(const std::string& arg) {
    for (const Option& o : Options)
        if (arg == o.name || (o.shortName && arg == o.shortName)) return &o;
    return nullptr;
}

// The names of the options that mean something only in the given hosts: "--a, --b and --c".
std::string namesOnlyFor(unsigned hosts) {
    std::vector<const char*> names;
    for (const Option& o : Options)
        if (o.hosts == hosts) names.push_back(o.name);
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

// The game's keys, and the keys the window keeps from the game, as --help ends with them.
struct KeyHelp {
    const char* keys;
    const char* help;
};

constexpr KeyHelp GameKeys[] = {
    {"any key", "leaves the title screen, turns the help and rules pages"},
    {"B S H E", "in the menu: new game, rules, help, leave"},
    {"1 to 9, a to e", "play the card in that slot of your hand"},
    {"space", "take a card; after taking one, pass"},
    {"k r h s", "after a jack: name clubs, diamonds, hearts or spades"},
    {"F10", "end the program (also with Shift, Ctrl or Alt)"},
};

constexpr KeyHelp WindowKeys[] = {
    {"Alt+Enter", "desktop fullscreen on and off (remembered)"},
    {"PrintScreen", "a screenshot vorlandimestrak-YYYYMMDD-HHMMSS.png in\nthe pictures folder (XDG_PICTURES_DIR, else ~/Pictures)"},
};

// One entry of --help: "  " and what is given, then its help text from the help column on; a
// long entry takes a line of its own, the help under it. '\n' in help goes on under it.
void appendEntry(std::string& text, const std::string& given, const char* help) {
    constexpr size_t HelpColumn = 21;   // the help texts start this far into the line, after "  "
    std::string usage = "  " + given;
    if (usage.size() > HelpColumn + 1)
        usage += "\n" + std::string(HelpColumn + 2, ' ');
    else
        usage.resize(HelpColumn + 2, ' ');
    text += usage;
    for (const char* c = help; *c; ++c) {
        text += *c;
        if (*c == '\n') text += std::string(HelpColumn + 2, ' ');
    }
    text += '\n';
}

// Words of text laid out in lines of at most width characters, each line after the first begun
// with indent.
std::string wrapped(const std::string& text, size_t width, const std::string& indent) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

// What --comfort changes, as the README and the manual page list it too.
std::string comfortTable() {
    constexpr size_t TextColumn = 14;
    const std::string indent(TextColumn, ' ');
    std::string text = "\nWith --comfort (without it the game is the original, exactly):\n";
    for (const ComfortChange& change : ComfortChanges) {
        text += "  ";
        text += change.name;
        text += ":\n";
        text += indent.substr(0, TextColumn - 10) + "original  " +
                wrapped(change.original, 79 - TextColumn, indent) + "\n";
        text += indent.substr(0, TextColumn - 10) + "comfort   " +
                wrapped(change.comfort, 79 - TextColumn, indent) + "\n";
    }
    return text;
}

}  // namespace

std::string usageText() {
    std::string text = R"(Usage: vorlandimestrak [OPTION]...
Play Vorlandimestrak, the card game, against the computer.

The game reads its title picture "tibrox.qz" from the current directory.
)";
    for (const SectionHeading& s : Headings) {
        text += '\n';
        if (s.heading) {
            text += s.heading;
            text += '\n';
        }
        for (const Option& o : Options) {
            if (o.section != s.section) continue;
            std::string usage;
            if (o.shortName) usage += std::string(o.shortName) + ", ";
            usage += o.name;
            if (o.value) usage += std::string(" ") + o.value;
            if (o.onOff) usage += " [off]";
            appendEntry(text, usage, o.help);
        }
    }
    text += comfortTable();
    text += R"(
The window and the terminal remember their settings (the window's size,
fullscreen, aspect, mute, the speaker filter, comfort) in
$XDG_CONFIG_HOME/vorlandimestrak/settings.ini, else in
~/.config/vorlandimestrak/settings.ini. An option given wins for its run; it
is written there only when the file does not hold that setting yet. --mute,
--fullscreen and --comfort take "off" after them to turn off for a run what
the file remembers.

Exit status: 0 the game ended through its exit screen; 1 a file could not be
read or written, or no display (nor a terminal to play in) could be opened; 2 a
bad command line or key script; 3 the key script ran out while the game waited
for input.

Keys of the game:
)";
    for (const KeyHelp& k : GameKeys) appendEntry(text, k.keys, k.help);
    text += "\nKeys the window keeps for itself:\n";
    for (const KeyHelp& k : WindowKeys) appendEntry(text, k.keys, k.help);
    return text;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::vector<const Option*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = findOption(arg);
        if (!option) {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
        std::string value;
        if (option->onOff && i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off")) {
            value = args[++i];
        } else if (option->value) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!option->take(cl, value, error)) return std::nullopt;
        given.push_back(option);
    }
    if (cl.headless && cl.terminal) {
        error = "--headless and --terminal do not go together";
        return std::nullopt;
    }
    // Every option given must mean something in the host chosen: a window option first, then a
    // headless one is named.
    const unsigned chosen = cl.headless ? Headless : cl.terminal ? InTerminal : InWindow;
    bool windowMisfit = false, headlessMisfit = false;
    for (const Option* o : given) {
        if (o->hosts & chosen) continue;
        (o->hosts & InWindow ? windowMisfit : headlessMisfit) = true;
    }
    if (windowMisfit) {
        error = cl.headless ? std::string("window options do not go with --headless")
                            : namesOnlyFor(InWindow) + " are window options; they do not go with --terminal";
        return std::nullopt;
    }
    if (headlessMisfit) {
        error = namesOnlyFor(Headless) + " need --headless";
        return std::nullopt;
    }
    if (cl.keys && cl.keysFile) {
        error = "--keys and --keys-file do not go together";
        return std::nullopt;
    }
    return cl;
}
