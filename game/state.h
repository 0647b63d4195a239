// The one record of a game, alive for the whole program run, and what a turn reports.
#pragma once

#include <array>
#include <string>

// Three characters: a two-character rank label (" 1" to " 9", "10", " V", " D", " R") and a suit
// letter ("k", "r", "h", "s"). "   " is the blank card after the player's last card; "" a slot never filled.
using CardCode = std::string;

inline constexpr int DeckSize = 52;
// A hand has room for every card of the deck: the draw pile can give one side more than 26 cards.
inline constexpr int HandSlots = 52;

struct GameState {
    std::array<CardCode, DeckSize + 1> Deck{};          // positions 1 to 52
    int DrawPointer = 0;                                // next deck position to draw; 53: pile empty
    std::array<CardCode, HandSlots + 1> PlayerHand{};   // slots 1 to PlayerCount
    int PlayerCount = 0;
    std::array<CardCode, HandSlots + 1> ComputerHand{}; // slots 1 to ComputerCount
    int ComputerCount = 0;
    CardCode OpenCard;
    bool DrewThisTurn = false;
    std::array<CardCode, HandSlots + 1> ShownCache{};   // per player slot: the code last drawn there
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

enum class TurnResult { Played, Passed, DeckExhausted };
