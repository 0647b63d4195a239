// The program's main flow and its screens.
#pragma once

#include <string>

void runProgram();        // never returns normally: every path ends in showExitScreen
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
// A new game for the same player: the game record as at the program's start, but for the name.
void startAnotherGame();
