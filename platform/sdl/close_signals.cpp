// SIGINT, SIGTERM and SIGHUP as a request to close the window, noticed by the host's event loop.
#include "platform/sdl/close_signals.h"

#include <signal.h>

#include <initializer_list>

namespace pc {

namespace {

volatile sig_atomic_t closeSignal = 0;

// Only sets the flag: the event loop looks at it at least every tenth of a second.
void onCloseSignal(int) { closeSignal = 1; }

}  // namespace

void installCloseSignals() {
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool takeCloseSignal() {
    if (!closeSignal) return false;
    closeSignal = 0;
    return true;
}

}  // namespace pc
