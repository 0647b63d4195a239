#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# With --sanitize: the same in a separate build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" --test
dir="$top/build-test" extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$top/build-sanitize" extra=(-DVORLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # Leaks inside the system libraries that SDL loads are theirs, not the game's.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}
fi
cmake -S "$top" -B "$dir" -G Ninja -DVORLAN_WERROR=ON -DVORLAN_TESTS=ON -DVORLAN_BENCH=ON "${extra[@]}" >/dev/null
cmake --build "$dir"
jobs=$(nproc)
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
