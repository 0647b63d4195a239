// The main menu on the menu panel (rows 6 to 19, columns 10 to 31) and its key handling.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/main_flow.h"
#include "dos/screen.h"
#include "table/narration.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

const std::string Blank(PanelWidth, ' ');

// The original's keys of the entries, in their order: begin, rules, help, end.
constexpr char OriginalKeys[] = {'b', 's', 'h', 'e'};

char small(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The key of an entry: its hot letter, in small letters (in Dutch and English the original's).
char keyOf(const MenuEntryText& entry) { return small(entry.hotLetter[0]); }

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
    const char letter = small(hotLetter[0]);
    places.push_back(PointerRegion{row - 1, PanelLeft, row + 1, PanelRight, std::string(1, letter)});
}

// The menu in words: each entry's key and what it does, as the places a click or Enter presses.
void tellMenu() {
    if (!narrating()) return;
    const NarrationTexts& words = narrationTexts();
    std::vector<std::string> entries;
    std::vector<std::pair<std::string, std::string>> named;
    for (size_t i = 0; i < words.menuEntries.size(); ++i) {
        const MenuEntryText& shown = texts().menuEntries[i];
        const std::string key(1, keyOf(shown));
        const std::string entry = fillIn(words.menuEntry, {shown.hotLetter, words.menuEntries[i]});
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

// The entry a key string chooses: the original's letter of an entry or the language's hot letter,
// small or capital; -1 for any other.
int entryOfKey(const std::string& key) {
    if (key.size() != 1) return -1;
    const Texts& t = texts();
    for (size_t i = 0; i < t.menuEntries.size(); ++i)
        if (small(key[0]) == OriginalKeys[i] || small(key[0]) == keyOf(t.menuEntries[i])) return static_cast<int>(i);
    return -1;
}

void runMainMenu() {
    for (;;) {
        drawMainMenu();
        const int entry = entryOfKey(nextKey());
        if (entry == 0) return;
        if (entry == 1)
            showRulesPages();
        else if (entry == 2)
            showHelpPage();
        else if (entry == 3)
            showExitScreen();
        // Any other key string, extended keys included, only draws the menu again.
    }
}
