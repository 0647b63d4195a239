# Measures, in a picture of the game's window in the graphics mode, the contrast of every text cell
# of the screen's 40x25 character grid in the rows and columns given: each 8x8 cell of the 320x200
# picture (sampled from the window as compare_window.py does) that holds exactly two colours is a
# character in one colour on another, and their contrast is measured as the web's accessibility
# guidelines define it. Prints the lowest, with its cell and colours.
# Usage: text_contrast.py CAPTURE --rows FIRST-LAST --columns FIRST-LAST [--aspect on|off] [--least 4.5]
# Exit status 0 when some cells were measured and none is below --least.
import argparse
import sys

import numpy as np

from compare_window import load, sample_points


def luminance(rgb):
    c = np.asarray(rgb, dtype=float) / 255.0
    c = np.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def span(text):
    first, last = (int(v) for v in text.split("-"))
    return first, last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--rows", type=span, required=True)
    parser.add_argument("--columns", type=span, required=True)
    parser.add_argument("--aspect", choices=["on", "off"], default="off")
    parser.add_argument("--least", type=float, default=4.5)
    args = parser.parse_args()

    shot = load(args.capture)
    xs, ys = sample_points(shot.shape, (200, 320), args.aspect == "on")
    picture = shot[np.ix_(ys, xs)]
    lowest = None
    measured = 0
    for row in range(args.rows[0], args.rows[1] + 1):
        for column in range(args.columns[0], args.columns[1] + 1):
            cell = picture[(row - 1) * 8:row * 8, (column - 1) * 8:column * 8].reshape(-1, 3)
            colours = np.unique(cell, axis=0)
            if len(colours) != 2:
                continue
            measured += 1
            r = ratio(colours[0], colours[1])
            if lowest is None or r < lowest[0]:
                lowest = (r, row, column, colours)
    if lowest is None:
        print("no text cell to measure")
        return 1
    r, row, column, colours = lowest
    hexes = " on ".join("#%02X%02X%02X" % tuple(int(v) for v in c) for c in colours)
    print(f"{measured} text cells, the lowest contrast {r:.2f}:1 at row {row}, column {column} ({hexes})")
    return 0 if r >= args.least else 1


if __name__ == "__main__":
    sys.exit(main())
