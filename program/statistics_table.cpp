// The table --statistics prints: a row for each player, its headings in the language's words (the
// same words as the web page's statistics table), its figures the same in every language.
#include <algorithm>
#include <array>
#include <cstdio>

#include "program/statistics.h"

namespace {

// The table's columns: the word of each heading, and the width the English table has always had
// (the player's name left-aligned, the figures right-aligned); a longer word or figure widens its
// column.
struct Column {
    const char* heading;
    size_t width;
};
constexpr std::array<Column, 9> Columns = {{{"page.statisticsPlayer", 14},
                                            {"page.statisticsGames", 5},
                                            {"page.statisticsWon", 5},
                                            {"page.statisticsLost", 5},
                                            {"page.statisticsShare", 6},
                                            {"page.statisticsPointsFor", 10},
                                            {"page.statisticsAgainst", 8},
                                            {"page.statisticsBestWin", 9},
                                            {"page.statisticsBestRun", 8}}};

using Row = std::array<std::string, Columns.size()>;

// The characters of a UTF-8 text, as a terminal sets them side by side: every byte that does not
// go on a character begun before it.
size_t characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

const char* word(Language language, const char* context) {
    const char* text = textAt(language, context);
    return text != nullptr ? text : textAt(Language::Dutch, context);
}

}  // namespace

std::string statisticsTable(const std::vector<GameResult>& games, Language language) {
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
    if (players.empty()) return std::string(word(language, "page.statisticsNone")) + "\n";

    std::vector<Row> rows;
    Row& headings = rows.emplace_back();
    for (size_t c = 0; c < Columns.size(); ++c) headings[c] = word(language, Columns[c].heading);
    for (const Player& p : players) {
        // The share won rounds as printf's %.0f does (half to even, 12.5 is 12).
        char share[16];
        std::snprintf(share, sizeof share, "%.0f%%", 100.0 * p.won / p.games);
        rows.push_back({p.name, std::to_string(p.games), std::to_string(p.won), std::to_string(p.games - p.won), share,
                        std::to_string(p.pointsFor), std::to_string(p.pointsAgainst),
                        p.bestLead < 0 ? "-" : std::to_string(p.bestFor) + "-" + std::to_string(p.bestAgainst),
                        std::to_string(p.longestRun)});
    }
    std::array<size_t, Columns.size()> width;
    for (size_t c = 0; c < Columns.size(); ++c) {
        width[c] = Columns[c].width;
        for (const Row& row : rows) width[c] = std::max(width[c], characters(row[c]));
    }
    std::string out;
    for (const Row& row : rows) {
        for (size_t c = 0; c < Columns.size(); ++c) {
            const std::string pad(width[c] - characters(row[c]), ' ');
            if (c > 0) out += ' ';
            out += c == 0 ? row[c] + pad : pad + row[c];
        }
        out += '\n';
    }
    return out;
}
