#!/usr/bin/env bash
# Measures the game side by side with the binary of a base revision ("today's" binary), both built
# Release in this run: games per second (interleaved rounds pinned to one core, and callgrind's
# instruction counts), idle CPU of the window and the terminal against a floor program of its own
# (an empty SDL window waiting on its event queue, and the same with an open audio device), start-up,
# key-to-screen latency, peak memory, whether the headless run maps SDL, sound timing and the Google
# Benchmarks; the window's start-up, memory and key-to-screen once more with the current build's
# other renderer (--renderer accelerated: OpenGL, beside its own choice), and what reopening the
# closed sound device adds to the first sound. Prints one table: each figure for the base and the
# current build, their ratio, the goal and the method.
#
# Usage: bench/run.sh [--base REV] [--rounds N] [--idle-rounds N] [--idle-seconds S] [--core CPU]
#                     [--games] [SOURCE_DIR]
#   --base REV        the revision to compare with (default: the merge-base of HEAD and main); it is
#                     built from `git archive` in build-bench/base-REV/, the working tree is not touched
#   --rounds N        interleaved rounds of games per second (default 5, 2 s each per binary)
#   --idle-rounds N   interleaved rounds of the idle measurement (default 3)
#   --idle-seconds S  length of one idle measurement (default 10)
#   --core CPU        the core the games-per-second rounds are pinned to (default: the one that was
#                     idlest over one second when the builds were done)
#   --games           only the games per second, the instructions of one game and the soak's rate
#                     (for a loaded machine, where the idle and latency figures would be noise)
# SOURCE_DIR is the checkout measured as "current" (default: the one holding this script).
# Needs Xvfb, xdotool, tmux, /usr/bin/time, python3, taskset, valgrind and git (scripts/deps.sh --bench).
# Nothing here is a test: the figures report, they do not gate.
set -uo pipefail

base_rev= rounds=5 idle_rounds=3 idle_seconds=10 core= src= games_only=
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base_rev=${2:?--base needs a revision}; shift 2 ;;
    --rounds) rounds=${2:?}; shift 2 ;;
    --idle-rounds) idle_rounds=${2:?}; shift 2 ;;
    --idle-seconds) idle_seconds=${2:?}; shift 2 ;;
    --core) core=${2:?}; shift 2 ;;
    --games) games_only=1; shift ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) src=$1; shift ;;
  esac
done
src=$(realpath "${src:-$(dirname "$0")/..}")
here="$src/bench"
build="$src/build-bench"
for n in "$rounds" "$idle_rounds" "$idle_seconds" ${core:+"$core"}; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "run.sh: $n is not a whole number" >&2; exit 2; }
done

"$src/scripts/deps.sh" --bench >&2 || exit 1
for tool in Xvfb xdotool tmux /usr/bin/time python3 taskset valgrind git; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is not installed" >&2; exit 1; }
done

# The base revision, built from an archive of it (a cached build is reused).
if [ -z "$base_rev" ]; then
  base_rev=$(git -C "$src" merge-base HEAD main 2>/dev/null) ||
    { echo "run.sh: no merge-base of HEAD and main; name the base with --base REV" >&2; exit 2; }
fi
base_commit=$(git -C "$src" rev-parse --verify --quiet "$base_rev^{commit}") ||
  { echo "run.sh: $base_rev is no commit" >&2; exit 2; }
base_short=$(git -C "$src" rev-parse --short "$base_commit")
current_desc="$(git -C "$src" rev-parse --short HEAD)$(git -C "$src" diff --quiet HEAD 2>/dev/null || echo ' with changes')"
basedir="$build/base-$base_short"

echo "== building the current tree, Release, in $build" >&2
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_SANITIZE=OFF -DVORLAN_TESTS=ON \
  -DVORLAN_BENCH=ON >/dev/null || exit 1
cmake --build "$build" --target vorlandimestrak bench_display bench_table bench_dump bench_games idle_floor \
  speaker_reopen stamp_exec soak_million >&2 || exit 1
echo "== building the base $base_short, Release, in $basedir" >&2
if [ ! -x "$basedir/build/vorlandimestrak" ]; then
  rm -rf "$basedir" && mkdir -p "$basedir/src" || exit 1
  git -C "$src" archive "$base_commit" | tar -x -C "$basedir/src" || exit 1
  cmake -S "$basedir/src" -B "$basedir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_TESTS=OFF \
    -DVORLAN_BENCH=ON >/dev/null &&
    cmake --build "$basedir/build" --target vorlandimestrak >&2 || { rm -rf "$basedir"; exit 1; }
fi
# Older revisions may lack the games benchmark; its figures are then left out for the base.
[ -f "$basedir/src/bench/bench_games.cpp" ] && cmake --build "$basedir/build" --target bench_games >&2
# The idlest core over one second, from the idle time of each cpuN line of /proc/stat.
idlest_core() {
  local a b
  a=$(grep '^cpu[0-9]' /proc/stat); sleep 1; b=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$a") <(echo "$b") | awk '{n = NF / 2; d = $(n + 5) - $5; if (!best || d > most) {most = d; best = substr($1, 4)}} END {print best}'
}
[ -n "$core" ] || core=$(idlest_core)
declare -A bin=([base]="$basedir/build/vorlandimestrak" [current]="$build/vorlandimestrak"
  [accelerated]="$build/vorlandimestrak")
# The current build once more with the renderer it does not choose here: OpenGL.
declare -A window_args=([base]="" [current]="" [accelerated]="--renderer accelerated")
declare -A games=([base]="$basedir/build/bench/bench_games" [current]="$build/bench/bench_games")
floor="$build/bench/idle_floor"

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  tmux -L vorlanbench kill-server 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
# The window and the terminal remember their settings in the player's home: the measurements run
# with a home of their own, so that a scale, fullscreen or mute remembered by whoever runs them
# changes no figure.
export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_PICTURES_DIR

rows=()
# row FIGURE BASE CURRENT RATIO GOAL METHOD
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); echo "   $1: base $2, current $3 (ratio $4)" >&2; }
# ratio A B: B / A with two decimals, or "" when either is no positive number.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && a + 0 > 0) printf "%.2f", b / a }'; }
median() { sort -g | awk '{a[NR] = $1} END {if (NR) print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# A fresh directory with the title picture; the game is run from there.
gamedir() { mkdir -p "$1" && cp "$src/assets/tibrox.qz" "$1/"; }
# Run time of all threads of process $1 from the scheduler, in nanoseconds.
schedns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
# Percentage of one core used by process $1 over $2 seconds of real time (all its threads).
idle_cpu() {
  local pid=$1 seconds=$2 s0 s1 t0 t1
  s0=$(schedns "$pid"); t0=$(date +%s.%N)
  sleep "$seconds"
  s1=$(schedns "$pid"); t1=$(date +%s.%N)
  awk -v a="$s0" -v b="$s1" -v t0="$t0" -v t1="$t1" 'BEGIN {printf "%.4f", (b - a) / 1e9 / (t1 - t0) * 100}'
}
# Waits up to 10 s for process $1 to end, then kills it.
finish() { for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; kill -KILL "$1" 2>/dev/null; }
# The id of the visible window whose name matches $1 (waits up to 20 s).
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }
# A CLOCK_MONOTONIC stamp written to $1 just before exec of the rest of the command line, by
# bench/stamp_exec (a small C++ program: a Python stamper's own exec would add about 2 ms); the
# shell that calls it becomes the program, so that $! of a background call is the program's pid.
# Call it last in a subshell.
stamped() {
  local stamp=$1; shift
  exec "$build/bench/stamp_exec" "$stamp" "$@"
}
# From a stamp and a trace: "EXEC_TO_MAIN_MS TO_FIRST_PRESENT_MS TO_TITLE_PRESENT_MS TO_FIRST_KEY_WAIT_MS".
startup_figures() {
  python3 - "$1" "$2" <<'PY'
import re, sys
stamp = float(open(sys.argv[1]).read())
lines = open(sys.argv[2]).read().splitlines()
t0 = float(re.search(r"CLOCK_MONOTONIC ([0-9.]+)", lines[0]).group(1))
first_present = title_present = key_wait = None
for line in lines[1:]:
    t, event = line.split()[:2]
    t = float(t) / 1000
    if event == "frame-presented" and first_present is None:
        first_present = t
    if event == "key-wait" and key_wait is None:
        key_wait = t
    if event == "frame-presented" and key_wait is not None and title_present is None:
        title_present = t
main = (t0 - stamp) * 1000
f = lambda v: "%.2f" % (main + v) if v is not None else "nan"
print("%.2f %s %s %s" % (main, f(first_present), f(title_present), f(key_wait)))
PY
}

# Sections 1 to 5 and 7 to 9 are left out with --games.
if [ -z "$games_only" ]; then
echo "== Xvfb" >&2
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export SDL_AUDIODRIVER=dummy   # no sound card here; the audio thread still runs

# 1. Idle CPU, interleaved: the floor (an empty window, and one with an open audio device), then
#    the window and the terminal of each build waiting on the title screen.
echo "== idle CPU: $idle_rounds rounds of $idle_seconds s each" >&2
gamedir "$tmp/idle"
idle_window() {  # idle_window KIND COMMAND...: one measurement of a window, appended to $tmp/idle/KIND
  local kind=$1 name=$2; shift 2
  (cd "$tmp/idle" && exec "$@" >/dev/null 2>&1) &
  local pid=$!
  if [ -n "$(window "$name")" ]; then
    sleep 2
    idle_cpu "$pid" "$idle_seconds" >>"$tmp/idle/$kind"; echo >>"$tmp/idle/$kind"
  fi
  kill -TERM "$pid" 2>/dev/null; finish "$pid"; wait "$pid" 2>/dev/null
}
idle_terminal() {  # idle_terminal KIND PROGRAM: the same for --terminal in a 100x30 tmux pane
  tmux -L vorlanbench new-session -d -x 100 -y 30 -e SDL_AUDIODRIVER=dummy -c "$tmp/idle" "exec $2 --terminal"
  sleep 1
  local tpid
  tpid=$(tmux -L vorlanbench list-panes -F '#{pane_pid}' | head -n1)
  sleep 1
  idle_cpu "$tpid" "$idle_seconds" >>"$tmp/idle/$1"; echo >>"$tmp/idle/$1"
  tmux -L vorlanbench kill-server 2>/dev/null
}
for r in $(seq "$idle_rounds"); do
  echo "   round $r" >&2
  idle_window floor '^idle floor$' "$floor"
  idle_window floor_audio '^idle floor with audio$' "$floor" --audio
  for b in base current; do idle_window "window_$b" '^Vorlandimestrak( - F2 ?: .*)?$' "${bin[$b]}"; done
  for b in base current; do idle_terminal "terminal_$b" "${bin[$b]}"; done
done
idle() { median <"$tmp/idle/$1"; }
# The median in % of a core, then in brackets its ratio to the empty window (undefined when that
# measured 0) and to the window with an open audio device.
vs_floor() {
  local v r a; v=$(idle "$1"); r=$(ratio "$(idle floor)" "$v"); a=$(ratio "$(idle floor_audio)" "$v")
  [ -n "$v" ] || { echo "failed"; return; }
  echo "$v % (x ${r:-undefined} the empty window; x ${a:-undefined} with audio)"
}
idle_method="median of $idle_rounds interleaved rounds; run time of all threads (/proc/PID/task/*/schedstat) over $idle_seconds s of real time after 2 s settling"
row "Idle floor: empty SDL window waiting on its event queue" "" "$(idle floor) %" "" "" "bench/idle_floor in the same Xvfb; $idle_method"
row "Idle floor: the same with an open audio device playing silence" "" "$(idle floor_audio) %" "" "" "idle_floor --audio (48 kHz mono float, 512-sample blocks, as the game's speaker); same method"
row "Idle CPU, window (title screen)" "$(vs_floor window_base)" "$(vs_floor window_current)" \
  "$(ratio "$(idle window_base)" "$(idle window_current)")" "<= 1.5 x the empty window" "Xvfb, SDL_AUDIODRIVER=dummy; $idle_method"
row "Idle CPU, terminal (title screen)" "$(vs_floor terminal_base)" "$(vs_floor terminal_current)" \
  "$(ratio "$(idle terminal_base)" "$(idle terminal_current)")" "<= 1.5 x the empty window" "--terminal in a 100x30 tmux pane; same method"

# 2. Key to screen, and the window's peak memory over the same game.
for b in base current accelerated; do
  echo "== key to screen, $b (200 keys through xdotool)" >&2
  gamedir "$tmp/keys_$b"
  # The clock stands still, so that every run deals the same cards: with cards only taken and
  # turns passed, some deals end the game (the computer scores the player's full hand) before the
  # last key; the deal at 12:01:00 lasts beyond it.
  # shellcheck disable=SC2086 # window_args are words
  (cd "$tmp/keys_$b" && exec /usr/bin/time -f %M -o "$tmp/keys_$b/rss" "${bin[$b]}" ${window_args[$b]} \
    --time 12:01:00.00 --trace "$tmp/keys_$b/trace" >/dev/null 2>&1) &
  pid=$!
  win=$(window '^Vorlandimestrak( - F2 ?: .*)?$')
  if [ -n "$win" ] && sleep 1 && python3 "$here/key_latency.py" drive "$win" "$tmp/keys_$b/trace"; then
    xdotool key --window "$win" F10
    sleep 1
    xdotool key --window "$win" x
    finish "$pid"; wait "$pid" 2>/dev/null
    python3 "$here/key_latency.py" analyse "$tmp/keys_$b/trace" >"$tmp/keys_$b/result"
    echo "$(( $(cat "$tmp/keys_$b/rss") / 1024 ))" >"$tmp/keys_$b/mib"
  else
    # $pid is /usr/bin/time: the game is its child.
    kill -TERM $(pgrep -P "$pid") 2>/dev/null; finish "$pid"; wait "$pid" 2>/dev/null
  fi
done
key() { [ -s "$tmp/keys_$1/result" ] && awk -v f="$2" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}' "$tmp/keys_$1/result"; }
for f in median_ms p99_ms max_ms; do
  a=$(key base $f); c=$(key current $f)
  case $f in
    median_ms) name="Key to screen, window: median"; goal="<= 2 ms" ;;
    p99_ms) name="Key to screen, window: 99th percentile"; goal="" ;;
    max_ms) name="Key to screen, window: largest"; goal="<= 16.7 ms (one refresh)" ;;
  esac
  row "$name" "${a:-failed} ms" "${c:-failed} ms" "$(ratio "$a" "$c")" "$goal" \
    "--time 12:01:00.00 --trace: each key-received to the next frame-presented, over $(key current keys) keys sent by xdotool (menu, 40 x the rules pages, name, space on the table)"
done
mib() { cat "$tmp/keys_$1/mib" 2>/dev/null; }
row "Peak memory, window (title, menu, rules, name, 33 turns, F10)" "$(mib base) MiB" "$(mib current) MiB" \
  "$(ratio "$(mib base)" "$(mib current)")" "<= 25 MiB" "maximum RSS by /usr/bin/time -f %M over the key-to-screen run"
accelerated_method="the current build with --renderer accelerated (OpenGL; Mesa's software rasteriser under Xvfb); ratio: to the current build's own choice"
row "Key to screen, window, --renderer accelerated: median / largest" "" "$(key accelerated median_ms) / $(key accelerated max_ms) ms" \
  "$(ratio "$(key current median_ms)" "$(key accelerated median_ms)")" "" "$accelerated_method; the same 200 keys"
row "Peak memory, window, --renderer accelerated" "" "$(mib accelerated) MiB" "$(ratio "$(mib current)" "$(mib accelerated)")" "" \
  "$accelerated_method; the same run"

# 3. Start-up, interleaved: exec to the title's present (window) and to the first key wait (headless).
echo "== start-up" >&2
gamedir "$tmp/start"
for i in 1 2 3 4 5 6 7 8 9; do
  for b in base current accelerated; do
    # shellcheck disable=SC2086 # window_args are words
    (cd "$tmp/start" && stamped "$tmp/start/stamp" "${bin[$b]}" ${window_args[$b]} --trace "$tmp/start/trace" \
      >/dev/null 2>&1) &
    pid=$!
    for _ in $(seq 100); do grep -q frame-presented <(sed -n '/key-wait/,$p' "$tmp/start/trace" 2>/dev/null) && break; sleep 0.1; done
    sleep 0.2
    kill -TERM "$pid"; finish "$pid"; wait "$pid" 2>/dev/null
    startup_figures "$tmp/start/stamp" "$tmp/start/trace" >>"$tmp/start/window_$b"
    rm -f "$tmp/start/trace"
    [ "$b" = accelerated ] && continue
    (cd "$tmp/start" && stamped "$tmp/start/hstamp" "${bin[$b]}" --headless --keys '{F10}' --trace "$tmp/start/htrace" >/dev/null 2>&1)
    startup_figures "$tmp/start/hstamp" "$tmp/start/htrace" >>"$tmp/start/headless_$b"
  done
done
col() { awk -v c="$2" '{print $c}' "$tmp/start/$1" | median; }
row "Start-up, window: exec to the title's present" "$(col window_base 3) ms" "$(col window_current 3) ms" \
  "$(ratio "$(col window_base 3)" "$(col window_current 3)")" "<= 50 ms" \
  "median of 9 interleaved: CLOCK_MONOTONIC stamped just before exec (bench/stamp_exec), then --trace: the first frame-presented after the first key-wait"
row "Start-up, window: exec to main / to the window first shown" "$(col window_base 1) / $(col window_base 2) ms" \
  "$(col window_current 1) / $(col window_current 2) ms" "" "" "the same runs"
row "Start-up, window, --renderer accelerated: exec to the title's present" "" "$(col window_accelerated 3) ms" \
  "$(ratio "$(col window_current 3)" "$(col window_accelerated 3)")" "" "$accelerated_method; the same interleaved runs"
row "Start-up, headless: exec to the first key wait" "$(col headless_base 4) ms" "$(col headless_current 4) ms" \
  "$(ratio "$(col headless_base 4)" "$(col headless_current 4)")" "<= 3.5 ms" \
  "median of 9 interleaved: the same stamp, then --trace's first key-wait (--headless --keys {F10})"

# 4. Does the headless run map SDL? Its maps are read while it waits to open its key script (a
#    FIFO), when the dynamic loader has mapped every library it needs.
echo "== libraries of the headless run" >&2
for b in base current; do
  rm -f "$tmp/keys.fifo"; mkfifo "$tmp/keys.fifo"
  (cd "$tmp/start" && exec "${bin[$b]}" --headless --keys-file "$tmp/keys.fifo" >/dev/null 2>&1) &
  pid=$!
  sleep 0.5
  maps=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" 2>/dev/null | sort -u)
  timeout 10 bash -c 'echo "{F10}" >"$1"' _ "$tmp/keys.fifo"
  finish "$pid"; wait "$pid" 2>/dev/null
  echo "$(grep -c . <<<"$maps") $(grep -ci 'libSDL' <<<"$maps")" >"$tmp/maps_$b"
done
maps() { read -r all sdl <"$tmp/maps_$1"; [ "$sdl" -gt 0 ] && echo "SDL mapped ($all libraries)" || echo "no SDL ($all libraries)"; }
row "Headless run: SDL in /proc/PID/maps" "$(maps base)" "$(maps current)" "" "no SDL" \
  "--headless --keys-file FIFO: the shared objects in /proc/PID/maps while it waits for the FIFO"

# 5. Peak memory of a whole game headless.
echo "== peak memory, headless" >&2
for b in base current; do
  (cd "$tmp/start" && /usr/bin/time -f %M -o "$tmp/hrss_$b" "${bin[$b]}" --headless --time 12:00:00.00 \
    --keys-file "$src/tests/whole_program/scenarios/whole_game.keys" >/dev/null 2>&1)
done
hmib() { awk '{printf "%.1f", $1 / 1024}' "$tmp/hrss_$1"; }
row "Peak memory, headless whole game" "$(hmib base) MiB" "$(hmib current) MiB" "$(ratio "$(hmib base)" "$(hmib current)")" \
  "< 10 MB" "maximum RSS by /usr/bin/time -f %M, tests/whole_program/scenarios/whole_game.keys"
fi

# 6. Games per second on one core, interleaved, and the instructions of one game.
echo "== games per second: $rounds rounds on core $core" >&2
have_base_games=; [ -x "${games[base]}" ] && have_base_games=1
for r in $(seq "$rounds"); do
  for b in base current; do
    [ "$b" = base ] && [ -z "$have_base_games" ] && continue
    (cd "$tmp" && taskset -c "$core" "${games[$b]}" --benchmark_filter='^BM_WholeGame$' --benchmark_min_time=2 \
       --benchmark_format=csv 2>/dev/null) |
      awk -F, '/BM_WholeGame/ {printf "%.1f\n", $7}' >>"$tmp/gps_$b"
  done
  echo "   round $r: base $(tail -n1 "$tmp/gps_base" 2>/dev/null) current $(tail -n1 "$tmp/gps_current") games/s" >&2
done
gps() { [ -s "$tmp/gps_$1" ] && median <"$tmp/gps_$1"; }
all_rounds() { [ -s "$tmp/gps_$1" ] && paste -sd/ "$tmp/gps_$1"; }
row "Games per second, one core" "$(gps base)" "$(gps current)" "$(ratio "$(gps base)" "$(gps current)")" ">= 2000" \
  "taskset -c $core bench_games --benchmark_min_time=2, median of $rounds interleaved rounds (base $(all_rounds base); current $(all_rounds current)): whole headless games, a random player that only presses keys"
echo "== instructions per game (callgrind)" >&2
for b in base current; do
  if [ "$b" = current ] || [ -n "$have_base_games" ]; then
    (cd "$tmp" && valgrind --tool=callgrind --callgrind-out-file="$tmp/cg_games_$b" --toggle-collect='*BM_WholeGame*' \
      "${games[$b]}" --benchmark_filter='^BM_WholeGame$' --benchmark_min_time=0.000001 --benchmark_format=csv \
      2>"$tmp/cg_games_$b.log" |
      awk -F, '/BM_WholeGame/ {print $NF}' >"$tmp/keys_per_game_$b")
    grep -o 'refs: *[0-9,]*' "$tmp/cg_games_$b.log" | tr -dc '0-9' >"$tmp/ir_games_$b"
  fi
done
ir() { [ -s "$tmp/ir_$1" ] && cat "$tmp/ir_$1"; }
mir() { local v; v=$(ir "$1") && awk -v v="$v" 'BEGIN {printf "%.2f M", v / 1e6}'; }
row "Instructions of one whole game" "$(mir games_base)" "$(mir games_current)" \
  "$(ratio "$(ir games_base)" "$(ir games_current)")" "" \
  "valgrind --tool=callgrind --toggle-collect='*BM_WholeGame*' bench_games, one iteration: the first game of the benchmark ($(cat "$tmp/keys_per_game_current" 2>/dev/null) turn keys; base $(cat "$tmp/keys_per_game_base" 2>/dev/null))"
soak_rate=$(cd "$tmp" && taskset -c "$core" "$build/tests/whole_program/soak_million" --games 1000 2>/dev/null |
  awk '/games\/s/ {for (i = 1; i <= NF; i++) if ($i == "games/s;") r = $(i - 1)} END {printf "%.0f", r}')
row "Games per second with the soak's checks" "" "$soak_rate" "" "" \
  "taskset -c $core soak_million --games 1000, no dumps; it reads the table back at every turn and counts the 52 cards"

if [ -z "$games_only" ]; then
# 7. Sound timing through SDL's disk audio driver.
echo "== sound timing" >&2
(cd "$tmp" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" "${bin[current]}" --speaker-filter off \
  --play-music "mbl64t255o0aa-p64" --repeat 52 >/dev/null 2>&1)
read -r _ clicks _ span _ expected _ worst < <(python3 "$here/audio_onsets.py" "$tmp/audio.raw")
check=$(python3 "$src/tests/platform/sdl/check_shuffle_audio.py" "$tmp/audio.raw" 2>&1 | tail -n1)
row "Sound timing: first to last onset of the shuffle's clicks" "" "$span samples for $clicks clicks (51 x 1560 = $expected)" "" "exact" \
  "window, SDL_AUDIODRIVER=disk, --speaker-filter off, --play-music mbl64t255o0aa-p64 --repeat 52; onsets of the raw square"
row "Sound timing: largest error of one onset" "" "$worst samples" "" "<= 1 sample" "against onset 1 + n x 1560; $check"

# 8. What reopening the sound device adds to the first sound after a quiet spell, on SDL's dummy and
#    disk drivers.
echo "== the sound device reopened" >&2
for driver in dummy disk; do
  reopen=$(cd "$tmp" && SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$tmp/reopen.raw" \
    "$build/bench/speaker_reopen" 10 2>/dev/null)
  read -r _ _ om _ ox _ _ rm _ rx _ n <<<"$reopen"
  row "Sound handed over to its first sample, device open / reopened after a quiet second ($driver driver)" "" \
    "${om:-failed} / ${rm:-failed} ms median (largest ${ox:-?} / ${rx:-?} ms)" "" "" \
    "bench/speaker_reopen: SpeakerPlayer on SDL's audio output, $n rounds of a tone while the device pulls silence and one after it closed; from sound() to the first sounding sample pulled (the pull's start plus the sample's place)"
done

# 9. Google Benchmarks of the current build.
echo "== benchmarks" >&2
for b in bench_display bench_table bench_dump; do
  "$build/bench/$b" --benchmark_min_time=0.3 --benchmark_format=console 2>/dev/null | grep -E '^BM_' >>"$tmp/bench"
done
fi

echo
echo "Measured on: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory; load average $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "Base: $base_short (today's binary); current: $current_desc. Ratio: current / base."
echo
echo "| figure | base | current | ratio | goal | method |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
if [ -s "$tmp/bench" ]; then
  echo
  echo "Google Benchmarks of the current build (Release; time per iteration):"
  echo
  echo '```'
  cat "$tmp/bench"
  echo '```'
fi
