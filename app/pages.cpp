// The help page and the three rules pages, drawn over the menu panel; a key turns each page.
#include <array>
#include <string>

#include "app/pages.h"
#include "app/program.h"
#include "display/screen.h"
#include "table/narration_texts.h"

namespace {

const char* const Blank = "                      ";

// A page's rows as running text: the header left out, the rows' blanks trimmed, a word that a
// hyphen breaks over two rows joined again, and the arrows that point to the next page dropped.
std::string pageText(const Page& page) {
    std::string text;
    for (size_t i = 1; i < page.size(); ++i) {
        std::string row = page[i];
        for (const char* arrow : {"[->]", "(->)"})
            if (const size_t at = row.find(arrow); at != std::string::npos) row.erase(at, std::string_view(arrow).size());
        const size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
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
    std::string text;
    if (&page == &HelpPage) {
        text = fillIn(words.helpPage, {pageText(page)});
    } else {
        const size_t number = static_cast<size_t>(&page - RulesPages.data()) + 1;
        text = fillIn(words.rulesPage, {std::to_string(number), std::to_string(RulesPages.size()), pageText(page)});
    }
    text += ' ';
    text += words.anyKey;
    setNarrationWhole(text);
    setNarrationPlaces({});
    announce(text);
}

}  // namespace

const Page HelpPage = {
    "──────── HELP ────────",
    Blank,
    " Een kaart afleggen   ",
    " doe je door het cij- ",
    " fer, of de letter in ",
    " te drukken die onder ",
    " de kaart vermeld     ",
    " staat. Nog een kaart ",
    " nemen doe je door de ",
    " spatiebalk in te     ",
    " drukken.             ",
    Blank,
    " F10 om te stoppen    ",
    " tijdens het spel.    ",
};

const std::array<Page, 3> RulesPages = {{
    {
        "───── SPELREGELS ─────",
        Blank,
        " Bij de start ontvang ",
        " je 8 kaarten. De ene ",
        " kaart bovenaan apart ",
        " getoond, is de kaart ",
        " waarmee je moet ver- ",
        " der gaan. Hoe doe je ",
        " dat? De kaart die je ",
        " er op moet leggen is ",
        " van dezelfde kleur,  ",
        " ofwal van dezelfde   ",
        " waarde. Bv. Harten 6 ",
        " op Harten 9, of [->] ",
    },
    {
        "───── SPELREGELS ─────",
        Blank,
        " je legt Harten 6 op  ",
        " klaveren 6. Met een  ",
        " Boer (V) mag je zelf ",
        " bepalen met welke    ",
        " reeks je verder wilt ",
        " spelen. Er wordt je  ",
        " dan gevraagd welke   ",
        " reeks je verkiest:   ",
        " * (H)arten           ",
        " * (S)choppen         ",
        " * (R)uiten of        ",
        " * (K)laveren    (->) ",
    },
    {
        "───── SPELREGELS ─────",
        Blank,
        " Afwisselend met de   ",
        " computer mag je een  ",
        " kaart afleggen. Kan  ",
        " je niets doen, neem  ",
        " dan een kaart.       ",
        " De winnaar is wie    ",
        " eerst 100 punten     ",
        " behaalt.             ",
        " Lees 'Help' voor de  ",
        " toetsinstellingen.   ",
        Blank,
        "               Succes ",
    },
}};

void showPage(const Page& page) {
    // The background stays light red from the menu.
    setColour(9);
    printCentered40(6, dos(page[0]));
    setColour(14);
    for (size_t i = 1; i < page.size(); ++i) printCentered40(7 + static_cast<int>(i) - 1, dos(page[i]));
    tellPage(page);
    waitAnyKey();
}

void showHelpPage() { showPage(HelpPage); }

void showRulesPages() {
    for (const Page& page : RulesPages) showPage(page);
}
