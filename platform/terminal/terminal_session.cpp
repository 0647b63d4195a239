// The terminal while the game owns it: termios raw mode, the alternate screen, a self-pipe woken by
// the signal handlers, and the restore that runs on every way out, a crash included.
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/pc/messages.h"

namespace pc {

namespace {

// Mouse reports off, main screen back, cursor shown, autowrap on, colours reset.
constexpr char RestoreText[] = "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Alternate screen, cursor hidden, autowrap off, cleared; mouse presses and releases reported
// (1000) in the SGR form (1006), which has no limit on the column.
constexpr char EnterText[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J\x1b[?1000h\x1b[?1006h";

constexpr int CloseSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Every other signal whose default action ends the program (a crash, a limit reached, a kill
// with a signal the game has no use for): the terminal is given back first. The real-time
// signals end it too; they are added when the session opens (their numbers are known only then).
constexpr int EndSignals[] = {
    SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2,
    SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// State the signal handlers read: set before they are installed, never changed while they are.
termios savedModes{};
volatile sig_atomic_t sessionOpen = 0;
volatile sig_atomic_t plainSession = 0;   // the screen was left alone: nothing to give back of it
volatile sig_atomic_t closeFlag = 0;
volatile sig_atomic_t resizeFlag = 0;
int wakePipe[2] = {-1, -1};

void wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakePipe[1], &byte, 1);  // a full pipe is awake already
    errno = saved;
}

void onClose(int) {
    closeFlag = 1;
    wake();
}

void onResize(int) {
    resizeFlag = 1;
    wake();
}

// Only async-signal-safe calls: the modes and the screen are given back, then the signal takes its
// default course (a core dump, say) with the handler already reset.
void onCrash(int signal) {
    if (sessionOpen) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes);
        if (!plainSession) {
            [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, RestoreText, sizeof RestoreText - 1);
        }
        sessionOpen = 0;
    }
    raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

std::vector<int> endSignals() {
    std::vector<int> signals(std::begin(EndSignals), std::end(EndSignals));
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

// SIGPIPE as it was before the session: while it is open, a write to a closed pipe (a trace
// read through one, say) fails with EPIPE and is reported by its writer, instead of ending the
// program silently with the terminal still raw.
struct sigaction pipeBefore {};

}  // namespace

bool openTerminalSession(std::string& error, bool plain) {
    if (sessionOpen) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "the terminal host needs a terminal on standard input and output";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
        error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    if (wakePipe[0] < 0) {
        if (pipe(wakePipe) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return false;
        }
        for (const int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    termios raw = savedModes;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK);
    // Plain lines keep the terminal's own line ends (a line feed is also a carriage return).
    if (!plain) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    // ISIG stays, so Ctrl+C is SIGINT, a close request; Ctrl+Z and Ctrl+\ come to the game as keys
    // instead of stopping the program or killing it without giving the terminal back.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        error = std::string("cannot put the terminal in raw mode: ") + std::strerror(errno);
        return false;
    }
    closeFlag = 0;
    resizeFlag = 0;
    plainSession = plain ? 1 : 0;
    sessionOpen = 1;
    // Without SA_RESTART, so that a blocking poll returns early.
    for (const int s : CloseSignals) install(s, onClose, 0);
    install(SIGWINCH, onResize, 0);
    for (const int s : endSignals()) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &pipeBefore);
    if (!plain) {
        writeAll(EnterText);
        if (isatty(STDERR_FILENO)) holdMessages(true);
    }
    return true;
}

void closeTerminalSession() {
    if (!sessionOpen) return;
    if (!plainSession) writeAll(RestoreText);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes);
    sessionOpen = 0;
    for (const int s : endSignals()) install(s, SIG_DFL, 0);
    sigaction(SIGPIPE, &pipeBefore, nullptr);
    install(SIGWINCH, SIG_DFL, 0);
    for (const int s : CloseSignals) install(s, SIG_DFL, 0);
}

int sessionWakeDescriptor() { return wakePipe[0]; }

SessionSignals takeSessionSignals() {
    char bytes[64];
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    SessionSignals s;
    if (closeFlag) {
        closeFlag = 0;
        s.close = true;
    }
    if (resizeFlag) {
        resizeFlag = 0;
        s.resize = true;
    }
    return s;
}

bool terminalSize(int& columns, int& rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

bool writeAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                usleep(1000);
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace pc
