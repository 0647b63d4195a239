// The emulated PC: video memory and adapter state, keyboard buffer and F10 latch, speaker queue,
// music settings and random state, and beside them the map of the screen's places for pointer
// input. One instance exists per program run; hosts only present it
// (the host itself is installed apart from it, platform/pc/host.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/pointer_map.h"

namespace pc {

inline constexpr int PlaneBytes = 8000;           // one bit plane of mode 0x0D: 40 bytes x 200 rows
inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr int Rows = 25;
inline constexpr int MaxColumns = 80;
inline constexpr int KeyBufferSize = 15;           // the PC BIOS buffer held 15 keys
inline constexpr int SpeakerQueueSize = 38;        // notes, rests and tones waiting to sound

// PC video mode numbers as the dumps report them.
inline constexpr int ModeGraphics = 0x0D;          // 320x200, 16 colours, 40x25 cells of 8x8
inline constexpr int ModeText40 = 0x01;            // colour text, 40 columns
inline constexpr int ModeText80 = 0x03;            // colour text, 80 columns

// What the program is waiting for when it blocks in the host: a key, a typed line, room in (or the
// end of) the speaker queue, or a pause that a key ends early (the key stays in the buffer).
enum class WaitKind { Key, Line, Sound, Pause };

// One character cell of the colour text mode. attr: bit 7 blink, bits 4-6 background,
// bits 0-3 foreground, as on the real adapter.
struct TextCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const TextCell&) const = default;
};

// One entry of the speaker queue on the host's clock.
struct SoundEntry {
    double startMs = 0;     // when it starts (or will start) to sound
    int frequency = 0;      // Hz; 0 is silence
    double durationMs = 0;  // exact length; whole units of 2.5 ms for notes and rests
};

// What the printing last put into a cell of the graphics mode's 40 x 25 grid (Video::printed): the
// character in the low byte and the colour above it, PrintedBlank for a cell whose 64 pixels are all
// colour 0 (a space in any colour, any character in colour 0), PrintedUnknown where anything else
// has drawn since.
inline constexpr uint16_t PrintedBlank = 0;
inline constexpr uint16_t PrintedUnknown = 0xFFFF;
inline constexpr int GraphicsCells = 40 * Rows;

struct Video {
    // Mode 0x0D graphics memory: plane p holds bit p of each pixel's colour number. Whatever writes
    // these bytes other than the text services marks the cells it touched in `printed`
    // (forgetPrinted); setPixel does.
    std::array<std::array<uint8_t, PlaneBytes>, 4> planes{};
    // For each cell of the graphics grid, row by row, what the printing last put there, so that
    // printing the same character in the same colour again can leave the planes as they are (a
    // table redrawn each turn prints most of its cells as they already stand). Blank at the start,
    // as the planes are.
    std::array<uint16_t, GraphicsCells> printed{};
    // Colour text mode cells, row-major with `columns` cells per row.
    std::array<TextCell, MaxColumns * Rows> cells{};
    int mode = ModeText80;      // DOS leaves the PC in 80-column text mode
    int columns = 80;
    int groundShade = 0;        // graphics mode: the shade in which colour 0 is shown
    // Text-screen service state: cursor (column may be columns+1), colours, key line.
    int cursorRow = 1;
    int cursorColumn = 1;
    int foreground = 7;
    int background = 0;
    bool keyLineShown = true;
    // Bumped on every change a host must present.
    uint64_t generation = 0;

    bool graphics() const { return mode == ModeGraphics; }
    int pixel(int x, int y) const;
    void setPixel(int x, int y, int colour);
    // The planes of the cells of rows `firstRow` to `lastRow` (0-based, 0 to 24), columns
    // `firstColumn` to `lastColumn` (0 to 39), or of all cells, were changed by something other
    // than the printing.
    void forgetPrinted(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void forgetPrinted() { printed.fill(PrintedUnknown); }
    TextCell& cell(int row, int column) { return cells[static_cast<size_t>((row - 1) * columns + (column - 1))]; }
    const TextCell& cell(int row, int column) const { return cells[static_cast<size_t>((row - 1) * columns + (column - 1))]; }
};

struct Keyboard {
    std::deque<std::string> buffer;  // key strings, oldest first; never more than KeyBufferSize
    bool f10Pending = false;         // the F10 latch
    bool closeRequested = false;     // the host was asked to stop (window closed, signal)
    // The game's wish for a held key: true, its repeats are keys like any other (as a PC's keyboard
    // repeats); false, a host that can tell a repeat from a press drops the repeats.
    bool repeat = true;
};

struct Trap {
    void (*reaction)() = nullptr;
    bool inReaction = false;
    int groupDepth = 0;              // >0 while a service runs as one step (the typed line)
    long long steps = 0;             // step boundaries passed since the trap was armed
    long long quitAtStep = 0;        // >0: F10 is pressed just before this boundary
};

enum class Articulation { Normal, Legato, Staccato };

struct Music {
    bool foreground = true;
    int octave = 4;
    int length = 4;
    int tempo = 120;
    Articulation articulation = Articulation::Normal;
    bool operator==(const Music&) const = default;
};

struct Speaker {
    std::deque<SoundEntry> queue;    // entries that have not finished sounding
    double endMs = 0;                // when the last queued entry ends
};

// No part of the old PC: what the narration last said and what it says of the whole screen when
// asked (the table in full), both UTF-8, for the hosts' keys that repeat or say them; and for each
// topic the text last told of it, so that the game tells a change once (dos/screen.h).
struct Narration {
    std::string last;
    std::string whole;
    std::vector<std::pair<std::string, std::string>> told;
    // The places of the screen now shown, in words: for each key a place presses, its name, in the
    // order they are met (the web page makes them buttons).
    std::vector<std::pair<std::string, std::string>> places;
    // What a host that stays open on the exit screen (the window) says of how to leave it, in the
    // game's language; empty until the exit screen.
    std::string leaving;
    // What a host that narrates says at a first F10, which asks before the game ends (StopQuestion).
    std::string askStop;
    // The table in three parts, for the keys that say one thing each (narration_keys.h): the
    // player's hand, the open card, and the counts of both hands with the scores; empty while no
    // cards are dealt, when those keys say noCards instead.
    std::string hand;
    std::string openCard;
    std::string counts;
    std::string noCards;
    // Every announcement since the game took the player's last key (from the buffer, where a click
    // puts its key too) or since an F10, for the key that says them all: a refusal and what
    // followed it, not only the last line. At most SinceKeyKept, the oldest dropped first.
    static constexpr size_t SinceKeyKept = 40;
    std::vector<std::string> sinceKey;
};

struct Machine {
    Video video;
    Keyboard keyboard;
    Trap trap;
    Music music;
    Speaker speaker;
    uint32_t randomState = 0;
    // The program is waiting for input (a key, or a typed line) from the moment a key wait finds
    // the buffer empty until the key is read or the line ends, or it pauses until a key or the
    // pause's end; waitSerial counts such waits begun.
    bool waiting = false;
    WaitKind waitingFor = WaitKind::Key;
    long long waitSerial = 0;
    // No part of the old PC: what the places of the screen now shown stand for, for the hosts that
    // turn a click or a tap into a key (platform/pc/pointer_map.h).
    PointerMap pointer;
    // The PC's clock set to a time of day that stays there (--time in the window, the terminal and
    // on the web page); unset, the clock reads the host's time of day. The headless host instead
    // starts its own clock at --time and lets it move with virtual time.
    std::optional<long long> fixedTimeOfDay;
    // No part of the old PC either: where the line the program reads is typed on the screen, and
    // how many characters it takes, for the hosts that type it through a field of their own (the
    // web page's name field). Set by the code that reads the line.
    struct TypedLine {
        int row = 1;
        int column = 1;
        int width = 0;      // cells the screen keeps for it
        int longest = 0;    // characters the line takes at most
    } typedLine;
    Narration narration;

    // Border calls for hosts. A key string is one CP437 byte, or a zero byte and a scan code.
    // Returns false when the buffer was full and the key was dropped.
    bool pushKey(const std::string& key);
    void pressF10();                 // any F10 (alone, Shift, Ctrl, Alt): sets the latch
    void requestClose();             // window closed or a signal: acts as F10 and drops a typed line
};

namespace machine_detail {
// The one instance; reached through machine(), which every service call uses several times.
extern Machine theMachine;
}  // namespace machine_detail

// The one emulated PC of this program run. Inline, so that a service reaches it without a call.
inline Machine& machine() { return machine_detail::theMachine; }
// Gives the program a fresh PC (tests use it between cases); the installed host stays.
void resetMachine();

// Ends the program: thrown by endProgram after the exit screen (status 0) and by a host that must
// stop the run (1: the headless host could not write a dump; 3: a key script ran out, or the
// do-nothing host was asked to wait for input). Only the run on a host catches it: playOn, whose
// status main returns, and the web page's main.
struct ProgramEnd {
    int status;
};

}  // namespace pc
