#!/usr/bin/env python3
"""Compares what a terminal pane shows (tmux capture-pane -p) with a headless screen dump.

Usage: compare_screen.py DUMP.json CAPTURE.txt [game|game24|panel]
game: the pane shows the running game; every readable cell of the dump's 40 columns must show in
      terminal columns 2c-1 and 2c (box lines continued into the second column), cells of pixels
      are not compared.
game24: the same in a pane of 24 rows, which leaves out the lowest row of the 25 that is empty
      (else row 25): the rows below it show one row higher.
panel: the pane shows the exit panel left behind after the program ended: rows 1 to 23 of the
      dump's 80 columns, one to one.
Exit status 0 when they agree; 1 with the differing rows printed.
"""
import json
import sys

SINGLE = set("└┴┬├─┼╟╨╥╙╓╫┌")
DOUBLE = set("╞╚╔╩╦╠═╬╧╤╘╒╪")
SELF = set("░▒▓█▄▀")


def second_column(ch):
    if ch in SINGLE:
        return "─"
    if ch in DOUBLE:
        return "═"
    if ch in SELF:
        return ch
    return " "


def main():
    dump_path, capture_path = sys.argv[1], sys.argv[2]
    what = sys.argv[3] if len(sys.argv) > 3 else "game"
    with open(dump_path, encoding="utf-8") as f:
        dump = json.load(f)
    with open(capture_path, encoding="utf-8") as f:
        shown = [line.rstrip("\n").ljust(80) for line in f.read().split("\n")]
    shown += [" " * 80] * (25 - len(shown))
    bad = []
    if what == "game24":
        empty = [r for r, row in enumerate(dump["cells"]) if row.strip(" ") == ""]
        left_out = empty[-1] if empty else 24
        # The pane's rows as the dump's: the row left out shows nothing to compare.
        shown = shown[:left_out] + [None] + shown[left_out:24]
        what = "game"
    if what == "panel":
        if dump["mode"] != "text":
            print("the dump is not of the exit panel")
            return 1
        for r in range(23):
            want = dump["cells"][r].rstrip()
            got = shown[r].rstrip()
            if want != got:
                bad.append((r + 1, want, got))
    else:
        if dump["mode"] != "graphics":
            print("the dump is not of the game's graphics screen")
            return 1
        for r, row in enumerate(dump["cells"]):
            want = ""
            got = ""
            if shown[r] is None:
                continue
            for c, ch in enumerate(row):
                if ch == "¤":
                    want += "¤¤"
                    got += "¤¤"
                    continue
                want += ch + second_column(ch)
                got += shown[r][2 * c:2 * c + 2]
            if want != got:
                bad.append((r + 1, want, got))
    for r, want, got in bad:
        print(f"row {r:2}: wanted |{want}|")
        print(f"        shown  |{got}|")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
