// SIGINT, SIGTERM and SIGHUP as a request to close the window: a self-pipe, and a thread that turns
// what comes through it into an SDL event.
#include "platform/sdl/close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace pc {

namespace {

constexpr char SignalByte = 1;
constexpr char StopByte = 0;

volatile sig_atomic_t closeSignal = 0;
// Made once and kept open for the run: a handler may still write to it after the host is gone.
int signalPipe[2] = {-1, -1};

void onCloseSignal(int) {
    const int saved = errno;
    closeSignal = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &SignalByte, 1);  // a full pipe is awake already
    errno = saved;
}

// The watcher: an event for every signal byte, until the stop byte.
void watch(Uint32 eventType) {
    for (;;) {
        pollfd fd{signalPipe[0], POLLIN, 0};
        if (poll(&fd, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        char bytes[64];
        const ssize_t n = read(signalPipe[0], bytes, sizeof bytes);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return;
        }
        bool stop = false, signalled = false;
        for (ssize_t i = 0; i < n; ++i) (bytes[i] == StopByte ? stop : signalled) = true;
        if (signalled) {
            SDL_Event event{};
            event.type = eventType;
            SDL_PushEvent(&event);
        }
        if (stop) return;
    }
}

}  // namespace

CloseSignals::CloseSignals() : eventType_(SDL_RegisterEvents(1)) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC) != 0) signalPipe[0] = signalPipe[1] = -1;
    if (signalPipe[0] >= 0) fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    if (signalPipe[0] >= 0 && eventType_ != static_cast<Uint32>(-1)) watcher_ = std::thread(watch, eventType_);
}

CloseSignals::~CloseSignals() {
    if (!watcher_.joinable()) return;
    // The watcher empties the pipe, so a full one makes room soon.
    while (write(signalPipe[1], &StopByte, 1) != 1 && (errno == EAGAIN || errno == EINTR)) sched_yield();
    watcher_.join();
}

bool CloseSignals::take() {
    if (!closeSignal) return false;
    closeSignal = 0;
    return true;
}

}  // namespace pc
