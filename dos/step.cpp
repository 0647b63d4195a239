// Step boundaries and the F10 trap: where the quit key, noticed at any moment, is acted upon.
#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/machine.h"

void armF10Trap(void (*reaction)()) {
    dos_detail::passStep();
    auto& trap = pc::machine().trap;
    // Once armed the trap stays armed; arming it again only changes the reaction.
    if (reaction) trap.reaction = reaction;
}

void checkF10Trap() {
    auto& m = pc::machine();
    auto& trap = m.trap;
    if (!trap.reaction || trap.inReaction || trap.groupDepth > 0 || !m.keyboard.f10Pending) return;
    m.keyboard.f10Pending = false;
    trap.inReaction = true;
    // The game's reaction shows the exit screen and ends the program by throwing; it never
    // comes back. Should a reaction return after all, the trap is ready for the next F10.
    trap.reaction();
    trap.inReaction = false;
}

// The services pass the inline boundary of step_internal.h; this is the same for other callers.
void stepBoundary() { dos_detail::passStep(); }

void pressQuitKey() {
    pc::machine().keyboard.f10Pending = true;
    dos_detail::passStep();
}

// The scope's own boundary comes first; the service calls inside it pass none.
OneStep::OneStep() {
    dos_detail::passStep();
    ++pc::machine().trap.groupDepth;
}

OneStep::~OneStep() {
    auto& trap = pc::machine().trap;
    if (trap.groupDepth > 0) --trap.groupDepth;
}
