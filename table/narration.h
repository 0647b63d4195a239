// The narration of the table and of the moves on it, in the words of narrationTexts(): the card
// names, the table at the player's turn (what changed since it was last told, or in full when
// asked), and the moves of both sides. Every routine here says nothing unless the host narrates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/card_code.h"
#include "record/state.h"

// A card in words ("harten zeven"); a blank or never-filled slot has no name.
std::string cardName(const CardCode& code);
// A suit letter in words ("harten"); a letter that is no suit has no name.
std::string suitWord(char letter);
// "a, b en c".
std::string spokenList(const std::vector<std::string>& items);
// The key that chooses a slot: "1" to "9", then "a" to "e" for slots 10 to 14; none above.
std::string slotKeyOf(int slot);

// The table in full: open card, the hand slot by slot, the computer's count and the totals.
std::string wholeTableText();
// The player's turn begins: "Uw beurt." and whatever of the table has changed since it was last
// told (the moves say their own changes: the card drawn with its key, the card played and the one
// that took its slot, the computer's card and count); the hand in full at a round's first turn,
// and the table in full kept for the host's key that says it.
void tellTurn();
// The places of the table, in words, for the hosts that make them elements: the hand's cards by
// slot key, and the open card (take or pass). While a suit is asked: the four suits.
void tellTablePlaces();
void tellSuitPlaces();

// A new round was dealt: everything is told afresh at the first turn.
void tellNewRound();
// The player's moves and refusals.
void tellPlayerDraws();
void tellPlayerPasses();
// The card as it was in the hand, from the given slot; a jack asks for the open card's suit.
void tellPlayerPlays(const CardCode& card, bool jack, int slot);
void tellWrongKey();
void tellEmptySlot(std::string_view key);
void tellDoesNotFit(const CardCode& card);
void tellSuitQuestion();
void tellWrongSuitKey();
// The computer's moves: a card taken (not which), a pass, a card played (a jack with its suit).
void tellComputerDraws();
void tellComputerPasses();
void tellComputerPlays(const CardCode& card, bool jack, char suitAsked);
// A round's end: the empty pile, or a hand emptied with the points and the cards they came from.
void tellPileEmpty();
void tellRoundWon();
// The round's result as the held result says it again: the empty pile, or who won it with the
// points and the cards they came from; then the totals.
std::string roundResultText(bool won);
// The game's end: who won, with both totals.
void tellGameWon();
