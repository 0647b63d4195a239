// The player's statistics: a line for each game played to its end in the window or the terminal,
// appended to $XDG_DATA_HOME/vorlandimestrak/statistics (on the web page to the browser's storage),
// and the table --statistics prints.
#pragma once

#include <string>
#include <vector>

#include "platform/services/user_folders.h"
#include "texts/texts.h"

// One game played to its end.
struct GameResult {
    std::string date;        // YYYY-MM-DD HH:MM, local time
    std::string player;      // the name, UTF-8
    int playerTotal = 0;
    int computerTotal = 0;
    int rounds = 0;
    bool won = false;
    bool comfort = false;
};

// DATA/vorlandimestrak/statistics: DATA is $XDG_DATA_HOME, else ~/.local/share; "" without a home.
std::string statisticsPath(const pc::Environment& env);

// The line of a game: "game 1", then the fields, separated by tabs (a tab or a line end in the name
// becomes a space).
std::string statisticsLine(const GameResult& result);

// Appends line to the file at path (made, with its folder, when missing) in one write under a lock
// and syncs it, so that two games ending at once leave both lines whole; a write that fails (a full
// disk) is taken back, leaving the file as it was. False, with a message in error, on failure.
bool appendStatisticsLine(const std::string& path, const std::string& line, std::string& error);

// Reads a statistics file's text: every whole line that is a game; a damaged line is left out with a
// warning naming it (and file, for the message).
std::vector<GameResult> readStatistics(const std::string& text, const std::string& file,
                                       std::vector<std::string>& warnings);

// The table of --statistics: a row for each player (in the order first met): games, won, lost, the
// share won, points for and against, the best win (the largest lead) and the longest run of wins;
// its headings in language's words, each column as wide as its widest word or figure (counted in
// characters, so that a word with accents lines up).
std::string statisticsTable(const std::vector<GameResult>& games, Language language);
