# Measures the contrast of every character a terminal shows against its background, from a tmux
# capture with its colours (capture-pane -p -e): ANSI colours as xterm's default palette shows them,
# 256-colour entries and 24-bit colours as given. Block elements (U+2580 to U+259F) are a picture's
# pixels and blanks show nothing: neither is text; nor is a character in its background's colour,
# which the game writes out of view on purpose (the status line's count before it is shown).
# Usage: terminal_contrast.py CAPTURE [--least RATIO]. Prints the lowest pair; exit status 0 when it
# reaches RATIO (with --least), 2 when the capture shows no text.
import argparse
import re
import sys

XTERM = [0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
         0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]
LEVELS = [0, 95, 135, 175, 215, 255]


def entry(index):
    if index < 16:
        return XTERM[index]
    if index >= 232:
        grey = 8 + (index - 232) * 10
        return grey << 16 | grey << 8 | grey
    cube = index - 16
    return LEVELS[cube // 36] << 16 | LEVELS[cube // 6 % 6] << 8 | LEVELS[cube % 6]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(rgb >> 16 & 255) + 0.7152 * linear(rgb >> 8 & 255) + 0.0722 * linear(rgb & 255)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


DEFAULT_FG, DEFAULT_BG = XTERM[7], XTERM[0]


def apply_sgr(params, pen):
    numbers = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(numbers):
        n = numbers[i]
        if n == 0:
            pen.update(fg=DEFAULT_FG, bg=DEFAULT_BG, reverse=False)
        elif n == 7:
            pen["reverse"] = True
        elif n == 27:
            pen["reverse"] = False
        elif n in (38, 48):
            key = "fg" if n == 38 else "bg"
            if numbers[i + 1] == 5:
                pen[key] = entry(numbers[i + 2])
                i += 2
            else:
                pen[key] = numbers[i + 2] << 16 | numbers[i + 3] << 8 | numbers[i + 4]
                i += 4
        elif n == 39:
            pen["fg"] = DEFAULT_FG
        elif n == 49:
            pen["bg"] = DEFAULT_BG
        elif 30 <= n <= 37:
            pen["fg"] = XTERM[n - 30]
        elif 90 <= n <= 97:
            pen["fg"] = XTERM[n - 90 + 8]
        elif 40 <= n <= 47:
            pen["bg"] = XTERM[n - 40]
        elif 100 <= n <= 107:
            pen["bg"] = XTERM[n - 100 + 8]
        i += 1


def pairs_of(capture):
    """Each (character, foreground, background, row, column) the capture shows as text."""
    pen = {"fg": DEFAULT_FG, "bg": DEFAULT_BG, "reverse": False}
    found = []
    for row, line in enumerate(capture.split("\n"), 1):
        column = 0
        for token in re.finditer(r"\x1b\[([0-9;]*)m|\x1b[^\[]|(.)", line):
            if token.group(1) is not None or token.group(0).startswith("\x1b["):
                apply_sgr(token.group(1) or "", pen)
                continue
            ch = token.group(2)
            if ch is None:
                continue
            column += 1
            fg, bg = (pen["bg"], pen["fg"]) if pen["reverse"] else (pen["fg"], pen["bg"])
            if ch.isspace() or 0x2580 <= ord(ch) <= 0x259F or fg == bg:
                continue
            found.append((ch, fg, bg, row, column))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--least", type=float)
    args = parser.parse_args()
    with open(args.capture, encoding="utf-8") as f:
        found = pairs_of(f.read())
    if not found:
        print("terminal_contrast: no text in the capture")
        return 2
    lowest = min(found, key=lambda p: contrast(p[1], p[2]))
    ch, fg, bg, row, column = lowest
    print(f"terminal_contrast: {len(found)} characters, the lowest {contrast(fg, bg):.2f}:1: "
          f"'{ch}' #{fg:06x} on #{bg:06x} at row {row}, column {column}")
    return 0 if args.least is None or contrast(fg, bg) >= args.least else 1


if __name__ == "__main__":
    sys.exit(main())
