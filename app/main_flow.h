// The program's main flow and its screens.
#pragma once

#include <optional>
#include <string>

// The menu's panel, which the name prompt and the final panel of another game share: columns 10
// to 31, as printCentered40 places a text of its width.
inline constexpr int PanelLeft = 10;
inline constexpr int PanelRight = 31;
inline constexpr int PanelWidth = PanelRight - PanelLeft + 1;

void runProgram();        // never returns normally: every path ends in showExitScreen
// Called after each game played to its end, before the final panel or the exit screen (the host's
// statistics); none by default.
inline void (*onGameOver)() = nullptr;
// The player's games played to their end and won, as the host keeps them (its statistics, this game
// included), for the final panel of comfort; none by default, and then the panel shows none.
struct PlayersTally {
    int games = 0;
    int won = 0;
};
inline std::optional<PlayersTally> (*playersTally)() = nullptr;
void prepareTable();
void onQuitKey();
void runMainMenu();
void drawMainMenu();
void readPlayerName();
std::string readTypedLine();
void showHelpPage();
void showRulesPages();
[[noreturn]] void showExitScreen();
// The comfort play's end of a game: the final panel and its question; true for another game.
bool askForAnotherGame();
// A new game for the same player (nextGameOf: the record as at the start, but for the name).
void startAnotherGame();
