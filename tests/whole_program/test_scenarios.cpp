// Scenario tests: the whole program plays a recorded key script headless at a fixed time of day;
// every dump it writes at a wait for input, and the dump at its end, must equal the reviewed file.
// A scenario is scenarios/NAME.keys, an optional NAME.args (further options, and "exit N" for the
// expected status; "final-only" keeps only the dump at the end, for long games), and the expected
// dumps in scenarios/NAME/.
//
// With VORLAN_UPDATE_SCENARIOS=1 in the environment the same runs record the expected dumps anew
// instead, and write a PNG of every moment to VORLAN_REVIEW_DIR/NAME/ so that each screen can be
// looked at before the dumps are committed.
//
// Each scenario is also played with the narration on: its dumps must equal the same reviewed files,
// and its sound log the one of the run without narration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/languages.h"
#include "tests/support/run_program.h"
#include "tests/support/scenario_files.h"
#include "texts/texts.h"

namespace fs = std::filesystem;

namespace {

const fs::path Scenarios = VORLAN_SCENARIOS;

// A run's work folder, left behind for a look when a test fails. It lies in the build folder, not
// in the shared temporary folder, so that the suites of two build folders run at once never meet.
fs::path workFolder(const std::string& name) { return fs::path(VORLAN_SCENARIO_WORK) / name; }

std::vector<std::string> scenarioNames() { return testing_support::scenarioNames(Scenarios); }
using testing_support::readAll;

std::vector<std::string> jsonFiles(const fs::path& dir) {
    std::vector<std::string> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The first line where two texts differ, as "line N: expected ... / actual ...".
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) return "identical";
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(line) + ":\n  expected: " + (ga ? la : "<end>") +
                   "\n  actual:   " + (gb ? lb : "<end>");
    }
}

// One scenario's run: the program's options and what the run must end with.
struct ScenarioRun {
    std::vector<std::string> args;
    int expectedStatus = 0;
    bool finalOnly = false;
};

ScenarioRun readRun(const std::string& name) {
    ScenarioRun run;
    run.args = {"--headless", "--keys-file", (Scenarios / (name + ".keys")).string()};
    std::istringstream extra(readAll(Scenarios / (name + ".args")));
    for (std::string word; extra >> word;) {
        if (word == "exit")
            extra >> run.expectedStatus;
        else if (word == "final-only")
            run.finalOnly = true;
        else
            run.args.push_back(word);
    }
    return run;
}

// Runs the program where its title picture is, as a player starts it: the dumps to `dumps`, a PNG
// of each moment to `pictures` when one is given, what it prints to `output`. Its exit status.
int play(const ScenarioRun& run, const fs::path& dumps, const fs::path& pictures, const fs::path& output,
         const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = run.args;
    args.insert(args.end(), extra.begin(), extra.end());
    if (!run.finalOnly) {
        args.insert(args.end(), {"--dump-dir", dumps.string()});
        if (!pictures.empty()) args.insert(args.end(), {"--png-dir", pictures.string()});
    }
    args.insert(args.end(), {"--dump", (dumps / "end.json").string()});
    if (!pictures.empty()) args.insert(args.end(), {"--png", (pictures / "end.png").string()});
    const fs::path assets = fs::path(VORLAN_SOURCE_DIR) / "assets";
    return testing_support::runProgram(VORLAN_BINARY, args, output.string(), assets.string());
}

bool updating() {
    const char* update = std::getenv("VORLAN_UPDATE_SCENARIOS");
    return update != nullptr && std::string(update) == "1";
}

// Every dump of a run in `actual` equals the reviewed one in `expected`, and no other was written.
void expectReviewedDumps(const std::string& name, const fs::path& expected, const fs::path& actual);

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, DumpsEqualTheReviewedOnes) {
    const std::string name = GetParam();
    const ScenarioRun run = readRun(name);
    const fs::path expected = Scenarios / name;
    const fs::path work = workFolder("scenario-" + name);
    fs::remove_all(work);
    fs::create_directories(work);

    if (updating()) {
        const fs::path pictures = fs::path(VORLAN_REVIEW_DIR) / name;
        fs::remove_all(expected);
        fs::remove_all(pictures);
        fs::create_directories(expected);
        fs::create_directories(pictures);
        const int status = play(run, expected, pictures, work / "stderr.txt");
        ASSERT_EQ(status, run.expectedStatus) << readAll(work / "stderr.txt");
        std::cout << name << ": " << jsonFiles(expected).size() << " dumps; screens in " << pictures.string()
                  << "\n";
        return;
    }

    const fs::path actual = work / "dumps";
    fs::create_directories(actual);
    const int status = play(run, actual, {}, work / "stderr.txt");
    EXPECT_EQ(status, run.expectedStatus) << readAll(work / "stderr.txt");
    expectReviewedDumps(name, expected, actual);
}

// The same scenario with the narration on: the same dumps, the same sounds, and something said.
TEST_P(Scenario, NarrationChangesNoDumpAndNoSound) {
    const std::string name = GetParam();
    if (updating()) GTEST_SKIP() << "the reviewed dumps are being recorded";
    const ScenarioRun run = readRun(name);
    const fs::path work = workFolder("narrated-" + name);
    fs::remove_all(work);
    const fs::path quiet = work / "quiet", narrated = work / "narrated";
    fs::create_directories(quiet);
    fs::create_directories(narrated);
    const int quietStatus = play(run, quiet, {}, work / "quiet.txt", {"--sound-log", (work / "quiet.sound").string()});
    const int status = play(run, narrated, {}, work / "narrated.txt",
                            {"--sound-log", (work / "narrated.sound").string(), "--narration-log",
                             (work / "narration.log").string()});
    EXPECT_EQ(status, run.expectedStatus) << readAll(work / "narrated.txt");
    EXPECT_EQ(status, quietStatus);
    expectReviewedDumps(name, Scenarios / name, narrated);
    const std::string sounds = readAll(work / "quiet.sound");
    EXPECT_TRUE(sounds == readAll(work / "narrated.sound"))
        << "the sound log differs at " << firstDifference(sounds, readAll(work / "narrated.sound"));
    EXPECT_FALSE(readAll(work / "narration.log").empty());
}

void expectReviewedDumps(const std::string& name, const fs::path& expected, const fs::path& actual) {
    const auto want = jsonFiles(expected);
    const auto got = jsonFiles(actual);
    ASSERT_FALSE(want.empty()) << "no reviewed dumps in " << expected;
    EXPECT_EQ(want, got) << "the run wrote other dumps than the reviewed ones; see " << actual;
    for (const std::string& file : want) {
        if (!fs::exists(actual / file)) continue;
        const std::string w = readAll(expected / file), g = readAll(actual / file);
        EXPECT_TRUE(w == g) << name << "/" << file << " differs at " << firstDifference(w, g)
                            << "\n  (actual dumps kept in " << actual << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, Scenario, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// The game section of a dump: from "game" to its end (the language, and the screen, come before).
std::string gameSection(const std::string& dump) {
    const size_t at = dump.find("\"game\": {");
    return at == std::string::npos ? std::string() : dump.substr(at);
}

// The scenario's run in the given language: --language and its value replaced by the one given.
ScenarioRun inLanguage(ScenarioRun run, const std::string& code) {
    for (size_t i = 0; i < run.args.size(); ++i)
        if (run.args[i] == "--language" && i + 1 < run.args.size()) run.args.erase(run.args.begin() + i, run.args.begin() + i + 2);
    run.args.insert(run.args.end(), {"--language", code});
    // Every moment is compared, also of a long game.
    run.finalOnly = false;
    return run;
}

// The codes of the declared languages, the original's first.
std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (const Language language : allLanguages()) codes.emplace_back(languageCode(language));
    return codes;
}

class KeyScript : public ::testing::TestWithParam<std::string> {};

// Whatever the language, a key script plays the same game: the record of every moment is the
// same, and so is the way the run ends. The one key whose meaning the language changes is a key at
// the question of the suit after a jack that names a suit in that language only ("c" or "d" in
// English), which Dutch passes over: a script that presses one there plays the same game up to
// that question. Every declared language is played against the Dutch original.
TEST_P(KeyScript, PlaysTheSameGameInEveryLanguage) {
    const std::string name = GetParam();
    const fs::path work = workFolder("languages-" + name);
    fs::remove_all(work);
    const auto run = [&](const std::string& code, std::vector<std::string>& dumps) {
        const fs::path dir = work / code;
        fs::create_directories(dir);
        const int status = play(inLanguage(readRun(name), code), dir, {}, work / (code + ".txt"));
        for (const std::string& file : jsonFiles(dir)) dumps.push_back(readAll(dir / file));
        return status;
    };
    std::vector<std::string> original;
    const int originalStatus = run("nl", original);
    ASSERT_FALSE(original.empty());
    for (Language language : allLanguages()) {
        if (language == Language::Dutch) continue;
        const std::string code = languageCode(language);
        std::vector<std::string> dumps;
        const int status = run(code, dumps);
        const size_t common = std::min(original.size(), dumps.size());
        bool parted = false;
        for (size_t k = 0; k < common && !parted; ++k) {
            const std::string dutch = gameSection(original[k]), translated = gameSection(dumps[k]);
            if (dutch == translated) continue;
            // The runs may part only where both waited at the suit question, with the same record:
            // the moment before, or with comfort the question before the refusals that stand in its
            // place since.
            parted = true;
            ASSERT_GT(k, 0u) << name << " in " << code << ": the first moment differs";
            bool atSuitQuestion = false;
            for (size_t j = k; j-- > 0;) {
                if (original[j].find("REEKS?") != std::string::npos) atSuitQuestion = true;
                const bool refusal = original[j].find("FOUTE TOETS") != std::string::npos;
                if (atSuitQuestion || !refusal) break;
            }
            EXPECT_TRUE(atSuitQuestion)
                << name << " in " << code << ": moment " << k + 1 << " differs at " << firstDifference(dutch, translated)
                << "\n  and moment " << k << " was no suit question; see " << work;
        }
        if (parted) continue;
        EXPECT_EQ(status, originalStatus) << code;
        EXPECT_EQ(dumps.size(), original.size()) << code << ": the runs stopped at other moments; see " << work;
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, KeyScript, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace

namespace {

// The words a dump's screen shows: runs of three letters or more, in capitals, read from its cells.
std::set<std::string> wordsOnScreen(const std::string& dump) {
    std::set<std::string> words;
    const size_t from = dump.find("\"cells\": [");
    const size_t to = dump.find("\n]", from);
    if (from == std::string::npos || to == std::string::npos) return words;
    std::string word;
    for (size_t i = from + 10; i <= to; ++i) {
        const char c = dump[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += static_cast<char>(c & ~0x20);
            continue;
        }
        if (word.size() >= 3) words.insert(word);
        word.clear();
    }
    return words;
}

// Every screen of these scripts' runs, in a language: the menu with every page and the exit
// screen, a whole game, and the comfort play's refusals, results and final panel.
std::vector<std::string> screensOf(const std::string& code, const fs::path& work) {
    std::vector<std::string> dumps;
    for (const char* name :
         {"menu_and_pages", "whole_game", "comfort_refusals", "comfort_round_result", "comfort_second_game"}) {
        const fs::path dir = work / code / name;
        fs::create_directories(dir);
        play(inLanguage(readRun(name), code), dir, {}, work / code / (std::string(name) + ".txt"));
        for (const std::string& file : jsonFiles(dir)) dumps.push_back(readAll(dir / file));
    }
    return dumps;
}

// Words the screens of two languages both show that belong to both: names, the maker and its
// address, the machine's words (DOS, ESC, the interpreter's "Redo from start").
const std::set<std::string> SharedWords = {"COMPUTER", "DOS", "ESC", "JAN", "MENU", "MORVENTAGLIUS",
                                           "NERGENSHOF", "POSTBUS", "REDO", "FROM", "START", "VORLANDIMESTRAK"};

// Words a language's screens show that are words of another language too, by the two codes.
const std::map<std::pair<std::string, std::string>, std::set<std::string>> SharedBetween = {
    {{"en", "nl"}, {"APART", "BEGIN", "HELP", "LETTER", "SCORES", "TYPE"}},
    {{"de", "nl"}, {"ANDERE", "DER", "DIE", "GEWONNEN", "GRATIS", "WIE"}},
    {{"de", "en"}, {"NAME"}},
    {{"fr", "nl"}, {"SCORES"}},
    {{"fr", "en"}, {"CATALOGUE", "FINAL", "MAX", "POINTS", "SCORE", "SCORES"}},
    {{"de", "fr"}, {"ADRESSE"}},
};

bool shared(const std::string& a, const std::string& b, const std::string& word) {
    if (SharedWords.count(word)) return true;
    for (const auto& key : {std::pair{a, b}, std::pair{b, a}}) {
        const auto it = SharedBetween.find(key);
        if (it != SharedBetween.end() && it->second.count(word)) return true;
    }
    return false;
}

// The words of every screen of a language's runs, with the number of the screen that shows each
// first.
struct ScreenWords {
    std::map<std::string, size_t> words;
    size_t screens = 0;
};

const std::map<std::string, ScreenWords>& screenWordsOfEveryLanguage(const fs::path& work) {
    static const std::map<std::string, ScreenWords> all = [&work] {
        fs::remove_all(work);
        std::map<std::string, ScreenWords> out;
        for (const std::string& code : languageCodes()) {
            ScreenWords& seen = out[code];
            const std::vector<std::string> dumps = screensOf(code, work);
            seen.screens = dumps.size();
            for (size_t k = 0; k < dumps.size(); ++k)
                for (const std::string& word : wordsOnScreen(dumps[k])) seen.words.emplace(word, k + 1);
        }
        return out;
    }();
    return all;
}

class ScreensIn : public ::testing::TestWithParam<std::string> {};

// No screen of a translation shows a word of another language's screens, the original's or
// another translation's, unless the word is of both.
TEST_P(ScreensIn, NoScreenShowsAWordOfAnotherLanguage) {
    const std::string code = GetParam();
    // A folder of its own: each language's case may run in a process of its own beside the others.
    const fs::path work = workFolder("language-words-" + code);
    const auto& all = screenWordsOfEveryLanguage(work);
    // The Dutch game's own words were read: the menu's, the pages', the table's, the exit screen's.
    for (const char* word : {"SPELREGELS", "BEURT", "KAARTEN", "EINDSTAND", "BEDANKT"})
        ASSERT_TRUE(all.at("nl").words.count(word)) << word;
    const ScreenWords& mine = all.at(code);
    ASSERT_GT(mine.screens, 100u);
    for (const auto& [other, theirs] : all) {
        if (other == code) continue;
        for (const auto& [word, screen] : mine.words)
            EXPECT_FALSE(theirs.words.count(word) && !shared(code, other, word))
                << "\"" << word << "\" on " << code << " screen " << screen << " is " << other << "; see " << work;
    }
}

std::vector<std::string> translationCodes() {
    std::vector<std::string> codes = languageCodes();
    codes.erase(codes.begin());
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Translations, ScreensIn, ::testing::ValuesIn(translationCodes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
