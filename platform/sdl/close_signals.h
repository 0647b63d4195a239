// SIGINT, SIGTERM and SIGHUP as a request to close the window, noticed by the host's event loop.
#pragma once

namespace pc {

// Installs the handlers (without SA_RESTART, so that a blocking wait returns early).
void installCloseSignals();
// True once after one of the signals arrived.
bool takeCloseSignal();

}  // namespace pc
