#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# With --sanitize: the same in a separate build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
dir="$top/build-test" extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$top/build-sanitize" extra=(-DVORLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S "$top" -B "$dir" -G Ninja -DVORLAN_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$dir"
jobs=$(nproc)
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
