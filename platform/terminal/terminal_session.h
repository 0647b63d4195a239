// The terminal while the game owns it: raw keyboard mode, the alternate screen, and the signals
// that ask it to close, tell of a resize or report a crash. Everything is given back on every way out.
#pragma once

#include <string>

namespace pc {

// Puts the terminal on standard input and output in raw mode (no echo, no line editing; Ctrl+C
// still gives SIGINT), switches to the alternate screen, hides the cursor, turns autowrap off and
// mouse reporting on (SGR 1006: presses and releases).
// Installs the handlers: SIGINT, SIGTERM, SIGHUP ask to close, SIGWINCH tells of a resize, and
// every other signal whose default action ends the program (a crash, SIGQUIT, SIGUSR1, SIGALRM,
// the real-time signals, ...) gives the terminal back before the program dies; SIGPIPE is ignored,
// so that a write to a closed pipe fails and is reported instead. False with a reason when standard
// input or output is no terminal.
// plain: only the keyboard's raw mode and the handlers; the screen, the cursor, line ends and
// autowrap stay as they are and no mouse is reported, so that what is written reads as plain lines.
bool openTerminalSession(std::string& error, bool plain = false);
// Gives the terminal back as it was: modes, mouse reporting off, main screen, cursor, colours,
// autowrap; restores the signals' default actions. Does nothing when no session is open.
void closeTerminalSession();

// The descriptor that becomes readable when a signal arrived (the wait's poll watches it).
int sessionWakeDescriptor();
// What arrived since the last call: each flag true once.
struct SessionSignals {
    bool close = false;
    bool resize = false;
};
SessionSignals takeSessionSignals();

// The terminal's size in columns and rows; false when it cannot be told.
bool terminalSize(int& columns, int& rows);

// Writes all of text to standard output with as few write() calls as it takes (one, unless the
// terminal takes it in parts). False when the terminal is gone.
bool writeAll(const std::string& text);

}  // namespace pc
