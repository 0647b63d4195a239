// The help page and the three rules pages, drawn over the menu panel; a key turns each page.
#include <cctype>
#include <string>
#include <string_view>

#include "app/pages.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

// A page's rows as running text: the header left out, the rows' blanks trimmed, a word that a
// hyphen breaks over two rows joined again, and the arrows that point to the next page dropped.
// A blank row ends a paragraph: one that ends without a stop (the English help's list of suit
// keys) gets one, so that a voice pauses before the next.
std::string pageText(const Page& page) {
    std::string text;
    for (size_t i = 1; i < page.size(); ++i) {
        std::string row = page[i];
        for (const char* arrow : {"[->]", "(->)"})
            if (const size_t at = row.find(arrow); at != std::string::npos) row.erase(at, std::string_view(arrow).size());
        const size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) {
            if (row.size() == std::string_view(page[i]).size() && !text.empty() &&
                std::isalnum(static_cast<unsigned char>(text.back())))
                text += '.';
            continue;
        }
        row = row.substr(first, row.find_last_not_of(' ') - first + 1);
        if (!text.empty() && text.back() == '-' && text.size() >= 2 && text[text.size() - 2] != ' ')
            text.pop_back();
        else if (!text.empty())
            text += ' ';
        text += row;
    }
    return text;
}

// The page in words: which page it is, its text, and the key that turns it.
void tellPage(const Page& page) {
    if (!narrating()) return;
    const NarrationTexts& words = narrationTexts();
    const auto& rules = texts().rulesPages;
    std::string text;
    if (&page == &texts().helpPage) {
        text = fillIn(words.helpPage, {pageText(page)});
        // The keys the host keeps for the narration, which the page on the screen cannot name.
        text += ' ';
        text += words.narrationKeys;
    } else {
        const size_t number = static_cast<size_t>(&page - rules.data()) + 1;
        text = fillIn(words.rulesPage, {std::to_string(number), std::to_string(rules.size()), pageText(page)});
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
