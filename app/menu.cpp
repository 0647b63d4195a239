// The main menu on the menu panel (rows 6 to 19, columns 10 to 31) and its key handling.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "display/screen.h"
#include "table/narration.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

const std::string Blank(PanelWidth, ' ');

// One entry: its text on the middle one of three rows, with a blank row above and below, and its
// first letter printed again in colour 9 at column 12 over the same letter in yellow. A click on
// any of its three rows presses its letter.
void drawEntry(int row, const char* text, const char* hotLetter, std::vector<PointerRegion>& places) {
    printCentered40(row - 1, Blank);
    printCentered40(row, dos(text));
    printCentered40(row + 1, Blank);
    placeCursor(row, 12);
    setColour(9);
    printText(hotLetter, false);
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(hotLetter[0])));
    places.push_back(PointerRegion{row - 1, PanelLeft, row + 1, PanelRight, std::string(1, letter)});
}

// The menu in words: each entry's key and what it does, as the places a click or Enter presses.
void tellMenu() {
    if (!narrating()) return;
    const NarrationTexts& words = narrationTexts();
    constexpr char Keys[] = {'b', 's', 'h', 'e'};
    std::vector<std::string> entries;
    std::vector<std::pair<std::string, std::string>> named;
    for (size_t i = 0; i < words.menuEntries.size(); ++i) {
        const std::string key(1, Keys[i]);
        const std::string entry =
            fillIn(words.menuEntry, {std::string(1, static_cast<char>(Keys[i] - 'a' + 'A')), words.menuEntries[i]});
        entries.push_back(entry);
        named.emplace_back(key, entry);
    }
    const std::string text = fillIn(words.menu, {spokenList(entries)});
    setNarrationWhole(text);
    setNarrationPlaces(std::move(named));
    announce(text);
}

}  // namespace

void drawMainMenu() {
    std::vector<PointerRegion> places;
    // From here on colour 0 of the whole screen, title picture included, shows light red.
    setColour(9, 12);
    const Texts& t = texts();
    printCentered40(6, dos(t.menuHeader));
    setColour(14, 12);
    // The entries B, S, H and E on rows 8, 11, 14 and 17, each in yellow.
    for (size_t i = 0; i < t.menuEntries.size(); ++i) {
        if (i > 0) setColour(14);
        drawEntry(8 + 3 * static_cast<int>(i), t.menuEntries[i].text, t.menuEntries[i].hotLetter, places);
    }
    // The foreground stays 9, so the footer shows in the header's colour.
    printCentered40(19, dos(t.panelFooter));
    setPointerRegions(std::move(places));
    tellMenu();
}

void runMainMenu() {
    for (;;) {
        drawMainMenu();
        const std::string key = nextKey();
        if (key == "b" || key == "B") return;
        if (key == "s" || key == "S")
            showRulesPages();
        else if (key == "h" || key == "H")
            showHelpPage();
        else if (key == "e" || key == "E")
            showExitScreen();
        // Any other key string, extended keys included, only draws the menu again.
    }
}
