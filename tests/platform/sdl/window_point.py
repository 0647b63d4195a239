# Waits for the game's window to settle on a new picture and compares it with the headless host's PNG
# of the same moment. The window is captured from the X server until two captures in a row agree and
# differ from the previous point's picture; a settled picture that is wrong is followed (the shuffle,
# a tune) until the window shows the right one or stays unchanged for --quiet seconds.
# Usage: window_point.py WINDOW HEADLESS_PNG --save FILE [--previous FILE] [--aspect on|off]
#        [--blink ROW,COL,LEN]   (cells that blink: ignored while settling; both phases must be seen)
#        [--ignore ROW,COL,LEN]  (cells left out of the comparison altogether)
# Exit status 0 when the window showed the headless picture within --timeout seconds.
import argparse
import subprocess
import sys
import time

import numpy as np
from PIL import Image

from compare_window import Comparison, ignore_mask, load, parse_ignore, sample_points

INTERVAL = 0.1


def capture(window):
    """The window's pixels as the X server holds them (binary PPM, 8 bits a channel)."""
    data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True, timeout=10,
                          check=True).stdout
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("import gave no 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = np.frombuffer(data[len(data) - width * height * 3:], dtype=np.uint8)
    return pixels.reshape(height, width, 3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window")
    parser.add_argument("headless")
    parser.add_argument("--save", required=True)
    parser.add_argument("--previous")
    parser.add_argument("--aspect", choices=["on", "off"], default="off")
    parser.add_argument("--blink", action="append", default=[], type=parse_ignore)
    parser.add_argument("--ignore", action="append", default=[], type=parse_ignore)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--quiet", type=float, default=10)
    args = parser.parse_args()

    source = load(args.headless)
    aspect = args.aspect == "on"
    mask = ignore_mask(source.shape, args.blink + args.ignore)
    ignored = ignore_mask(source.shape, args.ignore)
    previous = load(args.previous) if args.previous else None

    def sampled(shot):
        xs, ys = sample_points(shot.shape, source.shape, aspect)
        return shot[np.ix_(ys, xs)]

    def same(a, b):
        """Whether two captures agree on the sampled pixels, blinking cells left out."""
        if a.shape != b.shape:
            return False
        return not np.any(np.any(sampled(a) != sampled(b), axis=2) & ~mask)

    start = time.monotonic()
    deadline = start + args.timeout
    last = settled = None
    settled_at = 0.0
    result = None
    while time.monotonic() < deadline:
        shot = capture(args.window)
        if last is not None and same(shot, last) and (previous is None or not same(shot, previous)):
            if settled is None or not same(shot, settled):
                settled, settled_at = shot, time.monotonic()
                result = Comparison(shot, source, aspect, mask)
                if result.equal():
                    break
            elif time.monotonic() - settled_at > args.quiet:
                break  # it stays as it is, and it is wrong
        last = shot
        time.sleep(INTERVAL)
    waited = time.monotonic() - start
    if settled is None:
        print(f"window_point: the window did not settle on a new picture within {args.timeout:g} s")
        return 1
    Image.fromarray(settled).save(args.save)
    if not result.equal():
        print(f"window_point: after {waited:.1f} s the window differs from {args.headless}: {result.report()}")
        return 1
    if args.blink:
        # Both phases of the blinking cells within a few blink periods (captures are slow on a loaded
        # machine): shown exactly, and hidden.
        shown = hidden = False
        until = time.monotonic() + 6
        while time.monotonic() < until and not (shown and hidden):
            shot = capture(args.window)
            shown = shown or Comparison(shot, source, aspect, ignored).equal()
            hidden = hidden or (same(shot, settled) and not Comparison(shot, source, aspect, ignored).equal())
            time.sleep(INTERVAL / 2)
        if not (shown and hidden):
            print(f"window_point: the blinking cells were {'never hidden' if shown else 'never shown as headless'}")
            return 1
    print(f"window_point: the window shows {args.headless} after {waited:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
