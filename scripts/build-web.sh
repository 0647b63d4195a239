#!/usr/bin/env bash
# Builds the web page with Debian's emscripten: build-web/ (or the folder given) then holds
# index.html, its scripts, the .wasm module and the title picture, for any static file server.
# Usage: scripts/build-web.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
work="$out.cmake"

# Debian's emscripten finds its Node.js modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcmake >/dev/null || { echo "build-web: emscripten is not installed (apt-get install emscripten)" >&2; exit 1; }

emcmake cmake -S "$root/platform/web" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work"

mkdir -p "$out"
cp "$root/platform/web/index.html" "$root/platform/web/page.js" "$root/platform/web/keys.js" \
   "$root/platform/web/speaker.js" "$work/vorlandimestrak.js" "$work/vorlandimestrak.wasm" "$out/"
cp "$root/assets/tibrox.qz" "$out/"
size=$(du -cb "$out"/* | tail -n1 | cut -f1)
echo "build-web: $out ($size bytes)"
