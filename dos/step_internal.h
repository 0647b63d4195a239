// The step boundary as the services pass it: inline, since every service call of the game passes
// one (a card alone is fifty), and counting the step and looking at the F10 latch is a few
// instructions where a call would cost as much again.
#pragma once

#include "dos/screen.h"
#include "platform/pc/machine.h"

namespace dos_detail {

// One step boundary: counts it (once the trap is armed) and checks the trap; stepBoundary() is
// this, for callers outside the services.
[[gnu::always_inline]] inline void passStep() {
    auto& m = pc::machine();
    auto& trap = m.trap;
    // Inside a step run as one (the typed line), or before the trap is armed: nothing to count,
    // and no reaction to run.
    if (trap.groupDepth > 0 || !trap.reaction) return;
    // Counted from 1, so only a quitAtStep that was set (> 0) can be reached.
    if (++trap.steps == trap.quitAtStep) m.keyboard.f10Pending = true;
    if (m.keyboard.f10Pending) checkF10Trap();
}

}  // namespace dos_detail
