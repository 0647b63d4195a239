// The game just played to its end, as the player's statistics keep it, and the player's tally.
#include "program/finished_game.h"

#include <ctime>
#include <vector>

#include "comfort/enhancements.h"
#include "dos/screen.h"
#include "game/round.h"
#include "platform/pc/machine.h"
#include "program/game_record_file.h"
#include "record/state.h"

namespace {

// Whether what the game does now is replayed: the host records or replays, and is not yet live.
bool replayed() {
    const auto* recording = dynamic_cast<const RecordingHost*>(&pc::host());
    return recording && !recording->playing();
}

std::string playersName() {
    const std::string name = utf8Text(Game.PlayerName);
    return name.empty() ? "-" : name;
}

}  // namespace

std::optional<GameResult> finishedGameToCount() {
    if (replayed()) return std::nullopt;
    GameResult r;
    const std::time_t now = std::time(nullptr);
    char date[32] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", local);
    r.date = date;
    r.player = playersName();
    r.playerTotal = Game.PlayerScore;
    r.computerTotal = Game.ComputerScore;
    r.rounds = RoundsThisGame;
    r.won = Game.PlayerScore >= WinningTotal;
    r.comfort = !runChoices().enhancements.none();
    return r;
}

std::optional<PlayersTally> tallyOfThePlayer(const std::string& text, const std::string& file) {
    if (replayed()) return std::nullopt;
    std::vector<std::string> warnings;
    const std::string name = playersName();
    PlayersTally tally;
    for (const GameResult& g : readStatistics(text, file, warnings))
        if (g.player == name) {
            ++tally.games;
            tally.won += g.won;
        }
    if (tally.games == 0) return std::nullopt;
    return tally;
}
