#!/usr/bin/env python3
"""How long a whole game's narration takes to hear: bench/narration_log plays the games, each
announcement is spoken by espeak-ng at its default rate into a WAV file, and soxi gives its length.
A turn is what is said from the player's key to the next "your turn" (the player's move, the
computer's reply and the next turn's prompt, a new round's whole hand with it); it is also split
into the player's part and the computer's part. Prints median, 90th percentile and maximum per
turn for each language.

Needs espeak-ng and sox (Debian packages espeak-ng and sox) and a build with VORLAN_BENCH=ON.

  bench/narration_speech.py [--build build-test] [--games 1] [--log-dir DIR] [LANGUAGE ...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

VOICES = {"nl": "nl", "en": "en", "de": "de", "fr": "fr"}


def seconds(text, voice, work, cache):
    if text in cache:
        return cache[text]
    wav = os.path.join(work, "say.wav")
    subprocess.run(["espeak-ng", "-v", voice, "-w", wav, "--", text], check=True)
    length = float(subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout)
    cache[text] = length
    return length


def nearest_rank(values, share):
    ordered = sorted(values)
    index = max(0, min(len(ordered) - 1, -(-len(ordered) * share // 1) - 1))
    return ordered[int(index)]


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-test")
    parser.add_argument("--games", type=int, default=1)
    parser.add_argument("--log-dir", help="keep each language's narration log there")
    parser.add_argument("languages", nargs="*", default=["nl", "en", "de", "fr"])
    args = parser.parse_args()
    for tool in ("espeak-ng", "soxi"):
        if not shutil.which(tool):
            sys.exit(f"narration_speech: {tool} is missing (Debian: apt-get install espeak-ng sox)")
    log_tool = os.path.join(args.build, "bench", "narration_log")
    if not os.access(log_tool, os.X_OK):
        sys.exit(f"narration_speech: no {log_tool}: build with -DVORLAN_BENCH=ON")
    print(f"{'language':8} {'part':9} {'turns':>5} {'median s':>9} {'p90 s':>7} {'max s':>7} {'total min':>9}")
    with tempfile.TemporaryDirectory() as work:
        for language in args.languages:
            log = subprocess.run([log_tool, language, str(args.games)], check=True, capture_output=True,
                                 text=True).stdout
            if args.log_dir:
                with open(os.path.join(args.log_dir, f"narration-{language}.tsv"), "w") as out:
                    out.write(log)
            cache = {}
            parts = {"whole": {}, "player": {}, "computer": {}}
            for line in log.splitlines():
                turn, side, text = line.split("\t", 2)
                if int(turn) == 0:
                    continue   # the title, the menu and the name, before the first turn
                length = seconds(text, VOICES.get(language, language), work, cache)
                for part in ("whole", side):
                    parts[part][turn] = parts[part].get(turn, 0.0) + length
            for part in ("whole", "player", "computer"):
                values = list(parts[part].values())
                if not values:
                    continue
                print(f"{language:8} {part:9} {len(values):5d} {median(values):9.2f} "
                      f"{nearest_rank(values, 0.9):7.2f} {max(values):7.2f} {sum(values) / 60:9.1f}")


if __name__ == "__main__":
    main()
