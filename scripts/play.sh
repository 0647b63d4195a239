#!/usr/bin/env bash
# Installs what is missing, builds the game and its picture converter, and starts the game where
# its title picture is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --target vorlandimestrak vorlandimestrak-picture
cd "$top/assets"
exec "$top/build/vorlandimestrak" "$@"
