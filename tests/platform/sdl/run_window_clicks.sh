#!/usr/bin/env bash
# The mouse alone plays a round in the real window: xdotool clicks from the title screen through the
# menu to the name (typed: the name is the keyboard's), then cards, a jack and its suit, a take and a
# pass by the open card, to the next round's deal, and a click closes the exit screen. Every screen
# is captured from the X server and compared with the headless host's PNG after the keys the clicks
# stand for. Three windows: 640x480 at 4:3, a larger one resized by hand with a black border around
# the picture, and 960x600 with square pixels.
# Usage: run_window_clicks.sh PROGRAM SOURCE_DIR. Exit 77 when Xvfb, xdotool, ImageMagick or PIL is missing.
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import
need_numpy
start_xvfb 1280x1024x24
# At 12:00:54.00 the first hand is 9♥ 3♥ A♣ V♦ H♦ 8♠ 4♠ 5♠ on the open 5♦; these keys end the round,
# which the computer wins, and the next one is dealt.
clock=12:00:54.00

# The middle of text cell ROW,COL in the window WIN, as the window host places the picture.
cell_point() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  "$python" -c "
import sys
sys.path.insert(0, '$here')
from compare_window import picture_rect
w, h = (int(v) for v in '$geometry'.split('x'))
rx, ry, rw, rh = picture_rect(w, h, '$aspect' == 'on')
row, col = $1, $2
print(int(rx + (col - 0.5) * rw / 40), int(ry + (row - 0.5) * rh / 25))"
}
click_cell() {
  local point
  point=$(cell_point "$1" "$2")
  # shellcheck disable=SC2086 # "x y"
  xdotool mousemove --window "$win" $point click 1
}

# Each point: what it is, what is done (click ROW COL, type TEXT or key NAME), the headless keys so far.
points=(
  "the title screen||"
  "the menu, after a click on the title|click 20 5| "
  "the name panel, after a click on new game|click 8 20| b"
  "the typed name|type Jan| bJan"
  "the first turn|key Return| bJan{Enter}"
  "slot 5 played|click 12 27| bJan{Enter}5"
  "the jack in slot 4 asks for a suit|click 12 21| bJan{Enter}54"
  "spades named by the 8 of spades|click 12 33| bJan{Enter}54s"
  "slot 4 played|click 12 21| bJan{Enter}54s4"
  "slot 4 again|click 14 23| bJan{Enter}54s44"
  "slot 4 by its label|click 15 21| bJan{Enter}54s444"
  "slot 1 played|click 10 1| bJan{Enter}54s4441"
  "slot 2 played|click 12 9| bJan{Enter}54s44412"
  "a card taken by the open card|click 6 21| bJan{Enter}54s44412 "
  "the next deal, after a pass by the open card|click 4 19| bJan{Enter}54s44412  |deal"
  "the exit screen|key F10| bJan{Enter}54s44412  {F10}"
)

play_round() {
  local what=$1 previous='' n=0 point action keys verb arg shot blink status
  for point in "${points[@]}"; do
    IFS='|' read -r what_point action keys cards <<<"$point"
    n=$((n + 1))
    shot="$tmp/$what-$n.png"
    if [ -n "$action" ]; then
      read -r verb arg <<<"$action"
      case $verb in
        click) click_cell $arg ;;  # shellcheck disable=SC2086
        *) xdotool "$verb" --window "$win" "$arg" ;;
      esac
    fi
    status=3 blink= ignore=()
    [[ $keys == *"{F10}" ]] && status=0 blink=5,36,6
    if [[ $keys == *"{F10}" ]] && [ "$text_fits" = no ]; then
      # 720 text pixels across cannot all show in 640: nearest scaling drops some columns, so the
      # exit screen is not compared pixel for pixel in this window (the picture tests do it at 3x).
      sleep 2  # until it is on show: a click made before would be dropped with the keys typed ahead
      echo "note: $what: $what_point is not compared (narrower than 720 pixels)"
      continue
    fi
    # Under --time the window's clock stands still while the headless host's moves with virtual
    # time, so the next round's shuffle is seeded apart: its cards (the open card, the hand's two
    # rows and row 24) are left out; the score panel, the remark area and the prompt must agree.
    [ "${cards:-}" = deal ] && ignore=(--ignore 4,19,5 --ignore 5,19,5 --ignore 6,19,5 --ignore 7,19,5
      --ignore 8,19,5 $(for r in $(seq 10 22) 24; do echo "--ignore $r,1,40"; done))
    if headless "$keys" "$shot.headless.png" "$status" &&
       "$python" "$here/window_point.py" "$win" "$shot.headless.png" --save "$shot" --aspect "$aspect" \
         ${previous:+--previous "$previous"} ${blink:+--blink "$blink"} "${ignore[@]}"; then
      pass "$what: $what_point"
    else
      fail "$what: $what_point"
    fi
    [ -s "$shot" ] && previous=$shot
  done
  # The exit screen the window keeps is one place: a click anywhere on it ends the program.
  click_cell 12 20
  finish 10
  [ "$status" = 0 ] && pass "$what: a click on the exit screen ended it with status 0" ||
    fail "$what: the program ended with status $status"
}

aspect=on text_fits=no
start --time "$clock" --scale 2
win=$(window)
if [ -n "$win" ]; then play_round "640x480"; else fail "640x480: the window did not open"; fi

aspect=on text_fits=yes
start --time "$clock" --scale 2
win=$(window)
if [ -n "$win" ]; then
  # 1100x900 holds 960x720 at (70, 90): a black border on all four sides.
  # Moved to the corner first: a window reaching past the screen's edge would be captured cut.
  xdotool windowmove --sync "$win" 0 0 2>/dev/null || xdotool windowmove "$win" 0 0
  xdotool windowsize --sync "$win" 1100 900 2>/dev/null || xdotool windowsize "$win" 1100 900
  sleep 0.5
  size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$size" = 1100x900 ] && pass "the window was made 1100x900" || fail "the window is $size, not 1100x900"
  play_round "1100x900"
else
  fail "1100x900: the window did not open"
fi

aspect=off text_fits=yes
start --time "$clock" --scale 3 --aspect off
win=$(window)
if [ -n "$win" ]; then play_round "960x600 square pixels"; else fail "square pixels: the window did not open"; fi
# WINDOW_CLICKS_KEEP=DIR keeps every capture and headless picture there, to look at.
[ -n "${WINDOW_CLICKS_KEEP:-}" ] && mkdir -p "$WINDOW_CLICKS_KEEP" && cp "$tmp"/*.png "$WINDOW_CLICKS_KEEP"/
summary
