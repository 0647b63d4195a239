// The name panel and the typed line: echo at the cursor, Backspace, and "Redo from start".
#include <optional>
#include <string>

#include "app/line_item.h"
#include "app/main_flow.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "record/state.h"
#include "texts/narration_texts.h"
#include "texts/texts.h"

namespace {

constexpr size_t MaxLineLength = 255;
constexpr size_t NameLength = 12;   // the dots of the name panel

// The line holds 255 characters, whatever the panel says; a name that must fit holds twelve.
size_t longestLine() { return enhancementEnabled(Enhancement::NameFits) ? NameLength : MaxLineLength; }
constexpr char KeyBackspace = 8;
constexpr char KeyEnter = 13;

// Removes the character before the cursor from the screen: blanks its cell in the current colours
// and leaves the cursor there. At column 1 that is the last column of the row above, where a long
// line wrapped.
void eraseBeforeCursor() {
    int row = cursorRow();
    int column = cursorColumn() - 1;
    if (column < 1) {
        if (row <= 1) return;
        --row;
        column = textWidth();
    }
    placeCursor(row, column);
    printText(" ", false);
    placeCursor(row, column);
}

// A typed character in words, as the narration says it: the character itself, a space by name.
std::string typedWord(char c) {
    return c == ' ' ? std::string(narrationTexts().typedSpace) : utf8Text(std::string(1, c));
}

// Reads the keys of one line, echoing them (and saying each, for the narration); false when the
// host was asked to stop and the line is dropped. Editing keys: Backspace removes the last
// character, Escape the whole line; Enter ends it. Extended keys (arrows and the like) and the
// other control characters are ignored.
bool readLineKeys(std::string& line) {
    for (;;) {
        const std::string key = readLineKey();
        if (key.empty()) return false;
        if (key.size() != 1) continue;
        const char c = key[0];
        if (c == KeyEnter) return true;
        if (c == KeyBackspace) {
            if (!line.empty()) {
                if (narrating()) announce(fillIn(narrationTexts().typedErased, {typedWord(line.back())}));
                line.pop_back();
                eraseBeforeCursor();
            }
        } else if (c == KeyEscape) {
            if (!line.empty()) announce(narrationTexts().nameErased);
            while (!line.empty()) {
                line.pop_back();
                eraseBeforeCursor();
            }
        } else if (static_cast<unsigned char>(c) < 32) {
            // Other control characters type nothing.
        } else if (line.size() >= longestLine()) {
            beep();
        } else {
            line.push_back(c);
            printText(key, false);
            if (narrating()) announce(typedWord(c));
        }
    }
}

}  // namespace

void readPlayerName() {
    const std::string blank(22, ' ');
    // The name is typed; nothing on its panel answers a click (the menu's places go).
    clearPointerRegions();
    setColour(9, 12);
    const Texts& t = texts();
    printCentered40(6, dos(t.menuHeader));
    setColour(14, 12);
    for (int row = 7; row <= 11; ++row) printCentered40(row, blank);
    printCentered40(12, dos(t.namePrompt));
    printCentered40(13, blank);
    printCentered40(14, dos(t.nameDots));
    printCentered40(15, blank);
    printCentered40(16, dos(t.nameLimit));
    printCentered40(17, blank);
    printCentered40(18, blank);
    setColour(9);
    printCentered40(19, dos(t.panelFooter));
    // Input starts on the first of the twelve dots; the name is not checked against them.
    placeCursor(14, 15);
    setTypedLinePlace(14, 15, static_cast<int>(NameLength), static_cast<int>(longestLine()));
    if (narrating()) {
        setNarrationWhole(narrationTexts().namePrompt);
        setNarrationPlaces({});
    }
    announce(narrationTexts().namePrompt);
    const std::string name = readTypedLine();
    // An F10 typed with the name is acted on as soon as the accepted line has ended, before the
    // name is kept: the exit screen follows, and the name is dropped.
    checkF10Trap();
    Game.PlayerName = name;
    if (narrating())
        announce(name.empty() ? std::string(narrationTexts().nameEmpty) : fillIn(narrationTexts().nameTaken, {utf8Text(name)}));
}

// The whole line, refusals included, is one step: an F10 typed meanwhile is only noticed, and
// takes effect at the first step boundary after the line has been accepted. No prompt is printed.
// Refused lines below the last row follow the ordinary print rules: rows 1 to 24 scroll.
std::string readTypedLine() {
    OneStep group;
    for (;;) {
        std::string line;
        const bool ended = readLineKeys(line);
        endLineInput();
        if (!ended) return "";
        printText("", true);
        if (std::optional<std::string> item = parseLineItem(line)) return *item;
        printText("", true);
        printText(dos(texts().redoFromStart), true);
        announceRefusal(narrationTexts().redoFromStart);
    }
}
