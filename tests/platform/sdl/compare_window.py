# Compares a picture of the game's window with the headless host's PNG of the same moment: every
# pixel of the emulated screen against the window pixel at the centre of the area it is stretched to.
# Usage: compare_window.py CAPTURE HEADLESS [--aspect on|off] [--ignore ROW,COL,LEN]...
# Exit status 0 when every sampled pixel agrees and the border around the picture is black.
import argparse
import sys

import numpy as np
from PIL import Image


def picture_rect(width, height, aspect):
    """Where the window host puts the picture: the largest whole multiple of 320x240 (4:3) or
    320x200 (square pixels) that fits, centred; the text mode's 720x400 goes into the same place."""
    unit_w, unit_h = 320, (240 if aspect else 200)
    n = min(width // unit_w, height // unit_h)
    if n < 1:
        raise ValueError(f"a {width}x{height} window is below one whole multiple of {unit_w}x{unit_h}")
    w, h = unit_w * n, unit_h * n
    return (width - w) // 2, (height - h) // 2, w, h


def ignore_mask(source_shape, ignores):
    """True for the pixels of the text cells given as (row, column, length), 1-based: blinking text.
    Cells are 8x8 in the graphics mode and 9x16 in the 80-column text mode."""
    sh, sw = source_shape[:2]
    cell_w, cell_h = (8, 8) if sw == 320 else (9, 16)
    mask = np.zeros((sh, sw), dtype=bool)
    for row, col, length in ignores:
        mask[(row - 1) * cell_h:row * cell_h, (col - 1) * cell_w:(col - 1 + length) * cell_w] = True
    return mask


def sample_points(window_shape, source_shape, aspect):
    """The window columns and rows that show each source pixel: source pixel x covers the window
    columns [rx + x*rw/sw, rx + (x+1)*rw/sw), and the one at its centre is taken."""
    height, width = window_shape[:2]
    sh, sw = source_shape[:2]
    if (sw, sh) not in ((320, 200), (720, 400)):
        raise ValueError(f"the headless picture is {sw}x{sh}")
    rx, ry, rw, rh = picture_rect(width, height, aspect)
    xs = rx + ((2 * np.arange(sw) + 1) * rw) // (2 * sw)
    ys = ry + ((2 * np.arange(sh) + 1) * rh) // (2 * sh)
    return xs, ys


class Comparison:
    def __init__(self, shown, source, aspect, mask=None):
        height, width = shown.shape[:2]
        rx, ry, rw, rh = picture_rect(width, height, aspect)
        self.xs, self.ys = sample_points(shown.shape, source.shape, aspect)
        self.sampled = shown[np.ix_(self.ys, self.xs)]
        self.source = source
        self.wrong = np.any(self.sampled != source, axis=2)
        if mask is not None:
            self.wrong &= ~mask
        border = shown.copy()
        border[ry:ry + rh, rx:rx + rw] = 0
        self.stray = int(np.count_nonzero(np.any(border != 0, axis=2)))
        self.count = int(np.count_nonzero(self.wrong))

    def equal(self):
        return self.count == 0 and self.stray == 0

    def report(self):
        sh, sw = self.source.shape[:2]
        lines = [f"{self.count} of {sw * sh} pixels differ, {self.stray} stray pixels around the picture"]
        for y, x in list(zip(*np.nonzero(self.wrong)))[:5]:
            lines.append(f"  ({x}, {y}): window {tuple(int(v) for v in self.sampled[y, x])} at "
                         f"({self.xs[x]}, {self.ys[y]}), headless {tuple(int(v) for v in self.source[y, x])}")
        return "\n".join(lines)


def load(path):
    return np.asarray(Image.open(path).convert("RGB"), dtype=np.uint8)


def parse_ignore(text):
    row, col, length = (int(v) for v in text.split(","))
    return row, col, length


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("headless")
    parser.add_argument("--aspect", choices=["on", "off"], default="off")
    parser.add_argument("--ignore", action="append", default=[], type=parse_ignore)
    args = parser.parse_args()
    source = load(args.headless)
    result = Comparison(load(args.capture), source, args.aspect == "on", ignore_mask(source.shape, args.ignore))
    print("compare_window: " + result.report())
    return 0 if result.equal() else 1


if __name__ == "__main__":
    sys.exit(main())
