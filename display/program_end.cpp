// The program's end: F10 quietened while the exit screen is drawn, then the host keeps the screen.
#include "display/screen.h"
#include "platform/host.h"
#include "platform/machine.h"

void beginProgramEnd() {
    // As while the trap's reaction runs: the latch may still be set, but nothing acts on it.
    pc::machine().trap.inReaction = true;
}

void endProgram() {
    pc::host().keepExitScreen();
    throw pc::ProgramEnd{0};
}
