#!/usr/bin/env bash
# Builds the web page with Debian's emscripten: build-web/ (or the folder given) then holds
# index.html, its scripts, the .wasm module, the title picture, the web manifest with its icons and
# the service worker, for any static file server.
# Usage: scripts/build-web.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
work="$out.cmake"

# Debian's emscripten finds its Node.js modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcmake >/dev/null || { echo "build-web: emscripten is not installed (apt-get install emscripten)" >&2; exit 1; }

# A build folder configured from another source folder (the page had a project of its own in
# platform/web/ before it was built from the top of the tree) is made anew.
if [ -f "$work/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$work/CMakeCache.txt"; then
  rm -rf "$work"
fi
emcmake cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work"

mkdir -p "$out"
web="$root/platform/web"
# index.html, the manifest, page_texts.js and page_settings.js are made by the build: the first three
# with the words of texts/po/, the last from the settings' declaration.
cp "$work/index.html" "$web/page.js" "$work/page_texts.js" "$web/keys.js" "$web/speaker.js" "$web/layout.js" "$web/pointer.js" \
   "$web/name_field.js" "$web/access.js" "$work/manifest.webmanifest" "$work/page_settings.js" "$work/vorlandimestrak.js" \
   "$work/vorlandimestrak.wasm" "$out/"
cp "$root/assets/tibrox.qz" "$out/"
# The icons of the web manifest: the program's own, as the desktop has them.
for size in 48x48 64x64 128x128 256x256; do
  mkdir -p "$out/icons/$size"
  cp "$root/assets/icons/$size/vorlandimestrak.png" "$out/icons/$size/"
done
cp "$root/assets/icons/scalable/vorlandimestrak.svg" "$out/icons/"
# The service worker names its copies by a checksum of every other file: a new build is a new
# worker, which replaces the copies a visit kept.
version=$(cd "$out" && find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$web/sw.js" >"$out/sw.js"
# What a visit downloads and the service worker keeps: the bytes of the files (not of the folders).
size=$(find "$out" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
echo "build-web: $out ($size bytes)"
