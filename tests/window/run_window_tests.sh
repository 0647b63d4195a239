#!/usr/bin/env bash
# The window host in a real X display (Xvfb): the window opens and answers keys, PrintScreen writes
# a screenshot, the program ends with status 0 on a close request, on F10 and on SIGTERM, and the
# sound written by SDL's disk audio driver has the shuffle's exact timing.
# Usage: run_window_tests.sh PROGRAM CLOSE_WINDOW SOURCE_DIR. Exit 77 when Xvfb or xdotool is missing.
set -uo pipefail
program=$1 close_window=$2 source_dir=$3
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool import compare identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

# Xvfb picks a free display number and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "FAIL: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
# No sound card here: the game must play on silently, so a missing device is no failure.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER_FOR_TESTS:-dummy}

run=0 pid= dir=
# Starts the program in a fresh directory holding the title picture; sets pid and dir.
start() {
  run=$((run + 1))
  dir="$tmp/run$run"
  mkdir -p "$dir"
  cp "$source_dir/assets/tibrox.qz" "$dir/" 2>/dev/null
  (cd "$dir" && exec "$program" "$@" >"$dir/stdout" 2>"$dir/stderr") &
  pid=$!
}
# Waits for the program's window; false if it does not appear within 20 s.
window() { timeout 20 xdotool search --sync --onlyvisible --name '^Vorlandimestrak$' 2>/dev/null | head -n1; }
# Waits up to $1 seconds for the program to end; sets status (or 124 after killing it).
finish() {
  local limit=$(( $1 * 10 ))
  for _ in $(seq "$limit"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=124
  else
    wait "$pid"
    status=$?
  fi
  [ "$status" = 0 ] || { echo "--- stderr of run $run:"; cat "$dir/stderr"; }
}
shot() { import -window root "$1" 2>/dev/null; }
# Waits up to 10 s until the screen differs from the picture $1.
changed_from() {
  for _ in $(seq 50); do
    shot "$tmp/now.png"
    local diff
    diff=$(compare -metric AE "$1" "$tmp/now.png" null: 2>&1 | cut -d' ' -f1)
    [ "${diff:-0}" != 0 ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to 10 s for a screenshot in the run's directory; prints its size.
screenshot_size() {
  for _ in $(seq 50); do
    local file
    file=$(ls "$dir"/vorlandimestrak-*.png 2>/dev/null | head -n1)
    if [ -n "$file" ]; then identify -format '%wx%h' "$file"; rm -f "$dir"/vorlandimestrak-*.png; return; fi
    sleep 0.2
  done
  echo none
}

# 1. The window opens, PrintScreen writes a 4:3 screenshot, a key moves on from the title screen,
#    and the close button ends the program with status 0.
start --scale 2
win=$(window)
if [ -z "$win" ]; then
  fail "the window did not open"
else
  pass "the window opened"
  sleep 0.5
  xdotool key --window "$win" Print
  size=$(screenshot_size)
  [ "$size" = 960x720 ] && pass "PrintScreen wrote a 960x720 screenshot" || fail "PrintScreen gave $size, not 960x720"
  shot "$tmp/title.png"
  xdotool key --window "$win" space
  changed_from "$tmp/title.png" && pass "a key moved on from the title screen" || fail "the screen did not answer a key"
  "$close_window" Vorlandimestrak || fail "close_window found no window"
  finish 10
  [ "$status" = 0 ] && pass "a close request ended it with status 0" || fail "a close request ended it with status $status"
fi

# 2. F10 leads to the exit screen, which stays until a key; then status 0.
start
win=$(window)
if [ -z "$win" ]; then
  fail "the window did not open for the F10 test"
else
  sleep 0.5
  shot "$tmp/before.png"
  xdotool key --window "$win" F10
  if changed_from "$tmp/before.png"; then
    sleep 0.5
    if kill -0 "$pid" 2>/dev/null; then pass "the exit screen stays on show"; else fail "the window closed without a key"; fi
    xdotool key --window "$win" Print
    size=$(screenshot_size)
    [ "$size" = 720x540 ] && pass "the text screen's screenshot is 720x540" || fail "the text screen's screenshot is $size"
    xdotool key --window "$win" x
  else
    fail "F10 did not change the screen"
  fi
  finish 10
  [ "$status" = 0 ] && pass "F10 ended it with status 0" || fail "F10 ended it with status $status"
fi

# 3. SIGTERM ends it with status 0, through the exit screen.
start
win=$(window)
if [ -z "$win" ]; then
  fail "the window did not open for the SIGTERM test"
else
  sleep 0.5
  kill -TERM "$pid"
  finish 10
  [ "$status" = 0 ] && pass "SIGTERM ended it with status 0" || fail "SIGTERM ended it with status $status"
fi

# 4. The shuffle's 52 clicks as the sound device gets them: SDL's disk driver writes the samples.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" \
  start --play-music "mbl64t255o0aa-p64" --repeat 52 --speaker-filter off
finish 60
if [ "$status" != 0 ]; then
  fail "--play-music ended with status $status"
elif /usr/bin/python3 "$here/check_shuffle_audio.py" "$tmp/audio.raw"; then
  pass "the shuffle's clicks are timed to the sample"
else
  fail "the shuffle's sound is wrong"
fi

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
