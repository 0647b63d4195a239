// The help page and the three rules pages, drawn over the menu panel; a key turns each page.
#include <string>

#include "app/pages.h"
#include "app/program.h"
#include "display/screen.h"
#include "texts/texts.h"

void showPage(const Page& page) {
    // The background stays light red from the menu.
    setColour(9);
    printCentered40(6, dos(page[0]));
    setColour(14);
    for (size_t i = 1; i < page.size(); ++i) printCentered40(7 + static_cast<int>(i) - 1, dos(page[i]));
    waitAnyKey();
}

void showHelpPage() { showPage(texts().helpPage); }

void showRulesPages() {
    for (const Page& page : texts().rulesPages) showPage(page);
}
