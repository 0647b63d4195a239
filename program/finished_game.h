// The game just played to its end, as the player's statistics keep it, and the player's games and
// wins for comfort's final panel: the same in the window, the terminal and the web page, which
// each keep the statistics' lines in their own place.
#pragma once

#include <optional>
#include <string>

#include "app/main_flow.h"
#include "program/statistics.h"

// The game just played to its end (the date is now, local time); nothing when it is replayed (a
// game resumed, a record played again), since it was counted when it was played.
std::optional<GameResult> finishedGameToCount();

// The player's games and wins among the statistics' lines (text, read from file, which a damaged
// line's warning would name), this game's line included; nothing while a game is replayed or when
// the player has none.
std::optional<PlayersTally> tallyOfThePlayer(const std::string& text, const std::string& file);
