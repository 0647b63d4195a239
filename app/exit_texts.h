// The texts of the exit screen's thank-you panel: 20 rows of 54 characters (UTF-8), and the
// pieces that are printed again in their own colours.
#pragma once

#include <array>
#include <string>

inline constexpr int ExitPanelRows = 20;

// Row r (1 to 20) of the panel as UTF-8: frame, 31-character left text, frame, 20-character
// right text, frame.
std::string exitPanelRow(int row);

// The wording that is this game's own: the other titles (right panel, rows 6 to 14), the offer
// (left panel, rows 12 to 16), the maker's address (right panel, rows 17 to 19) and the maker line
// (left panel, row 19, 21 characters).
extern const std::array<const char*, 5> OtherTitles;
extern const std::array<const char*, 5> OfferLines;
extern const std::array<const char*, 3> AddressLines;
extern const char* const ExitMakerLine;
