// The host interface: what a host gives the emulated PC. The emulated PC and the display services
// call these; nothing in the game does. A host is chosen once, in main, and installed in machine().
#pragma once

#include <optional>

#include "platform/machine.h"

namespace pc {

class Host {
public:
    virtual ~Host() = default;

    // Called by the clock, music and keyboard services. Milliseconds since the program started, on
    // the host's monotonic clock; the headless host's clock moves only inside wait().
    virtual double nowMs() = 0;

    // Called by clockTime. The time of day in hundredths of a second since midnight (0 to 8,639,999).
    virtual long long timeOfDayHundredths() = 0;

    // Called by the services when the program has nothing to do until something happens: a key wait
    // with an empty buffer (Key), the typed line (Line), or a full or draining speaker queue (Sound,
    // always with a deadline). Blocks until an event or the deadline; it may return earlier, and the
    // caller loops. It is the only place where the program blocks. While in it the host presents the
    // screen if machine().video changed and delivers input only through Machine::pushKey, pressF10
    // and requestClose. It may throw ProgramEnd to stop the run (the headless host's script ran out).
    virtual void wait(WaitKind kind, std::optional<double> deadlineMs) = 0;

    // Called by the speaker service for each entry it queues, in order; entry.startMs is never
    // earlier than nowMs() and never earlier than the end of the previous entry. The host sounds it
    // (or logs it) at that time; it must not block.
    virtual void sound(const SoundEntry& entry) = 0;

    // Called by the exit screen once it is complete, before the program ends; a host may keep it on
    // show. Default: nothing.
    virtual void programEnding() {}
};

}  // namespace pc
