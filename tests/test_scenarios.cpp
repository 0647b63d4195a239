// Scenario tests: the whole program plays a recorded key script headless at a fixed time of day;
// every dump it writes at a wait for input, and the dump at its end, must equal the reviewed file.
// A scenario is tests/scenarios/NAME.keys, an optional NAME.args (further options, and "exit N"
// for the expected status; "final-only" keeps only the dump at the end, for long games), and the
// expected dumps in tests/scenarios/NAME/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path Scenarios = fs::absolute(fs::path(VORLAN_SOURCE_DIR) / "tests" / "scenarios");

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    if (fs::is_directory(Scenarios))
        for (const auto& e : fs::directory_iterator(Scenarios))
            if (e.path().extension() == ".keys") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, DumpsEqualTheReviewedOnes) {
    const std::string name = GetParam();
    std::vector<std::string> args = {"--headless", "--keys-file", (Scenarios / (name + ".keys")).string()};
    int expectedStatus = 0;
    bool finalOnly = false;
    std::istringstream extra(readAll(Scenarios / (name + ".args")));
    for (std::string word; extra >> word;) {
        if (word == "exit")
            extra >> expectedStatus;
        else if (word == "final-only")
            finalOnly = true;
        else
            args.push_back(word);
    }
    const fs::path actual = fs::absolute(fs::path(testing::TempDir()) / ("scenario-" + name));
    fs::remove_all(actual);
    fs::create_directories(actual);
    if (!finalOnly) args.insert(args.end(), {"--dump-dir", actual.string()});
    args.insert(args.end(), {"--dump", (actual / "end.json").string()});

    // The game runs where its title picture is, as a player starts it.
    const fs::path assets = fs::path(VORLAN_SOURCE_DIR) / "assets";
    const int status =
        testing_support::runProgram(VORLAN_BINARY, args, (actual / "stderr.txt").string(), assets.string());
    EXPECT_EQ(status, expectedStatus) << readAll(actual / "stderr.txt");

    const fs::path expected = Scenarios / name;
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
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
