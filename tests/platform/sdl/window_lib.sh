# Shared by the window host's test scripts (sourced): a private Xvfb (and in it a Wayland compositor,
# when asked), starting the program in a fresh directory, finding its window, waiting for its end with a bound, and counting results.
# The sourcing script sets program, close_window and source_dir first (and win before shows).
# shellcheck disable=SC2154

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Exit 77 (skipped) when a tool the tests need is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

tmp=$(mktemp -d)
xvfb_pid=
weston_pid=
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
# The summary line; the script's exit status.
summary() {
  echo "$passes passed, $failures failed"
  [ "$failures" = 0 ]
}

# Starts Xvfb with one screen of the size given (WIDTHxHEIGHTxDEPTH) on a free display and exports
# DISPLAY. Xvfb picks the display number and tells it on fd 3.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || { echo "FAIL: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
  DISPLAY=":$(head -n1 "$tmp/display")"
  export DISPLAY
  # Under the leak checker: D-Bus keeps a buffer SDL cannot free; the program's stderr is checked,
  # so the checker keeps its list of what it suppressed to itself.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$source_dir/tests/lsan.supp:print_suppressions=0"
  # No sound card here: the game must play on silently, so a missing device is no failure.
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER_FOR_TESTS:-dummy}
}

# Starts weston in the Xvfb, its x11 backend showing one output of WIDTH x HEIGHT in an X window,
# and points the programs started after it at it (WAYLAND_DISPLAY, SDL_VIDEODRIVER=wayland); sets
# win to weston's X window, which holds the input focus: xdotool's keys go to weston, and weston
# gives them to the program's window. Kiosk-shell shows each window over the whole output,
# undecorated, where the headless host's pictures can be compared with it. (Weston's headless
# backend has no seat: no keys, and SDL's Wayland driver does not start without one.) The pointer
# is a transparent one of the test's own cursor theme, so weston draws nothing over the picture.
start_weston() {
  local width=$1 height=$2 renderer=--use-pixman
  weston --help 2>&1 | grep -q -- '--renderer=' && renderer=--renderer=pixman
  export XDG_RUNTIME_DIR="$tmp/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  mkdir -p "$tmp/cursors/blank/cursors"
  "$python" - "$tmp/cursors/blank/cursors" <<'PY'
import struct, sys
# An Xcursor file of one image: a single transparent pixel, its hot spot on it.
image = 0xfffd0002
data = b"Xcur" + struct.pack("<III", 16, 0x10000, 1) + struct.pack("<III", image, 24, 28)
data += struct.pack("<IIIIIIIII", 36, image, 24, 1, 1, 1, 0, 0, 0) + struct.pack("<I", 0)
for name in ("left_ptr", "default"):
    with open(f"{sys.argv[1]}/{name}", "wb") as f:
        f.write(data)
PY
  export XCURSOR_PATH="$tmp/cursors" XCURSOR_THEME=blank XCURSOR_SIZE=24
  weston --backend=x11-backend.so "$renderer" --width="$width" --height="$height" --shell=kiosk-shell.so \
    --socket=wayland-test --no-config --idle-time=0 >"$tmp/weston.log" 2>&1 &
  weston_pid=$!
  win=
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && win=$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "FAIL: weston did not start"; cat "$tmp/weston.log"; exit 1; }
  export WAYLAND_DISPLAY=wayland-test SDL_VIDEODRIVER=wayland
  xdotool windowfocus "$win"
}

run=0 dir='' start_env='' home='' launcher=''
# Starts the program in a fresh directory holding the title picture, without a terminal, with the
# environment changes in start_env (env's arguments: -u NAME, NAME=VALUE) and through the command
# in launcher (words, such as setpriv's), when set; sets pid and dir. The
# player's home is $home when set, else a fresh dir/home: the settings and the screenshots of the
# tests go there, never into the home of the one who runs them.
start() {
  run=$((run + 1))
  dir="$tmp/run$run"
  mkdir -p "$dir"
  cp "$source_dir/assets/tibrox.qz" "$dir/" 2>/dev/null
  local player_home=${home:-$dir/home}
  mkdir -p "$player_home"
  # shellcheck disable=SC2086 # start_env and launcher are lists of words
  # The game speaks the system's language while the player has chosen none: the runs are in the C
  # locale's Dutch unless start_env sets another, whatever the tester's.
  (cd "$dir" && exec env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 \
     HOME="$player_home" env $start_env $launcher "$program" "$@" \
     >"$dir/stdout" 2>"$dir/stderr" </dev/null) &
  pid=$!
}
# Waits for the program's window; empty if it does not appear within 20 s.
window() { timeout 20 xdotool search --sync --onlyvisible --name '^Vorlandimestrak( - F2 ?: .*)?$' 2>/dev/null | head -n1; }
# Waits up to 5 s until the title of the window $win matches the pattern $1; prints the last title.
titled() {
  local title
  for _ in $(seq 50); do
    title=$(xdotool getwindowname "$win" 2>/dev/null)
    [[ $title =~ $1 ]] && break
    sleep 0.1
  done
  echo "$title"
  [[ $title =~ $1 ]]
}
# Waits up to $1 seconds for the program to end; sets status (or 124 after killing it). Shows the
# program's stderr when the status is not $2 (default 0).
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
  pid=
  [ "$status" = "${2:-0}" ] || { echo "--- stderr of run $run:"; cat "$dir/stderr"; }
}

# Pictures of the headless host to compare the window with; needs python with numpy and PIL.
python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # nothing written into the source tree
clock=12:00:00.00
need_numpy() {
  "$python" -c 'import numpy, PIL' 2>/dev/null || { echo "SKIP: $python has no numpy or PIL"; exit 77; }
}
# headless KEYS PNG STATUS: the headless host's PNG after the keys, at the time $clock (with the
# further options in $headless_options); false (and its stderr shown) unless the run ends with
# STATUS (3: the keys ran out while it waited for more).
headless_options=''
headless() {
  local keys=$1 png=$2 expected=$3
  # shellcheck disable=SC2086 # headless_options is a list of words
  (cd "$tmp" && cp "$source_dir/assets/tibrox.qz" . 2>/dev/null
   exec "$program" --headless --time "$clock" $headless_options --keys "$keys" --png "$png" 2>"$png.stderr" </dev/null)
  local got=$?
  [ "$got" = "$expected" ] || { echo "headless run for '$keys' ended with $got:"; cat "$png.stderr"; return 1; }
}
# shows KEYS SAVE [PREVIOUS]: waits until the window $win (--aspect off) settles on a picture other
# than PREVIOUS and that picture equals the headless host's after KEYS; saves it as SAVE. KEYS that
# end the game lead to the exit screen, where "GRATIS" blinks.
shows() {
  local keys=$1 save=$2 previous=${3:-} png="$2.headless.png" status=3 blink=
  [[ $keys == *"{F10}" ]] && status=0 blink=5,36,6
  headless "$keys" "$png" "$status" || return 1
  "$python" "$here/window_point.py" "$win" "$png" --save "$save" ${previous:+--previous "$previous"} \
    ${blink:+--blink "$blink"}
}
