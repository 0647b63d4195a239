// The event trace: lines formatted on the stack into a large stdio buffer, written at most every
// 100 ms, so that it can stay on while the game is measured.
#include "platform/pc/trace.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc/cp437.h"
#include "platform/pc/direct_output.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace pc {

namespace {

// Turns events into text lines for one stdio file; the variables below hold its state. openTrace
// sets them and switches tracing on; traceEvent, traceKey and traceSound return at once while it
// is off, and otherwise end in writeLine. Nothing here takes a lock, so tones begun on the audio
// thread wait in ToneStarts until traceAll writes them. A failed write switches tracing off, and
// finishTrace closes the file and reports the error.
constexpr int64_t FlushIntervalNs = 100'000'000;
constexpr size_t BufferSize = 1 << 16;

std::FILE* file = nullptr;
// The open file uses this through setvbuf, so it must outlive the file; static storage lasts even
// for the close at exit.
char buffer[BufferSize];
int64_t startNs = 0;
int64_t lastFlushNs = 0;
bool virtualTime = false;
bool unflushed = false;
// The file's path, and the first write that failed (errno; 0: none): the trace stops there, and
// finishTrace reports it.
std::string tracePath;
int writeError = 0;

// A write, flush or close that failed: remembered, and the trace is off from here on.
void failed() {
    // The first error is kept, as later ones may only follow from it. EIO stands in for an errno
    // of 0, which here would mean no failure.
    if (writeError == 0) writeError = errno ? errno : EIO;
    trace_detail::on.store(false, std::memory_order_relaxed);
}

void flushNow(int64_t now) {
    if (std::fflush(file) != 0) failed();
    lastFlushNs = now;
    unflushed = false;
}

int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Appends text to line at position at (bounded by size); returns the new position.
size_t put(char* line, size_t at, size_t size, const char* text, size_t length) {
    if (at + length > size) length = size - at;
    std::memcpy(line + at, text, length);
    return at + length;
}

// Writes one line: the time (atNs on the trace's clock), the event, details, the virtual time.
void writeLine(int64_t atNs, const char* event, const char* details, size_t detailsLength, double virtualMs) {
    char line[512];
    // A time before the trace was opened counts as 0. An elapsed 12345678 ns prints as 12345.678
    // microseconds.
    const int64_t ns = atNs > startNs ? atNs - startNs : 0;
    int n = std::snprintf(line, sizeof line, "%lld.%03lld %s", static_cast<long long>(ns / 1000),
                          static_cast<long long>(ns % 1000), event);
    size_t at = static_cast<size_t>(n);
    if (detailsLength > 0) {
        at = put(line, at, sizeof line, " ", 1);
        at = put(line, at, sizeof line, details, detailsLength);
    }
    // The 40 bytes leave room for this field and the newline; a line already 472 bytes long goes
    // without it.
    if (virtualMs >= 0 && at + 40 < sizeof line) {
        n = std::snprintf(line + at, sizeof line - at, " vms=%.3f", virtualMs);
        at += static_cast<size_t>(n);
    }
    at = put(line, at, sizeof line, "\n", 1);
    if (std::fwrite(line, 1, at, file) != at) {
        failed();
        return;
    }
    unflushed = true;
    const int64_t now = monotonicNs();
    if (now - lastFlushNs >= FlushIntervalNs) flushNow(now);
}

double hostVirtualMs() {
    if (!virtualTime) return -1;
    return host().nowMs();
}

}  // namespace

bool openTrace(const std::string& path, std::string& error) {
    closeTrace();
    // A regular file is begun anew and written as the game runs; standard output, a device or a
    // FIFO takes the lines where it stands, never truncated.
    const DirectOutput direct = openDirectOutput(path);
    errno = direct.error;
    file = direct.file ? std::fopen(path.c_str(), "w") : direct.stream;
    if (!file) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    tracePath = path;
    writeError = 0;
    startNs = monotonicNs();
    lastFlushNs = startNs;
    std::fprintf(file, "# trace of vorlandimestrak; t=0 at CLOCK_MONOTONIC %lld.%09lld s; times in microseconds\n",
                 static_cast<long long>(startNs / 1'000'000'000), static_cast<long long>(startNs % 1'000'000'000));
    static bool atExit = false;
    if (!atExit) {
        atExit = true;
        std::atexit(closeTrace);
    }
    trace_detail::on.store(true, std::memory_order_relaxed);
    return true;
}

bool finishTrace(std::string& error) {
    trace_detail::on.store(false, std::memory_order_relaxed);
    if (file) {
        // Cleared so that an old errno is not taken for the reason the close failed.
        errno = 0;
        if (std::fclose(file) != 0) failed();
        file = nullptr;
        unflushed = false;
    }
    if (writeError == 0) return true;
    error = "cannot write the trace " + tracePath + ": " + std::strerror(writeError);
    writeError = 0;
    return false;
}

void closeTrace() {
    std::string error;
    finishTrace(error);
}

int64_t traceClockNs() { return monotonicNs(); }

void traceVirtualTime(bool on) { virtualTime = on; }

void traceEvent(const char* event) {
    if (!tracing()) return;
    writeLine(monotonicNs(), event, nullptr, 0, hostVirtualMs());
}

void traceKey(const char* event, std::string_view key) {
    if (!tracing()) return;
    char text[64];
    size_t at = 0;
    for (const char c : key) {
        if (at + 4 >= sizeof text) break;
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            text[at++] = '\\';
            text[at++] = '0';
        } else if (byte <= 0x20 || byte == 0x7f || byte == '\\') {
            at += static_cast<size_t>(std::snprintf(text + at, sizeof text - at, "\\x%02X", byte));
        } else if (byte >= 0x80) {
            // The character code page 437 shows for the byte, in UTF-8 as the dumps write it.
            const std::string character = utf8(cp437ToUnicode(byte));
            character.copy(text + at, character.size());
            at += character.size();
        } else {
            text[at++] = c;
        }
    }
    writeLine(monotonicNs(), event, text, at, hostVirtualMs());
}

void traceSound(int frequency, double durationMs, int64_t atNs, double virtualMs) {
    if (!tracing()) return;
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%d %g", frequency, durationMs);
    writeLine(atNs < 0 ? monotonicNs() : atNs, "sound-started", text, static_cast<size_t>(n),
              virtualMs >= 0 ? virtualMs : hostVirtualMs());
}

void traceFlushIfDue() {
    // writeLine checks the interval only when a line comes, so lines written just before a wait
    // need this call.
    if (!tracing() || !unflushed) return;
    const int64_t now = monotonicNs();
    if (now - lastFlushNs < FlushIntervalNs) return;
    flushNow(now);
}

void ToneStarts::push(const Start& start) {
    const uint32_t head = head_.load(std::memory_order_relaxed);
    // The counters are never reduced, so their difference is the number waiting: head 300 and tail
    // 44 make 256, which is full. Size divides 2^32, so this holds across a wrap too.
    if (head - tail_.load(std::memory_order_acquire) >= Size) return;
    items_[head % Size] = start;
    // Release publishes the filled slot: a reader that sees the new head also sees the item.
    head_.store(head + 1, std::memory_order_release);
}

void ToneStarts::traceAll() {
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    const uint32_t head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) {
        const Start& s = items_[tail % Size];
        traceSound(s.frequency, s.durationMs, s.atNs, -1);
    }
    // Gives the slots back to push only after the last one has been read.
    tail_.store(tail, std::memory_order_release);
}

}  // namespace pc
