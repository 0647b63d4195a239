#!/usr/bin/env bash
# Installs the Debian packages the game needs, when missing: to build and play it; with --package
# also what building its Debian package needs (build-essential, dpkg-dev, debhelper); with --test also what the
# tests need (gettext for the checks of the languages' files, Xvfb and xdotool for the window, weston and libdecor's decorations for the window
# under Wayland, speech-dispatcher's client library for the window's speech, tmux for the terminal,
# emscripten, brotli, terser, chromium, firefox-esr, puppeteer-core and axe-core for the web page, clang's fuzzing
# runtime) and the package's checkers (lintian, appstream, desktop-file-utils, mandoc and man-db);
# with --bench what the tests need, valgrind for bench/run.sh's instruction counts and, for
# bench/web/first_visit.mjs, puppeteer-core and Lighthouse; with --windows
# what scripts/build-windows.sh needs (the MinGW-w64 cross compilers, dpkg-dev for apt-get source,
# zip), and with --windows-test also GoogleTest's sources, Wine, and Xvfb and xdotool for the window under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# make: GCC's link-time optimisation runs its parallel jobs through it (without it, serially, and says so).
packages=(g++ make cmake ninja-build pkgconf libsdl2-dev libx11-dev libpng-dev)
packaging=(build-essential dpkg-dev debhelper fakeroot)
# The web tests' browsers, where the release has them as packages (not where the name stands for a
# snap, as on Ubuntu): without one, its web test is reported as skipped; and libdecor's cairo
# decorations for the window under Wayland, where the release has them.
browsers=()
mode=${1:-}
bench=false
[ "$mode" = "--bench" ] && packages+=(valgrind) && mode=--test && bench=true
if [ "$mode" = "--package" ]; then
  packages+=("${packaging[@]}")
elif [ "$mode" = "--windows" ] || [ "$mode" = "--windows-test" ]; then
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix dpkg-dev zip)
  # wine64: the 64-bit loader, a package of its own where the release still has one.
  [ "$mode" = "--windows-test" ] && packages+=(googletest wine unzip xvfb xauth xdotool x11-utils imagemagick
                                               python3-numpy python3-pil) && browsers=(wine64)
elif [ "$mode" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev gettext xvfb xauth xdotool x11-utils weston libspeechd2 imagemagick tmux time
             python3 python3-pil python3-numpy emscripten brotli terser clang libclang-rt-dev
             "${packaging[@]}" lintian appstream desktop-file-utils mandoc man-db)
  command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
  browsers=(chromium firefox-esr libdecor-0-plugin-1-cairo)
fi
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=() browsers_missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${browsers[@]}"; do installed "$p" || browsers_missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ] || [ ${#browsers_missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "deps.sh: not root, and no sudo: as root, run apt-get install ${missing[*]} ${browsers_missing[*]}" >&2
      exit 1; }
    sudo=sudo
  fi
  $sudo apt-get update -qq
  for p in "${browsers_missing[@]}"; do
    version=$(apt-cache show --no-all-versions "$p" 2>/dev/null | sed -n 's/^Version: //p')
    if [ -n "$version" ] && [[ $version != *snap* ]]; then missing+=("$p")
    else echo "deps.sh: this release has no $p package; the test that uses it will be skipped or do without"; fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi
# The web tests' driver, as the lock file pins it; a Node.js it does not support stops here, said.
if [ "$mode" = "--test" ] && { [ ! -d "$top/tests/platform/web/node_modules/puppeteer-core" ] ||
                               [ ! -d "$top/tests/platform/web/node_modules/axe-core" ]; }; then
  (cd "$top/tests/platform/web" && npm ci --no-audit --no-fund --engine-strict)
fi
# The web page's first-visit benchmark: its own driver and Lighthouse, as its lock file pins them.
if [ "$bench" = true ] && { [ ! -d "$top/bench/web/node_modules/puppeteer-core" ] ||
                            [ ! -d "$top/bench/web/node_modules/lighthouse" ]; }; then
  (cd "$top/bench/web" && npm ci --no-audit --no-fund --engine-strict)
fi
