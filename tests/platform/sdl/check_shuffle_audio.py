#!/usr/bin/python3
# Checks the raw speaker output (48 kHz mono float32, unfiltered square) of the shuffle string
# played 52 times: 52 clicks of 10 ms at 110 Hz and 10 ms at 104 Hz, 1560 samples apart exactly.
import array
import sys

RATE = 48000
CLICKS = 52
TONE = 480          # 10 ms
PERIOD = 1560       # 13 units of 2.5 ms
LEVEL = 0.25


def fail(message):
    print("check_shuffle_audio: " + message)
    sys.exit(1)


def sign_runs(samples):
    """Lengths of the runs of equal sign, without the first and last (cut by the tone's edges)."""
    runs, length = [], 1
    for a, b in zip(samples, samples[1:]):
        if (a > 0) == (b > 0):
            length += 1
        else:
            runs.append(length)
            length = 1
    runs.append(length)
    return runs[1:-1]


def main():
    data = array.array("f")
    with open(sys.argv[1], "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    if not data:
        fail("no samples were written")
    odd = {round(abs(s), 6) for s in data} - {0.0, LEVEL}
    if odd:
        fail("samples other than 0 and +-%g: %s" % (LEVEL, sorted(odd)[:5]))

    # Clicks: runs of sounding samples.
    clicks, start = [], None
    for i, s in enumerate(data):
        if s != 0 and start is None:
            start = i
        elif s == 0 and start is not None:
            clicks.append((start, i))
            start = None
    if start is not None:
        clicks.append((start, len(data)))
    if len(clicks) != CLICKS:
        fail("%d clicks, not %d" % (len(clicks), CLICKS))

    for n, (begin, end) in enumerate(clicks):
        if end - begin != 2 * TONE:
            fail("click %d sounds %d samples, not %d" % (n + 1, end - begin, 2 * TONE))
        high = sign_runs(data[begin:begin + TONE])
        low = sign_runs(data[begin + TONE:end])
        if not high or any(r not in (218, 219) for r in high):
            fail("click %d: half-periods of the 110 Hz part %s, not 218 or 219" % (n + 1, high))
        if not low or any(r not in (230, 231) for r in low):
            fail("click %d: half-periods of the 104 Hz part %s, not 230 or 231" % (n + 1, low))
    gaps = {b[0] - a[0] for a, b in zip(clicks, clicks[1:])}
    if gaps != {PERIOD}:
        fail("onsets %s samples apart, not %d" % (sorted(gaps), PERIOD))
    if clicks[-1][0] - clicks[0][0] != (CLICKS - 1) * PERIOD:
        fail("first to last onset is not %d samples" % ((CLICKS - 1) * PERIOD))
    print("check_shuffle_audio: %d clicks, %d samples apart, first to last %d samples"
          % (CLICKS, PERIOD, clicks[-1][0] - clicks[0][0]))


main()
