// The player's statistics: the line of a game, its append, and the table.
#include "program/statistics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "program/file_calls.h"

namespace {

constexpr const char* Tag = "game 1";

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return out;
        at = tab + 1;
    }
}

bool number(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size() && out >= 0 && out < 100000;
}

}  // namespace

std::string statisticsPath(const pc::Environment& env) {
    const std::string data = pc::dataFolder(env);
    return data.empty() ? std::string() : data + "/vorlandimestrak/statistics";
}

std::string statisticsLine(const GameResult& r) {
    std::string name = r.player;
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return std::string(Tag) + "\t" + r.date + "\t" + name + "\t" + std::to_string(r.playerTotal) + "\t" +
           std::to_string(r.computerTotal) + "\t" + std::to_string(r.rounds) + "\t" + (r.won ? "won" : "lost") + "\t" +
           (r.comfort ? "comfort" : "original") + "\n";
}

bool appendStatisticsLine(const std::string& path, const std::string& line, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | filecalls::NotInherited, 0644);
    if (fd < 0) {
        error = "cannot keep the game's statistics in " + path + ": " + std::strerror(errno);
        return false;
    }
    // The lock keeps two games that end at once from writing into one another's line, and lets a
    // failed write be taken back to the length the file had.
    bool ok = filecalls::lockWhole(fd) == 0;
    struct stat before {};
    ok = ok && ::fstat(fd, &before) == 0;
    size_t done = 0;
    while (ok && done < line.size()) {
        const auto n = filecalls::writeSome(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && filecalls::syncAll(fd) == 0;
    if (!ok) {
        const int reason = errno;
        if (done > 0 && ::ftruncate(fd, before.st_size) == 0) filecalls::syncAll(fd);
        error = "cannot keep the game's statistics in " + path + ": " + std::strerror(reason);
    }
    ::close(fd);
    return ok;
}

std::vector<GameResult> readStatistics(const std::string& text, const std::string& file,
                                       std::vector<std::string>& warnings) {
    std::vector<GameResult> games;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        const bool whole = !lines.eof();
        const std::vector<std::string> f = fields(line);
        GameResult r;
        const bool good = whole && f.size() == 8 && f[0] == Tag && !f[1].empty() && !f[2].empty() &&
                          number(f[3], r.playerTotal) && number(f[4], r.computerTotal) && number(f[5], r.rounds) &&
                          (f[6] == "won" || f[6] == "lost") && (f[7] == "comfort" || f[7] == "original");
        if (!good) {
            warnings.push_back("the statistics " + file + " line " + std::to_string(lineNumber) +
                               " is damaged; it is left out");
            continue;
        }
        r.date = f[1];
        r.player = f[2];
        r.won = f[6] == "won";
        r.comfort = f[7] == "comfort";
        games.push_back(std::move(r));
    }
    return games;
}

std::string statisticsTable(const std::vector<GameResult>& games) {
    struct Player {
        std::string name;
        int games = 0, won = 0, pointsFor = 0, pointsAgainst = 0, run = 0, longestRun = 0;
        int bestLead = -1, bestFor = 0, bestAgainst = 0;
    };
    std::vector<Player> players;
    for (const GameResult& g : games) {
        auto p = std::find_if(players.begin(), players.end(), [&](const Player& x) { return x.name == g.player; });
        if (p == players.end()) {
            players.push_back({});
            p = players.end() - 1;
            p->name = g.player;
        }
        ++p->games;
        p->pointsFor += g.playerTotal;
        p->pointsAgainst += g.computerTotal;
        if (g.won) {
            ++p->won;
            p->longestRun = std::max(p->longestRun, ++p->run);
            if (g.playerTotal - g.computerTotal > p->bestLead) {
                p->bestLead = g.playerTotal - g.computerTotal;
                p->bestFor = g.playerTotal;
                p->bestAgainst = g.computerTotal;
            }
        } else {
            p->run = 0;
        }
    }
    if (players.empty()) return "No game has been played to its end yet.\n";
    char row[256];
    std::string out;
    std::snprintf(row, sizeof row, "%-14s %5s %5s %5s %6s %10s %8s %9s %8s\n", "player", "games", "won", "lost", "won %",
                  "points for", "against", "best win", "best run");
    out += row;
    for (const Player& p : players) {
        const std::string best = p.bestLead < 0 ? "-" : std::to_string(p.bestFor) + "-" + std::to_string(p.bestAgainst);
        std::snprintf(row, sizeof row, "%-14s %5d %5d %5d %5.0f%% %10d %8d %9s %8d\n", p.name.c_str(), p.games, p.won,
                      p.games - p.won, 100.0 * p.won / p.games, p.pointsFor, p.pointsAgainst, best.c_str(),
                      p.longestRun);
        out += row;
    }
    return out;
}
