// The computer's turn: sort, search in its order of preference, draw once, pass, and report.
#include <string>
#include <string_view>

#include "cards/card_code.h"
#include "cards/cards.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "game/round.h"
#include "record/state.h"
#include "table/narration.h"
#include "texts/texts.h"
#include "table/overflow_line.h"
#include "table/status_and_remarks.h"

namespace {

CardCode& computerSlot(int slot) { return Game.ComputerHand.at(static_cast<size_t>(slot)); }

// The name of the suit the computer asks for, in the language in effect; a letter that is no suit
// has none.
std::string suitName(char letter) {
    for (size_t i = 0; i < Suits.size(); ++i)
        if (Suits[i].Letter == letter) return dos(texts().suitNames[i]);
    return {};
}

// The label of the computer's card count, in the language in effect (after a card played it is
// printed with a space more before the count).
std::string cardsLabel() { return dos(texts().cardsLabel); }

// The first slot, in sorted order, of a card of the open card's suit that is not a jack.
int searchBySuit() {
    for (int slot = 1; slot <= Game.ComputerCount; ++slot) {
        const CardCode& code = computerSlot(slot);
        if (suitLetterOf(code) == suitLetterOf(Game.OpenCard) && !isJack(code)) return slot;
    }
    return 0;
}

// The first slot of a card of the open card's rank; on an open jack this finds a jack.
int searchByRank() {
    for (int slot = 1; slot <= Game.ComputerCount; ++slot)
        if (rankLabelOf(computerSlot(slot)) == rankLabelOf(Game.OpenCard)) return slot;
    return 0;
}

int searchForJack() {
    for (int slot = 1; slot <= Game.ComputerCount; ++slot)
        if (isJack(computerSlot(slot))) return slot;
    return 0;
}

// The jack asks for the suit of the first other card of the sorted hand: slot 2 when the jack is
// in slot 1, else slot 1. A lone jack reads slot 2 all the same, which still holds whatever was
// stored there last. A slot without a suit letter (never filled) changes nothing and names no suit;
// the cursor and colours are still set as for a name.
char chooseSuitForJack(int slot) {
    const char suit = suitLetterOf(computerSlot(slot == 1 ? 2 : 1));
    if (suit != '\0') computerSlot(slot) = withSuit(computerSlot(slot), suit);
    // Where the move is named, "SPEELT V♦" says the suit: the name would only say it twice.
    if (!enhancementEnabled(Enhancement::ComputerMoveNamed)) showRemark(RemarkLine::Lower, suitName(suit), 11);
    return suit;
}

// Plays the card of a slot. A jack played for its own sake was `jack` before it asked for suitAsked
// (0: for none), and is told as it was.
TurnResult play(int slot, const CardCode* jack = nullptr, char suitAsked = 0) {
    const CardCode played = jack ? *jack : computerSlot(slot);
    Game.OpenCard = computerSlot(slot);
    if (slot != Game.ComputerCount) computerSlot(slot) = computerSlot(Game.ComputerCount);
    --Game.ComputerCount;
    // Printed in the colour in effect, 7: the count is there, but not to be seen.
    printCardCount(cardsLabel() + " ", Game.ComputerCount);
    if (Game.ComputerCount == 1) {
        // The warning in colour 12, and its tone before the colour goes back to 7.
        placeRemark(RemarkLine::Lower);
        setColour(12);
        printText(dos(texts().oneLeft), true);
        playTone(400, 5);
        setColour(7);
    }
    tellComputerPlays(played, jack != nullptr, suitAsked);
    return TurnResult::Played;
}

// Row 8 of the remark area names the move just made: the card played (a jack with the suit it
// asks for), or the pass. A round that the empty pile ends leaves the line blank, since the
// round's result says why.
void nameComputerMove(TurnResult result) {
    std::string text;
    if (result == TurnResult::Played) text = dos(texts().plays) + shortCardText(Game.OpenCard);
    if (result == TurnResult::Passed) text = dos(texts().passes);
    text.resize(RemarkWidth, ' ');
    showRemark(RemarkLine::Bottom, text, 12);
}

TurnResult computerMove() {
    Game.DrewThisTurn = false;
    for (;;) {
        sortHandBySuit(Game.ComputerHand, Game.ComputerCount);
        if (const int slot = searchBySuit()) return play(slot);
        if (const int slot = searchByRank()) return play(slot);
        if (const int slot = searchForJack()) {
            const CardCode jack = computerSlot(slot);
            const char suit = chooseSuitForJack(slot);
            return play(slot, &jack, suit);
        }

        if (Game.DrewThisTurn) {
            Game.DrewThisTurn = false;
            tellComputerPasses();
            return TurnResult::Passed;
        }
        if (Game.DrawPointer == EmptyPile) return TurnResult::DeckExhausted;
        Game.DrewThisTurn = true;
        ++Game.ComputerCount;
        computerSlot(Game.ComputerCount) = Game.Deck.at(static_cast<size_t>(Game.DrawPointer));
        ++Game.DrawPointer;

        showCardCount(cardsLabel(), Game.ComputerCount, 12);
        showRemark(RemarkLine::Lower, dos(texts().takesCard), 12);
        tellComputerDraws();
        // The last card of the pile ends the round before the computer can play it.
        if (Game.DrawPointer == EmptyPile) return TurnResult::DeckExhausted;
    }
}

}  // namespace

// The original reports only the draw, the suit its jack asks for and the last card; the move
// itself is named when the computer can be followed.
TurnResult computerTurn() {
    const TurnResult result = computerMove();
    if (enhancementEnabled(Enhancement::ComputerMoveNamed)) nameComputerMove(result);
    return result;
}
