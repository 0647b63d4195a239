# Measures the contrast of every text cell in a capture of the game's window: the headless dump of
# the same moment says which cells hold a character in a colour (not where it is drawn in which
# colours), and the window's own pixels, taken back to the screen's pixels, say what they look like.
# A cell of two colours is text on its ground; one of one colour holds nothing to read.
# Usage: window_contrast.py CAPTURE DUMP [--aspect on|off] [--least RATIO]. Prints the lowest pair;
# exit status 0 when it reaches RATIO (with --least), 2 when no text cell was found.
import argparse
import json
import sys

import numpy as np

from compare_window import load, sample_points


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(v) for v in rgb)
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("dump")
    parser.add_argument("--aspect", choices=["on", "off"], default="off")
    parser.add_argument("--least", type=float)
    args = parser.parse_args()
    with open(args.dump, encoding="utf-8") as f:
        dump = json.load(f)
    graphics = dump["mode"] == "graphics"
    width, height = (320, 200) if graphics else (720, 400)
    shown = load(args.capture)
    xs, ys = sample_points(shown.shape, (height, width), args.aspect == "on")
    screen = shown[np.ix_(ys, xs)]
    columns = dump["columns"]
    cell_w, cell_h = width // columns, height // 25
    found = []
    for row, (cells, colours) in enumerate(zip(dump["cells"], dump["colours"])):
        for column, (ch, colour) in enumerate(zip(cells, colours)):
            if ch in " ¤" or colour in ".?":
                continue
            block = screen[row * cell_h:(row + 1) * cell_h, column * cell_w:(column + 1) * cell_w].reshape(-1, 3)
            seen, counts = np.unique(block, axis=0, return_counts=True)
            if len(seen) != 2:
                continue
            ground, text = (seen[0], seen[1]) if counts[0] >= counts[1] else (seen[1], seen[0])
            found.append((contrast(text, ground), ch, text, ground, row + 1, column + 1))
    if not found:
        print("window_contrast: no text cell")
        return 2
    ratio, ch, text, ground, row, column = min(found, key=lambda f: f[0])
    print(f"window_contrast: {len(found)} text cells, the lowest {ratio:.2f}:1: '{ch}' "
          f"#{int(text[0]):02x}{int(text[1]):02x}{int(text[2]):02x} on "
          f"#{int(ground[0]):02x}{int(ground[1]):02x}{int(ground[2]):02x} at row {row}, column {column}")
    return 0 if args.least is None or ratio >= args.least else 1


if __name__ == "__main__":
    sys.exit(main())
