// Step boundaries and the F10 trap: where the quit key, noticed at any moment, is acted upon.
#include "display/screen.h"
#include "platform/machine.h"

void armF10Trap(void (*reaction)()) {
    stepBoundary();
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

void stepBoundary() {
    auto& m = pc::machine();
    auto& trap = m.trap;
    // Inside a step run as one (the typed line), or before the trap is armed: nothing to count,
    // and no reaction to run.
    if (trap.groupDepth > 0 || !trap.reaction) return;
    // Counted from 1, so only a quitAtStep that was set (> 0) can be reached.
    if (++trap.steps == trap.quitAtStep) m.keyboard.f10Pending = true;
    if (m.keyboard.f10Pending) checkF10Trap();
}

void pressQuitKey() {
    pc::machine().keyboard.f10Pending = true;
    stepBoundary();
}

// The scope's own boundary comes first; the service calls inside it pass none.
OneStep::OneStep() {
    stepBoundary();
    ++pc::machine().trap.groupDepth;
}

OneStep::~OneStep() {
    auto& trap = pc::machine().trap;
    if (trap.groupDepth > 0) --trap.groupDepth;
}
