// The help page and the three rules pages, drawn over the menu panel; a key turns each page.
#include <string>
#include <string_view>

#include "app/pages.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// The page in words: which page it is, its text as written to be heard (the screen's rows break
// sentences over pages and mark keys with symbols), and the key that turns it. The help says the
// keys that the narrating host keeps too.
void tellPage(const Page& page) {
    if (!narrating()) return;
    const NarrationTexts& words = narrationTexts();
    const auto& rules = texts().rulesPages;
    std::string text;
    if (&page == &texts().helpPage) {
        text = fillIn(words.helpPage, {std::string(words.helpText) + ' ' + words.narrationKeys});
    } else {
        const size_t number = static_cast<size_t>(&page - rules.data()) + 1;
        const char* heard = number <= words.rulesText.size() ? words.rulesText[number - 1] : "";
        text = fillIn(words.rulesPage, {std::to_string(number), std::to_string(rules.size()), heard});
    }
    text += ' ';
    text += words.anyKey;
    setNarrationWhole(text);
    setNarrationPlaces({});
    announce(text);
}

}  // namespace

void showPage(const Page& page) {
    // The background stays light red from the menu.
    setColour(9);
    printCentered40(6, dos(page[0]));
    setColour(14);
    for (size_t i = 1; i < page.size(); ++i) printCentered40(7 + static_cast<int>(i) - 1, dos(page[i]));
    tellPage(page);
    waitAnyKey();
}

void showHelpPage() { showPage(texts().helpPage); }

void showRulesPages() {
    for (const Page& page : texts().rulesPages) showPage(page);
}
