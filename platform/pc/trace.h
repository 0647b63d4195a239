// The event trace of --trace FILE: one line per key, key read, frame shown and tone begun, each with
// its real time in microseconds since the trace began, for measuring latency and start-up.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// A line reads "MICROSECONDS EVENT [DETAILS] [vms=VIRTUAL_MS]", e.g. "12345.678 key-received \0H".
// MICROSECONDS is CLOCK_MONOTONIC since openTrace (real time in every host); the first line of the
// file names that moment on CLOCK_MONOTONIC, so that a script can add the time from exec to main.
// Lines are buffered and reach the file at most every 100 ms, and at closeTrace.

// Opens the trace file and starts its clock; false with a message naming the path. A regular file
// is truncated; standard output (/dev/stdout, whatever the shell redirected it to), a device or a
// FIFO is written where it stands (see openDirectOutput).
// closeTrace runs at exit as well.
bool openTrace(const std::string& path, std::string& error);
// Closes the trace; false, with a message naming the path and the reason, when a line could not
// be written, flushed or closed (the trace stopped at the first such failure).
bool finishTrace(std::string& error);
// The same without the message (at exit, when the program has already said what it had to).
void closeTrace();

namespace trace_detail {
inline std::atomic<bool> on{false};
}
// Whether a trace is being written. Cheap: the hosts ask it before doing any work for the trace.
inline bool tracing() { return trace_detail::on.load(std::memory_order_relaxed); }

// Nanoseconds on the trace's clock (CLOCK_MONOTONIC since openTrace); any thread may call it.
int64_t traceClockNs();

// Headless host: each line also gets the virtual time of the installed host (vms=...).
void traceVirtualTime(bool on);

// An event without details: "frame-presented", "key-wait".
void traceEvent(const char* event);
// An event about a key string: "key-received", "key-read". The key is written byte by byte with
// a zero byte as \0 and other control bytes as \xNN, so that "\0H" is the up arrow.
void traceKey(const char* event, std::string_view key);
// "sound-started FREQUENCY DURATION_MS". atNs: when it began on the trace's clock (an audio thread
// hands that over), or -1 for now; virtualMs: its start on virtual time (headless), or < 0.
void traceSound(int frequency, double durationMs, int64_t atNs, double virtualMs);
// Writes the buffered lines if the last write was 100 ms ago or more (hosts call it before they
// sleep, so that a script watching the file sees a wait's lines soon).
void traceFlushIfDue();

// Tones begun on the audio thread, handed to the main thread without a lock: one writer (the
// audio callback), one reader (the host's wait). When full, further starts are dropped.
class ToneStarts {
public:
    struct Start {
        int64_t atNs = 0;
        int frequency = 0;
        double durationMs = 0;
    };
    // Audio thread.
    void push(const Start& start);
    // Main thread: writes every start handed over so far to the trace.
    void traceAll();

private:
    static constexpr uint32_t Size = 256;
    Start items_[Size];
    std::atomic<uint32_t> head_{0};  // next to write (audio thread)
    std::atomic<uint32_t> tail_{0};  // next to read (main thread)
};

}  // namespace pc
