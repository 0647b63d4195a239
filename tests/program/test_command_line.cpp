// Tests of the command line: what each option sets, every refusal with its message, and --help.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "comfort/enhancements.h"
#include "texts/texts.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, RefusesWhatItCannotUseWithAMessage) {
    struct Case {
        Args args;
        std::string error;
    };
    const std::string windowOnly =
        "--scale, --renderer, --fullscreen and --aspect are window options; they do not go with --terminal";
    const std::string headlessOnly =
        "--keys, --keys-file, --dump, --dump-dir, --pixels, --png, --png-dir, --sound-log, --narration-log, "
        "--quit-at-step and --touch need --headless";
    // The declared languages' codes as the message names them: "nl or en", "nl, en or de".
    std::string languageWords;
    const std::vector<Language> languages = allLanguages();
    for (size_t i = 0; i < languages.size(); ++i)
        languageWords += std::string(i == 0 ? "" : i + 1 == languages.size() ? " or " : ", ") + languageCode(languages[i]);
    const std::string narrateHeadless =
        "--narrate prints the narration in the terminal (it is --terminal without the game's screen) and does not go "
        "with --headless; a headless run writes it with --narration-log FILE";
    const std::string repeatAlone = "--repeat says how many times --play-music plays its string; it needs --play-music";
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--keys", "a", "--keys", "b"}, "--keys is given twice"},
        {{"--mute", "--mute", "off"}, "--mute is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"--aspect", "off", "--aspect", "on"}, "--aspect is given twice"},
        {{"--comfort", "off", "--comfort"}, "--comfort is given twice"},
        {{"-x"}, "unknown option \"-x\""},
        {{"scale"}, "unknown option \"scale\""},
        {{"--Scale", "2"}, "unknown option \"--Scale\""},
        {{"--scale"}, "--scale needs a value"},
        {{"--headless", "--keys"}, "--keys needs a value"},
        {{"--time"}, "--time needs a value"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale", "17"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale", "2x"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale", ""}, "--scale wants a whole number from 1 to 16"},
        {{"--scale", "+2"}, "--scale wants a whole number from 1 to 16"},
        {{"--aspect", "maybe"}, "--aspect wants on or off"},
        {{"--renderer", "opengl"}, "--renderer wants auto, software or accelerated"},
        {{"--speaker-filter", "OFF"}, "--speaker-filter wants on or off"},
        {{"--time", "1:00:00"}, "--time wants HH:MM:SS.hh, not \"1:00:00\""},
        {{"--time", "12:00:00.5"}, "--time wants HH:MM:SS.hh, not \"12:00:00.5\""},
        {{"--headless", "--quit-at-step", "0"}, "--quit-at-step wants a whole number of 1 or more"},
        {{"--headless", "--quit-at-step", "-5"}, "--quit-at-step wants a whole number of 1 or more"},
        {{"--repeat", "0"}, "--repeat wants a whole number from 1 to 100000"},
        {{"--repeat", "100001"}, "--repeat wants a whole number from 1 to 100000"},
        // --repeat counts the plays of --play-music, and means nothing without it.
        {{"--repeat", "3"}, repeatAlone},
        {{"--headless", "--repeat", "2", "--keys", "a"}, repeatAlone},
        // A value is refused where it stands, before what follows is looked at.
        {{"--scale", "99", "--bogus"}, "--scale wants a whole number from 1 to 16"},
        {{"--headless", "--terminal"}, "--headless and --terminal do not go together"},
        {{"--terminal", "--headless", "--scale", "2"}, "--headless and --terminal do not go together"},
        {{"--terminal", "--scale", "2"}, windowOnly},
        {{"--fullscreen", "--terminal"}, windowOnly},
        {{"--terminal", "--aspect", "off"}, windowOnly},
        {{"--terminal", "--renderer", "software"}, windowOnly},
        // A window option is named before a headless one.
        {{"--terminal", "--dump", "x", "--scale", "2"}, windowOnly},
        {{"--headless", "--mute"}, "window options do not go with --headless"},
        {{"--headless", "--speaker-filter", "off"}, "window options do not go with --headless"},
        {{"--headless", "--no-settings"}, "window options do not go with --headless"},
        {{"--scale", "2", "--headless"}, "window options do not go with --headless"},
        {{"--dump", "x"}, headlessOnly},
        {{"--pixels"}, headlessOnly},
        {{"--terminal", "--quit-at-step", "5"}, headlessOnly},
        {{"--mute", "--keys", "a"}, headlessOnly},
        {{"--headless", "--keys", "a", "--keys-file", "f"}, "--keys and --keys-file do not go together"},
        // Only the words on and off belong to a remembered switch.
        {{"--mute", "OFF"}, "unknown option \"OFF\""},
        {{"--comfort", "no"}, "unknown option \"no\""},
        // The languages' codes are the declared ones (below), in small letters.
        {{"--language", "nl_NL"}, "--language wants " + languageWords + ", not \"nl_NL\""},
        {{"--language", "EN"}, "--language wants " + languageWords + ", not \"EN\""},
        {{"--language"}, "--language needs a value"},
        {{"--headless", "--mute", "off"}, "window options do not go with --headless"},
        // The narration: printed by the terminal alone, spoken by the window and the terminal,
        // logged by the headless host alone.
        {{"--narrate", "--headless"}, narrateHeadless},
        {{"--headless", "--narrate", "--keys", "a"}, narrateHeadless},
        {{"--headless", "--speech"}, "window options do not go with --headless"},
        {{"--narration-log", "n.log"}, headlessOnly},
        {{"--speech", "loud"}, "unknown option \"loud\""},
        // An empty name names no file: a run that would write nothing without a word.
        {{"--headless", "--dump", ""}, "--dump wants the name of a file, not an empty one"},
        {{"--headless", "--png", ""}, "--png wants the name of a file, not an empty one"},
        {{"--headless", "--sound-log", ""}, "--sound-log wants the name of a file, not an empty one"},
        {{"--headless", "--narration-log", ""}, "--narration-log wants the name of a file, not an empty one"},
        {{"--headless", "--keys-file", ""}, "--keys-file wants the name of a file, not an empty one"},
        {{"--headless", "--dump-dir", ""}, "--dump-dir wants the name of a folder, not an empty one"},
        {{"--headless", "--png-dir", ""}, "--png-dir wants the name of a folder, not an empty one"},
        {{"--trace", ""}, "--trace wants the name of a file, not an empty one"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::ostringstream line;
        for (const std::string& a : c.args) line << '[' << a << ']';
        EXPECT_FALSE(parseCommandLine(c.args, error).has_value()) << line.str();
        EXPECT_EQ(error, c.error) << line.str();
    }
}

TEST(CommandLine, TakesEachOptionIntoItsField) {
    struct Case {
        Args args;
        std::function<bool(const CommandLine&)> holds;
    };
    const std::vector<Case> cases = {
        {{}, [](const CommandLine& c) {
             // What is not given is left to the settings file.
             return !c.headless && !c.terminal && !c.help && !c.version && !c.given.scale && !c.given.fullscreen && !c.given.aspect &&
                    !c.given.mute && !c.given.speakerFilter && !c.noSettings && !c.timeHundredths && !c.playMusic && c.repeat == 1 &&
                    !c.given.comfort && !c.given.language && c.renderer == CommandLine::Renderer::Auto && !c.narrate &&
                    !c.given.speech && c.narrationLogFile.empty();
         }},
        {{"--scale", "16", "--fullscreen", "--aspect", "on", "--renderer", "software"},
         [](const CommandLine& c) {
             return c.given.scale == 16 && c.given.fullscreen == true && c.given.aspect == true &&
                    c.renderer == CommandLine::Renderer::Software;
         }},
        {{"--renderer", "accelerated"}, [](const CommandLine& c) { return c.renderer == CommandLine::Renderer::Accelerated; }},
        {{"--terminal", "--mute", "--speaker-filter", "off", "--no-settings"},
         [](const CommandLine& c) { return c.terminal && c.given.mute == true && c.given.speakerFilter == false && c.noSettings; }},
        {{"--time", "23:59:59.99", "--trace", "t.log"},
         [](const CommandLine& c) { return c.timeHundredths == 8639999 && c.traceFile == "t.log"; }},
        {{"--headless", "--keys", "--dump", "--dump", "d.json", "--pixels", "--png", "p.png", "--png-dir", "pd",
          "--dump-dir", "dd", "--sound-log", "s.log", "--quit-at-step", "1000000000000"},
         [](const CommandLine& c) {
             return c.headless && c.keys == "--dump" && c.dumpFile == "d.json" && c.pixels && c.pngFile == "p.png" &&
                    c.pngDir == "pd" && c.dumpDir == "dd" && c.soundLogFile == "s.log" &&
                    c.quitAtStep == 1'000'000'000'000LL && !c.keysFile;
         }},
        {{"--headless", "--keys-file", "k.txt"}, [](const CommandLine& c) { return c.keysFile == "k.txt" && !c.keys; }},
        {{"--play-music", "MBO2A", "--repeat", "100000", "--headless"},
         [](const CommandLine& c) { return c.playMusic == "MBO2A" && c.repeat == 100000 && c.headless; }},
        {{"-h"}, [](const CommandLine& c) { return c.help; }},
        // Comfort means something in every host.
        {{"--comfort"}, [](const CommandLine& c) { return c.given.comfort == true; }},
        {{"--terminal", "--comfort"}, [](const CommandLine& c) { return c.given.comfort == true && c.terminal; }},
        {{"--comfort", "--headless", "--keys", "b"}, [](const CommandLine& c) { return c.given.comfort == true && c.headless; }},
        {{"--version", "--help"}, [](const CommandLine& c) { return c.version && c.help; }},
        // The language too, in every host.
        {{"--language", "en"}, [](const CommandLine& c) { return c.given.language == "en"; }},
        {{"--terminal", "--language", "nl"}, [](const CommandLine& c) { return c.given.language == "nl" && c.terminal; }},
        // The remembered switches take "on" or "off" after them, so that a run can turn off what the
        // settings file keeps on; any other word after them is the next option.
        {{"--mute", "off", "--fullscreen", "off", "--comfort", "off"},
         [](const CommandLine& c) { return c.given.mute == false && c.given.fullscreen == false && c.given.comfort == false; }},
        {{"--mute", "on", "--fullscreen", "on", "--comfort", "on"},
         [](const CommandLine& c) { return c.given.mute == true && c.given.fullscreen == true && c.given.comfort == true; }},
        {{"--comfort", "--mute", "off"}, [](const CommandLine& c) { return c.given.comfort == true && c.given.mute == false; }},
        {{"--headless", "--comfort", "--keys", "off"},
         [](const CommandLine& c) { return c.given.comfort == true && c.keys == "off"; }},
        {{"--narrate"}, [](const CommandLine& c) { return c.narrate && c.terminal && !c.given.speech; }},
        {{"--speech"}, [](const CommandLine& c) { return c.given.speech == true && !c.terminal; }},
        {{"--terminal", "--speech", "off"}, [](const CommandLine& c) { return c.given.speech == false && c.terminal; }},
        {{"--headless", "--narration-log", "n.log"}, [](const CommandLine& c) { return c.narrationLogFile == "n.log"; }},
    };
    for (const Case& c : cases) {
        std::string error;
        std::ostringstream line;
        for (const std::string& a : c.args) line << '[' << a << ']';
        const auto cl = parseCommandLine(c.args, error);
        ASSERT_TRUE(cl.has_value()) << line.str() << ": " << error;
        EXPECT_TRUE(c.holds(*cl)) << line.str();
    }
    // Every declared language, by its code.
    for (Language language : allLanguages()) {
        std::string error;
        const auto cl = parseCommandLine({"--language", languageCode(language)}, error);
        ASSERT_TRUE(cl.has_value()) << languageCode(language) << ": " << error;
        EXPECT_EQ(cl->given.language, languageCode(language));
    }
}

// The web page's options: a value is its option's, never an option of its own; what the page cannot
// use is left out with a warning, and the rest still counts.
TEST(CommandLine, PageOptionsAreReadByNameAndValue) {
    // An empty optional means the field must stay unset, which differs from a comfort of false or
    // a time of 0, midnight.
    struct Case {
        Args args;
        std::optional<long long> time;
        std::optional<bool> comfort;
        std::vector<std::string> warnings;
    };
    // In "--time --comfort" the second word is consumed as the bad time, so comfort stays unset.
    // In "--scale --comfort" the unknown option consumes nothing, and comfort is set. A repeated
    // --time gives only one warning and keeps 01:00:00.00, which is 3600 * 100 = 360000
    // hundredths; its second value is skipped along with it.
    const std::vector<Case> cases = {
        {{"--time", "12:00:00.00", "--comfort"}, 4320000, true, {}},
        {{"--time", "--comfort"}, std::nullopt, std::nullopt, {"--time wants HH:MM:SS.hh, not \"--comfort\""}},
        {{"--comfort", "--time"}, std::nullopt, true, {"--time needs a value"}},
        {{"--time", "x", "--comfort"}, std::nullopt, true, {"--time wants HH:MM:SS.hh, not \"x\""}},
        {{"--scale", "--comfort"}, std::nullopt, true, {"the page has no option \"--scale\""}},
        {{"--time", "01:00:00.00", "--time", "02:00:00.00"}, 360000, std::nullopt,
         {"--time is given twice; the first counts"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const CommandLine cl = parsePageOptions(c.args, warnings);
        // The label uses the first argument, so every row needs at least one.
        EXPECT_EQ(cl.timeHundredths, c.time) << c.args[0] << " " << c.args.size();
        EXPECT_EQ(cl.given.comfort, c.comfort) << c.args[0] << " " << c.args.size();
        // Compares the whole list, so an extra, missing or reordered warning fails, and a row with
        // an empty list demands silence.
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST(CommandLine, HelpListsWhatComfortChangesWordForWord) {
    // The table's texts are wrapped into --help's columns: every word of them is there, in order.
    const auto words = [](const std::string& text) {
        std::istringstream in(text);
        std::string out, word;
        while (in >> word) out += word + " ";
        return out;
    };
    const std::string help = words(usageText());
    for (const ComfortChange& row : ComfortChanges) {
        const ComfortWords change = comfortWords(row);
        ASSERT_FALSE(change.name.empty() || change.original.empty() || change.comfort.empty()) << row.words;
        EXPECT_NE(help.find(words(change.name + ":")), std::string::npos) << change.name;
        EXPECT_NE(help.find(words("original " + change.original + " comfort " + change.comfort)), std::string::npos)
            << change.name;
    }
}

TEST(CommandLine, TheManualsComfortTableIsTheOneOfHelp) {
    std::ifstream in(VORLAN_SOURCE_DIR "/docs/manual.md");
    ASSERT_TRUE(in);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        for (const ComfortChange& change : ComfortChanges)
            if (line.rfind("| " + comfortWords(change).name + " |", 0) == 0) rows.push_back(line);
    ASSERT_EQ(rows.size(), ComfortChanges.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ComfortWords change = comfortWords(ComfortChanges[i]);
        EXPECT_EQ(rows[i], std::string("| ") + change.name + " | " + change.original + " | " + change.comfort + " |");
    }
}

// The manual page's COMFORT section holds the same rows: each entry (.TP) the change's name, then
// what the original does as a sentence and "With comfort:" what comfort does, whatever the lines
// and the quotes of the page.
TEST(CommandLine, TheManualPagesComfortSectionIsTheOneOfHelp) {
    std::ifstream in(VORLAN_SOURCE_DIR "/assets/vorlandimestrak.6.in");
    ASSERT_TRUE(in);
    std::vector<std::string> entries;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) {
            inSection = line == ".SH COMFORT";
            continue;
        }
        if (!inSection) continue;
        if (line == ".TP") {
            entries.emplace_back();
            continue;
        }
        if (entries.empty()) continue;   // the section's lead
        for (const auto& [roff, text] : {std::pair<std::string, std::string>{"\\(lq", "\""}, {"\\(rq", "\""}, {"\\-", "-"}})
            for (size_t at; (at = line.find(roff)) != std::string::npos;) line.replace(at, roff.size(), text);
        entries.back() += (entries.back().empty() ? "" : entries.back().find('\n') == std::string::npos ? "\n" : " ") + line;
    }
    ASSERT_EQ(entries.size(), ComfortChanges.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const ComfortWords change = comfortWords(ComfortChanges[i]);
        std::string original = change.original;
        original[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(original[0])));
        EXPECT_EQ(entries[i], change.name + "\n" + original + ". With comfort: " + change.comfort + ".");
    }
}

// The player's manual and the manual page both tell every option: one that --help lists and either
// of them leaves out is found here. (The manual gives each in its table of options, the manual page
// with its dashes escaped, as roff wants them.)
TEST(CommandLine, TheManualAndTheManualPageTellEveryOption) {
    const auto contents = [](const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string manual = contents(VORLAN_SOURCE_DIR "/docs/manual.md");
    const std::string page = contents(VORLAN_SOURCE_DIR "/assets/vorlandimestrak.6.in");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(page.empty());
    std::string table;
    std::istringstream manualLines(manual);
    for (std::string line; std::getline(manualLines, line);)
        if (line.rfind("| `--", 0) == 0) table += line + "\n";
    std::istringstream help(usageText());
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        const std::string option = line.substr(2, line.find_first_of(" ,", 2) - 2);
        ++options;
        EXPECT_NE(table.find("`" + option), std::string::npos) << option << " is not in the manual's table";
        std::string escaped;
        for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(escaped), std::string::npos) << option << " is not in the manual page";
    }
    EXPECT_GT(options, 20);
}

// In every language: less than 80 characters a line (a full line would wrap in terminals that
// wrap at the margin), and every option and key with its words beside it or under it.
TEST(CommandLine, HelpFitsAnEightyColumnTerminalInEveryLanguage) {
    for (Language language : allLanguages()) {
        std::istringstream text(usageText(language));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        EXPECT_GT(lines.size(), 20u) << languageCode(language);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            size_t columns = 0;
            for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LT(columns, 80u) << languageCode(language) << ": " << line;
            // An entry (not a comfort change's name, which ends in a colon): "  " and what is given,
            // its words from column 24 on, or on the next line.
            if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ' && !line.ends_with(":")) {
                const bool beside = line.size() > 23 && line.find_first_not_of(' ', 23) != std::string::npos;
                const bool under = i + 1 < lines.size() && lines[i + 1].find_first_not_of(' ') == 23;
                EXPECT_TRUE(beside || under) << languageCode(language) << ": " << line;
            }
        }
    }
}

}  // namespace
