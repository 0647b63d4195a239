#!/usr/bin/env bash
# High contrast in a real terminal (a tmux pane of 80x24 on a tmux server of its own): at 16, 256
# and 24-bit colours the game is played from the menu through the name panel to the first turn
# with --contrast high, and on each screen every character the pane shows stands out from its
# background by 4.5:1 or more, measured from the pane's own colours (capture-pane -e). The same
# screens in the original's colours are measured too, which must fall below it (the scores' light
# red on grey), so that the measure is seen to tell.
# Usage: run_terminal_contrast.sh PROGRAM SOURCE_DIR. Exit 77 when tmux is missing.
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export PYTHONDONTWRITEBYTECODE=1

tmp=$(mktemp -d)
# A tmux server of its own for each run, so that no run meets the previous one's on its way down.
socket=
runs=0
tm() { tmux -L "$socket" -f /dev/null "$@" 2>/dev/null; }
cleanup() {
  [ -n "$socket" ] && tm kill-server
  rm -rf "$tmp"
}
trap cleanup EXIT
cp "$source_dir/assets/tibrox.qz" "$tmp/" 2>/dev/null
export SDL_AUDIODRIVER=dummy

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

# Polls the pane (up to 20 s) until it shows the text; the capture with its colours is then in FILE.
capture_when() {
  local text=$1 file=$2
  for _ in $(seq 200); do
    if tm capture-pane -p -t game | grep -qF "$text"; then
      tm capture-pane -p -e -t game >"$file"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# measure DEPTH CONTRAST: plays to the first turn in a terminal of that depth; each screen's lowest
# pair is written to $tmp/lowest.DEPTH.CONTRAST, one line a screen.
measure() {
  local depth=$1 contrast=$2 term=xterm colorterm=
  case $depth in
    256) term=tmux-256color ;;
    24-bit) term=tmux-256color colorterm=truecolor ;;
  esac
  [ -n "$socket" ] && tm kill-server
  runs=$((runs + 1))
  socket="vorlan-terminal-contrast-$$-$runs"
  tm new-session -d -x 80 -y 24 -s game \
    "cd $tmp && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 HOME=$tmp/home TERM=$term COLORTERM=$colorterm $program --terminal --no-settings --mute --time 12:00:00.00 --contrast $contrast 2>$tmp/stderr; sleep 600"
  : >"$tmp/lowest.$depth.$contrast"
  # The game in the C locale's Dutch, whatever the tester's language (a first start follows it).
  # The title's row of suits; a key pressed before the game reads the keyboard would be lost.
  capture_when "♦   ♣" "$tmp/capture" || fail "$depth colours, $contrast: the title did not show"
  sleep 0.5
  local screen keys text
  for screen in "menu| |M E N U" "name panel|b|n a a m" "first turn|Jan Enter|B E U R T"; do
    IFS='|' read -r what keys text <<<"$screen"
    # shellcheck disable=SC2086 # keys are tmux's words
    [ -n "${keys// /}" ] && tm send-keys -t game $keys
    [ "$keys" = " " ] && tm send-keys -t game ' '
    if ! capture_when "$text" "$tmp/capture"; then
      fail "$depth colours, $contrast: the $what did not show; stderr: $(cat "$tmp/stderr")"
      continue
    fi
    echo "$what: $("$python" "$here/terminal_contrast.py" "$tmp/capture")" >>"$tmp/lowest.$depth.$contrast"
    if [ "$contrast" = high ]; then
      if "$python" "$here/terminal_contrast.py" "$tmp/capture" --least 4.5 >/dev/null; then
        pass "$depth colours: every character of the $what stands out by 4.5:1 or more"
      else
        fail "$depth colours: the $what: $("$python" "$here/terminal_contrast.py" "$tmp/capture")"
      fi
    fi
  done
  sed "s/^/  $depth colours, $contrast: /" "$tmp/lowest.$depth.$contrast"
}

for depth in 16 256 24-bit; do
  measure "$depth" high
  measure "$depth" original
  # The original's first turn has its scores in light red on grey.
  if grep '^first turn' "$tmp/lowest.$depth.original" | grep -qE 'lowest [0-3]\.|lowest 4\.[0-4]'; then
    pass "$depth colours: the original's first turn is measured below 4.5:1"
  else
    fail "$depth colours: the original's first turn measured $(grep '^first turn' "$tmp/lowest.$depth.original")"
  fi
done
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
