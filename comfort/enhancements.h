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
    KeptGame,             // the window, the terminal and the web page, around the program run
};

// One row: an enhancement as the player meets it, what the original does and what comfort does
// instead, in words of the languages' files (texts/po/): help.change.WORDS.name, .original and
// .comfort. --help, the player's manual and the manual page show these rows (their tests see that
// they do).
struct ComfortChange {
    Enhancement enhancement;
    const char* words;
};

inline constexpr std::array<ComfortChange, 11> ComfortChanges = {{
    {Enhancement::RoundResultHeld, "roundResult"},
    {Enhancement::PlayersCardShown, "playersCard"},
    {Enhancement::ComputerMoveNamed, "computerMove"},
    {Enhancement::ComputerCountShown, "computerCount"},
    {Enhancement::RefusalShown, "refusedKey"},
    {Enhancement::CapitalsAsSmall, "capitals"},
    {Enhancement::SuitKeysShown, "suitPrompt"},
    {Enhancement::NoKeyRepeat, "heldKey"},
    {Enhancement::NameFits, "name"},
    {Enhancement::AnotherGame, "anotherGame"},
    {Enhancement::KeptGame, "keptGame"},
}};

// Every enhancement has its row, in the order of the enhancements.
constexpr bool everyEnhancementHasItsRow() {
    for (size_t i = 0; i < ComfortChanges.size(); ++i)
        if (static_cast<size_t>(ComfortChanges[i].enhancement) != i) return false;
    return static_cast<size_t>(Enhancement::KeptGame) + 1 == ComfortChanges.size();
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
