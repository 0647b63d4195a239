// The terminal host is left out of the Windows build: it reads the keys and the terminal's size as
// a POSIX terminal gives them (termios, SIGWINCH), which the Windows console does not. The game
// says so when --terminal is asked for, and plays only in the window there.
#include "platform/terminal/terminal_host.h"

namespace pc {

std::unique_ptr<Host> makeTerminalHost(const TerminalOptions&, std::string& error) {
    error = "the terminal host is not part of the Windows build: the game plays in its window there "
            "(--headless runs without one)";
    return nullptr;
}

// Without the terminal host there is no terminal to fall back on when the window cannot open.
bool haveTerminal() { return false; }

}  // namespace pc
