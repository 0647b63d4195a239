#!/usr/bin/env bash
# Builds the game for 64-bit Windows on Debian, with Debian's own tools: the MinGW-w64 cross
# compilers, and SDL2, libpng and zlib cross-built from Debian's source packages with their own
# build systems. Everything goes into build-windows/ (or the folder given with --out); the libraries
# stay there between runs, so that a later run needs no network (remove build-windows/deps to build
# them anew from the release's newest source packages).
# Makes vorlandimestrak-VERSION-windows-x86_64.zip: the program, linked statically (no DLL beside
# it), the title picture, the licences and a README for Windows players.
#   scripts/build-windows.sh [--tests] [--out DIR]
# --tests also builds the tests the Windows build runs under Wine (GoogleTest from Debian's
# googletest package) beside the program in build-windows/game; tests/windows/run.sh runs them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tests=0 out=$top/build-windows
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests=1 ;;
    --out) out=$2; shift ;;
    *) echo "usage: scripts/build-windows.sh [--tests] [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done
"$top/scripts/deps.sh" $([ "$tests" -eq 1 ] && echo --windows-test || echo --windows)
jobs=${VORLAN_JOBS:-$(nproc)}
deps=$out/deps prefix=$out/deps/prefix
mkdir -p "$deps/src" "$prefix"
export VORLAN_WINDOWS_PREFIX=$prefix
toolchain=$top/cmake/mingw-w64-x86_64.cmake

# apt-get source wants deb-src lines. They are made from this machine's own sources of its
# release (the deb lines of /etc/apt/sources.list and sources.list.d whose suite is the release's
# or one of its -updates and -security), in a list of this build's own, so that the machine's apt
# stays as it is.
apt_dir=$deps/apt
sources_of_release() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "build-windows.sh: /etc/os-release names no release" >&2; return 1; }
  {
    [ -f /etc/apt/sources.list ] && cat /etc/apt/sources.list
    for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && cat "$f"; done
  } | awk -v rel="$codename" '$1 == "deb" {
        i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == rel || index($(i + 1), rel "-") == 1) { $1 = "deb-src"; print }
      }' >"$apt_dir/sources.list"
  : >"$apt_dir/sources.list.d/release.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One stanza per paragraph: kept when it is enabled, has deb among its types and the release
    # among its suites; written with deb-src as its only type.
    awk -v rel="$codename" 'BEGIN { RS = ""; FS = "\n" }
      {
        keep = 0; deb = 0; out = ""
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) deb = 1; line = "Types: deb-src" }
          if (line ~ /^Suites:/) { n = split(substr(line, 8), s, /[ \t]+/)
            for (j = 1; j <= n; j++) if (s[j] == rel || index(s[j], rel "-") == 1) keep = 1 }
          if (line ~ /^Enabled:[ \t]*no/) { keep = 0; deb = 0 }
          out = out line "\n"
        }
        if (keep && deb) printf "%s\n", out
      }' "$f" >>"$apt_dir/sources.list.d/release.sources"
  done
  [ -s "$apt_dir/sources.list" ] || [ -s "$apt_dir/sources.list.d/release.sources" ] || {
    echo "build-windows.sh: this machine's apt sources name no source of its release $codename" >&2; return 1; }
}
apt_own=()
fetch_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  sources_of_release
  apt_own=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
           -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${apt_own[@]}" update -qq
}

# source_of PACKAGE: the folder of PACKAGE's source, unpacked (with Debian's patches) into
# deps/src when it is not there yet (or is another version than the one installed in deps/prefix).
source_of() {
  local package=$1 version folder
  [ ${#apt_own[@]} -gt 0 ] || fetch_sources >&2
  version=$(apt-get "${apt_own[@]}" source --print-uris "$package" 2>/dev/null | sed -n 's/.*_\([^_]*\)\.dsc.*/\1/p' | head -n 1)
  [ -n "$version" ] || { echo "build-windows.sh: no source package $package in this release's sources" >&2; return 1; }
  folder=$deps/src/$package-$version
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$deps/src/fetch"
    mkdir -p "$deps/src/fetch"
    (cd "$deps/src/fetch" && apt-get "${apt_own[@]}" source -qq "$package" >&2)
    local unpacked
    unpacked=$(find "$deps/src/fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    mv "$unpacked" "$folder"
    rm -rf "$deps/src/fetch"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# build_library NAME PACKAGE CMAKE-OPTIONS...: configures, builds and installs a source package's
# own CMake build for Windows into deps/prefix, unless the same version is installed there. With
# $target set, only that target is built, and install_NAME (a function) installs it.
target=""
build_library() {
  local name=$1 package=$2 src stamp
  shift 2
  # The version is known without the network when the source is unpacked already.
  src=$(ls -d "$deps/src/$package"-*/ 2>/dev/null | head -n 1 || true)
  if [ -z "$src" ] || [ ! -f "$src/.unpacked" ] || [ ! -f "$prefix/.$name" ] ||
     [ "$(cat "$prefix/.$name")" != "$(basename "$src")" ]; then
    src=$(source_of "$package")
    stamp=$(basename "$src")
    [ -f "$prefix/.$name" ] && [ "$(cat "$prefix/.$name")" = "$stamp" ] && return 0
    echo "Building $stamp for Windows"
    rm -rf "$deps/build-$name"
    cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/build-$name.log" 2>&1 &&
    cmake --build "$deps/build-$name" -j "$jobs" ${target:+--target "$target"} >>"$deps/build-$name.log" 2>&1 &&
    if [ -n "$target" ]; then "install_$name" "$src" "$deps/build-$name"
    else cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1; fi || {
      echo "build-windows.sh: building $stamp failed; see $deps/build-$name.log" >&2; exit 1; }
    echo "$stamp" >"$prefix/.$name"
  fi
}

# zlib: Debian's source leaves out the Windows resource file its shared library is built with, so
# only the static library is built, and installed as libz.a, the name libpng and the game look for.
install_zlib() {
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$2/libzlibstatic.a" "$prefix/lib/libz.a"
  cp "$1/zlib.h" "$2/zconf.h" "$prefix/include/"
}
target=zlibstatic build_library zlib zlib
build_library libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW
build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
  -DSDL_STATIC_PIC=OFF

# GoogleTest from the sources Debian's googletest package ships, built for Windows once per version.
if [ "$tests" -eq 1 ]; then
  # GoogleTest from the sources Debian's googletest package ships, built for Windows once per version.
  gtest_version=$(dpkg-query -W -f='${Version}' googletest)
  if [ ! -f "$prefix/.googletest" ] || [ "$(cat "$prefix/.googletest")" != "googletest-$gtest_version" ]; then
    echo "Building googletest $gtest_version for Windows"
    rm -rf "$deps/build-googletest"
    cmake -S /usr/src/googletest -B "$deps/build-googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >"$deps/build-googletest.log" 2>&1 &&
    cmake --build "$deps/build-googletest" -j "$jobs" >>"$deps/build-googletest.log" 2>&1 &&
    cmake --install "$deps/build-googletest" >>"$deps/build-googletest.log" 2>&1 || {
      echo "build-windows.sh: building googletest failed; see $deps/build-googletest.log" >&2; exit 1; }
    echo "googletest-$gtest_version" >"$prefix/.googletest"
  fi
fi

# The game, with warnings as errors; with --tests in the same build its tests, so that the tests
# run the very program the zip holds.
game=$out/game
targets=(vorlandimestrak)
[ "$tests" -eq 1 ] && targets+=(test_scenarios test_windows_files)
cmake -S "$top" -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DVORLAN_WERROR=ON -DVORLAN_TESTS=$([ "$tests" -eq 1 ] && echo ON || echo OFF) \
  >"$out/game-configure.log" 2>&1 || { cat "$out/game-configure.log" >&2; exit 1; }
cmake --build "$game" -j "$jobs" --target "${targets[@]}"

# The zip: one folder of the game's name, to unpack anywhere and start from there.
version=$(sed -n 's/^project(vorlandimestrak VERSION \([^ ]*\) .*/\1/p' "$top/CMakeLists.txt")
name=vorlandimestrak-$version-windows-x86_64
stage=$out/zip/$name
rm -rf "$out/zip"
mkdir -p "$stage"
cp "$game/vorlandimestrak.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/vorlandimestrak.exe"
cp "$top/assets/tibrox.qz" "$stage/"
cp "$top/platform/windows/README-windows.txt" "$stage/README.txt"
mkdir -p "$stage/licences"
cp "$top/debian/copyright" "$stage/licences/vorlandimestrak.txt"
for lib in zlib libpng libsdl2; do
  src=$(ls -d "$deps/src/$lib"*-*/ | head -n 1)
  for f in LICENSE LICENSE.txt COPYING.txt README; do
    if [ -f "$src/$f" ]; then
      [ "$lib" = zlib ] && [ "$f" = README ] && { sed -n '/^Copyright notice/,$p' "$src/$f" >"$stage/licences/$lib.txt"; break; }
      [ "$f" != README ] && { cp "$src/$f" "$stage/licences/$lib.txt"; break; }
    fi
  done
  cp "$src/debian/copyright" "$stage/licences/$lib-debian-copyright.txt"
done
# The MinGW-w64 runtime linked into the program, and the GCC runtime library exception.
for f in /usr/share/doc/mingw-w64-common/copyright /usr/share/doc/gcc-mingw-w64-base/copyright; do
  [ -f "$f" ] && cp "$f" "$stage/licences/$(basename "$(dirname "$f")").txt"
done
# Windows' own line ends for the texts a player opens in Notepad.
for f in "$stage/README.txt" "$stage"/licences/*.txt; do sed -i 's/\r*$/\r/' "$f"; done
zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$out/zip" && zip -q -r -X "$zip_file" "$name")
echo "Built: $zip_file ($(stat -c %s "$zip_file") bytes)"
