// The player's statistics: the line of a game and the lines read back.
// Text alone, no file: the web page keeps its lines in the browser's storage.
#include "program/statistics.h"

#include <algorithm>
#include <charconv>

namespace {

// Both the writer and the reader use this first field; a line that opens with anything else counts
// as damaged.
constexpr const char* Tag = "game 1";

// Empty fields are kept, so n tabs give n + 1 fields: "a\t\tb" gives "a", "" and "b", and an empty
// line gives one empty field.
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

// The whole text must be a decimal from 0 to 99999: "12x" stops before the end, and "" or "+5"
// does not parse.
bool number(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size() && out >= 0 && out < 100000;
}

}  // namespace

std::string statisticsLine(const GameResult& r) {
    std::string name = r.player;
    // A tab left in the name would add a ninth field and a line end would split the line;
    // readStatistics would refuse both.
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return std::string(Tag) + "\t" + r.date + "\t" + name + "\t" + std::to_string(r.playerTotal) + "\t" +
           std::to_string(r.computerTotal) + "\t" + std::to_string(r.rounds) + "\t" + (r.won ? "won" : "lost") + "\t" +
           (r.comfort ? "comfort" : "original") + "\n";
}

std::vector<GameResult> readStatistics(const std::string& text, const std::string& file,
                                       std::vector<std::string>& warnings) {
    std::vector<GameResult> games;
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        ++lineNumber;
        // A last line without its line end is a write cut short: damaged.
        const size_t end = text.find('\n', at);
        const bool whole = end != std::string::npos;
        const std::string line = text.substr(at, whole ? end - at : std::string::npos);
        // Set before the checks, so that a damaged line is passed too. After a final line end this
        // equals the size, so no empty last line is read.
        at = whole ? end + 1 : text.size();
        const std::vector<std::string> f = fields(line);
        GameResult r;
        // The size is tested first, as it guards the indexing after it. A failed check may leave r
        // partly filled, but r is new for each line.
        const bool good = whole && f.size() == 8 && f[0] == Tag && !f[1].empty() && !f[2].empty() &&
                          number(f[3], r.playerTotal) && number(f[4], r.computerTotal) && number(f[5], r.rounds) &&
                          (f[6] == "won" || f[6] == "lost") && (f[7] == "comfort" || f[7] == "original");
        if (!good) {
            // Damaged lines are counted too, so the number is the line's place in the text, from
            // 1.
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
