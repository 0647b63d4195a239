// The one record of a game, alive for the whole program run, and what a turn reports.
#pragma once

#include <array>
#include <string>

#include "cards/card_code.h"

struct GameState {
    std::array<CardCode, DeckSize + 1> Deck{};          // positions 1 to 52
    int DrawPointer = 0;                                // next deck position to draw; EmptyPile: pile empty
    Hand PlayerHand{};                                  // slots 1 to PlayerCount
    int PlayerCount = 0;
    Hand ComputerHand{};                                // slots 1 to ComputerCount
    int ComputerCount = 0;
    CardCode OpenCard;
    bool DrewThisTurn = false;
    Hand ShownCache{};                                  // per player slot: the code last drawn there
    int PlayerScore = 0;
    int ComputerScore = 0;
    std::string PlayerName;                             // code page 437 bytes, as typed
    std::array<bool, DeckSize + 1> UsedFlags{};         // card numbers placed by the current shuffle
    std::array<int, DeckSize + 1> DrawOrder{};          // CardTable number at each deck position
    bool FrameReady = false;                            // the CardFace frame cells are in place
    bool OverflowShown = false;                         // row 24 shows the cards beyond slot 12
};

// The one GameState of the program run.
inline GameState Game;

// The first to this total wins the game.
inline constexpr int WinningTotal = 100;

// The record of another game for the same player: as at the program's start, but for what outlives
// a game: the player's name, and FrameReady, since the card faces' frame stays in place with the
// card face table.
inline GameState nextGameOf(const GameState& last) {
    GameState next;
    next.PlayerName = last.PlayerName;
    next.FrameReady = last.FrameReady;
    return next;
}

enum class TurnResult { Played, Passed, DeckExhausted };
