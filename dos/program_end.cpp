// The program's end: F10 quietened while the exit screen is drawn, then the host keeps the screen.
#include "dos/screen.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

void beginProgramEnd() {
    // As while the trap's reaction runs: the latch may still be set, but nothing acts on it.
    pc::machine().trap.inReaction = true;
}

void endProgram() {
    // Where the host keeps the exit screen until a key (the window), a click goes on as well.
    setPointerAnyKey();
    pc::host().keepExitScreen();
    throw pc::ProgramEnd{0};
}
