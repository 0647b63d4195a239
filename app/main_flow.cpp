// The program's main flow: start-up and title screen, then menu, name, table and game, and the quit key.
#include <optional>
#include <string>

#include "app/main_flow.h"
#include "cards/card_code.h"
#include "cards/cards.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "game/round.h"
#include "texts/narration_texts.h"

namespace {

// The table screen's maker line on row 25: exactly 22 characters, centred on columns 10 to 31.
constexpr const char* TableMakerLine = "(c) MORVENTAGLIUS 1991";
static_assert(std::char_traits<char>::length(TableMakerLine) == 22);

// One big suit emblem of the title screen: the suit's symbol in the suit's colour.
struct Emblem {
    char suit;
    float y;
    float x;
};

// Hearts top left, spades top right, clubs bottom left, diamonds bottom right, in drawing order.
constexpr Emblem TitleEmblems[] = {
    {'h', 20, 20},
    {'s', 20, 259},
    {'k', 149, 20},
    {'r', 149, 259},
};

}  // namespace

void runProgram() {
    selectGraphicsMode();
    setTextWidth(40);
    clearScreen();
    hideKeyLine();
    armF10Trap(onQuitKey);
    // A missing or short picture is no error: the title is then drawn on the cleared screen.
    loadScreenPicture("tibrox.qz");
    for (const Emblem& e : TitleEmblems) {
        const Suit& suit = *suitOf(e.suit);
        drawBigText(e.y, e.x, chr(suit.Symbol), 4, suit.Colour);
    }
    // The title screen has no prompt; the key that ends it means nothing else.
    if (narrating()) {
        setNarrationAskStop(narrationTexts().askStop);
        setNarrationNoCards(narrationTexts().noCards);
    }
    announce(narrationTexts().title);
    waitAnyKey();
    runMainMenu();
    readPlayerName();
    prepareTable();
    playGame();
    if (onGameOver) onGameOver();
    // The original follows the final totals at once by the exit screen, without a key wait.
    if (enhancementEnabled(Enhancement::AnotherGame)) {
        while (askForAnotherGame()) {
            startAnotherGame();
            prepareTable();
            playGame();
            if (onGameOver) onGameOver();
        }
    }
    showExitScreen();
}

void prepareTable() {
    clearScreen();
    // Background alone: colour 0 of the whole screen turns light grey, the foreground stays.
    setColour(std::nullopt, 7);
    loadRankTable();
    drawBigText(4, 20, " Vorlandimestrak", 2, 9);
    setColour(9);
    printCentered40(25, TableMakerLine);
    setColour(7);
    // From here on a held key takes one card, not a handful (where the host can tell a repeat).
    if (enhancementEnabled(Enhancement::NoKeyRepeat)) setKeyRepeat(false);
}

// The F10 reaction: whatever was under way is abandoned for the exit screen, which never returns.
void onQuitKey() { showExitScreen(); }
