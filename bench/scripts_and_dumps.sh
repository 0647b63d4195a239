#!/usr/bin/env bash
# Measures side by side with the binary of a base revision ("today's" binary), both built Release in
# this run, what the headless run's inputs and outputs cost: the peak memory of key scripts of
# 100 MB (plain keys, `{wait 1}1`, `{ahead 1}1` and `{click 10 3}`, each run ended by
# --quit-at-step right after it is read, so that the figure is what the script costs, not what
# 100 million keys take to play), and the time of a run that dumps every wait (--dump-dir, and
# --dump-dir with --png-dir) into a folder on a real disk, interleaved rounds, their median. Prints
# one table: each figure for the base and the current build, their ratio, the goal and the method.
#
# Usage: bench/scripts_and_dumps.sh [--base REV] [--rounds N] [--folder DIR] [--only scripts|dumps] [SOURCE_DIR]
#   --base REV    the revision to compare with (default: the merge-base of HEAD and main); built from
#                 `git archive` in build-bench/base-REV/ as bench/run.sh builds it (the build is shared)
#   --rounds N    interleaved rounds of the dump timings (default 5)
#   --folder DIR  where the scripts and the dumps are written (default: build-bench/io of SOURCE_DIR);
#                 it should be on a real disk: the file system's type is printed, and tmpfs, where a
#                 sync costs nothing, is said to be one
#   --only WHAT   only the key scripts' memory, or only the dumps' time
# SOURCE_DIR is the checkout measured as "current" (default: the one holding this script).
# Needs /usr/bin/time, python3 and git. Nothing here is a test: the figures report, they do not gate.
set -uo pipefail

base_rev= rounds=5 folder= src= only=
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base_rev=${2:?--base needs a revision}; shift 2 ;;
    --rounds) rounds=${2:?}; shift 2 ;;
    --folder) folder=${2:?}; shift 2 ;;
    --only) only=${2:?}; shift 2 ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "scripts_and_dumps.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) src=$1; shift ;;
  esac
done
src=$(realpath "${src:-$(dirname "$0")/..}")
build="$src/build-bench"
case "$only" in ""|scripts|dumps) ;; *) echo "scripts_and_dumps.sh: --only takes scripts or dumps" >&2; exit 2 ;; esac
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "scripts_and_dumps.sh: $rounds is not a whole number" >&2; exit 2; }
for tool in /usr/bin/time python3 git; do
  command -v "$tool" >/dev/null || { echo "scripts_and_dumps.sh: $tool is not installed" >&2; exit 1; }
done

if [ -z "$base_rev" ]; then
  base_rev=$(git -C "$src" merge-base HEAD main 2>/dev/null) ||
    { echo "scripts_and_dumps.sh: no merge-base of HEAD and main; name the base with --base REV" >&2; exit 2; }
fi
base_commit=$(git -C "$src" rev-parse --verify --quiet "$base_rev^{commit}") ||
  { echo "scripts_and_dumps.sh: $base_rev is no commit" >&2; exit 2; }
base_short=$(git -C "$src" rev-parse --short "$base_commit")
current_desc="$(git -C "$src" rev-parse --short HEAD)$(git -C "$src" diff --quiet HEAD 2>/dev/null || echo ' with changes')"
basedir="$build/base-$base_short"

echo "== building the current tree, Release, in $build" >&2
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_SANITIZE=OFF -DVORLAN_TESTS=ON \
  -DVORLAN_BENCH=ON >/dev/null || exit 1
cmake --build "$build" --target vorlandimestrak >&2 || exit 1
echo "== building the base $base_short, Release, in $basedir" >&2
if [ ! -x "$basedir/build/vorlandimestrak" ]; then
  rm -rf "$basedir" && mkdir -p "$basedir/src" || exit 1
  git -C "$src" archive "$base_commit" | tar -x -C "$basedir/src" || exit 1
  cmake -S "$basedir/src" -B "$basedir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_TESTS=OFF \
    -DVORLAN_BENCH=ON >/dev/null &&
    cmake --build "$basedir/build" --target vorlandimestrak >&2 || { rm -rf "$basedir"; exit 1; }
fi
declare -A bin=([base]="$basedir/build/vorlandimestrak" [current]="$build/vorlandimestrak")

folder=${folder:-$build/io}
mkdir -p "$folder" || exit 1
work=$(mktemp -d "$folder/run.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cp "$src/assets/tibrox.qz" "$work/"
fs_type=$(df -PT "$work" | awk 'NR == 2 {print $2}')
echo "== writing into $work ($fs_type)" >&2
[ "$fs_type" = tmpfs ] && echo "scripts_and_dumps.sh: $work is on tmpfs, where a sync costs nothing: the dump timings say little" >&2

rows=()
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); echo "   $1: base $2, current $3 (ratio $4)" >&2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && a + 0 > 0) printf "%.2f", b / a }'; }
median() { sort -g | awk '{a[NR] = $1} END {if (NR) print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# 1. Peak memory of key scripts of 100 MB: a space leaves the title, the items fill the rest, F10 ends.
if [ "$only" != dumps ]; then
echo "== peak memory of key scripts of 100 MB" >&2
python3 - "$work" <<'PY'
import sys
size = 100_000_000
for name, unit in (("plain", "x"), ("wait", "{wait 1}1"), ("ahead", "{ahead 1}1"), ("click", "{click 10 3}")):
    head, tail = " ", "{F10}"
    body = unit * ((size - len(head) - len(tail)) // len(unit))
    with open(f"{sys.argv[1]}/{name}.keys", "w") as f:
        f.write(head + body + tail)
PY
declare -A script_text=([plain]="plain keys (x)" [wait]="{wait 1}1" [ahead]="{ahead 1}1" [click]="{click 10 3}")
for s in plain wait ahead click; do
  for b in base current; do
    (cd "$work" && /usr/bin/time -f %M -o "$work/rss_${s}_$b" "${bin[$b]}" --headless --quit-at-step 2000 \
      --keys-file "$work/$s.keys" >/dev/null 2>"$work/err_${s}_$b")
    echo "$?" >"$work/status_${s}_$b"
  done
  mb() { awk '{printf "%.0f", $1 / 1024}' "$work/rss_${s}_$1"; }
  st() { local v; v=$(cat "$work/status_${s}_$1"); [ "$v" = 0 ] && echo "" || echo " (status $v)"; }
  row "Peak memory, key script of 100 MB of ${script_text[$s]}" "$(mb base) MiB$(st base)" "$(mb current) MiB$(st current)" \
    "$(ratio "$(mb base)" "$(mb current)")" "< 500 MB" \
    "maximum RSS by /usr/bin/time -f %M; --headless --quit-at-step 2000 --keys-file FILE of $(wc -c <"$work/$s.keys") bytes"
  rm -f "$work/$s.keys"
done
fi

# 2. The dumps of every wait, on this folder's disk: interleaved rounds, each into a fresh folder;
#    a run that dumps nothing, or other than the other build, is said to have failed.
if [ "$only" != scripts ]; then
echo "== dumps of every wait: $rounds rounds" >&2
keys_name=tests/whole_program/scenarios/whole_game.keys
keys="$src/$keys_name"
[ -f "$keys" ] || { echo "scripts_and_dumps.sh: no $keys" >&2; exit 1; }
declare -A waits=()
for r in $(seq "$rounds"); do
  for kind in json png; do
    for b in base current; do
      rm -rf "$work/dumps"
      args=(--dump-dir "$work/dumps")
      [ "$kind" = png ] && args+=(--png-dir "$work/dumps")
      sync
      start=$(date +%s.%N)
      (cd "$work" && "${bin[$b]}" --headless --time 12:00:00.00 --keys-file "$keys" "${args[@]}" >/dev/null 2>&1)
      end=$(date +%s.%N)
      awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f\n", b - a}' >>"$work/time_${kind}_$b"
      waits[$b]=$(find "$work/dumps" -name '*.json' 2>/dev/null | wc -l)
    done
  done
  if [ "${waits[base]}" = 0 ] || [ "${waits[base]}" != "${waits[current]}" ]; then
    echo "scripts_and_dumps.sh: the runs dumped ${waits[base]} (base) and ${waits[current]} (current) waits" >&2
    exit 1
  fi
  echo "   round $r: json base $(tail -n1 "$work/time_json_base") s, current $(tail -n1 "$work/time_json_current") s" >&2
done
rm -rf "$work/dumps"
t() { median <"$work/time_$1_$2"; }
all() { paste -sd/ "$work/time_$1_$2"; }
for kind in json png; do
  what=$([ "$kind" = json ] && echo "--dump-dir" || echo "--dump-dir and --png-dir")
  row "Time of a whole game with $what (${waits[current]} waits), $fs_type" "$(t "$kind" base) s" "$(t "$kind" current) s" \
    "$(ratio "$(t "$kind" base)" "$(t "$kind" current)")" "" \
    "wall time, median of $rounds interleaved rounds (base $(all "$kind" base); current $(all "$kind" current)): --headless --time 12:00:00.00 --keys-file $keys_name $what, a fresh folder each run"
done
fi

echo
echo "Measured on: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory; load average $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end; dumps written to $fs_type"
echo "Base: $base_short (today's binary); current: $current_desc. Ratio: current / base."
echo
echo "| figure | base | current | ratio | goal | method |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
