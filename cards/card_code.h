// Card codes and what a code says: the deck and hand sizes, the blank card, the four suits, and the
// facts that the table, the turns and the scoring read from a code by character position.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Three characters: a two-character rank label (" 1" to " 9", "10", " V", " D", " R") and a suit
// letter ("k", "r", "h", "s"). "   " is the blank card after the player's last card; "" a slot never filled.
using CardCode = std::string;

inline constexpr int DeckSize = 52;
// A hand has room for every card of the deck: the draw pile can give one side more than 26 cards.
inline constexpr int HandSlots = 52;
// The deck position after the last card: a draw pointer there means the draw pile is empty.
inline constexpr int EmptyPile = DeckSize + 1;

// Hand slots 1 to HandSlots; slot 0 is not used.
using Hand = std::array<CardCode, HandSlots + 1>;

// The empty place after the player's last card: no card, no suit, no rank, no points.
inline const CardCode BlankCard = "   ";

// Rank labels in rank order, ranks 1 (ace) to 13 (king); label 0 is not used.
inline constexpr std::array<const char*, 14> RankLabels = {"", " 1", " 2", " 3", " 4", " 5", " 6", " 7",
                                                            " 8", " 9", "10", " V", " D", " R"};

// One suit: its letter in a code (also the key that names it after a jack), the code page 437
// symbol a card shows and the colour the card is printed in. The name the computer prints when its
// jack asks for the suit is the language's (texts/texts.h).
struct Suit {
    char Letter;
    char Symbol;
    int Colour;
};

// The four suits in suit order, suit index 1 to 4 at positions 0 to 3: clubs, diamonds, hearts, spades.
inline constexpr std::array<Suit, 4> Suits = {{
    {'k', 5, 8},
    {'r', 4, 4},
    {'h', 3, 4},
    {'s', 6, 8},
}};

// The suit of a suit letter; nullptr for any other character.
const Suit* suitOf(char letter);

// Character `position` (1-based) of a code, or 0 when the code is shorter: a blank or never-filled
// slot then simply matches nothing that a real card would.
char codeChar(const CardCode& code, size_t position);
// Character `position` (1-based) of a code as a cell of the card picture shows it: a code too short
// reads as spaces there, so a never-filled slot draws as an empty frame.
char cellChar(const CardCode& code, size_t position);

// The first two characters, as far as the code has them; two cards have the same rank when these are equal.
std::string_view rankLabelOf(const CardCode& code);
// Character 3; 0 for a code without one.
char suitLetterOf(const CardCode& code);
// Character 2 is "V".
bool isJack(const CardCode& code);
// Same rank label or same suit letter as the open card (the jack is judged before this).
bool fitsOpenCard(const CardCode& card, const CardCode& open);
// The code with its suit letter replaced; a code without a third character stays as it is.
CardCode withSuit(CardCode code, char suit);
// The rank as a card is written short: its rank character ("1" to "9", "V", "D", "R"), or "10".
std::string_view shortRankOf(const CardCode& code);
