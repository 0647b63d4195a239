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

# The service worker keeps every file in the folder, so a build starts from an empty one: the
# folder given is emptied only when it holds a page built before (or begun: its module's script)
# or nothing.
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ]; then
  [ -f "$out/sw.js" ] || [ -f "$out/vorlandimestrak.js" ] || { echo "build-web: $out holds other files than a built page; give an empty or new folder" >&2; exit 1; }
  find "$out" -mindepth 1 -delete
fi
mkdir -p "$out"
web="$root/platform/web"
# Debian's terser minifies the scripts (their local names shortened, no comments or blank space:
# a sixth less compressed than emscripten's own minifier, which only takes out blank space and is
# taken where terser is missing). Names outside a function stay as they are, and so every name
# the page's scripts and the module's script share.
acorn=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/acorn-optimizer.js
if command -v terser >/dev/null; then
  minify="terser {} --compress --mangle"
else
  echo "build-web: terser is not installed (apt-get install terser): the scripts only lose their blank space" >&2
  minify="node $acorn {} minifyWhitespace"
fi
# index.html, the manifest and page_texts.js are made by the build, with the words of texts/po/.
cp "$work/manifest.webmanifest" "$out/"
python3 "$root/scripts/web_page_files.py" minify "$work/vorlandimestrak.js" "$out/vorlandimestrak.js" --minify "$minify"
# The link optimised the module once for size; binaryen's optimiser (emscripten's own) run again
# until nothing changes takes off another 1.5 %, in a second. It keeps to the WebAssembly of
# emscripten 3.1.6's modules; a module that uses more (a later emscripten's) is kept as linked.
if ! wasm-opt -Oz --converge --mvp-features "$work/vorlandimestrak.wasm" -o "$out/vorlandimestrak.wasm" 2>"$work/wasm-opt.log"; then
  echo "build-web: wasm-opt left the module as linked ($work/wasm-opt.log)" >&2
  cp "$work/vorlandimestrak.wasm" "$out/"
fi
cp "$root/assets/tibrox.qz" "$out/"
# The icons of the web manifest: the program's own, as the desktop has them.
for size in 48x48 64x64 128x128 256x256; do
  mkdir -p "$out/icons/$size"
  cp "$root/assets/icons/$size/vorlandimestrak.png" "$out/icons/$size/"
done
cp "$root/assets/icons/scalable/vorlandimestrak.svg" "$out/icons/"
# The page's scripts, in the order index.html names them (page_settings.js and page_texts.js, which
# the build writes, from the build folder, beside the index.html it writes; the others from platform/web/), become one, minified, inside the page:
# no request of their own, and half their compressed bytes. Each script is strict, so their
# concatenation means what they meant apart; a name declared twice fails here (node --check).
python3 "$root/scripts/web_page_files.py" bundle "$work/index.html" "$out/index.html" "$work/page.min.js" --inline \
  --from "$web" --minify "$minify"
node --check "$work/page.min.js"
# The service worker keeps every file of the page and names its copies by a checksum of them: a
# new build is a new worker, which replaces the copies a visit kept.
version=$(cd "$out" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
python3 "$root/scripts/web_page_files.py" worker "$web/sw.js" "$out/sw.js" "$out" "$version" --minify "$minify"
# What a visit downloads and the service worker keeps: the bytes of the files (not of the folders).
size=$(find "$out" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
# Each text file and the module also compressed, as serve-web.py (or nginx's gzip_static and
# brotli_static) sends them: with brotli where Debian's brotli is installed, with gzip always.
python3 "$root/scripts/web_page_files.py" compress "$out"
echo "build-web: $out ($size bytes; $(python3 "$root/scripts/web_page_files.py" sizes "$out"))"
