// Shuffling a fresh deck and dealing a round.
#pragma once

// Seeds from the clock's minutes and seconds, draws the 52 card numbers, lays out the Deck and
// clicks once per card. Precondition: Game.UsedFlags all clear.
void shuffleDeck();
// The status texts around the shuffle, the deal of 8 cards each, the open card and the count.
void dealRound();
