// High contrast, measured on the game's own screens: every recorded scenario is played with
// --contrast high, its dumps must equal the reviewed ones (the contrast is the host's showing, not
// the screen's), and on the picture of every moment each text cell the dump reads (a character in
// one colour over its ground) must stand out from its ground by 4.5:1 or more. The pairs are found
// from the screens, not from a list: whatever the game draws text in is measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/pc/palette.h"
#include "platform/png/png_file.h"
#include "tests/support/run_program.h"
#include "tests/support/scenario_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path Scenarios = VORLAN_SCENARIOS;

std::vector<std::string> scenarioNames() { return testing_support::scenarioNames(Scenarios); }
using testing_support::readAll;

std::vector<std::string> filesEndingIn(const fs::path& dir, const std::string& extension) {
    std::vector<std::string> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == extension) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The code points of a UTF-8 text.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<size_t>(length);
    }
    return out;
}

// The rows of a dump's array of strings ("cells", "colours"), each as code points, one a cell.
std::vector<std::u32string> dumpRows(const std::string& dump, const std::string& name) {
    std::vector<std::u32string> rows;
    const size_t from = dump.find("\"" + name + "\": [");
    if (from == std::string::npos) return rows;
    std::istringstream lines(dump.substr(from));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.starts_with("]")) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == std::string::npos || close == open) break;
        std::string text;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\') {
                text += line[i];
            } else if (line[i + 1] == 'u') {
                text += static_cast<char>(std::stoi(line.substr(i + 2, 4), nullptr, 16));
                i += 5;
            } else {
                text += line[++i];
            }
        }
        rows.push_back(codePoints(text));
    }
    return rows;
}

struct Pair {
    uint32_t text;
    uint32_t ground;
    bool operator<(const Pair& o) const { return text != o.text ? text < o.text : ground < o.ground; }
};

struct Measured {
    std::map<Pair, std::string> pairs;   // each pair with the first place it was seen
    int cells = 0;
};

// Measures the text cells of one moment: its dump says which cells hold a character in a colour,
// its picture what they look like. A cell of two colours is text on its ground; one of one colour
// (a text in its ground's colour, out of view on purpose, or a full block) holds nothing to read.
void measure(const fs::path& json, const fs::path& png, Measured& out) {
    const std::string dump = readAll(json);
    const std::vector<std::u32string> cells = dumpRows(dump, "cells"), colours = dumpRows(dump, "colours");
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    ASSERT_TRUE(pc::readPngFile(png.string(), width, height, rgb, error)) << error;
    ASSERT_EQ(cells.size(), 25u) << json;
    ASSERT_EQ(colours.size(), 25u) << json;
    const int columns = static_cast<int>(cells[0].size());
    ASSERT_GT(columns, 0);
    const int cellWidth = width / columns, cellHeight = height / 25;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < columns && column < static_cast<int>(cells[static_cast<size_t>(row)].size()); ++column) {
            const char32_t ch = cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
            const char32_t colour = colours[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (ch == U' ' || ch == U'¤' || colour == U'.' || colour == U'?') continue;
            std::set<uint32_t> seen;
            for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
                for (int x = column * cellWidth; x < (column + 1) * cellWidth; ++x)
                    seen.insert(rgb[static_cast<size_t>(y * width + x)]);
            if (seen.size() != 2) continue;
            // The ground is the colour of the cell's corner pixels' majority: the colour a glyph
            // leaves; counted as the colour of most of the cell's pixels.
            uint32_t first = *seen.begin(), second = *seen.rbegin();
            int ofFirst = 0, total = 0;
            for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
                for (int x = column * cellWidth; x < (column + 1) * cellWidth; ++x, ++total)
                    ofFirst += rgb[static_cast<size_t>(y * width + x)] == first;
            const Pair pair = ofFirst * 2 >= total ? Pair{second, first} : Pair{first, second};
            ++out.cells;
            out.pairs.emplace(pair, json.parent_path().filename().string() + "/" + json.filename().string() + " row " +
                                        std::to_string(row + 1) + " column " + std::to_string(column + 1));
        }
}

// Plays a scenario headless with the options given, a dump and a picture of every moment in work.
int play(const std::string& name, const fs::path& work, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--keys-file", (Scenarios / (name + ".keys")).string()};
    std::istringstream more(readAll(Scenarios / (name + ".args")));
    for (std::string word; more >> word;) {
        if (word == "exit") more >> word;
        else if (word != "final-only") args.push_back(word);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    // Every moment the program waits at, and the screen it ends on (the exit screen, in text mode).
    args.insert(args.end(), {"--dump-dir", work.string(), "--png-dir", work.string(), "--dump",
                             (work / "end.json").string(), "--png", (work / "end.png").string()});
    const fs::path assets = fs::path(VORLAN_SOURCE_DIR) / "assets";
    return testing_support::runProgram(VORLAN_BINARY, args, (work / "output.txt").string(), assets.string());
}

double lowest(const Measured& m, std::string* where = nullptr) {
    double least = 21;
    for (const auto& [pair, place] : m.pairs) {
        const double ratio = pc::contrastRatio(pair.text, pair.ground);
        if (ratio < least) {
            least = ratio;
            if (where) *where = place;
        }
    }
    return least;
}

class HighContrast : public ::testing::TestWithParam<std::string> {};

TEST_P(HighContrast, ChangesNoDumpAndEveryTextStandsOut) {
    const std::string name = GetParam();
    const fs::path work = fs::path(VORLAN_SCENARIO_WORK) / ("contrast-" + name);
    fs::remove_all(work);
    fs::create_directories(work / "original");
    fs::create_directories(work / "high");
    const int original = play(name, work / "original", {});
    const int high = play(name, work / "high", {"--contrast", "high"});
    EXPECT_EQ(high, original) << readAll(work / "high" / "output.txt");

    const std::vector<std::string> dumps = filesEndingIn(work / "original", ".json");
    ASSERT_FALSE(dumps.empty()) << readAll(work / "original" / "output.txt");
    EXPECT_EQ(filesEndingIn(work / "high", ".json"), dumps);
    Measured before, after;
    for (const std::string& file : dumps) {
        EXPECT_EQ(readAll(work / "high" / file), readAll(work / "original" / file)) << name << "/" << file;
        const std::string png = fs::path(file).replace_extension(".png").string();
        measure(work / "original" / file, work / "original" / png, before);
        measure(work / "high" / file, work / "high" / png, after);
    }
    // The same cells hold text in both; the high contrast's pairs all reach 4.5:1.
    EXPECT_EQ(after.cells, before.cells);
    ASSERT_GT(after.cells, 0);
    for (const auto& [pair, place] : after.pairs)
        EXPECT_GE(pc::contrastRatio(pair.text, pair.ground), pc::LeastTextContrast)
            << std::hex << pair.text << " on " << pair.ground << " at " << place << "; see " << work;
    std::string where;
    const double least = lowest(before, &where);
    std::cout << name << ": " << after.cells << " text cells; the lowest contrast " << least << ":1 (" << where
              << ") in the original's colours, " << lowest(after) << ":1 in high contrast\n";
}

INSTANTIATE_TEST_SUITE_P(Recorded, HighContrast, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
