// SIGINT, SIGTERM and SIGHUP as a request to close the window. The handlers write to a pipe, and a
// thread that waits on it pushes an SDL event, which ends the host's wait on the event queue at
// once: the host waits without a timeout when nothing is due, and a handler alone would not wake
// it (SDL's wait on the display's connection carries on after an interrupted call).
#pragma once

#include <SDL.h>

#include <thread>

namespace pc {

class CloseSignals {
public:
    // Installs the handlers (for the rest of the run) and starts the thread. Needs SDL's events.
    CloseSignals();
    // Stops the thread; a signal after that is still remembered for take().
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

    // The type of the event the thread pushes for a signal.
    Uint32 eventType() const { return eventType_; }
    // Whether a signal wakes the host's wait; if not (no pipe or no thread could be made), the
    // host looks at take() at least every tenth of a second.
    bool wake() const { return watcher_.joinable(); }
    // True once after one of the signals arrived (its event seen or not).
    static bool take();

private:
    Uint32 eventType_;
    std::thread watcher_;
};

}  // namespace pc
