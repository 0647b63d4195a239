#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each named target for a
# fixed time, from the seeds in fuzz/corpus and every input kept in fuzz/regressions. The source
# tree is not written: new corpus entries go to BUILD/corpus, failing inputs to BUILD/artifacts.
#   fuzz/run-ci.sh BUILD --build-only
#   fuzz/run-ci.sh BUILD SECONDS [TARGET...]     (default: every target)
# Exit status 77: no clang++ with libFuzzer on this machine (the test is skipped).
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: run-ci.sh BUILD (--build-only | SECONDS [TARGET...])}
shift
targets_all=(picture line_item typed_line music key_script settings user_dirs terminal_keys)

cxx=${VORLAN_FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for c in clang++; do
    if command -v "$c" >/dev/null; then cxx=$c; break; fi
  done
fi
[ -n "$cxx" ] || { echo "no clang++ for the fuzz targets"; exit 77; }

# One build at a time: parallel tests may all arrive here.
mkdir -p "$build"
exec 9>"$build/.lock"
flock 9
if [ ! -f "$build/build.ninja" ]; then
  if ! cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    echo "the fuzz targets cannot be configured with $cxx"
    exit 77
  fi
fi
cmake --build "$build" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
flock -u 9

[ "${1:-}" = "--build-only" ] && exit 0
seconds=${1:?the number of seconds for each target}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${targets_all[@]}")

# The inputs each target is given: pictures of any length up to beyond their 32,000 bytes from
# the start (no slow growth of the length), music strings no longer than the entry takes, the
# terminal's bytes short enough for every split of them to be decoded.
options() {
  case $1 in
    picture) echo -max_len=40000 -len_control=0 ;;
    terminal_keys) echo -max_len=1024 ;;
    *) echo -max_len=4096 ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t" artifacts="$build/artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  # libFuzzer writes what it finds into the first folder alone, the build's; the source tree's
  # seeds and kept inputs, where the target has them, are only read.
  folders=("$corpus")
  for kept in "$src/corpus/$t" "$src/regressions/$t"; do [ -d "$kept" ] && folders+=("$kept"); done
  echo "== fuzz_$t for ${seconds}s"
  start=$(date +%s)
  if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/fuzz_$t" -max_total_time="$seconds" \
      $(options "$t") -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "${folders[@]}" \
      >"$build/$t.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$t.log" | tail -2 || true
    echo "fuzz_$t: no fault in $(( $(date +%s) - start ))s"
  else
    tail -40 "$build/$t.log"
    echo "fuzz_$t FAILED: the input is in $artifacts; keep it in fuzz/regressions/$t/ once it is mended"
    status=1
  fi
done
exit $status
