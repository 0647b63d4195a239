// The texts of the help and rules pages: 14 rows of 22 characters each (UTF-8), rows 6 to 19.
#pragma once

#include <array>

using Page = std::array<const char*, 14>;

extern const Page HelpPage;
extern const std::array<Page, 3> RulesPages;

// Draws one page over the menu panel (header in colour 9, the rest in 14) and waits for a key.
void showPage(const Page& page);
