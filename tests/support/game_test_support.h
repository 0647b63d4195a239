// Shared by the turn, scoring and game tests: hands and the draw pile set up on the table screen.
#pragma once

#include <initializer_list>

#include "cards/card_code.h"
#include "game/round.h"
#include "record/state.h"
#include "tests/support/table_screen.h"

namespace gametest {

// Fills slots 1.. of a hand with the codes given; returns their number.
inline int fill(Hand& hand, std::initializer_list<const char*> codes) {
    int slot = 0;
    for (const char* code : codes) hand[static_cast<size_t>(++slot)] = code;
    return slot;
}

inline void setPlayerHand(std::initializer_list<const char*> codes) {
    Game.PlayerCount = fill(Game.PlayerHand, codes);
    Game.PlayerHand[static_cast<size_t>(Game.PlayerCount + 1)] = BlankCard;
}

inline void setComputerHand(std::initializer_list<const char*> codes) {
    Game.ComputerCount = fill(Game.ComputerHand, codes);
}

// The draw pile from deck position `from` on (as far as position 52), the rest of the deck left empty.
inline void setPile(int from, std::initializer_list<const char*> codes) {
    Game.DrawPointer = from;
    int position = from;
    for (const char* code : codes)
        if (position <= DeckSize) Game.Deck[static_cast<size_t>(position++)] = code;
}

}  // namespace gametest
