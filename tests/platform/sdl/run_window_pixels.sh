#!/usr/bin/env bash
# The real window shows what the headless host draws, pixel for pixel: one game at a fixed time in a
# 24-bit Xvfb, driven by xdotool from the title screen through the menu and the name entry to the
# first turn, and out by F10 to the exit screen. Each point is captured from the X server and
# compared with the headless host's PNG after the same keys. The game is played twice: drawn by the
# renderer chosen by itself (here, without a graphics card, SDL's software renderer: no OpenGL is
# loaded) and by the accelerated one (OpenGL, in software here). Then the options panel (F2) is
# opened, changed by key and by click, and closed, and the screens after it are compared the same.
# Usage: run_window_pixels.sh PROGRAM SOURCE_DIR. Exit 77 when Xvfb, xdotool, ImageMagick or PIL is missing.
# WINDOW_PIXELS_TIME gives the window another --time than the headless runs (to see the comparison fail).
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import
need_numpy
start_xvfb 1280x1024x24
name="Jan Smit"

# The OpenGL libraries the program $1 has mapped.
gl_mapped() { awk '$6 ~ /\.so/ {print $6}' "/proc/$1/maps" 2>/dev/null | sort -u | grep -ciE 'libGL|_dri\.so|LLVM|gallium'; }

for renderer in auto accelerated; do
  start --time "${WINDOW_PIXELS_TIME:-$clock}" --aspect off --scale 3 --renderer "$renderer"
  win=$(window)
  [ -n "$win" ] || { fail "$renderer: the window did not open"; continue; }
  size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$size" = 960x600 ] && pass "$renderer: the window is 960x600" || fail "$renderer: the window is $size, not 960x600"
  gl=$(gl_mapped "$pid")
  if [ "$renderer" = auto ]; then
    [ "$gl" = 0 ] && pass "auto: no OpenGL without a graphics card" || fail "auto: $gl OpenGL libraries mapped"
  else
    [ "$gl" -gt 0 ] && pass "accelerated: drawn by OpenGL" || fail "accelerated: no OpenGL library mapped"
  fi

  # Each point: what it is, the xdotool command that leads to it, and the headless keys so far.
  points=(
    "the title screen||"
    "the menu|key space| "
    "the name panel|key b| b"
    "the typed name|type $name| b$name"
    "the first turn|key Return| b$name{Enter}"
    "the exit screen|key F10| b$name{Enter}{F10}"
  )
  previous='' n=0
  for point in "${points[@]}"; do
    IFS='|' read -r what action keys <<<"$point"
    n=$((n + 1))
    shot="$tmp/window-$renderer-$n.png"
    if [ -n "$action" ]; then
      read -r verb arg <<<"$action"
      xdotool "$verb" --window "$win" "$arg"
    fi
    if shows "$keys" "$shot" "$previous"; then
      pass "$renderer: $what: the window equals the headless picture"
    else
      fail "$renderer: $what: the window differs from the headless picture"
    fi
    [ -s "$shot" ] && previous=$shot
    # The comparison itself must see a difference: the first turn against another time's deal.
    if [ "$what" = "the first turn" ] && [ -s "$shot" ] && [ "$renderer" = auto ]; then
      clock=12:00:01.00 headless "$keys" "$tmp/other-deal.png" 3
      if ! "$python" "$here/compare_window.py" "$shot" "$tmp/other-deal.png" >/dev/null; then
        pass "the comparison tells another deal apart"
      else
        fail "the first turn at another time compares equal"
      fi
    fi
  done

  # The exit screen stays until a key; then the program ends with status 0.
  xdotool key --window "$win" x
  finish 10
  [ "$status" = 0 ] && pass "$renderer: a key on the exit screen ended it with status 0" \
    || fail "$renderer: the program ended with status $status"
done

# The options panel (F2), kept by the window: the title bar names its key; it is drawn over the
# picture, which comes back as the headless host draws it when Escape closes it (the panel never
# was in the game's screen); English and high contrast chosen in it are remembered at once and the
# next screen is the headless host's English one in high contrast, every text of it measured at
# 4.5:1 or more; a click on an entry changes it; the next start is English in high contrast.
# The window's picture now, as PNG $1.
capture_png() { import -window "$win" -depth 8 "$1" 2>/dev/null; }
differs() { "$python" "$here/compare_window.py" "$1" "$2" >/dev/null && return 1 || return 0; }
setting() { sed -n "s/^$1 = //p" "$dir/home/.config/vorlandimestrak/settings.ini" 2>/dev/null | tail -n1; }
holds_setting() {
  for _ in $(seq 50); do [ "$(setting "$1")" = "$2" ] && return 0; sleep 0.1; done
  return 1
}
start --time "$clock" --aspect off --scale 3
win=$(window)
if [ -z "$win" ]; then
  fail "options: the window did not open"
else
  shows '' "$tmp/options-title.png" && pass "options: the title first" || fail "options: no title"
  titled '^Vorlandimestrak - F2: opties$' >/dev/null && pass "options: the title bar names F2" ||
    fail "options: the title bar is '$(xdotool getwindowname "$win")'"
  xdotool key --window "$win" F2
  sleep 0.5
  capture_png "$tmp/options-open.png"
  differs "$tmp/options-open.png" "$tmp/options-title.png.headless.png" && pass "options: F2 draws the panel over the title" ||
    fail "options: nothing drawn after F2"
  xdotool key --window "$win" Right
  holds_setting language en && pass "options: English is remembered at once" || fail "options: language = $(setting language)"
  titled '^Vorlandimestrak - F2: options$' >/dev/null && pass "options: the title bar speaks English at once" ||
    fail "options: the title bar is '$(xdotool getwindowname "$win")'"
  # Four entries down, high contrast.
  for key in Down Down Down Down Right; do xdotool key --window "$win" "$key"; done
  holds_setting contrast high && pass "options: high contrast is remembered at once" ||
    fail "options: contrast = $(setting contrast)"
  # A click on the comfort entry's row (row 9 of the 40x25 grid, 24 pixels a cell) turns it on.
  xdotool mousemove --window "$win" 252 228 click 1
  holds_setting comfort on && pass "options: a click changes the entry under it" || fail "options: comfort = $(setting comfort)"
  xdotool key --window "$win" Escape
  headless_options="--contrast high" shows '' "$tmp/options-closed.png" "$tmp/options-open.png" &&
    pass "options: Escape closes it, the title as the headless host draws it in high contrast" ||
    fail "options: the title did not come back in high contrast"
  xdotool key --window "$win" space
  headless_options="--language en --contrast high" shows ' ' "$tmp/options-menu.png" "$tmp/options-closed.png" &&
    pass "options: the next screen is English, in high contrast" || fail "options: the menu after the panel is not English in high contrast"
  # Every text of the menu panel (rows 6 to 19, columns 10 to 31) as the window shows it.
  measured=$("$python" "$here/text_contrast.py" "$tmp/options-menu.png" --rows 6-19 --columns 10-31) &&
    pass "options: $measured" || fail "options: $measured"
  end_home=$dir/home
  xdotool key --window "$win" F10
  sleep 0.5
  xdotool key --window "$win" x 2>/dev/null
  finish 10
  [ "$status" = 0 ] && pass "options: F10 then a key end it with status 0" || fail "options: status $status"
  home=$end_home start --time "$clock" --aspect off --scale 3
  win=$(window)
  if [ -n "$win" ] && headless_options="--contrast high" shows '' "$tmp/options-title2.png"; then
    xdotool key --window "$win" space
    headless_options="--language en --comfort --contrast high" shows ' ' "$tmp/options-menu2.png" "$tmp/options-title2.png" &&
      pass "options: the next start is English, with comfort, in high contrast" || fail "options: the next start is not English"
  else
    fail "options: the next start showed no window"
  fi
  xdotool key --window "$win" F10
  sleep 0.5
  xdotool key --window "$win" x 2>/dev/null
  finish 10
fi
summary
