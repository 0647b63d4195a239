#!/usr/bin/env python3
"""A whole game played by ear in the terminal: `--narrate` runs in a tmux pane, and the player
reads nothing but the lines it prints. It learns its hand, the open card and its turn from the
narration's words (the language's PO file), plays a card that fits, else a jack, else takes a
card, else passes, and asks the whole table (F9) at every turn to check that what it
heard is the table. It fails on a refused move, on a table that differs from what it heard, on
a line it cannot follow, and when the game does not end.

  play_by_ear.py PROGRAM SOURCE_DIR LANGUAGE

Exit 77 when tmux is missing. What the player heard is kept in a folder named on failure.
"""
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

TURN_LIMIT = 5000         # turns before the game counts as stuck
QUIET_LIMIT = 30.0        # seconds without a new line before the game counts as stuck


def po_entries(path):
    """msgctxt -> (msgid, msgstr) of a PO file."""
    entries, ctx, field, values = {}, None, None, {}

    def flush():
        if ctx is not None:
            entries[ctx] = (values.get("msgid", ""), values.get("msgstr", ""))

    for raw in open(path, encoding="utf-8"):
        line = raw.strip()
        if line.startswith("msgctxt "):
            flush()
            ctx, field, values = json_string(line[8:]), None, {}
        elif line.startswith("msgid ") or line.startswith("msgstr "):
            field, rest = line.split(" ", 1)
            values[field] = json_string(rest)
        elif line.startswith('"') and field:
            values[field] += json_string(line)
    flush()
    return entries


def json_string(quoted):
    return bytes(quoted[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def languages(source_dir):
    out = {}
    for line in open(os.path.join(source_dir, "texts", "languages.txt"), encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            code, path = line.split()[:2]
            out[code] = os.path.join(source_dir, "texts", path)
    return out


class Words:
    def __init__(self, source_dir, language):
        files = languages(source_dir)
        first = next(iter(files))
        entries = po_entries(files[language])
        self.original = language == first

        def word(ctx):
            msgid, msgstr = entries[ctx]
            return msgid if self.original or not msgstr else msgstr
        self.w = word
        self.suits = [word(f"narration.suits.{i}") for i in range(1, 5)]
        self.ranks = [word(f"narration.ranks.{i}") for i in range(1, 14)]
        self.cards = {}
        for s, suit in enumerate(self.suits):
            for r, rank in enumerate(self.ranks):
                self.cards[fill(word("narration.card"), suit, rank)] = (s, r + 1)

    def pattern(self, ctx, anchored=True):
        text = re.escape(self.w(ctx))
        text = re.sub(r"\\\{[1-9]\\\}|\{[1-9]\}", "(.+?)", text)
        return ("^" if anchored else "") + text


def fill(pattern, *words):
    for i, w in enumerate(words):
        pattern = pattern.replace("{%d}" % (i + 1), w)
    return pattern


def slot_key(slot):
    return str(slot) if slot <= 9 else "abcde"[slot - 10] if slot <= 14 else ""


class Player:
    def __init__(self, words):
        self.words = words
        self.hand, self.open = [], None
        self.my_turn = self.suit_asked = self.over = False
        self.suit_keys = []
        self.refusals = []
        self.turns = 0
        self.checked = None       # the whole table F9 said, to compare
        self.expect_whole = False
        self.random = random.Random(7)

    def card(self, name):
        if name not in self.words.cards:
            raise AssertionError(f"no card is named {name!r}")
        return self.words.cards[name]

    def suit_named(self, name):
        if name not in self.words.suits:
            raise AssertionError(f"no suit is named {name!r}")
        return self.words.suits.index(name)

    def list_items(self, text, item_ctx):
        sep = re.escape(self.words.w("narration.listSeparator"))
        end = re.escape(self.words.w("narration.listEnd"))
        item = self.words.pattern(item_ctx, anchored=False)
        return re.findall(item + "(?=" + sep + "|" + end + "|$)", text)

    def read_hand(self, line):
        w = self.words
        m = re.search(w.pattern("narration.hand", False), line)
        if m:
            return [self.card(name) for _, name in self.list_items(m.group(2), "narration.slotCard")]
        m = re.search(w.pattern("narration.handOneCard", False), line)
        if m:
            return [self.card(name) for _, name in self.list_items(m.group(1), "narration.slotCard")]
        if w.w("narration.handEmpty") in line:
            return []
        return None

    def read_open(self, line):
        m = re.search(self.words.pattern("narration.openCard", False) + r"(?= |$)", line)
        return self.card(m.group(1)) if m else None

    def hear(self, line):
        w = self.words
        for ctx in ("narration.wrongKey", "narration.emptySlot", "narration.doesNotFit", "narration.wrongSuitKey"):
            if re.match(w.pattern(ctx) + "$", line):
                self.refusals.append(line)
        if self.expect_whole and line.startswith(w.w("narration.yourTurn")):
            self.expect_whole = False
            self.checked = (self.read_hand(line), self.read_open(line))
            return
        if line == w.w("narration.newRound"):
            self.hand, self.open = [], None
        if re.match(w.pattern("narration.youWinGame"), line) or re.match(w.pattern("narration.computerWinsGame"), line):
            self.over = True
        if line.startswith(w.w("narration.yourTurn")):
            self.my_turn = True
            self.turns += 1
            hand, open_card = self.read_hand(line), self.read_open(line)
            if hand is not None:
                self.hand = hand
            if open_card is not None:
                self.open = open_card
            return
        m = re.match(w.pattern("narration.whichSuit") + "$", line)
        if m:
            self.suit_asked = True
            self.suit_keys = self.list_items(m.group(1), "narration.suitChoice")
            return
        self.moves(line)
        if self.begins_turn(line):
            self.my_turn = True
            self.turns += 1

    def begins_turn(self, line):
        """The lines that begin the player's turn in place of "your turn": the computer's card or
        pass, and the player's own draw. The computer's last card is followed by the result."""
        w = self.words

        def fits(ctx):
            m = re.match(w.pattern(ctx) + r"(?: (.*))?$", line)
            return m and (ctx == "narration.computerPasses" or m.group(1) in w.cards)
        if fits("narration.computerPasses") or fits("narration.youDrawUnder"):
            return True
        none = w.w("narration.computerLeft").replace("{1}", "0")
        return bool(fits("narration.computerPlaysJack") or fits("narration.computerPlays")) and not line.endswith(none)

    def moves(self, line):
        w = self.words

        # A move's line begins with its card: a line that fits a wording but names no card there
        # is another move's (the player's card is said alone).
        def starts(ctx):
            m = re.match(w.pattern(ctx) + r"(?: (.*))?$", line)
            return m if m and m.group(1) in w.cards else None
        m = starts("narration.youDrawUnder")
        if m:
            drawn, at = self.card(m.group(1)), int_slot(m.group(2))
            before = self.hand + [drawn]
            after = [None] * len(before)
            after[at] = drawn
            self.hand = self.apply(before, m.group(3) or "", after, len(before) - 1)
            return
        for ctx, jack in (("narration.youPlayJack", True), ("narration.youPlay", False)):
            m = starts(ctx)
            if m:
                played = self.card(m.group(1))
                if played not in self.hand:
                    raise AssertionError(f"played a card it does not hold: {line}")
                frm = self.hand.index(played)
                self.open = (self.suit_named(m.group(2)), played[1]) if jack else played
                after = [None] * (len(self.hand) - 1)
                self.hand = self.apply(self.hand, (m.group(3) if jack else m.group(2)) or "", after, frm)
                return
        m = starts("narration.computerPlaysJack")
        if m:
            self.open = (self.suit_named(m.group(2)), self.card(m.group(1))[1])
            return
        m = starts("narration.computerPlays")
        if m:
            self.open = self.card(m.group(1))

    def apply(self, before, tail, after, skip):
        """The cards of before in the slots the moves say; the others where they were."""
        w = self.words
        moved = [False] * len(before)
        moved[skip] = True

        def put(frm, to):
            if frm >= len(before) or to >= len(after) or after[to] is not None:
                raise AssertionError(f"a move that does not fit the hand: {tail!r}")
            after[to] = before[frm]
            moved[frm] = True
        while tail:
            for ctx, shift in (("narration.slotsDown", -1), ("narration.slotsUp", 1)):
                m = re.match(w.pattern(ctx) + r"(?: |$)", tail)
                if m:
                    for s in range(int_slot(m.group(1)), int_slot(m.group(2)) + 1):
                        put(s, s + shift)
                    break
            else:
                m = re.match(w.pattern("narration.cardMoved") + r"(?: |$)", tail)
                if not m:
                    raise AssertionError(f"not understood: {tail!r}")
                c = self.card(m.group(1))
                frm = next(i for i, b in enumerate(before) if b == c and not moved[i])
                put(frm, int_slot(m.group(2)))
            tail = tail[m.end():]
        for i, b in enumerate(before):
            if i == skip or moved[i]:
                continue
            if i >= len(after) or after[i] is not None:
                raise AssertionError(f"the card of slot {i + 1} has nowhere to stay: {tail!r}")
            after[i] = b
        if None in after:
            raise AssertionError("a slot the narration left empty")
        return after

    def key(self):
        if self.suit_asked:
            self.suit_asked = False
            held = [sum(1 for s, r in self.hand if s == i and r != 11) for i in range(4)]
            best = self.words.suits[held.index(max(held))]
            return next(k for k, name in self.suit_keys if name == best).lower()
        self.my_turn = False
        jack = 0
        fitting = []
        for i, (s, r) in enumerate(self.hand[:14]):
            if r == 11:
                jack = jack or i + 1
            elif self.open and (s == self.open[0] or r == self.open[1]):
                fitting.append(i + 1)
        # One of the cards that fit, chosen at random: with the clock that --time sets, the same
        # play would deal the same rounds again and again.
        if fitting:
            return slot_key(self.random.choice(fitting))
        return slot_key(jack) if jack else "Space"


def int_slot(key):
    """The slot index (from 0) of a key."""
    return int(key) - 1 if key.isdigit() else 9 + "abcde".index(key)


def main():
    program, source_dir, language = sys.argv[1:4]
    if not shutil.which("tmux"):
        print("SKIP: tmux is not installed")
        return 77
    program, source_dir = os.path.realpath(program), os.path.realpath(source_dir)
    work = tempfile.mkdtemp(prefix=f"vorlan-by-ear-{language}-")
    words = Words(source_dir, language)
    socket = f"vorlan-by-ear-{os.getpid()}-{language}"
    tm = ["tmux", "-L", socket, "-f", "/dev/null"]
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    # The picture the game loads, where the program looks for it: beside it in its folder.
    shutil.copy(os.path.join(source_dir, "assets", "tibrox.qz"), work)
    command = " ".join(shlex.quote(a) for a in [program, "--narrate", "--no-settings", "--mute",
                                                  "--time", "12:00:00.00", "--language", language])
    script = os.path.join(work, "pane.sh")
    with open(script, "w") as out:
        out.write(f"cd {shlex.quote(work)}\nexport HOME={shlex.quote(home)}\nunset XDG_CONFIG_HOME\n"
                  f"stty cols 200\n{command} 2>{shlex.quote(os.path.join(work, 'stderr'))}\n"
                  f"echo $? >{shlex.quote(os.path.join(work, 'status'))}\nexec sleep 600\n")
    # The pane keeps every line of the game: its history is set before the pane is made.
    subprocess.run(tm + ["start-server", ";", "set-option", "-g", "history-limit", "100000", ";", "new-session", "-d",
                         "-x", "200", "-y", "50", "-s", "game", "bash " + shlex.quote(script)], check=True)

    def send(*keys, literal=False):
        subprocess.run(tm + ["send-keys", "-t", "game"] + (["-l"] if literal else []) + list(keys), check=True)
    player = Player(words)
    lines_seen = 0
    last_new = time.monotonic()
    failures = []
    try:
        # The title, the menu and the name: keys the player knows from the narration's prompts.
        state = "title"
        while True:
            out = subprocess.run(tm + ["capture-pane", "-p", "-J", "-S", "-", "-E", "-", "-t", "game"],
                                 check=True, capture_output=True, text=True).stdout
            lines = [l.rstrip() for l in out.split("\n")]
            while lines and not lines[-1]:
                lines.pop()
            new = lines[lines_seen:]
            if not new:
                if time.monotonic() - last_new > QUIET_LIMIT:
                    failures.append(f"no new line for {QUIET_LIMIT} s after: {lines[-3:]!r}")
                    break
                time.sleep(0.05)
                continue
            last_new = time.monotonic()
            lines_seen = len(lines)
            with open(os.path.join(work, "heard.txt"), "a", encoding="utf-8") as heard:
                heard.writelines(line + "\n" for line in new)
            for line in new:
                if not line:
                    continue
                menu = re.match(words.pattern("narration.menu") + "$", line)
                if state == "title" and line == words.w("narration.title"):
                    send("Space")
                    state = "menu"
                elif state == "menu" and menu:
                    # The first entry begins a game: its key is said with it.
                    entries = player.list_items(menu.group(1), "narration.menuEntry")
                    send(entries[0][0].lower(), literal=True)
                    state = "name"
                elif state == "name" and line == words.w("narration.namePrompt"):
                    send("Jan", literal=True)
                    send("Enter")
                    state = "game"
                elif state == "game":
                    player.hear(line)
                    if player.over:
                        break
                    if player.checked is not None:
                        hand, open_card = player.checked
                        player.checked = None
                        if hand != player.hand or open_card != player.open:
                            failures.append(f"heard {player.hand} with {player.open}, the table is {hand} with {open_card}")
                            raise StopIteration
                        send(player.key(), literal=len(player.key()) == 1)
                    elif player.suit_asked:
                        send(player.key(), literal=True)
                    elif player.my_turn:
                        # The whole table first, to check what was heard.
                        player.expect_whole = True
                        send("F9")
            if player.over or player.turns > TURN_LIMIT:
                break
    except StopIteration:
        pass
    except AssertionError as error:
        failures.append(str(error))
    finally:
        send("F10")
        time.sleep(0.3)
        send("F10")
        time.sleep(0.5)
        subprocess.run(tm + ["kill-server"], check=False)
    if not player.over:
        failures.append(f"the game did not end (turns: {player.turns})")
    failures += [f"refused: {r}" for r in player.refusals]
    for f in failures:
        print(f"FAIL: {language}: {f}")
    if failures:
        print(f"what was heard: {os.path.join(work, 'heard.txt')}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{language}: {player.turns} turns heard, {len(player.refusals)} refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
