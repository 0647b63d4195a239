// The player's statistics: two processes ending a hundred games each at once leave all two hundred
// lines whole; a damaged line is left out with a warning naming it and the rest counts; a full
// disk keeps the file as it was; and the table adds up each player's games.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program/statistics.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path freshFolder(const std::string& name) {
    // In the build folder, so that the suites of two build folders run at once never meet.
    const fs::path dir = fs::path(VORLAN_TEST_WORK) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

GameResult game(const std::string& player, int mine, int theirs, bool comfort = false) {
    GameResult r;
    r.date = "2027-01-04 03:00";
    r.player = player;
    r.playerTotal = mine;
    r.computerTotal = theirs;
    r.rounds = 5;
    r.won = mine >= 100;
    r.comfort = comfort;
    return r;
}

TEST(Statistics, TwoGamesEndingAtOnceLeaveBothLinesWhole) {
    const fs::path file = freshFolder("statistics-two") / "data" / "vorlandimestrak" / "statistics";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int who = 0; who < 2; ++who) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char go = 0;
            close(ready[1]);
            if (read(ready[0], &go, 1) != 0) _exit(3);   // both start when the pipe closes
            // A long name, so that a line is written in more than a moment.
            const std::string name = std::string(who == 0 ? "Jan" : "Els") + std::string(200, 'x');
            for (int i = 0; i < 100; ++i) {
                std::string error;
                if (!appendStatisticsLine(file.string(), statisticsLine(game(name, 100 + i, i)), error)) _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    close(ready[0]);
    close(ready[1]);
    for (const pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> warnings;
    const std::vector<GameResult> games = readStatistics(readAll(file), file.string(), warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    ASSERT_EQ(games.size(), 200u);
    int jan = 0;
    for (const GameResult& g : games) jan += g.player[0] == 'J';
    EXPECT_EQ(jan, 100);
}

TEST(Statistics, ADamagedLineIsLeftOutAndNamed) {
    const std::string good = statisticsLine(game("Jan", 104, 57, true));
    struct Case {
        const char* what;
        std::string line;
    };
    const std::vector<Case> damaged = {
        {"another format", "game 2\t2027-01-04 03:00\tJan\t104\t57\t5\twon\tcomfort\n"},
        {"a field missing", "game 1\t2027-01-04 03:00\tJan\t104\t57\twon\tcomfort\n"},
        {"a total no number", "game 1\t2027-01-04 03:00\tJan\tlots\t57\t5\twon\tcomfort\n"},
        {"neither won nor lost", "game 1\t2027-01-04 03:00\tJan\t104\t57\t5\tdrawn\tcomfort\n"},
        {"binary", std::string("\0\xff\x01\n", 4)},
        {"cut short by a crash (the last line)", good.substr(0, 20)},
    };
    for (const Case& c : damaged) {
        std::vector<std::string> warnings;
        const std::vector<GameResult> games = readStatistics(good + c.line + (c.line.back() == '\n' ? good : ""), "FILE", warnings);
        EXPECT_EQ(games.size(), c.line.back() == '\n' ? 2u : 1u) << c.what;
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_EQ(warnings[0], "the statistics FILE line 2 is damaged; it is left out") << c.what;
    }
}

TEST(Statistics, AFullDiskKeepsTheFileAsItWas) {
    const fs::path file = freshFolder("statistics-full") / "statistics";
    std::string error;
    ASSERT_TRUE(appendStatisticsLine(file.string(), statisticsLine(game("Jan", 104, 57)), error)) << error;
    const std::string before = readAll(file);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The file may grow by ten bytes: the line's write stops there, as on a disk that is full.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(before.size() + 10), static_cast<rlim_t>(before.size() + 10)};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string failure;
        const bool written = appendStatisticsLine(file.string(), statisticsLine(game("Els", 100, 99)), failure);
        _exit(!written && failure.find("cannot keep the game's statistics in ") == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail, or said nothing";
    EXPECT_EQ(readAll(file), before);
}

// The characters of a UTF-8 line, one code unit each, so that a column is found by its place on
// the terminal and not by its bytes.
std::u32string characters(const std::string& line) {
    std::u32string out;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) out += static_cast<char32_t>(i);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const std::vector<GameResult> TwoPlayers = {game("Jan", 104, 57),  game("Zoë", 30, 100), game("Jan", 100, 99),
                                            game("Jan", 50, 101),  game("Jan", 112, 35), game("Jan", 101, 80)};

TEST(Statistics, TheTableAddsUpEachPlayer) {
    // Jan: 5 games, 4 won, 1 lost, 80 %, 467 for and 372 against, the best win 112-35 (the largest
    // lead), the longest run 2 (the first two, and the last two). Zoë's name pads by its three
    // characters, not its four bytes.
    EXPECT_EQ(statisticsTable(TwoPlayers, *languageNamed("en")),
              "player         games   won  lost  won % points for  against  best win best run\n"
              "Jan                5     4     1    80%        467      372    112-35        2\n"
              "Zoë                1     0     1     0%         30      100         -        0\n");
    EXPECT_EQ(statisticsTable({}, *languageNamed("en")), "No game has been played to its end yet.\n");
}

// In every language the headings are its words, each figure ends where its heading ends (the
// name starts where its heading starts), and the figures are the English table's.
TEST(Statistics, TheTableSpeaksEveryLanguageWithTheSameFigures) {
    const char* const headings[] = {"page.statisticsPlayer",   "page.statisticsGames",   "page.statisticsWon",
                                    "page.statisticsLost",     "page.statisticsShare",   "page.statisticsPointsFor",
                                    "page.statisticsAgainst",  "page.statisticsBestWin", "page.statisticsBestRun"};
    const std::vector<GameResult> games = {game("Jan", 104, 57), game("Zoë", 30, 100), game("Ĳsbrand van Dijk-Ørsted", 100, 9)};
    const std::vector<std::vector<std::string>> expected = {
        {"Jan", "1", "1", "0", "100%", "104", "57", "104-57", "1"},
        {"Zoë", "1", "0", "1", "0%", "30", "100", "-", "0"},
        {"Ĳsbrand van Dijk-Ørsted", "1", "1", "0", "100%", "100", "9", "100-9", "1"}};
    for (const Language language : allLanguages()) {
        SCOPED_TRACE(languageCode(language));
        EXPECT_EQ(statisticsTable({}, language), std::string(textAt(language, "page.statisticsNone")) + "\n");
        const std::vector<std::string> rows = lines(statisticsTable(games, language));
        ASSERT_EQ(rows.size(), 4u);
        // Where each heading starts and ends, in characters.
        const std::u32string head = characters(rows[0]);
        std::vector<std::pair<size_t, size_t>> columns;
        size_t from = 0;
        for (const char* context : headings) {
            const std::string word = textAt(language, context);
            const size_t byte = rows[0].find(word, from == 0 ? 0 : head[from - 1] + 1);
            ASSERT_NE(byte, std::string::npos) << context << " \"" << word << "\" is not in " << rows[0];
            const size_t start = characters(rows[0].substr(0, byte)).size();
            columns.push_back({start, start + characters(word).size()});
            from = columns.back().second;
        }
        EXPECT_EQ(columns.front().first, 0u);
        for (size_t r = 1; r < rows.size(); ++r) {
            const std::string& row = rows[r];
            const std::u32string at = characters(row);
            ASSERT_EQ(at.size(), head.size()) << row;
            for (size_t c = 0; c < columns.size(); ++c) {
                const std::string& cell = expected[r - 1][c];
                const size_t start = c == 0 ? 0 : columns[c].second - characters(cell).size();
                ASSERT_LE(start + characters(cell).size(), at.size());
                const size_t byte = at[start];
                EXPECT_EQ(row.compare(byte, cell.size(), cell), 0) << "column " << c << " of " << row;
                EXPECT_TRUE(start == 0 || row[byte - 1] == ' ') << "column " << c << " of " << row;
            }
        }
    }
}

}  // namespace
