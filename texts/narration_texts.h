// The narration's wording: every sentence the game says to a player who cannot see the screen, one
// table per language. A sentence with blanks to fill holds {1}, {2}, ... where its words go, so that
// a language puts them in its own order ("{1} {2}": "harten zeven", "{2} of {1}": "seven of hearts").
// Dutch is the game's own; every other language goes with its screens' texts (--language CODE).
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

struct NarrationTexts {
    // Suits in suit order (clubs, diamonds, hearts, spades) and ranks 1 (ace) to 13 (king), rank r
    // at ranks[r - 1].
    std::array<const char*, 4> suits;
    std::array<const char*, 13> ranks;
    const char* card;              // {1} suit, {2} rank
    const char* slotCard;          // {1} slot key, {2} card
    const char* slotWithoutKey;    // {1} card: a card beyond the last slot a key names
    const char* listSeparator;     // between the items of a list
    const char* listEnd;           // before the last item of a list

    // The screens before and after the table.
    const char* title;
    const char* menu;              // {1} the entries
    const char* menuEntry;         // {1} key, {2} what it does
    std::array<const char*, 4> menuEntries;   // begin, rules, help, end
    const char* namePrompt;
    const char* redoFromStart;
    const char* typedSpace;        // a space typed in the name
    const char* typedErased;       // {1} the character Backspace erased
    const char* nameErased;        // Escape erased the whole name
    const char* nameTaken;         // {1} the name
    const char* nameEmpty;
    const char* helpPage;          // {1} the page's text
    const char* rulesPage;         // {1} page number, {2} of how many, {3} the page's text
    // The help and the rules pages as they are heard: written for the ear (whole sentences, the
    // keys and the cards' points in words), where the screen keeps the original's pages.
    const char* helpText;
    const char* narrationKeys;     // the keys kept where the narration is told, said with the help
    std::array<const char*, 3> rulesText;
    const char* anyKey;
    const char* exitScreen;        // {1} the panel's text
    const char* windowExit;        // the window held open on the exit screen: how to leave it
    const char* askStop;           // a narrating host's first F10, which asks before it ends the game
    const char* noCards;           // the keys for the hand, the open card, the counts: no cards dealt

    // The table.
    const char* newRound;
    const char* yourTurn;
    const char* openCard;          // {1} card
    const char* hand;              // {1} number of cards, {2} the slots
    const char* handOneCard;       // {1} the slot
    const char* handEmpty;         // no card left in the hand (a round the player has just won)
    const char* computerCount;     // {1} number of cards
    const char* computerOneCard;
    const char* playerCount;       // {1} number of cards
    const char* playerOneCard;
    const char* scores;            // {1} player's name, {2} player's total, {3} computer's total
    const char* keysAtTurn;
    const char* tablePlace;        // {1} slot key, {2} card: a card of the hand as a place
    const char* openCardPlace;     // {1} open card: the open card as a place (take or pass)

    // The player's moves and refusals.
    const char* youDraw;           // {1} card (in a slot without a key)
    const char* youDrawUnder;      // {1} card, {2} the key of its slot
    const char* cardMoved;         // {1} card, {2} the key of the slot it moved to
    const char* slotsDown;         // {1} first key, {2} last key: those cards move one slot down
    const char* slotsUp;           // {1} first key, {2} last key: those cards move one slot up
    const char* youPass;
    const char* youPlay;           // {1} card
    const char* youPlayJack;       // {1} card, {2} suit asked for
    const char* wrongKey;
    const char* emptySlot;         // {1} slot key
    const char* doesNotFit;        // {1} card, {2} open card
    const char* whichSuit;         // {1} the suits with their keys
    const char* suitChoice;        // {1} key, {2} suit
    const char* wrongSuitKey;

    // The computer's moves.
    const char* computerDraws;
    const char* computerPasses;    // {1} its count (computerLeft or computerLastCard)
    const char* computerPlays;     // {1} card, {2} its count (computerLeft or computerLastCard)
    const char* computerPlaysJack; // {1} card, {2} suit asked for, {3} its count
    const char* computerLeft;      // {1} number of cards
    const char* computerLastCard;

    // Results.
    const char* pileEmpty;
    const char* youWinRound;       // {1} points, {2} where they came from
    const char* computerWinsRound; // {1} points, {2} where they came from
    const char* cardPoints;        // {1} card, {2} points
    const char* nothingLeft;
    const char* youWinGame;        // {1} player's total, {2} computer's total
    const char* computerWinsGame;  // {1} computer's total, {2} player's total
    const char* holdResult;
    const char* anotherGame;
    const char* yesAnswer;
    const char* noAnswer;
    const char* playersTally;      // {1} games won, {2} games played (the host's statistics)
};

// The wording of this program run: that of the language in effect (texts/texts.h).
const NarrationTexts& narrationTexts();
// The wording of a language.
enum class Language : unsigned char;
const NarrationTexts& narrationOf(Language language);

// pattern with {1} to {9} replaced by the words given; a blank of which no word is given stays empty.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> words);
