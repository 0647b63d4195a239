// The texts of the exit screen's thank-you panel: 20 rows of 54 characters (UTF-8), and the
// pieces that are printed again in their own colours.
#pragma once

#include <array>
#include <string>

inline constexpr int ExitPanelRows = 20;

// Row r (1 to 20) of the panel as UTF-8: frame, 31-character left text, frame, 20-character
// right text, frame.
std::string exitPanelRow(int row);

// The panel's wording is the language's (texts/texts.h): its left texts start at column 15 of the
// screen, its right texts at column 47.
inline constexpr int ExitLeftColumn = 15;
inline constexpr int ExitRightColumn = 47;
