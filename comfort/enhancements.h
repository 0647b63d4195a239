// The enhancements beside the faithful game, each one named here with what the original does and
// what the enhancement does instead. One switch, comfort, turns them all on; with it off every
// routine takes the original's path, step for step. A routine asks for an enhancement by its name
// at the one place where the enhancement changes the game.
//
// The switch is a setting of the program run, chosen by the host (--comfort, the web page's
// toggle), never a field of the game record.
#pragma once

#include <array>

enum class Enhancement {
    // The round's result (the end of playRound). Original: "GOED ZO!" stays only until the next
    // shuffle, "DE PC WINT!" is printed in the ground colour and never seen, a round ended by the
    // empty pile says nothing, and the next deal follows at once. Instead: the winner (or the empty
    // pile) and the points just scored stand in the remark area in colour 12, the totals are brought
    // up to date, and row 23 asks for a key before the next deal; Escape there ends the program as
    // F10 does. Keys typed before the result is shown are dropped, so that only a key pressed at it
    // goes on. A round the player won shows the computer's cards left, face up in the empty hand's
    // places with their points.
    RoundResultHeld,
    // The player's card on the pile (after the player's move in playRound). Original: nothing is
    // redrawn before the computer answers, so the player's card is covered before it was ever seen.
    // Instead: the table is drawn with the player's card as the open card, and the computer answers
    // after a pause of 0.6 s that a key ends early (the key stays in the buffer for the next wait).
    PlayersCardShown,
    // The computer's move named (the end of computerTurn). Original: only the draw ("NEEMT KAART"),
    // the suit of its jack and its last card are reported. Instead: row 8 from column 29 also says
    // which card it played ("SPEELT 7♥") or that it passed ("SLAAT OVER"), until the player moves;
    // the suit its jack asks for is said there, not by a name of its own on row 7.
    ComputerMoveNamed,
    // The computer's card count (printCardCount). Original: after the deal and after each card the
    // computer plays, "KAARTEN" and the count are printed in the ground colour and do not show.
    // Instead: they are printed in colour 12, so the count stays in view.
    ComputerCountShown,
    // A refused key (the player's turn and its suit wait). Original: "WRONG CARD" in the ground
    // colour, which the next prompt covers, with the tune only for a letter that names no slot; a
    // wrong key at the suit wait is passed over in silence. Instead: every refused key gets the tune
    // and a message in colour 1 on the status line in the prompt's place ("PAST NIET!",
    // "GEEN KAART!", "FOUTE TOETS") that stays until the next key; the remark area is the computer's.
    RefusalShown,
    // Capital letters (the keys of the player's turn). Original: "A" to "E" are refused with the
    // tune and "K", "R", "H", "S" are passed over at the suit wait, so Caps Lock or Shift looks like
    // a frozen game. Instead: a capital letter acts as its small one.
    CapitalsAsSmall,
    // The suit prompt. Original: "   WELKE REEKS?  ". Instead: " REEKS? K R H S  ", which names
    // the keys.
    SuitKeysShown,
    // A held key (the table screen, announced to the hosts through setKeyRepeat). Original: a held
    // key repeats, so a space held a little long takes a handful of cards. Instead: on the table
    // screen a key's repeats are dropped by the hosts that can tell them (the window, the web page).
    NoKeyRepeat,
    // The name's length (the typed line of the name). Original: the panel says "(Maximum 12
    // tekens!)" but 255 characters are taken, and a long name runs over the title and pushes the
    // score out of place. Instead: 12 characters; a 13th gets the refusal beep and is not echoed.
    NameFits,
    // The game's end (runProgram). Original: the final totals are replaced by the exit screen at
    // once, and a new game needs a new start of the program. Instead: a final panel shows both
    // totals and the winner and asks "NOG EEN SPEL?" with "JA (J)" and "NEE (N)" under it; J starts
    // a new game for the same player (a new shuffle, totals 0, the table drawn afresh), N, Escape
    // and F10 lead to the exit screen.
    AnotherGame,
};

// Whether the game takes the enhancement's path. All of them follow the comfort switch.
bool enhancementEnabled(Enhancement enhancement);

// The comfort switch of this program run: off (the original game) until the host turns it on.
void setComfort(bool on);
bool comfortOn();

// Whether the player gives input by touch (the web page on a touch screen; --touch headless), set
// by the host. Comfort's texts that name keys then say tap ("TIK") instead: the held result, the
// suit prompt and the answers to the question of another game. The original's texts never change.
void setTouchInput(bool on);
bool touchInput();

// One line of the table that --help, the player's manual and the manual page show: a change as
// the player meets it, what the original does and what comfort does instead.
struct ComfortChange {
    const char* name;
    const char* original;
    const char* comfort;
};
extern const std::array<ComfortChange, 6> ComfortChanges;
