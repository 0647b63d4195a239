// The services of the game's era that it calls, DOS's and the BIOS's, on the emulated PC: the text
// screen, big text, the picture loader, keys and the F10 trap, music strings, the clock and random
// numbers. The game includes only this.
// Texts are byte strings in code page 437; rows and columns are 1-based text cells.
//
// Every service call is a step boundary: it first passes stepBoundary(), which counts the step and
// runs the F10 reaction when F10 has been pressed. The reaction never returns to the step.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc/pointer_map.h"

// ---- Text screen -------------------------------------------------------------------------------

// The 320x200 16-colour mode with 40x25 cells. Clears to colour 0, colours 15 on 0, cursor at 1,1.
// Selecting it while it is active changes nothing.
void selectGraphicsMode();
// The colour text mode with the current number of columns: cleared, colours 7 on 0, cursor 1,1.
void selectTextMode();
// 40 or 80 columns. Graphics mode: only 40, which changes nothing. Text mode: a change re-selects.
void setTextWidth(int columns);
// Clears all 25 rows and homes the cursor; colours, ground shade and key line flag stay.
void clearScreen();
// Hides the function-key line; row 25 becomes available to placeCursor.
void hideKeyLine();
// Rows 1-24 (25 once the key line is hidden), columns 1 to the width. Out of range: ignored.
void placeCursor(int row, int column);
// The cursor's place: its row, and its column (the width + 1 once a character was written into the
// last column); the width is the number of columns, 40 or 80.
int cursorRow();
int cursorColumn();
int textWidth();
// Either colour may be left out, not both. Graphics mode: background sets the shade of colour 0
// on the whole screen at once. Text mode: foreground 16-31 blinks. Out of range: that colour is ignored.
void setColour(std::optional<int> foreground, std::optional<int> background = std::nullopt);
// Writes text at the cursor with the fit rule and wrapping; a line end follows when endLine is set.
void printText(std::string_view text, bool endLine);
// Writes a number as sign position, digits and one trailing space, with the fit rule.
void printNumber(float value, bool endLine);
// Graphics mode: fills the box between two corners, both included, coordinates rounded to the
// nearest pixel (ties to even); clipped to the screen. Cells and cursor are not affected.
void fillBox(float x1, float y1, float x2, float y2, int colour);
// The game's centring routines: column = nearest whole number (ties to even) to (W - L) / 2 + 0.5.
void printCentered40(int row, std::string_view text);
// The column those routines start text at on a row width columns wide (1 at the least).
int centredColumn(int width, std::string_view text);
void printCentered80(int row, std::string_view text);

// ---- Big glyphs and the picture ----------------------------------------------------------------

// Each set bit of a character's 8x8 glyph becomes a filled square; one step per square.
void drawBigText(float y, float x, std::string_view text, int size, int colour);
// Copies a raw planar picture file into the screen of the current mode (mode 0x0D only here).
void loadScreenPicture(const std::string& fileName);

// ---- Keyboard and the F10 trap -----------------------------------------------------------------

// The character of Escape's key string, as readKey returns it.
inline constexpr char KeyEscape = 27;
// The oldest waiting key string, or "" at once when none waits (after letting the host wait for an
// event, so that key-wait loops never spin). Never F10.
std::string readKey();
// Calls readKey until it returns a key, and returns that key.
std::string nextKey();
// The same for a wait for any key: a click anywhere goes on too; the key is discarded.
void waitAnyKey();
// Waits until ms milliseconds have passed or a key is waiting, whichever comes first, and returns
// at once when a key is already waiting. The key is not read: the next key wait takes it. Every
// pass of the wait is a step boundary, so F10 acts at once.
void pauseForKey(double ms);
// Whether a held key repeats. On (as at the start) its repeats are keys like any other, as on a PC;
// off, the hosts that can tell a repeat from a press drop the repeats.
void setKeyRepeat(bool on);
// Drops every key waiting in the buffer.
void clearKeyboard();
// Acts as the quit key: F10's reaction runs at the step boundary this call passes (when the trap
// is armed; otherwise the press waits for the trap, as F10's does).
void pressQuitKey();
// Arms the F10 trap with its reaction; once armed it stays armed.
void armF10Trap(void (*reaction)());
// At a step boundary: when F10 was pressed, clears the latch and runs the reaction.
void checkF10Trap();
// One step boundary: counts it (once the trap is armed) and checks the trap. Every service starts here.
void stepBoundary();

// Runs its scope as one step: service calls inside are no boundaries (the typed line of the name).
class OneStep {
public:
    OneStep();
    ~OneStep();
    OneStep(const OneStep&) = delete;
    OneStep& operator=(const OneStep&) = delete;
};

// For the typed line only: the next key, waiting for it in the host without step boundaries.
// Returns "" when the host was asked to stop (window closed, signal), so that the line is dropped.
std::string readLineKey();
// Ends the typed line's wait for input; the name entry calls it after each line.
void endLineInput();
// Where the coming typed line is on the screen (its row, first column and the cells kept for it)
// and how many characters it takes, for the hosts that type it through a field of their own. No
// step boundary, no change on the screen.
void setTypedLinePlace(int row, int column, int width, int longest);

// ---- Pointer input ----------------------------------------------------------------------------

// What a click or a tap on the screen now shown stands for: rectangles of text cells, each with
// the key it presses. The code that draws a screen registers its places; the hosts turn a click
// into that key at their border, like a key press. None of these is a step boundary, and none
// touches the screen. Clearing the screen (or selecting a mode) empties the map.
using PointerRegion = pc::PointerRegion;
// Replaces the whole map with the screen's places.
void setPointerRegions(std::vector<PointerRegion> regions);
// The waits for any key: a click anywhere on the screen goes on (it presses Enter).
void setPointerAnyKey();
// Nothing on the screen answers a click.
void clearPointerRegions();

// ---- Narration -------------------------------------------------------------------------------

// What the screen shows and what happens, in words, for a player who cannot see the screen. The
// code that draws a screen or makes a move says it; the host passes it on (a log, a screen
// reader, speech). None of these is a step boundary, and none touches the screen, the speaker or
// the keyboard: with narration on, the game runs exactly as without it. Texts are UTF-8.
//
// Whether the host listens; when not, the game need not word anything.
bool narrating();
// One announcement: kept as the last one said, and handed to the host. An empty text says nothing.
void announce(std::string_view utf8);
// As announce, for an announcement that the player's key was refused, which the host may say ahead
// of the others.
void announceRefusal(std::string_view utf8);
// What the host's key "say the whole screen" says (the table in full) until the next call.
void setNarrationWhole(std::string utf8);
// The words of the places of the screen now shown, each with the key it presses, in reading order
// (the hosts that make them elements of their own). Clearing the screen does not empty them.
void setNarrationPlaces(std::vector<std::pair<std::string, std::string>> places);
// What a host that stays open on the exit screen says of how to leave it.
void setNarrationLeaving(std::string utf8);
// What a narrating host says when F10 asks before it ends the game.
void setNarrationAskStop(std::string utf8);
// The table in three parts for the host's keys that say one thing each: the player's hand, the
// open card, the counts and the scores; all empty once no cards are on the table. noCards: what
// those keys say then.
void setNarrationTable(std::string hand, std::string openCard, std::string counts);
void setNarrationNoCards(std::string utf8);
// The moments a speaking host marks with a short sound before their words: the player's turn,
// the computer's card, a draw from the pile.
enum class NarrationCue { Turn, ComputerCard, Draw };
void narrationCue(NarrationCue which);
// Remembers text as told of topic; true when it differs from what was told of it last (or nothing was).
bool narrationChanged(std::string_view topic, std::string_view text);
// Forgets everything told of every topic, so that the next screen is told in full.
void forgetNarrationTold();
// A code page 437 text (a typed name) as UTF-8.
std::string utf8Text(std::string_view cp437);

// ---- Sound -------------------------------------------------------------------------------------

// Interprets a music-macro string (MF MB MN ML MS O L T P N < > A-G with # + - lengths and dots).
// An invalid command or value ends the string there: what came before it still sounds.
void playMusic(std::string_view music);
// A tone of frequency Hz for duration clock ticks (18.2 to the second).
void playTone(int frequency, float ticks);
// The short beep of a refused typed character.
void beep();

// ---- Clock and random --------------------------------------------------------------------------

// "HH:MM:SS", the hundredths rounded half up into the seconds.
std::string clockTime();
void seedRandom(float seed);
// The next number r of the sequence, 0 <= r < 1.
float randomNumber();

// ---- The program's end -------------------------------------------------------------------------

// The program's end has begun (the exit screen is drawn): an F10 pressed from here on starts no
// reaction, which could only lead to the same screen again. Not a step boundary.
void beginProgramEnd();
// Ends the program with exit status 0 and the screen left as it is, the cursor where it stands:
// the host keeps the screen on show for the player, and the end goes to main. Not a step boundary.
[[noreturn]] void endProgram();

// ---- Texts -------------------------------------------------------------------------------------

// A UTF-8 literal as the code page 437 bytes the screen prints ("──── MENU" gives C4 C4 ...).
std::string dos(std::string_view utf8);
// A text of one character with the given code page 437 code.
std::string chr(int code);
