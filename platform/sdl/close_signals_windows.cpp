// Ctrl+C, Ctrl+Break and the console's close (and a logoff or shutdown) as a request to close the
// window, on Windows: the console's control handler (SetConsoleCtrlHandler), which Windows runs on
// a thread of its own, sets an event, and a thread that waits on it pushes an SDL event, as the
// signals' pipe does on Linux. Windows ends the process once the handler returns from a close, a
// logoff or a shutdown, so for those the handler waits (at most the few seconds Windows allows)
// until the program has ended its run, its settings written.
#include "platform/sdl/close_signals.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace pc {

namespace {

std::atomic<bool> closeSignal{false};
// Made once and kept for the run: the handler may still be called after the host is gone.
HANDLE signalled = nullptr;   // set by the handler
HANDLE stopWatching = nullptr;  // set when the host goes
HANDLE programEnded = nullptr;  // set as the program exits

BOOL WINAPI onControl(DWORD type) {
    closeSignal = true;
    SetEvent(signalled);
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(programEnded, 4500);
    return TRUE;
}

void watch(Uint32 eventType) {
    const HANDLE events[2] = {signalled, stopWatching};
    for (;;) {
        const DWORD which = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (which != WAIT_OBJECT_0) return;
        SDL_Event event{};
        event.type = eventType;
        SDL_PushEvent(&event);
    }
}

}  // namespace

CloseSignals::CloseSignals() : eventType_(SDL_RegisterEvents(1)) {
    if (!signalled) {
        signalled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        stopWatching = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        programEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::atexit([] { SetEvent(programEnded); });
        SetConsoleCtrlHandler(onControl, TRUE);
    }
    if (signalled && stopWatching && eventType_ != static_cast<Uint32>(-1)) watcher_ = std::thread(watch, eventType_);
}

CloseSignals::~CloseSignals() {
    if (!watcher_.joinable()) return;
    SetEvent(stopWatching);
    watcher_.join();
}

bool CloseSignals::take() { return closeSignal.exchange(false); }

}  // namespace pc
