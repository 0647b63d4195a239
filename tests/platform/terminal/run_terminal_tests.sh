#!/usr/bin/env bash
# The terminal host in a real terminal (a tmux pane of its own tmux server): the screens of a short
# game match the headless run of the same keys, clicks passed on by tmux play as their keys do, F10,
# SIGTERM and Ctrl+C end the program with status 0 and leave the exit panel above the prompt with
# the terminal given back, every other signal that ends it gives the terminal back first, the bytes
# of a click arriving slowly are still one click, a terminal that is too
# small is asked to grow, 80x24 plays with one row left out, waiting for a key costs next to no CPU, and the host is chosen by itself
# when no display can be opened. With --narrate a round is played by the plain lines it prints,
# and the terminal's modes are as they were after F10 and after a signal. A speech service that does
# not answer never holds the game.
# Usage: run_terminal_tests.sh PROGRAM SOURCE_DIR [with-module|no-module]: no-module for a build
# without the window and sound module. Exit 77 when tmux is missing.
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2") module_built=${3:-with-module}
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
python=/usr/bin/python3
[ -x "$python" ] || python=python3

tmp=$(mktemp -d)
# A tmux server of its own for each run, so that nothing else is touched and no run meets the
# previous one's server on its way down.
socket=
tm() { tmux -L "$socket" -f /dev/null "$@" 2>/dev/null; }
new_server() {
  [ -n "$socket" ] && tm kill-server
  socket="vorlan-terminal-test-$$-$run"
}
cleanup() {
  [ -n "$socket" ] && tm kill-server
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

cp "$source_dir/assets/tibrox.qz" "$tmp/" 2>/dev/null
# No sound card here: SDL's dummy driver takes the sound, so the sound path runs all the same.
export SDL_AUDIODRIVER=dummy
run=0
locale=C.UTF-8
# Starts the program in a fresh pane of WIDTHxHEIGHT: start WIDTH HEIGHT ARGS...; it writes its
# exit status to $tmp/status.N and the shell then sleeps, so that the pane keeps what it left.
start() {
  local width=$1 height=$2
  shift 2
  run=$((run + 1))
  pane "$width" "$height" "$program" "$@"
}
# The pane's shell, like an interactive one, outlives a Ctrl+C meant for the program it runs.
pane() {
  local width=$1 height=$2 args
  shift 2
  # The game speaks the system's language while the player has chosen none: the runs are in the
  # locale of $locale (the C locale's Dutch unless a test sets another), whatever the tester's.
  printf -v args '%q ' env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "LANG=$locale" "$@"
  new_server
  # A home of its own for each run: the settings the game remembers stay out of the tester's.
  # The terminal's modes before and after the program, to see that they were given back.
  printf '%s\n' "trap : INT" "ulimit -c 0" "cd $tmp" "export HOME=$tmp/home.$run" "unset XDG_CONFIG_HOME" \
    "stty -g >$tmp/modes-before.$run" "$args 2>$tmp/stderr.$run" "status=\$?" "stty -g >$tmp/modes-after.$run" \
    "echo \$status >$tmp/status.$run" "exec sleep 600" >"$tmp/pane.$run"
  tm new-session -d -x "$width" -y "$height" -s game "bash $tmp/pane.$run"
}
capture() { tm capture-pane -p -t game >"$tmp/capture"; }
# The program's process id (the pane's shell runs it as its child).
program_pid() {
  local shell found
  for _ in $(seq 100); do
    shell=$(tm display -p -t game '#{pane_pid}')
    [ -n "$shell" ] && found=$(pgrep -P "$shell" -x vorlandimestrak | head -n1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
}

# Headless dump after the keys: expected KEYS NAME.
expected() {
  (cd "$tmp" && "$program" --headless --time 12:00:00.00 --keys "$1" --dump "$tmp/$2.json" >/dev/null 2>&1)
  [ -s "$tmp/$2.json" ] || { echo "no headless dump for keys '$1'"; return 1; }
}
# Polls the pane (up to $3 seconds) until it matches the dump: matches NAME KIND SECONDS.
matches() {
  local limit=$(( $3 * 10 ))
  for _ in $(seq "$limit"); do
    capture
    "$python" "$here/compare_screen.py" "$tmp/$1.json" "$tmp/capture" "$2" >/dev/null && return 0
    sleep 0.1
  done
  "$python" "$here/compare_screen.py" "$tmp/$1.json" "$tmp/capture" "$2"
  return 1
}
# Polls the pane (up to 10 seconds) until it shows the text somewhere: shows_text TEXT.
shows_text() {
  for _ in $(seq 100); do
    capture
    grep -qF "$1" "$tmp/capture" && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to $1 seconds for run $run's status; prints it (or "none").
status_of() {
  for _ in $(seq $(( $1 * 10 ))); do [ -s "$tmp/status.$run" ] && break; sleep 0.1; done
  cat "$tmp/status.$run" 2>/dev/null || echo none
}
# After the program ended: the main screen is back with the cursor shown and mouse reporting off.
given_back() {
  [ "$(tm display -p -t game '#{alternate_on} #{cursor_flag} #{mouse_standard_flag} #{mouse_sgr_flag}')" = "0 1 0 0" ]
}
step() {  # step NAME KEYS-SO-FAR TMUX-KEYS...: send the keys, compare with the headless dump
  local name=$1 keys=$2
  shift 2
  [ $# -gt 0 ] && tm send-keys -t game "$@"
  if expected "$keys" "$name" && matches "$name" game 30; then pass "$name"; else fail "$name"; fi
}

# --- A short game, screen by screen --------------------------------------------------------------
start 80 25 --terminal --time 12:00:00.00
step title ''
step menu ' ' ' '
step help ' h' h
step "menu again" ' h ' ' '
step "name entry" ' h b' b
step "table dealt" ' h bJan{Enter}' J a n Enter
step "jack asks for a suit" ' h bJan{Enter}1' 1
step "suit named, computer answers" ' h bJan{Enter}1k' k

tm send-keys -t game F10
expected ' h bJan{Enter}1k{F10}' panel
status=$(status_of 20)
[ "$status" = 0 ] && pass "F10 ends with status 0" || fail "F10: status $status; $(cat "$tmp/stderr.$run")"
if matches panel panel 10; then pass "exit panel left in the terminal"; else fail "exit panel"; fi
given_back && pass "terminal given back after F10" || fail "terminal not given back after F10"
[ "$(tm display -p -t game '#{cursor_y}')" = 23 ] && pass "cursor below the panel" || fail "cursor not on row 24"

# --- 80x24, as most terminals open and as tmux's status line leaves an 80x25 window ----------------
# The row of the 25 that holds nothing gives way (on the table row 24, the copyright moving up);
# the title picture, which fills every row, loses row 25.
step24() {
  local name=$1 keys=$2
  shift 2
  [ $# -gt 0 ] && tm send-keys -t game "$@"
  if expected "$keys" "$name" && matches "$name" game24 30; then pass "80x24: $name"; else fail "80x24: $name"; fi
}
start 80 24 --terminal --time 12:00:00.00 --mute
step24 title ''
step24 menu ' ' ' '
step24 "table dealt" ' bJan{Enter}' b J a n Enter
step24 "a card played" ' bJan{Enter}3' 3
step24 "a card taken" ' bJan{Enter}3 ' ' '
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] && pass "80x24: F10 ends with status 0" || fail "80x24: F10"

# --- The options panel (F2) at 80x24 --------------------------------------------------------------
# F2 opens the panel over the game's screen, in the language of the game; changed to English it
# speaks English at once, and the screen it covered comes back as it was (the panel was never in
# the game's screen). The next screen drawn is English, the choice is in the settings file at once,
# and the next start is English.
english() {  # english KEYS NAME: the headless dump in English
  (cd "$tmp" && "$program" --headless --time 12:00:00.00 --language en --keys "$1" --dump "$tmp/$2.json" >/dev/null 2>&1)
  [ -s "$tmp/$2.json" ] || { echo "no headless dump in English for keys '$1'"; return 1; }
}
start 80 24 --terminal --time 12:00:00.00 --mute
step24 "options: the title first" ''
tm send-keys -t game F2
shows_text 'OPTIES' && shows_text 'Taal            ◄ Nederlands ►' && pass "options: F2 opens the panel, in Dutch" ||
  fail "options: no panel after F2"
tm send-keys -t game Right
shows_text 'OPTIONS' && shows_text 'Language        ◄ English ►' && pass "options: the panel speaks English at once" ||
  fail "options: the panel did not change to English"
settings_file="$tmp/home.$run/.config/vorlandimestrak/settings.ini"
grep -qx 'language = en' "$settings_file" && pass "options: English is remembered at once" ||
  fail "options: the settings file holds $(grep language "$settings_file" 2>/dev/null)"
# Four entries down, high contrast.
tm send-keys -t game Down Down Down Down Right
shows_text 'High contrast   ◄ on ►' && pass "options: high contrast chosen" || fail "options: high contrast not shown on"
for _ in $(seq 50); do grep -qx 'contrast = high' "$settings_file" && break; sleep 0.1; done
grep -qx 'contrast = high' "$settings_file" && pass "options: high contrast is remembered at once" ||
  fail "options: the settings file holds $(grep contrast "$settings_file" 2>/dev/null)"
tm send-keys -t game Escape
expected '' options-title && matches options-title game24 30 && pass "options: Escape closes it, the title as it was" ||
  fail "options: the title did not come back"
tm send-keys -t game ' '
english ' ' options-menu && matches options-menu game24 30 && pass "options: the next screen is English" ||
  fail "options: the menu after the panel is not English"
tm capture-pane -p -e -t game >"$tmp/options-colours"
measured=$("$python" "$here/terminal_contrast.py" "$tmp/options-colours" --least 4.5) &&
  pass "options: in high contrast, $measured" || fail "options: in high contrast, $measured"
# The panel's keys never reach the game, and F2 closes it as Escape does.
tm send-keys -t game F2 Down Down Up Up F2
sleep 0.5
matches options-menu game24 10 && pass "options: F2 closes it too, and its keys do not reach the game" ||
  fail "options: the menu changed behind the panel"
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] && pass "options: F10 ends with status 0" || fail "options: F10"
# The next run's home holds the settings file this one left.
mkdir -p "$tmp/home.$((run + 1))/.config/vorlandimestrak"
cp "$settings_file" "$tmp/home.$((run + 1))/.config/vorlandimestrak/"
start 80 24 --terminal --time 12:00:00.00 --mute
expected '' options-title && matches options-title game24 30 || fail "options: the next start shows no title"
tm send-keys -t game ' '
matches options-menu game24 30 && pass "options: the next start is English" || fail "options: the next start is not English"
# A signal while the panel is open ends the game as anywhere else: the panel gives way, and the
# game's clock runs on to the exit panel.
tm send-keys -t game F2
shows_text 'OPTIONS' || fail "options: F2 did not open the panel again"
kill -TERM "$(program_pid)"
[ "$(status_of 20)" = 0 ] && given_back && pass "options: SIGTERM with the panel open ends with status 0" ||
  fail "options: SIGTERM with the panel open: status $(cat "$tmp/status.$run" 2>/dev/null)"

# --- The mouse, through tmux ----------------------------------------------------------------------
# A tmux client attached in a terminal of its own (script's pty, 80x25) is sent the bytes a terminal
# sends for a left click; tmux, with its mouse on, passes the click on to the game in the SGR form
# the game asked for, at the pane's own column and row.
start 80 25 --terminal --time 12:00:00.00 --mute
tm set -g mouse on
tm set -g status off
tm set -g window-size manual
mkfifo "$tmp/client-in"
script -qfec "stty cols 80 rows 25; TERM=xterm-256color tmux -L $socket -f /dev/null attach -t game" /dev/null \
  <"$tmp/client-in" >/dev/null 2>&1 &
client=$!
exec 3>"$tmp/client-in"
click_at() { printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2" >&3; }
step "mouse: title" ''
[ "$(tm display -p -t game '#{mouse_standard_flag} #{mouse_sgr_flag}')" = "1 1" ] &&
  pass "mouse: the game asked for SGR mouse reports" || fail "mouse: the game did not turn mouse reports on"
# The options panel takes clicks as the window's does: a click on an entry's row changes it (here
# high contrast, on and off again), a click beside the panel nothing, and no click reaches the game.
tm send-keys -t game F2
shows_text 'Hoog contrast' || fail "mouse: no options panel"
contrast_row=$(grep -n 'Hoog contrast' "$tmp/capture" | head -n 1 | cut -d: -f1)
click_at 40 "$contrast_row"
shows_text 'Hoog contrast   ◄ aan ►' && pass "mouse: a click on the panel's row changes it" ||
  fail "mouse: the click on the panel's contrast row changed nothing"
click_at 2 "$contrast_row"
click_at 40 "$contrast_row"
shows_text 'Hoog contrast   ◄ uit ►' && pass "mouse: a click beside the panel does nothing, a second one on it turns it back" ||
  fail "mouse: the panel's contrast is not off again"
tm send-keys -t game Escape
step "mouse: the title after the panel, no click taken by the game" ''
click_at 40 12
step "mouse: a click on the title" ' '
click_at 30 8
step "mouse: a click on new game" ' b'
step "mouse: the name typed" ' bJan{Enter}' J a n Enter
# Terminal columns 25 and 26 are the card's middle cell, column 13: slot 3, the three of clubs.
click_at 25 12
step "mouse: a click on slot 3 plays it" ' bJan{Enter}3'
click_at 42 6
step "mouse: a click on the open card takes a card" ' bJan{Enter}3 '
tm send-keys -t game F10
status=$(status_of 20)
[ "$status" = 0 ] && given_back && pass "mouse: F10 ends it, mouse reporting off again" || fail "mouse: status $status"
exec 3>&-
kill "$client" 2>/dev/null

# --- Signals and Ctrl+C act as a close request -----------------------------------------------------
for how in SIGTERM SIGHUP Ctrl+C; do
  start 80 25 --terminal --time 12:00:00.00 --mute
  expected ' ' menu >/dev/null
  tm send-keys -t game ' '
  matches menu game 30 >/dev/null
  if [ "$how" = SIGTERM ]; then
    # Waiting for a key costs next to nothing: CPU ticks (100 a second) over 5 seconds. Muted,
    # so that only the host's own waiting counts, not the sound device's thread.
    pid=$(program_pid)
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    before=$(ticks)
    sleep 5
    used=$(( $(ticks) - before ))
    if [ "$used" -le 2 ]; then pass "idle CPU ($used ticks in 5 s)"; else fail "idle CPU: $used ticks in 5 s"; fi
  fi
  case $how in
    Ctrl+C) tm send-keys -t game C-c ;;
    *) pid=$(program_pid); [ -n "$pid" ] && kill -s "${how#SIG}" "$pid" ;;
  esac
  status=$(status_of 20)
  if [ "$status" = 0 ] && given_back && { capture; grep -q 'Bedankt voor het spelen van:' "$tmp/capture"; }; then
    pass "$how: exit panel, status 0, terminal given back"
  else
    fail "$how: status $status"
  fi
done

# --- Every signal that would end the program gives the terminal back first ----------------------
# The terminal is given back when the main screen is on, the cursor shown, mouse reports off and
# the pane's tty is out of raw mode. SIGPIPE is ignored: the game plays on, F10 ends it.
cooked() {
  local modes
  modes=$(stty -a -F "$(tm display -p -t game '#{pane_tty}')" 2>/dev/null) &&
    [[ $modes == *" icanon "* && $modes == *" echo "* ]]
}
for sig in ${VORLAN_SIGNALS:-SEGV ABRT BUS FPE ILL QUIT TRAP SYS XCPU XFSZ USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT RTMIN RTMAX PIPE}; do
  start 80 25 --terminal --time 12:00:00.00 --mute
  matches title game 30 >/dev/null
  pid=$(program_pid)
  [ -n "$pid" ] && kill -s "$sig" "$pid"
  if [ "$sig" = PIPE ]; then
    sleep 1
    [ "$(status_of 0)" = none ] && matches title game 5 >/dev/null || fail "SIGPIPE: the game did not play on"
    tm send-keys -t game F10
    want=0
  else
    want=$((128 + $(kill -l "$sig")))
  fi
  status=$(status_of 20)
  if [ "$status" = "$want" ] && given_back && cooked; then pass "SIG$sig: status $status, terminal given back"
  else fail "SIG$sig: status $status (wanted $want), given back: $(given_back && echo yes || echo no), cooked: $(cooked && echo yes || echo no)"; fi
done

# --- The bytes of a mouse report or a key's sequence arriving slowly (a slow link) ----------------
# One byte every 100 ms: a click where there is nothing to click gives nothing (no Escape, no
# digits that play cards), a click on a card plays it, an arrow is an arrow.
start 80 25 --terminal --time 12:00:00.00 --mute
# slowly BYTES: sends them one every 100 ms, but for each ESC, which goes with the byte after it
# (a lone ESC waits only 250 ms, the unit tests' case); sets slow_worst to the longest time in ms
# that the writer itself (tmux's client, started for each byte, on a loaded machine) took from one
# byte to the next. Past a second the program rightly drops the sequence.
slowly() {
  local hex last='' now
  slow_worst=0
  for hex in $(printf "$1" | od -An -tx1 -w1024 | sed "s/1b /1b:/g"); do
    # shellcheck disable=SC2046 # ESC and its next byte: two words
    tm send-keys -t game -H $(tr : ' ' <<<"$hex")
    now=$(date +%s%N)
    [ -n "$last" ] && [ $(( (now - last) / 1000000 )) -gt "$slow_worst" ] && slow_worst=$(( (now - last) / 1000000 ))
    last=$now
    sleep 0.1
  done
  sleep 0.5
}
# slow_click NAME KEYS BYTES: a click sent slowly plays as KEYS do; sent again (a broken click gives
# nothing) when the writer's own delays came near the program's one second and it did not count.
slow_click() {
  local name=$1 keys=$2 bytes=$3
  expected "$keys" "$name" || { fail "$name"; return; }
  for _ in 1 2 3 4 5; do
    slowly "$bytes"
    if matches "$name" game 5 >/dev/null; then pass "$name"; return; fi
    [ "$slow_worst" -lt 900 ] && break
    echo "note: the writer took $slow_worst ms between two bytes of the click; it is sent again"
  done
  matches "$name" game 1
  fail "$name (the writer's longest time between two bytes: $slow_worst ms)"
}
step "slow bytes: title" ''
step "slow bytes: menu" ' ' ' '
step "slow bytes: name entry" ' b' b
step "slow bytes: table dealt" ' bJan{Enter}' J a n Enter
slowly '\033[<0;10;5M\033[<0;10;5m'
step "slow bytes: a click on nothing gives no keys" ' bJan{Enter}'
slow_click "slow bytes: a click on slot 3 plays it" ' bJan{Enter}3' '\033[<0;25;12M\033[<0;25;12m'
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "slow bytes: F10 did not end the program"

# --- Too small a terminal ---------------------------------------------------------------------------
start 60 20 --terminal --time 12:00:00.00 --mute
shows_text 'Maak het venster minstens 80x24 tekens groot' && pass "too small: the player is asked to make it larger" || fail "too small: no request shown"
tm resize-window -t game -x 80 -y 25
if matches title game 30; then pass "grown: the game shows"; else fail "grown: the title screen did not show"; fi
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "too small: F10 did not end the program"
# In English the request is English.
start 60 20 --terminal --time 12:00:00.00 --mute --language en
shows_text 'Make the window at least 80x24 characters large' && pass "too small, in English: the request is English" || fail "too small, in English: no English request"
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "too small, in English: F10 did not end the program"
# An option on the command line is for its run: nothing is written of it.
settings="$tmp/home.$run/.config/vorlandimestrak/settings.ini"
[ ! -e "$settings" ] && pass "English for one run: nothing written" ||
  fail "English for one run: the settings file was written: $(cat "$settings")"
# The language the settings file holds is played in.
mkdir -p "$tmp/home.$((run + 1))/.config/vorlandimestrak"
printf 'language = en\n' >"$tmp/home.$((run + 1))/.config/vorlandimestrak/settings.ini"
start 60 20 --terminal --time 12:00:00.00 --mute
shows_text 'Make the window at least 80x24 characters large' && pass "English from the settings file: the request is English" ||
  fail "English from the settings file: no English request"
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "English from the settings file: F10 did not end the program"
# A first start, with no language chosen, speaks the system's where the game has it, English
# where it has not, and Dutch where the locale names none; the language followed is not written.
for row in "sv_SE.UTF-8|Make the window at least" "en_US.UTF-8|Make the window at least" \
  "nl_NL.UTF-8|Maak het venster minstens" "C|Maak het venster minstens" "de_DE.UTF-8|Machen Sie das Fenster mindestens"; do
  IFS='|' read -r locale request <<<"$row"
  start 60 20 --terminal --time 12:00:00.00 --mute
  shows_text "$request" && pass "first start with LANG=$locale: \"$request\"" ||
    fail "first start with LANG=$locale: \"$request\" not shown"
  tm send-keys -t game F10
  [ "$(status_of 20)" = 0 ] || fail "first start with LANG=$locale: F10 did not end the program"
  [ ! -e "$tmp/home.$run/.config/vorlandimestrak/settings.ini" ] || fail "first start with LANG=$locale: the language was written"
done
locale=C.UTF-8
# However narrow, the request is read whole: broken between words, each line centred.
for row in "30|Maak het venster minstens|80x24 tekens groot" "20|Maak het venster|minstens 80x24|tekens groot"; do
  IFS='|' read -r width lines <<<"$row"
  IFS='|' read -ra wanted <<<"${row#*|}"
  start "$width" 12 --terminal --time 12:00:00.00 --mute
  found=no
  for _ in $(seq 100); do
    capture
    found=yes
    for line in "${wanted[@]}"; do grep -qxE " *$line *" "$tmp/capture" || found=no; done
    [ $found = yes ] && break
    sleep 0.1
  done
  [ $found = yes ] && pass "too small at $width columns: the request wraps" \
    || { fail "too small at $width columns:"; cat "$tmp/capture"; }
  tm send-keys -t game F10
  [ "$(status_of 20)" = 0 ] || fail "too small at $width columns: F10 did not end the program"
done

# --- The terminal is chosen by itself when no display can be opened ----------------------------------
run=$((run + 1))
pane 80 25 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$program" --time 12:00:00.00 --mute
if matches title game 30; then pass "no display: played in the terminal"; else fail "no display: the terminal was not used"; fi
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "no display: F10 did not end the program"
# A copy of the program without the window module plays in the terminal without sound, saying so
# in one line (before the game takes the terminal, so that it stays readable after).
run=$((run + 1))
mkdir -p "$tmp/alone"
cp "$program" "$tmp/alone/"
pane 80 25 "$tmp/alone/vorlandimestrak" --terminal --time 12:00:00.00
if matches title game 30; then pass "without the module: played in the terminal"; else fail "without the module: the game did not show"; fi
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] || fail "without the module: F10 did not end the program"
if [ "$module_built" = no-module ]; then
  # A build without the module has none to miss: nothing is said.
  if [ ! -s "$tmp/stderr.$run" ]; then pass "built without the module: nothing said of it"
  else fail "built without the module: standard error:"; cat "$tmp/stderr.$run"; fi
elif [ "$(grep -c '' "$tmp/stderr.$run")" = 1 ] &&
   grep -Eq '^vorlandimestrak: the window and sound module is missing: .*; the game plays on silently$' "$tmp/stderr.$run"; then
  pass "without the module: one line says the game plays on silently"
else
  fail "without the module: standard error:"; cat "$tmp/stderr.$run"
fi
# Without a terminal the old message and status stay.
out=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME SDL_VIDEODRIVER=x11 HOME="$tmp/home.none" "$program" \
  </dev/null 2>&1 >/dev/null)
code=$?
[ $code = 1 ] && pass "no display, no terminal: status 1 ($out)" || fail "no display, no terminal: status $code"

# --- --narrate: the game as plain lines ------------------------------------------------------------
# The lines the pane shows (wrapped lines joined) are the announcements of the headless narration
# log of the same keys, one a line, with no colour and no cursor movement; F9 says the whole table
# and F8 the last announcement again, neither reaching the game.
narration_of() {  # narration_of KEYS: the headless run's announcements, without their times
  (cd "$tmp" && "$program" --headless --time 12:00:00.00 --keys "$1" --narration-log "$tmp/narration.log" >/dev/null 2>&1)
  # The terminal says the options panel's key after the first announcement.
  sed 's/^[0-9.]* //' "$tmp/narration.log" | sed '1a F2 opent de opties.'
}
# Polls the pane (up to 30 seconds) until its lines are the file's: shows_lines FILE.
shows_lines() {
  for _ in $(seq 300); do
    tm capture-pane -p -J -S - -t game | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' | sed 's/ *$//' >"$tmp/capture"
    cmp -s "$tmp/capture" "$1" && return 0
    sleep 0.1
  done
  diff "$1" "$tmp/capture" | head -n 20
  return 1
}
start 80 25 --narrate --time 12:00:00.00 --mute
narration_of '' >"$tmp/said"
shows_lines "$tmp/said" && pass "narrate: the title is one plain line" || fail "narrate: the title"
[ "$(tm display -p -t game '#{alternate_on} #{mouse_standard_flag}')" = "0 0" ] &&
  pass "narrate: no screen of its own, no mouse" || fail "narrate: the terminal was taken over"
tm send-keys -t game ' ' b J a n Enter 1 k 2 ' '
narration_of ' bJan{Enter}1k2 ' >"$tmp/said"
shows_lines "$tmp/said" && pass "narrate: a round's moves as plain lines" || fail "narrate: the round's lines"
tm capture-pane -p -e -J -t game | grep -q $'\e' && fail "narrate: colours or cursor movement printed" ||
  pass "narrate: no colours, no cursor movement"
tm send-keys -t game F9 F8
narration_of ' bJan{Enter}1k2 ' >"$tmp/said"
tail -n1 "$tmp/said" >"$tmp/last"
echo "Uw beurt. Open kaart: ruiten boer. Uw 7 kaarten: 1: harten vier, 2: klaveren vijf, 3: klaveren negen, 4: klaveren twee, 5: ruiten vijf, 6: schoppen aas en 7: schoppen boer. De computer heeft 6 kaarten. Stand: Jan 0, computer 0. Leg een kaart met haar toets, neem een kaart met de spatiebalk, pas met de spatiebalk na het nemen." >>"$tmp/said"
cat "$tmp/last" >>"$tmp/said"
shows_lines "$tmp/said" && pass "narrate: F9 says the whole table, F8 the last line again" || fail "narrate: F9 and F8"
# Home, Page Up, Page Down and End each say one thing, as the headless host's log of the same keys.
tm send-keys -t game Home PageUp PageDown End
narration_of ' bJan{Enter}1k2 {f9}{f8}{home}{pgup}{pgdn}{end}' >"$tmp/said"
shows_lines "$tmp/said" && pass "narrate: Home, Page Up, Page Down and End say the hand, the open card, the counts, all since the last key" ||
  fail "narrate: the keys that say one thing each"
# F10 beside F8 and F9 asks first; the second within three seconds ends the game.
tm send-keys -t game F10
echo "Stoppen? Druk nog eens op F10." >>"$tmp/said"
shows_lines "$tmp/said" && [ -n "$(program_pid)" ] && pass "narrate: a first F10 asks, and the game plays on" ||
  fail "narrate: a first F10 did not ask"
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] && pass "narrate: a second F10 ends with status 0" || fail "narrate: F10: status $(cat "$tmp/status.$run")"
narration_of ' bJan{Enter}1k2 {F10}' | tail -n1 >"$tmp/exit-line"
tm capture-pane -p -J -S - -t game | grep -qxF "$(cat "$tmp/exit-line")" && pass "narrate: the exit screen is told" ||
  fail "narrate: the exit screen was not told"
cmp -s "$tmp/modes-before.$run" "$tmp/modes-after.$run" && given_back &&
  pass "narrate: the terminal's modes are as they were after F10" || fail "narrate: modes not given back after F10"
start 80 25 --narrate --time 12:00:00.00 --mute
sleep 1
pid=$(program_pid)
[ -n "$pid" ] && kill -s TERM "$pid"
status=$(status_of 20)
[ "$status" = 0 ] && cmp -s "$tmp/modes-before.$run" "$tmp/modes-after.$run" && given_back &&
  pass "narrate: the terminal's modes are as they were after SIGTERM" || fail "narrate: SIGTERM: status $status"

# --- A record made in the terminal -------------------------------------------------------------------
# It replays headless to the very dump of the same keys played headless, and in the terminal at its
# own pace to the same exit panel.
start 80 25 --terminal --time 12:00:00.00 --mute --record "$tmp/terminal.record"
step "record: title" ''
step "record: menu" ' ' ' '
step "record: name entry" ' b' b
step "record: table dealt" ' bJan{Enter}' J a n Enter
step "record: a card played" ' bJan{Enter}3' 3
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] && pass "record: F10 ends with status 0" || fail "record: F10"
expected ' bJan{Enter}3{F10}' record-end
(cd "$tmp" && "$program" --headless --replay "$tmp/terminal.record" --dump "$tmp/replayed.json" >/dev/null 2>&1)
replayed=$?
[ "$replayed" = 0 ] && cmp -s "$tmp/record-end.json" "$tmp/replayed.json" &&
  pass "record: headless --replay gives the headless run's dump" || fail "record: headless --replay (status $replayed)"
# The record as a key script: played headless with the options it names, the same dump again.
if (cd "$tmp" && "$program" --record-to-script "$tmp/terminal.record" >"$tmp/terminal.keys" 2>"$tmp/terminal.options"); then
  # shellcheck disable=SC2046 # the options are words
  (cd "$tmp" && "$program" $(sed -n 's/^vorlandimestrak: the key script plays with: //p' "$tmp/terminal.options") \
     --keys-file "$tmp/terminal.keys" --dump "$tmp/scripted.json" >/dev/null 2>&1)
  cmp -s "$tmp/record-end.json" "$tmp/scripted.json" && pass "record: as a key script it plays the same game headless" ||
    fail "record: its key script ($(cat "$tmp/terminal.keys")) plays another game"
else
  fail "record: --record-to-script: $(cat "$tmp/terminal.options")"
fi
start 80 25 --terminal --mute --replay "$tmp/terminal.record"
[ "$(status_of 30)" = 0 ] && pass "record: --replay in the terminal ends with status 0" || fail "record: --replay in the terminal"
if matches record-end panel 10; then pass "record: --replay leaves the same exit panel"; else fail "record: --replay's exit panel"; fi

# --- With comfort an interrupted game goes on -------------------------------------------------------
# The game in progress is kept in the state folder: the tmux session killed mid-round (the program
# hangs up), the program told to end (SIGTERM, as at logout) or killed outright, the next start asks
# whether to go on, and J shows the table exactly as the headless run of the same keys does.
cstep() {  # cstep NAME KEYS-SO-FAR TMUX-KEYS...: as step, with comfort
  local name=$1 keys=$2
  shift 2
  [ $# -gt 0 ] && tm send-keys -t game "$@"
  (cd "$tmp" && "$program" --headless --comfort --time 12:00:00.00 --keys "$keys" --dump "$tmp/$name.json" >/dev/null 2>&1)
  matches "$name" game 30 || { fail "resume: $name"; return 1; }
}
for how in hangup SIGTERM SIGKILL; do
  state="$tmp/state-$how"
  run=$((run + 1))
  pane 80 25 env XDG_STATE_HOME="$state" "$program" --terminal --time 12:00:00.00 --mute --comfort
  cstep c-title '' && cstep c-menu ' ' ' ' && cstep c-name ' b' b && cstep c-table ' bJan{Enter}' J a n Enter &&
    cstep c-played ' bJan{Enter}3' 3 && cstep c-taken ' bJan{Enter}3 ' ' '
  case $how in
    SIGKILL) kill -KILL "$(program_pid)" ;;
    SIGTERM)
      killed=$(program_pid)
      kill -TERM "$killed"
      for _ in $(seq 100); do kill -0 "$killed" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$killed" 2>/dev/null && fail "resume: SIGTERM did not end the program" ;;
  esac
  tm kill-server
  [ -s "$state/vorlandimestrak/game.record" ] && pass "resume: $how keeps the game" || fail "resume: $how kept no game"
  run=$((run + 1))
  pane 80 25 env XDG_STATE_HOME="$state" "$program" --terminal --time 12:00:00.00 --mute --comfort
  if shows_text "Verder met het spel van Jan? J/N"; then pass "resume after $how: asked"; else fail "resume after $how: not asked"; fi
  tm send-keys -t game J
  if matches c-taken game 30; then pass "resume after $how: the same table"; else fail "resume after $how: another table"; fi
  tm send-keys -t game F10
  [ "$(status_of 20)" = 0 ] && pass "resume after $how: F10 ends with status 0" || fail "resume after $how: F10"
  grep -q "^inputs$" "$state/vorlandimestrak/game.record" && pass "resume after $how: F10 keeps the game" ||
    fail "resume after $how: the game was not kept"
done
# A second program started beside one that keeps its game plays without keeping it, and says so.
state="$tmp/state-two"
run=$((run + 1))
pane 80 25 env XDG_STATE_HOME="$state" "$program" --terminal --time 12:00:00.00 --mute --comfort
cstep c-title '' && cstep c-menu ' ' ' ' && cstep c-name ' b' b && cstep c-table ' bJan{Enter}' J a n Enter
first=$socket
kept_before=$(cat "$state/vorlandimestrak/game.record")
socket=
run=$((run + 1))
pane 80 25 env XDG_STATE_HOME="$state" "$program" --terminal --time 12:00:00.00 --mute --comfort
sleep 1
tm send-keys -t game F10
[ "$(status_of 20)" = 0 ] && grep -q "another game is being played and kept" "$tmp/stderr.$run" &&
  [ "$(cat "$state/vorlandimestrak/game.record")" = "$kept_before" ] &&
  pass "resume: a second program beside the first keeps nothing and says so" ||
  fail "resume: the second program: $(cat "$tmp/stderr.$run")"
tm kill-server
socket=$first
tm kill-server

# --- A speech service that does not answer ---------------------------------------------------------
# One that takes the connection and never answers, and one stopped (SIGSTOP) mid-game: the game
# draws and plays on, says once on standard error that speech is not answering, and F10 ends it
# within a second.
if ldconfig -p | grep -q 'libspeechd\.so\.2 '; then
  service_script="$source_dir/tests/platform/sdl/fake_speech_service.py"
  # speaking SOCKET ARGS...: runs the game with --speech in a fresh pane, the service on SOCKET.
  speaking() {
    local socket_path=$1
    shift
    run=$((run + 1))
    pane 80 25 env "SPEECHD_ADDRESS=unix_socket:$socket_path" "$program" --terminal --speech --no-settings \
      --time 12:00:00.00 --mute "$@"
  }
  not_answering() {
    for _ in $(seq 100); do
      [ "$(cat "$tmp/stderr.$run")" = "vorlandimestrak: speech is not answering; playing on without it" ] && return 0
      sleep 0.1
    done
    echo "standard error: $(cat "$tmp/stderr.$run")"
    return 1
  }
  f10_within_a_second() {
    # With speech, F10 asks first and the second ends the game.
    tm send-keys -t game F10 F10
    local status
    status=$(status_of 1)
    [ "$status" = 0 ] && pass "$1: F10 ends the game within a second" || fail "$1: F10: status $status"
  }
  for mode in silent stopped; do
    rm -f "$tmp/speech.sock"
    : >"$tmp/spoken"
    # shellcheck disable=SC2046 # no arguments for the service that answers
    "$python" "$service_script" "$tmp/speech.sock" "$tmp/spoken" $([ $mode = silent ] && echo --silent) &
    service=$!
    for _ in $(seq 50); do [ -S "$tmp/speech.sock" ] && break; sleep 0.1; done
    speaking "$tmp/speech.sock"
    if [ $mode = stopped ]; then
      for _ in $(seq 100); do grep -q '^Vorlandimestrak' "$tmp/spoken" && break; sleep 0.1; done
      kill -STOP "$service"
    fi
    expected '' title && matches title game 30 && pass "speech $mode: the game draws" || fail "speech $mode: no title"
    tm send-keys -t game ' '
    expected ' ' menu && matches menu game 30 && pass "speech $mode: the game plays on" || fail "speech $mode: no menu"
    not_answering && pass "speech $mode: says once that speech is not answering" || fail "speech $mode: not said"
    f10_within_a_second "speech $mode"
    kill -CONT "$service"
    kill "$service"
    wait "$service" 2>/dev/null
  done
  # With standard error on the terminal itself, the line waits until the terminal is given back:
  # the game's screen stays whole, and the line is read below the exit panel.
  "$python" "$service_script" "$tmp/speech.sock" "$tmp/spoken" --silent &
  service=$!
  for _ in $(seq 50); do [ -S "$tmp/speech.sock" ] && break; sleep 0.1; done
  run=$((run + 1))
  pane 80 25 bash -c 'exec 2>/dev/tty; exec "$@"' - env "SPEECHD_ADDRESS=unix_socket:$tmp/speech.sock" "$program" \
    --terminal --speech --no-settings --time 12:00:00.00 --mute
  matches title game 30 >/dev/null
  # Past the deadline of the opening, the line has been told.
  sleep 7
  matches title game 1 && pass "speech on the terminal: the game's screen stays whole" ||
    fail "speech on the terminal: the screen changed"
  tm send-keys -t game F10 F10
  # A loaded machine may take seconds to end the game and give the terminal back: the status and
  # the line are waited for, not looked for once.
  line_read() {
    for _ in $(seq 100); do
      tm capture-pane -p -t game | grep -qxF 'vorlandimestrak: speech is not answering; playing on without it' && return 0
      sleep 0.1
    done
    return 1
  }
  [ "$(status_of 20)" = 0 ] && line_read &&
    pass "speech on the terminal: the line is read once the terminal is given back" ||
    { fail "speech on the terminal: no line after the game"; tm capture-pane -p -t game; }
  kill "$service"
  wait "$service" 2>/dev/null
else
  echo "skip: speech-dispatcher's client library (libspeechd2) is not installed"
fi

# --- A terminal that cannot show the screen ----------------------------------------------------------
# A dumb terminal, or one whose type is not known, is refused in one line that names the ways to
# play without a screen; --narrate plays there.
for row in "dumb|env TERM=dumb|TERM=dumb" "no TERM|env -u TERM|TERM is not set"; do
  IFS='|' read -r what how says <<<"$row"
  run=$((run + 1))
  # shellcheck disable=SC2086 # how is env's words
  pane 80 25 $how "$program" --terminal --mute --no-settings
  status=$(status_of 10)
  [ "$status" = 1 ] && [ "$(grep -c '' "$tmp/stderr.$run")" = 1 ] && grep -qF "$says" "$tmp/stderr.$run" &&
    grep -q -- '--narrate.*--headless' "$tmp/stderr.$run" && pass "$what: refused in one line naming --narrate and --headless" ||
    fail "$what: status $status, standard error: $(cat "$tmp/stderr.$run")"
done
run=$((run + 1))
pane 80 25 env TERM=dumb "$program" --narrate --mute --no-settings --time 12:00:00.00
shows_text 'Vorlandimestrak. Druk op een toets.' && pass "dumb: --narrate plays there" || fail "dumb: --narrate printed no title"
tm send-keys -t game F10 F10
[ "$(status_of 20)" = 0 ] || fail "dumb: --narrate: F10 twice did not end the program"

# --- Options -----------------------------------------------------------------------------------------
for bad in "--terminal --scale 2" "--terminal --fullscreen" "--terminal --aspect off" "--terminal --headless"; do
  # shellcheck disable=SC2086
  "$program" $bad >/dev/null 2>&1
  code=$?
  [ $code = 2 ] && pass "bad command line: $bad" || fail "$bad: status $code, not 2"
done
"$program" --terminal </dev/null >/dev/null 2>&1
code=$?
[ $code = 1 ] && pass "--terminal without a terminal: status 1" || fail "--terminal without a terminal: status $code"

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
