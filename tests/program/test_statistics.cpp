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

TEST(Statistics, TheTableAddsUpEachPlayer) {
    const std::vector<GameResult> games = {game("Jan", 104, 57), game("Els", 30, 100), game("Jan", 100, 99),
                                           game("Jan", 50, 101), game("Jan", 112, 35), game("Jan", 101, 80)};
    const std::string table = statisticsTable(games);
    std::istringstream rows(table);
    std::string header, jan, els;
    std::getline(rows, header);
    std::getline(rows, jan);
    std::getline(rows, els);
    // Jan: 5 games, 4 won, 1 lost, 80 %, 467 for and 372 against, the best win 112-35 (the largest
    // lead), the longest run 2 (the first two, and the last two).
    EXPECT_EQ(jan, "Jan                5     4     1    80%        467      372    112-35        2");
    EXPECT_EQ(els, "Els                1     0     1     0%         30      100         -        0");
    EXPECT_EQ(statisticsTable({}), "No game has been played to its end yet.\n");
}

}  // namespace
