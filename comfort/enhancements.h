// The enhancements beside the faithful game, each one a row below: its name, what the original does
// and what the enhancement does instead. The player's one switch, comfort, turns them all on; with
// it off every routine takes the original's path, step for step. A routine asks for an enhancement
// by its name at the one place where the enhancement changes the game; a test can turn on one
// alone.
//
// What the host chooses for the run (the enhancements, input by touch and the language) is one
// value, set at the run's start (--comfort, the web page's toggle), never a field of the game record.
#pragma once

#include <array>
#include <cstddef>

enum class Enhancement : unsigned char {
    RoundResultHeld,      // the end of playRound
    PlayersCardShown,     // after the player's move in playRound
    ComputerMoveNamed,    // the end of computerTurn, and the player's turn, which clears it
    ComputerCountShown,   // printCardCount
    RefusalShown,         // the player's turn and its suit wait
    CapitalsAsSmall,      // the keys of the player's turn
    SuitKeysShown,        // the suit prompt
    NoKeyRepeat,          // the table screen, announced to the hosts through setKeyRepeat
    NameFits,             // the typed line of the name
    AnotherGame,          // the game's end, in runProgram
};

// One row: an enhancement as the player meets it, what the original does and what comfort does
// instead. --help, the player's manual and the manual page show these rows (their tests see that
// they do).
struct ComfortChange {
    Enhancement enhancement;
    const char* name;
    const char* original;
    const char* comfort;
};

inline constexpr std::array<ComfortChange, 10> ComfortChanges = {{
    {Enhancement::RoundResultHeld, "the round's result",
     "the winner shows in the table's ground colour, or only until the next deal, which follows at once; a round "
     "ended by the empty pile says nothing",
     "the winner, or the empty pile, and the points scored stay on the table until a key pressed once they show "
     "(Escape ends the game); a round won shows the computer's cards left, with their points"},
    {Enhancement::PlayersCardShown, "the player's card",
     "the computer's card covers the player's before it was seen",
     "the player's card lies on the pile for 0.6 s before the computer answers (a key ends the pause)"},
    {Enhancement::ComputerMoveNamed, "the computer's move",
     "only a card taken, the suit its jack asks for and its last card are told",
     "the remarks name the card it played (SPEELT and the card) or its pass (SLAAT OVER) until the player moves"},
    {Enhancement::ComputerCountShown, "the computer's count",
     "its number of cards is printed in the table's ground colour and does not show",
     "its number of cards shows"},
    {Enhancement::RefusalShown, "a refused key",
     "\"WRONG CARD\" in the ground colour; the tune only for a letter that names no slot",
     "the tune and PAST NIET!, GEEN KAART! or FOUTE TOETS in blue in the prompt's place, until the next key"},
    {Enhancement::CapitalsAsSmall, "capital letters",
     "capital letters are refused, at the turn and at the suit question",
     "capitals act as small letters"},
    {Enhancement::SuitKeysShown, "the suit prompt",
     "WELKE REEKS? names no keys",
     "REEKS? K R H S names them"},
    {Enhancement::NoKeyRepeat, "a held key",
     "a held key repeats, so that a space held a little long takes a handful of cards",
     "on the table a held key does not repeat (in the window and on the web page, which can tell a repeat)"},
    {Enhancement::NameFits, "the name",
     "up to 255 characters, although the panel says 12",
     "at most 12 characters; a 13th gets the beep"},
    {Enhancement::AnotherGame, "another game",
     "the exit screen follows the last round at once",
     "a final panel with both totals and the winner asks NOG EEN SPEL? JA (J) starts a new game for the same "
     "player, NEE (N) or Escape leads to the exit screen"},
}};

// Every enhancement has its row, in the order of the enhancements.
constexpr bool everyEnhancementHasItsRow() {
    for (size_t i = 0; i < ComfortChanges.size(); ++i)
        if (static_cast<size_t>(ComfortChanges[i].enhancement) != i) return false;
    return static_cast<size_t>(Enhancement::AnotherGame) + 1 == ComfortChanges.size();
}
static_assert(everyEnhancementHasItsRow(), "each enhancement has one row of ComfortChanges, in order");

// A set of enhancements: none (the original game), all of them (comfort), or any other (a test's).
class Enhancements {
public:
    constexpr Enhancements() = default;
    static constexpr Enhancements all() {
        Enhancements out;
        for (const ComfortChange& change : ComfortChanges) out = out.with(change.enhancement);
        return out;
    }
    constexpr Enhancements with(Enhancement enhancement) const {
        Enhancements out = *this;
        out.bits_ |= bit(enhancement);
        return out;
    }
    constexpr bool has(Enhancement enhancement) const { return (bits_ & bit(enhancement)) != 0; }
    constexpr bool none() const { return bits_ == 0; }
    bool operator==(const Enhancements&) const = default;

private:
    static constexpr unsigned bit(Enhancement enhancement) { return 1u << static_cast<unsigned>(enhancement); }
    unsigned bits_ = 0;
};

// The languages, declared with their texts (texts/texts.h); Language{} is the original's Dutch.
enum class Language : unsigned char;

// What the host chooses for the program run: the enhancements in effect (the comfort switch: none
// or all), whether the player gives input by touch (the web page on a touch screen; --touch
// headless), and the language of the game's texts.
struct RunChoices {
    Enhancements enhancements;
    // Comfort's texts that name keys then say tap ("TIK") instead: the held result, the suit prompt
    // and the answers to the question of another game. The original's texts never change.
    bool touch = false;
    Language language{};
};

// The run's choices: the original game, keys and Dutch until the host sets others.
void setRunChoices(const RunChoices& choices);
const RunChoices& runChoices();

// Whether the game takes the enhancement's path.
inline bool enhancementEnabled(Enhancement enhancement) { return runChoices().enhancements.has(enhancement); }

// Whether the player gives input by touch.
inline bool touchInput() { return runChoices().touch; }
