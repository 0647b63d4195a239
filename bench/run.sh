#!/usr/bin/env bash
# Builds a Release binary in build-bench/ and measures, in this one run: idle CPU (window and
# terminal), key-to-screen latency, start-up, peak memory, game throughput, sound timing and the
# Google Benchmarks; prints one table with the method beside each figure.
# Usage: bench/run.sh [SOURCE_DIR]. Needs Xvfb, xdotool, tmux, /usr/bin/time, python3.
set -uo pipefail
src=$(realpath "${1:-$(dirname "$0")/..}")
here="$src/bench"
build="$src/build-bench"
jobs=$(nproc)

# What the tests need is what the measurements need.
"$src/scripts/deps.sh" --test || exit 1
for tool in Xvfb xdotool tmux /usr/bin/time python3 taskset; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is not installed" >&2; exit 1; }
done

echo "== building Release in $build" >&2
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_SANITIZE=OFF -DVORLAN_TESTS=ON -DVORLAN_BENCH=ON >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target vorlandimestrak bench_display bench_table bench_dump bench_games \
  soak_million >&2 || exit 1
program="$build/vorlandimestrak"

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
# row FIGURE MEASURED GOAL METHOD
row() { rows+=("| $1 | $2 | $3 | $4 |"); echo "   $1: $2" >&2; }

# A fresh directory with the title picture; the game is run from there.
gamedir() { mkdir -p "$1" && cp "$src/assets/tibrox.qz" "$1/"; }
# CPU time (utime + stime, all threads) of a process in clock ticks.
cputicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_s=$(getconf CLK_TCK)
# Run time of all threads from the scheduler, in nanoseconds (finer than the ticks).
schedns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
# Percentage of one core used by process $1 over $2 seconds: "TICKS_PERCENT SCHED_PERCENT".
idle_cpu() {
  local pid=$1 seconds=$2 t0 t1 s0 s1
  t0=$(cputicks "$pid"); s0=$(schedns "$pid")
  sleep "$seconds"
  t1=$(cputicks "$pid"); s1=$(schedns "$pid")
  awk -v a="$t0" -v b="$t1" -v hz="$ticks_per_s" -v s="$seconds" -v c="$s0" -v d="$s1" \
    'BEGIN {printf "%.2f %.3f", (b - a) / hz / s * 100, (d - c) / 1e9 / s * 100}'
}
# A CLOCK_MONOTONIC stamp written to $1 just before exec of the rest of the command line.
stamped() {
  local stamp=$1; shift
  python3 -c 'import os, sys, time
open(sys.argv[1], "w").write("%.9f" % time.clock_gettime(time.CLOCK_MONOTONIC))
os.execv(sys.argv[2], sys.argv[2:])' "$stamp" "$@"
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
median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

echo "== Xvfb" >&2
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export SDL_AUDIODRIVER=dummy   # no sound card here; the audio thread still runs
window() { timeout 20 xdotool search --sync --onlyvisible --name '^Vorlandimestrak$' 2>/dev/null | head -n1; }
# Waits up to 10 s for process $1 to end, then kills it.
finish() { for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; kill -KILL "$1" 2>/dev/null; }

# 1. Idle CPU in the window: the title screen waiting for a key.
echo "== idle CPU, window" >&2
gamedir "$tmp/idle"
(cd "$tmp/idle" && exec "$program" >/dev/null 2>&1) &
pid=$!
win=$(window)
sleep 2
read -r ticks sched < <(idle_cpu "$pid" 10)
kill -TERM "$pid"; finish "$pid"
row "Idle CPU, window (title screen, 10 s)" "$ticks % ($sched % by schedstat)" "< 0.5 %" \
  "Xvfb; utime+stime of /proc/PID/stat over 10 s of real time after 2 s settling (schedstat of all threads in brackets)"

# 2. Idle CPU in the terminal: the same under tmux.
echo "== idle CPU, terminal" >&2
gamedir "$tmp/term"
tmux -L vorlanbench new-session -d -x 100 -y 30 -e SDL_AUDIODRIVER=dummy -c "$tmp/term" "exec $program --terminal"
sleep 1
tpid=$(tmux -L vorlanbench list-panes -F '#{pane_pid}' | head -n1)
sleep 1
read -r ticks sched < <(idle_cpu "$tpid" 10)
tmux -L vorlanbench kill-server 2>/dev/null
row "Idle CPU, terminal (title screen, 10 s)" "$ticks % ($sched % by schedstat)" "< 0.5 %" \
  "--terminal in a 100x30 tmux pane; same method"

# 3. Key to screen, and the window's peak memory over the same game.
echo "== key to screen (200 keys through xdotool)" >&2
gamedir "$tmp/keys"
(cd "$tmp/keys" && exec /usr/bin/time -f %M -o "$tmp/keys/rss" "$program" --trace "$tmp/keys/trace" >/dev/null 2>&1) &
pid=$!
win=$(window)
if [ -n "$win" ] && sleep 1 && python3 "$here/key_latency.py" drive "$win" "$tmp/keys/trace"; then
  xdotool key --window "$win" F10
  sleep 1
  xdotool key --window "$win" x
  finish "$pid"; wait "$pid" 2>/dev/null
  read -r _ n _ med _ p99 _ max < <(python3 "$here/key_latency.py" analyse "$tmp/keys/trace")
  row "Key to screen, window: median" "$med ms" "< 16.7 ms" \
    "--trace: each key-received to the next frame-presented, over $n keys sent by xdotool (menu, 40 x the rules pages, name, space on the table)"
  row "Key to screen, window: 99th percentile / largest" "$p99 ms / $max ms" "< 33.3 ms" "same $n keys"
  row "Peak memory, window (title, menu, rules, name, 33 turns, F10)" "$(( $(cat "$tmp/keys/rss") / 1024 )) MiB" "" \
    "maximum RSS by /usr/bin/time -f %M over the key-to-screen run"
else
  kill -TERM "$pid" 2>/dev/null; finish "$pid"
  row "Key to screen, window" "failed" "< 16.7 ms" "the driver did not get through its keys"
fi

# 4. Start-up: exec to the title's present (window) and to the first key wait (headless).
echo "== start-up" >&2
gamedir "$tmp/start"
for i in 1 2 3 4 5; do
  (cd "$tmp/start" && stamped "$tmp/start/stamp$i" "$program" --trace "$tmp/start/trace$i" >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 100); do grep -q frame-presented <(sed -n '/key-wait/,$p' "$tmp/start/trace$i" 2>/dev/null) && break; sleep 0.1; done
  sleep 0.2
  kill -TERM "$pid"; finish "$pid"; wait "$pid" 2>/dev/null
  startup_figures "$tmp/start/stamp$i" "$tmp/start/trace$i" >>"$tmp/start/window"
  (cd "$tmp/start" && stamped "$tmp/start/hstamp$i" "$program" --headless --keys '{F10}' --trace "$tmp/start/htrace$i" >/dev/null 2>&1)
  startup_figures "$tmp/start/hstamp$i" "$tmp/start/htrace$i" >>"$tmp/start/headless"
done
exec_main=$(awk '{print $1}' "$tmp/start/window" | median)
first=$(awk '{print $2}' "$tmp/start/window" | median)
title=$(awk '{print $3}' "$tmp/start/window" | median)
hwait=$(awk '{print $4}' "$tmp/start/headless" | median)
hmain=$(awk '{print $1}' "$tmp/start/headless" | median)
row "Start-up, window: exec to the title's present" "$title ms (window first shown $first ms; exec to main $exec_main ms)" "< 150 ms" \
  "median of 5: CLOCK_MONOTONIC stamped just before exec, then --trace: the first frame-presented after the first key-wait"
row "Start-up, headless: exec to the first key wait" "$hwait ms (exec to main $hmain ms)" "< 5 ms" \
  "median of 5: the same stamp, then --trace's first key-wait"

# 5. Peak memory of a whole game headless.
echo "== peak memory, headless" >&2
(cd "$tmp/start" && /usr/bin/time -f %M -o "$tmp/hrss" "$program" --headless --time 12:00:00.00 \
  --keys-file "$src/tests/app/scenarios/whole_game.keys" >/dev/null 2>&1)
row "Peak memory, headless whole game" "$(awk '{printf "%.1f", $1 / 1024}' "$tmp/hrss") MiB" "< 10 MB" \
  "maximum RSS by /usr/bin/time -f %M, tests/app/scenarios/whole_game.keys"

# 6. Throughput on one core.
echo "== throughput" >&2
soak_rate=$(cd "$tmp" && taskset -c 0 "$build/tests/app/soak_million" --games 1000 2>/dev/null |
  awk '/games\/s/ {for (i = 1; i <= NF; i++) if ($i == "games/s;") r = $(i - 1)} END {printf "%.0f", r}')
row "Throughput, the soak (random player with its checks)" "$soak_rate games/s" ">= 1000 games/s" \
  "taskset -c 0 soak_million --games 1000, no dumps; it reads the table back at every turn and counts the 52 cards"
game_rate=$(cd "$tmp" && taskset -c 0 "$build/bench/bench_games" --benchmark_min_time=3 --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_WholeGame/ {printf "%.0f", $7}')
row "Throughput, the game alone" "$game_rate games/s" ">= 1000 games/s" \
  "taskset -c 0 bench_games: whole headless games, a random player that only presses keys, no checks"

# 7. Sound timing through SDL's disk audio driver.
echo "== sound timing" >&2
(cd "$tmp" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" "$program" --speaker-filter off \
  --play-music "mbl64t255o0aa-p64" --repeat 52 >/dev/null 2>&1)
read -r _ clicks _ span _ expected _ worst < <(python3 "$here/audio_onsets.py" "$tmp/audio.raw")
check=$(python3 "$src/tests/platform/sdl/check_shuffle_audio.py" "$tmp/audio.raw" 2>&1 | tail -n1)
row "Sound timing: first to last onset of the shuffle's clicks" "$span samples for $clicks clicks (51 x 1560 = $expected)" "exact" \
  "window, SDL_AUDIODRIVER=disk, --speaker-filter off, --play-music mbl64t255o0aa-p64 --repeat 52; onsets of the raw square"
row "Sound timing: largest error of one onset" "$worst samples" "<= 1 sample" "against onset 1 + n x 1560; $check"

# 8. Google Benchmarks.
echo "== benchmarks" >&2
for b in bench_display bench_table bench_dump; do
  "$build/bench/$b" --benchmark_min_time=0.3 --benchmark_format=console 2>/dev/null | grep -E '^BM_' >>"$tmp/bench"
done

echo
echo "Measured on: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| figure | measured | goal | method |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "Google Benchmarks (Release; time per iteration):"
echo
echo '```'
cat "$tmp/bench"
echo '```'
