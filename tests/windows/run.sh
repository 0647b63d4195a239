#!/usr/bin/env bash
# The Windows build's tests under Wine: the cross-built test programs (the recorded scenarios
# played by the Windows program, byte for byte against the reviewed dumps; Windows' own file,
# folder and speech calls), the sound log of every scenario against the Linux program's, and the
# window under Wine in Xvfb, played from the unpacked zip, against the headless pictures, with its
# settings and a screenshot in Windows' places. One line per part, and the closing count.
#   tests/windows/run.sh WINDOWS_BUILD [LINUX_PROGRAM]
# WINDOWS_BUILD is scripts/build-windows.sh --tests's folder (build-windows); LINUX_PROGRAM the
# Linux build's program (build-test/vorlandimestrak), without which the sound logs are compared
# with nothing and that part is skipped. Wine's prefix and its home are made in WINDOWS_BUILD/wine
# and kept, so that only the first run pays for making them.
set -uo pipefail
build=$(realpath "$1") linux=${2:+$(realpath "$2")}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
export WINEPREFIX=$build/wine/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine links the prefix's Pictures, Documents and Desktop to the home's: a home of its own keeps the
# tests' screenshots out of the real one.
export HOME=$build/wine/home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
passes=0 failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The prefix is made once (a few seconds), and one wine server serves the whole run (until its end
# below: one that stops while a program starts would fail that program).
wineboot -i >/dev/null 2>&1 || true
wineserver -p

log=$build/wine-ctest.log
if ctest --test-dir "$build/game" -j "${VORLAN_WINE_JOBS:-4}" --output-on-failure >"$log" 2>&1; then
  pass "the cross-built tests under wine: $(grep -E 'tests passed' "$log")"
else
  cat "$log"
  fail "the cross-built tests under wine"
fi

# Every scenario's sound log, from the Windows program under Wine and from the Linux program.
if [ -n "$linux" ] && [ -x "$linux" ]; then
  work=$build/wine/sounds
  rm -rf "$work"
  mkdir -p "$work"
  differ=0 count=0 sounding=0
  for keys in "$source_dir"/tests/whole_program/scenarios/*.keys; do
    name=$(basename "$keys" .keys)
    # The scenario's options, as its test reads them: "exit N" is the status it ends with.
    args=() expected=0
    args_file=${keys%.keys}.args
    if [ -f "$args_file" ]; then
      read -r -a words < <(tr '\n' ' ' <"$args_file")
      for ((i = 0; i < ${#words[@]}; i++)); do
        case "${words[i]}" in
          exit) i=$((i + 1)); expected=${words[i]} ;;
          final-only) ;;
          *) args+=("${words[i]}") ;;
        esac
      done
    fi
    (cd "$source_dir/assets" &&
      "$linux" --headless --keys-file "$keys" "${args[@]}" --sound-log "$work/$name.linux" >/dev/null 2>&1)
    (cd "$source_dir/assets" &&
      exec wine "$build/game/vorlandimestrak.exe" --headless --keys-file "$keys" "${args[@]}" \
        --sound-log "$work/$name.windows" >"$work/$name.windows.out" 2>&1)
    status=$?
    count=$((count + 1))
    if [ "$status" != "$expected" ]; then
      echo "  $name: status $status under wine, not $expected"
      differ=$((differ + 1))
      continue
    fi
    [ -s "$work/$name.linux" ] && sounding=$((sounding + 1))
    if [ ! -f "$work/$name.linux" ] || ! cmp -s "$work/$name.linux" "$work/$name.windows"; then
      echo "  $name: the sound logs differ (see $work)"
      cat "$work/$name.windows.out"
      differ=$((differ + 1))
    fi
  done
  [ "$differ" = 0 ] && [ "$sounding" -gt 0 ] &&
    pass "the sound logs of all $count scenarios ($sounding with sounds) are the Linux program's, byte for byte" \
    || fail "$differ of $count scenarios' sound logs differ from the Linux program's"
else
  echo "skipped: the sound logs against the Linux program (none given)"
fi

# The wine server of the tests above knows no display: the window's gets a server of its own.
wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
# The window is played from the zip, unpacked as a player unpacks it.
rm -rf "$build/wine/unpacked"
mkdir -p "$build/wine/unpacked"
unzip -q "$(ls "$build"/vorlandimestrak-*-windows-x86_64.zip | head -n 1)" -d "$build/wine/unpacked"
exe=$(ls "$build"/wine/unpacked/*/vorlandimestrak.exe)
if bash "$source_dir/tests/windows/run_window_wine.sh" "$exe" "$source_dir" \
     ${linux:+"$(dirname "$linux")/tests/platform/sdl/close_window"} >"$build/wine-window.log" 2>&1; then
  pass "the window under wine: $(tail -n 1 "$build/wine-window.log")"
else
  status=$?
  cat "$build/wine-window.log"
  [ "$status" = 77 ] && echo "skipped: the window under wine" || fail "the window under wine"
fi
wineserver -k 2>/dev/null
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
