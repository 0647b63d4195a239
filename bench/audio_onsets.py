#!/usr/bin/python3
# Onsets of the shuffle's clicks in SDL's disk audio output (48 kHz mono float32, raw square):
# prints the count, first to last onset and the largest error of one onset against a fixed
# 1560-sample (32.5 ms) period, all in samples.
import array
import sys

PERIOD = 1560


def main():
    data = array.array("f")
    with open(sys.argv[1], "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    onsets, sounding = [], False
    for i, s in enumerate(data):
        if s != 0 and not sounding:
            onsets.append(i)
        sounding = s != 0
    if len(onsets) < 2:
        print("clicks %d" % len(onsets))
        return 1
    span = onsets[-1] - onsets[0]
    expected = (len(onsets) - 1) * PERIOD
    worst = max(abs(t - (onsets[0] + n * PERIOD)) for n, t in enumerate(onsets))
    print("clicks %d first_to_last %d expected %d largest_onset_error %d" % (len(onsets), span, expected, worst))
    return 0


sys.exit(main())
