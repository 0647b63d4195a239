// The help and rules pages: 14 rows of 22 characters each (UTF-8), rows 6 to 19; their texts are
// the language's (texts/texts.h).
#pragma once

#include "texts/texts.h"

using Page = TextPage;

// Draws one page over the menu panel (header in colour 9, the rest in 14) and waits for a key.
void showPage(const Page& page);
