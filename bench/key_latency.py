#!/usr/bin/python3
# Key to screen in the window: sends the keys of a game through xdotool, one at a time, each once
# the game waits again (read from its --trace file), then measures from every key-received to the
# next frame-presented.
# Usage: key_latency.py drive WINDOW TRACE   |   key_latency.py analyse TRACE
import statistics
import subprocess
import sys
import time

# 200 keys, each of which changes the screen: the title left, 40 times the three rules pages and
# back to the menu, the name, then cards taken and turns passed with space on the table screen.
PLAN = ["space"] + ["s", "space", "Right", "Return"] * 40 + ["b", "J", "a", "n", "Return"] + ["space"] * 33
LINE_KEYS = 4  # after "b": J, a, n and Return go to the typed line, which has no key waits


def count(trace, event):
    with open(trace, "rb") as f:
        return sum(1 for line in f if line.split()[1:2] == [event])


def wait_for_key_wait(trace, before, limit=10.0):
    """Waits until the trace holds more key waits than before (the game took the key and waits again)."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if count(trace, b"key-wait") > before:
            return True
        time.sleep(0.02)
    return False


def drive(window, trace):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    line_keys = 0
    misses = 0
    for n, key in enumerate(PLAN):
        before = count(trace, b"key-wait")
        subprocess.run(["xdotool", "key", "--window", window, key], check=True)
        if key == "b":
            line_keys = LINE_KEYS
        elif line_keys:
            line_keys -= 1
        if line_keys:
            time.sleep(0.3)   # the name panel and the typed line: each key echoes, no key wait follows
            continue
        if not wait_for_key_wait(trace, before):
            # Counted all the same; the keys after it may have been typed ahead.
            print("key_latency: the game did not wait again within 10 s after key %d (%s)" % (n + 1, key),
                  file=sys.stderr)
            misses += 1
            if misses == 3:
                return 1
        time.sleep(0.05)      # nothing else is sent before the effect is on screen
    return 0


def analyse(trace):
    received, presented = [], []
    with open(trace) as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) < 2:
                continue
            if parts[1] == "key-received":
                received.append((float(parts[0]), " ".join(parts[2:])))
            elif parts[1] == "frame-presented":
                presented.append(float(parts[0]))
    presented.sort()
    latencies = []
    j = 0
    worst = (0.0, 0, "")
    for n, (t, key) in enumerate(received):
        while j < len(presented) and presented[j] < t:
            j += 1
        if j < len(presented):
            latencies.append((presented[j] - t) / 1000.0)
            worst = max(worst, (latencies[-1], n + 1, key))
    if not latencies:
        print("keys 0")
        return 1
    latencies.sort()
    p99 = latencies[min(len(latencies) - 1, int(round(0.99 * (len(latencies) - 1))))]
    print("keys %d median_ms %.2f p99_ms %.2f max_ms %.2f" % (len(latencies), statistics.median(latencies), p99,
                                                              latencies[-1]))
    print("key_latency: the slowest was key %d (%s), %.2f ms" % (worst[1], worst[2], worst[0]), file=sys.stderr)
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "drive":
        sys.exit(drive(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 3 and sys.argv[1] == "analyse":
        sys.exit(analyse(sys.argv[2]))
    print(__doc__ or "usage: key_latency.py drive WINDOW TRACE | analyse TRACE", file=sys.stderr)
    sys.exit(2)
