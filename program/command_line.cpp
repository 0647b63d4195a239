// The program's command line: one table of options, read by the parser and printed by --help, so
// that the two cannot disagree.
#include "program/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comfort/enhancements.h"
#include "platform/services/time_of_day.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

using pc::AnyHost;
using pc::Headless;
using pc::InTerminal;
using pc::InWindow;
using pc::OnWebPage;
// Beside the hosts in which an option means something: --terminal and --headless choose the host.
constexpr unsigned ChoosesHost = 16;

// The groups of --help, in their order.
enum class Section { Window, Terminal, WindowAndTerminal, EveryHost, Headless, Diagnostics, Program };

// The words of --help are in the languages' files (texts/po/), by context: help.heading.NAME,
// help.option.--NAME, help.gameKeys.N.keys and so on.
struct SectionHeading {
    Section section;
    const char* heading;   // its context; nullptr: the group follows a blank line only
};

constexpr SectionHeading Headings[] = {
#ifdef _WIN32
    // The Windows build has no terminal host (platform/terminal/terminal_windows.cpp).
    {Section::Window, "help.heading.windowOnWindows"},
    {Section::Terminal, "help.heading.terminalOnWindows"},
#else
    {Section::Window, "help.heading.window"},
    {Section::Terminal, "help.heading.terminal"},
#endif
    {Section::WindowAndTerminal, "help.heading.windowAndTerminal"},
    {Section::EveryHost, "help.heading.everyHost"},
    {Section::Headless, "help.heading.headless"},
    {Section::Diagnostics, "help.heading.diagnostics"},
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
    // The context of its text in --help in the languages' files ('\n' goes on under it on the
    // next line): a remembered setting's as declared; the table's are help.option.NAME (nullptr
    // here).
    const char* help;
    Take take;
    // A switch that the settings file remembers: "on" or "off" may follow it, so that a run can
    // turn off what an earlier run turned on.
    bool onOff = false;
    // What the text's blanks {1}, {2}... are filled with: a number's range, a choice's other words.
    std::vector<std::string> blanks = {};
};

bool parseWhole(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

// The takers of the options that only set a field: a switch, or a value kept as given.
template <auto field>
bool setSwitch(CommandLine& cl, const std::string&, std::string&) {
    cl.*field = true;
    return true;
}

template <auto field>
bool keepValue(CommandLine& cl, const std::string& value, std::string&) {
    cl.*field = value;
    return true;
}

const Option Options[] = {
    {"--renderer", nullptr, "WHICH", Section::Window, InWindow,
     nullptr,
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
     nullptr,
     setSwitch<&CommandLine::terminal>},
    {"--narrate", nullptr, nullptr, Section::Terminal, InTerminal | ChoosesHost,
     nullptr,
     [](CommandLine& cl, const std::string&, std::string&) {
         cl.terminal = cl.narrate = true;
         return true;
     }},
    {"--no-settings", nullptr, nullptr, Section::WindowAndTerminal, InWindow | InTerminal,
     nullptr,
     setSwitch<&CommandLine::noSettings>},
    {"--time", nullptr, "HH:MM:SS.hh", Section::EveryHost, AnyHost | OnWebPage,
     nullptr,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         cl.timeHundredths = pc::parseTimeOfDay(v);
         if (cl.timeHundredths) return true;
         error = "--time wants HH:MM:SS.hh, not \"" + v + "\"";
         return false;
     }},
    {"--trace", nullptr, "FILE", Section::EveryHost, AnyHost,
     nullptr,
     keepValue<&CommandLine::traceFile>},
    {"--record", nullptr, "FILE", Section::EveryHost, AnyHost,
     nullptr,
     keepValue<&CommandLine::recordFile>},
    {"--replay", nullptr, "FILE", Section::EveryHost, AnyHost,
     nullptr,
     keepValue<&CommandLine::replayFile>},
    {"--headless", nullptr, nullptr, Section::Headless, Headless | ChoosesHost,
     nullptr,
     setSwitch<&CommandLine::headless>},
    {"--keys", nullptr, "SCRIPT", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::keys>},
    {"--keys-file", nullptr, "FILE", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::keysFile>},
    {"--dump", nullptr, "FILE", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::dumpFile>},
    {"--dump-dir", nullptr, "DIR", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::dumpDir>},
    {"--pixels", nullptr, nullptr, Section::Headless, Headless,
     nullptr,
     setSwitch<&CommandLine::pixels>},
    {"--png", nullptr, "FILE", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::pngFile>},
    {"--png-dir", nullptr, "DIR", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::pngDir>},
    {"--sound-log", nullptr, "FILE", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::soundLogFile>},
    {"--narration-log", nullptr, "FILE", Section::Headless, Headless,
     nullptr,
     keepValue<&CommandLine::narrationLogFile>},
    {"--quit-at-step", nullptr, "N", Section::Headless, Headless,
     nullptr,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (parseWhole(v, 1, 1'000'000'000'000LL, cl.quitAtStep)) return true;
         error = "--quit-at-step wants a whole number of 1 or more";
         return false;
     }},
    {"--touch", nullptr, nullptr, Section::Headless, Headless | OnWebPage,
     nullptr,
     setSwitch<&CommandLine::touch>},
    {"--play-music", nullptr, "STRING", Section::Diagnostics, AnyHost,
     nullptr,
     keepValue<&CommandLine::playMusic>},
    {"--repeat", nullptr, "N", Section::Diagnostics, AnyHost,
     nullptr,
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
     nullptr,
     setSwitch<&CommandLine::help>},
    {"--version", nullptr, nullptr, Section::Program, AnyHost,
     nullptr,
     setSwitch<&CommandLine::version>},
    {"--statistics", nullptr, nullptr, Section::Program, AnyHost,
     nullptr,
     setSwitch<&CommandLine::statistics>},
    {"--record-to-script", nullptr, "FILE", Section::Program, AnyHost,
     nullptr,
     keepValue<&CommandLine::recordToScript>},
};

// The section of --help a remembered setting is listed in, by the hosts of the program it means
// something in.
Section sectionOf(unsigned hosts) {
    hosts &= AnyHost;
    if (hosts == InWindow) return Section::Window;
    if (hosts == (InWindow | InTerminal)) return Section::WindowAndTerminal;
    return Section::EveryHost;
}

// A remembered number on the command line: a whole number in its range.
template <size_t i>
bool takeNumber(CommandLine& cl, const std::string& value, std::string& error) {
    const pc::RememberedNumber& n = pc::RememberedNumbers[i];
    int number = 0;
    if (!pc::numberTakes(n, value, number)) {
        error = std::string("--") + n.key + " wants a whole number from " + std::to_string(n.low) + " to " +
                std::to_string(n.high);
        return false;
    }
    cl.given.*n.field = number;
    return true;
}

template <size_t... i>
constexpr std::array<Take, sizeof...(i)> numberTakers(std::index_sequence<i...>) {
    return {takeNumber<i>...};
}

// A remembered switch on the command line: alone or with "on" it is on, with "off" off; one whose
// value must be given takes only "on" or "off".
template <size_t i>
bool takeSwitch(CommandLine& cl, const std::string& value, std::string& error) {
    const pc::RememberedSwitch& s = pc::RememberedSwitches[i];
    if (s.form == pc::SwitchForm::ValueGiven && value != "on" && value != "off") {
        error = std::string("--") + s.key + " wants on or off";
        return false;
    }
    cl.given.*s.field = value != "off";
    return true;
}

template <size_t... i>
constexpr std::array<Take, sizeof...(i)> switchTakers(std::index_sequence<i...>) {
    return {takeSwitch<i>...};
}

// A remembered choice on the command line: one of its words.
template <size_t i>
bool takeChoice(CommandLine& cl, const std::string& value, std::string& error) {
    const pc::RememberedChoice& c = pc::RememberedChoices[i];
    if (!pc::choiceTakes(c, value)) {
        error = std::string("--") + c.key + " wants " + pc::choiceWords(c) + ", not \"" + value + "\"";
        return false;
    }
    cl.given.*c.field = value;
    return true;
}

template <size_t... i>
constexpr std::array<Take, sizeof...(i)> choiceTakers(std::index_sequence<i...>) {
    return {takeChoice<i>...};
}

// Every option: one for each remembered number (--KEY N), the table's, then one for each
// remembered switch (--KEY) and choice (--KEY WORD).
const std::vector<Option>& allOptions() {
    static const std::vector<Option> all = [] {
        // The names and the help texts the options point to, made once.
        static const std::vector<std::string> names = [] {
            std::vector<std::string> out;
            for (const pc::RememberedNumber& n : pc::RememberedNumbers) out.push_back(std::string("--") + n.key);
            for (const pc::RememberedSwitch& s : pc::RememberedSwitches) out.push_back(std::string("--") + s.key);
            for (const pc::RememberedChoice& c : pc::RememberedChoices) out.push_back(std::string("--") + c.key);
            return out;
        }();
        constexpr auto numbers = numberTakers(std::make_index_sequence<std::size(pc::RememberedNumbers)>());
        constexpr auto choices = choiceTakers(std::make_index_sequence<std::size(pc::RememberedChoices)>());
        constexpr auto takers = switchTakers(std::make_index_sequence<std::size(pc::RememberedSwitches)>());
        std::vector<Option> out;
        size_t name = 0;
        for (size_t i = 0; i < std::size(pc::RememberedNumbers); ++i, ++name) {
            const pc::RememberedNumber& n = pc::RememberedNumbers[i];
            out.push_back({names[name].c_str(), nullptr, "N", sectionOf(n.hosts), n.hosts, n.help, numbers[i], false,
                           {std::to_string(n.low), std::to_string(n.high)}});
        }
        out.insert(out.end(), std::begin(Options), std::end(Options));
        for (size_t i = 0; i < std::size(pc::RememberedSwitches); ++i, ++name) {
            const pc::RememberedSwitch& s = pc::RememberedSwitches[i];
            const bool valueGiven = s.form == pc::SwitchForm::ValueGiven;
            out.push_back({names[name].c_str(), nullptr, valueGiven ? (s.byDefault ? "off" : "on") : nullptr,
                           sectionOf(s.hosts), s.hosts, s.help, takers[i], !valueGiven});
        }
        for (size_t i = 0; i < std::size(pc::RememberedChoices); ++i, ++name) {
            const pc::RememberedChoice& c = pc::RememberedChoices[i];
            // The words beside the default: {1} all but the last, as a list, {2} the last.
            std::vector<std::string> others;
            for (std::string_view words = c.words; !words.empty();) {
                const size_t bar = std::min(words.find('|'), words.size());
                if (words.substr(0, bar) != c.byDefault) others.emplace_back(words.substr(0, bar));
                words.remove_prefix(std::min(bar + 1, words.size()));
            }
            std::string allButLast;
            for (size_t w = 0; w + 1 < others.size(); ++w) allButLast += (w == 0 ? "" : ", ") + others[w];
            out.push_back({names[name].c_str(), nullptr, c.words, sectionOf(c.hosts), c.hosts, c.help, choices[i], false,
                           {allButLast, others.empty() ? std::string() : others.back()}});
        }
        return out;
    }();
    return all;
}

const Option* findOption(const std::string& arg) {
    for (const Option& o : allOptions())
        if (arg == o.name || (o.shortName && arg == o.shortName)) return &o;
    return nullptr;
}

// The names of the options that mean something only in the given hosts: "--a, --b and --c".
std::string namesOnlyFor(unsigned hosts) {
    std::vector<const char*> names;
    for (const Option& o : allOptions())
        if ((o.hosts & (AnyHost | ChoosesHost)) == hosts) names.push_back(o.name);
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

// The game's keys, the narration's and the window's, as --help ends with them: help.GROUP.N.keys
// and help.GROUP.N.help of the languages' files, N from 1 on.
constexpr const char* KeyGroups[] = {"gameKeys", "windowKeys", "narrationKeys"};

// One entry of --help: "  " and what is given, then its help text from the help column on; a
// long entry takes a line of its own, the help under it. '\n' in help goes on under it.
void appendEntry(std::string& text, const std::string& given, std::string_view help) {
    constexpr size_t HelpColumn = 21;   // the help texts start this far into the line, after "  "
    std::string usage = "  " + given;
    if (usage.size() > HelpColumn + 1)
        usage += "\n" + std::string(HelpColumn + 2, ' ');
    else
        usage.resize(HelpColumn + 2, ' ');
    text += usage;
    for (char c : help) {
        text += c;
        if (c == '\n') text += std::string(HelpColumn + 2, ' ');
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

// What --comfort changes, as the player's manual and the manual page list it too.
// Its heading and the two labels are help.comfort, help.comfort.original and help.comfort.comfort;
// each change's words are help.change.WORDS.name, .original and .comfort.
std::string comfortTable(Language language) {
    constexpr size_t TextColumn = 14;
    const std::string indent(TextColumn, ' ');
    const auto label = [language](const char* context) {
        std::string text = textAt(language, context) ? textAt(language, context) : "";
        text.resize(std::max<size_t>(text.size() + 1, 10), ' ');
        return text;
    };
    const char* heading = textAt(language, "help.comfort");
    std::string text = std::string("\n") + (heading ? heading : "") + "\n";
    for (const ComfortChange& change : ComfortChanges) {
        const ComfortWords words = comfortWords(change, language);
        text += "  " + words.name + ":\n";
        text += indent.substr(0, TextColumn - 10) + label("help.comfort.original") +
                wrapped(words.original, 79 - TextColumn, indent) + "\n";
        text += indent.substr(0, TextColumn - 10) + label("help.comfort.comfort") +
                wrapped(words.comfort, 79 - TextColumn, indent) + "\n";
    }
    return text;
}

}  // namespace

ComfortWords comfortWords(const ComfortChange& change, Language language) {
    const auto say = [&](const char* part) -> std::string {
        const char* text = textAt(language, std::string("help.change.") + change.words + "." + part);
        return text ? text : "";
    };
    return {say("name"), say("original"), say("comfort")};
}

std::string usageText(Language language) {
    // A text of --help in the language; the languages' files hold every context named here.
    const auto say = [language](const std::string& context) -> std::string {
        const char* text = textAt(language, context);
        return text ? text : "";
    };
    std::string text = say("help.usage") + "\n";
    for (const SectionHeading& s : Headings) {
        text += '\n';
        if (s.heading) text += say(s.heading) + "\n";
        for (const Option& o : allOptions()) {
            if (o.section != s.section) continue;
            std::string usage;
            if (o.shortName) usage += std::string(o.shortName) + ", ";
            usage += o.name;
            if (o.value) usage += std::string(" ") + o.value;
            if (o.onOff) usage += " [off]";
            std::string help = say(o.help ? std::string(o.help) : std::string("help.option.") + o.name);
            for (size_t b = 0; b < o.blanks.size(); ++b)
                for (const std::string blank = "{" + std::to_string(b + 1) + "}"; help.find(blank) != std::string::npos;)
                    help.replace(help.find(blank), blank.size(), o.blanks[b]);
            appendEntry(text, usage, help);
        }
    }
    text += comfortTable(language);
    // What the window and the terminal remember, named from the declared switches.
    std::string remembered = say("help.rememberedSize"), offAfter;
    std::vector<std::string> offNames;
    for (const pc::RememberedSwitch& sw : pc::RememberedSwitches) {
        remembered += std::string(", ") + sw.key;
        if (sw.form == pc::SwitchForm::OffAfter) offNames.push_back(std::string("--") + sw.key);
    }
    for (const pc::RememberedChoice& c : pc::RememberedChoices) remembered += std::string(", ") + c.key;
    for (size_t i = 0; i < offNames.size(); ++i)
        offAfter += (i == 0 ? "" : i + 1 == offNames.size() ? " and " : ", ") + offNames[i];
    text += "\n" + wrapped(fillIn(say("help.remembered"), {remembered, offAfter}), 78, "") + "\n";
    text += "\n" + say("help.exitStatus") + "\n";
    for (const char* group : KeyGroups) {
        text += "\n" + say(std::string("help.") + group) + "\n";
        for (int n = 1;; ++n) {
            const std::string key = std::string("help.") + group + "." + std::to_string(n);
            if (!textAt(language, key + ".keys")) break;
            appendEntry(text, say(key + ".keys"), say(key + ".help"));
        }
    }
    return text;
}

namespace {

// The value of the option at args[i] (empty for a switch): the next argument where the option has
// one, or "on" or "off" after a remembered switch; i is then at the option's last argument. False,
// with the reason in why, when a value is wanted and none is left.
bool valueOf(const Option& option, const std::vector<std::string>& args, size_t& i, std::string& value, std::string& why) {
    value.clear();
    if (option.onOff && i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off")) {
        value = args[++i];
    } else if (option.value) {
        if (i + 1 >= args.size()) {
            why = args[i] + " needs a value";
            return false;
        }
        value = args[++i];
    }
    return true;
}

}  // namespace

CommandLine parsePageOptions(const std::vector<std::string>& args, std::vector<std::string>& warnings) {
    CommandLine cl;
    std::vector<const Option*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        // The page has what is declared as offered on it (a time of day, comfort, a language and
        // touch input); the rest is the program's on a host of its own.
        const Option* option = findOption(args[i]);
        if (!option || !(option->hosts & OnWebPage)) {
            warnings.push_back("the page has no option \"" + args[i] + "\"");
            continue;
        }
        std::string value, why;
        if (!valueOf(*option, args, i, value, why)) {
            warnings.push_back(why);
            continue;
        }
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            warnings.push_back(std::string(option->name) + " is given twice; the first counts");
            continue;
        }
        std::string error;
        CommandLine taken = cl;
        if (!option->take(taken, value, error)) {
            warnings.push_back(error);
            continue;
        }
        cl = taken;
        given.push_back(option);
    }
    return cl;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::vector<const Option*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = findOption(args[i]);
        if (!option) {
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
        // An option given twice would leave one of its values unused without a word: which one the
        // player meant is not for the program to guess.
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            error = std::string(option->name) + " is given twice";
            return std::nullopt;
        }
        std::string value;
        if (!valueOf(*option, args, i, value, error)) return std::nullopt;
        // An empty name names no file: refused, rather than a run that writes nothing and says
        // nothing (or reads nothing).
        if (value.empty() && option->value && (std::string_view(option->value) == "FILE" || std::string_view(option->value) == "DIR")) {
            error = std::string(option->name) + " wants the name of a " +
                    (std::string_view(option->value) == "DIR" ? "folder" : "file") + ", not an empty one";
            return std::nullopt;
        }
        if (!option->take(cl, value, error)) return std::nullopt;
        given.push_back(option);
    }
    const auto wasGiven = [&given](const char* name) {
        return std::any_of(given.begin(), given.end(), [name](const Option* o) { return std::string(o->name) == name; });
    };
    if (cl.headless && cl.narrate) {
        error = "--narrate prints the narration in the terminal (it is --terminal without the game's screen) and "
                "does not go with --headless; a headless run writes it with --narration-log FILE";
        return std::nullopt;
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
    if (wasGiven("--repeat") && !cl.playMusic) {
        error = "--repeat says how many times --play-music plays its string; it needs --play-music";
        return std::nullopt;
    }
    // A replay's inputs and options are the record's own.
    if (!cl.replayFile.empty()) {
        for (const char* other : {"--keys", "--keys-file", "--record", "--quit-at-step", "--time", "--dump-dir",
                                  "--png-dir", "--narration-log", "--touch"})
            if (wasGiven(other)) {
                error = std::string("--replay does not go with ") + other + ": the record holds what it needs";
                return std::nullopt;
            }
    }
    return cl;
}
