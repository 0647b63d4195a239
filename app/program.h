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
