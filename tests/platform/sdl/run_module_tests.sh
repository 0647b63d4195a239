#!/usr/bin/env bash
# The window module: the program and the tools link no SDL, and a headless run maps none (its
# /proc/PID/maps while it waits for its key script); the window host loads the module from beside
# the program (SDL's dummy video and audio drivers: no display needed); and a copy of the program
# without its module, or beside a file that is no module, still plays headless and says in one
# line why there is no window (status 1), without a crash.
# Usage: run_module_tests.sh PROGRAM SOURCE_DIR FOREIGN_MODULE TOOL...
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2") foreign=$(realpath "$3")
shift 3
tools=("$@")
tmp=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
cp "$source_dir/assets/tibrox.qz" "$tmp/"
export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME

for binary in "$program" "${tools[@]}"; do
  sdl=$(objdump -p "$binary" | awk '$1 == "NEEDED" && $2 ~ /SDL|X11/ {print $2}' | tr '\n' ' ')
  [ -z "$sdl" ] && pass "$(basename "$binary") links no SDL" || fail "$(basename "$binary") links $sdl"
done

# The libraries a headless run has mapped once the dynamic loader is done: read while the program
# waits to open its key script (a FIFO).
mkfifo "$tmp/keys"
(cd "$tmp" && exec "$program" --headless --keys-file "$tmp/keys" >/dev/null 2>&1) &
pid=$!
for _ in $(seq 50); do grep -q 'libc\.so' "/proc/$pid/maps" 2>/dev/null && break; sleep 0.1; done
sleep 0.3
mapped=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" 2>/dev/null | sort -u)
echo '{F10}' >"$tmp/keys"
wait "$pid"
status=$? pid=
if [ "$status" = 0 ] && [ -n "$mapped" ] && ! grep -qiE 'SDL|X11|vorlandimestrak-sdl' <<<"$mapped"; then
  pass "a headless run maps no SDL ($(grep -c . <<<"$mapped") libraries)"
else
  fail "a headless run (status $status) maps: $(tr '\n' ' ' <<<"$mapped")"
fi

# run WHAT PROGRAM ENV STATUS PATTERN ARGS...: the program with the environment changes ENV (env's
# arguments), no terminal; wants STATUS and standard error empty (PATTERN "") or one line matching it.
run() {
  local what=$1 binary=$2 changes=$3 expected=$4 pattern=$5
  shift 5
  # shellcheck disable=SC2086 # changes is a list of words
  (cd "$tmp" && exec env $changes "$binary" "$@" </dev/null >/dev/null 2>"$tmp/stderr")
  local got=$? lines
  lines=$(grep -c '' "$tmp/stderr")
  if [ "$got" != "$expected" ]; then
    fail "$what: status $got, not $expected"; cat "$tmp/stderr"
  elif { [ -z "$pattern" ] && [ "$lines" != 0 ]; } || { [ -n "$pattern" ] && { [ "$lines" != 1 ] || ! grep -Eq "$pattern" "$tmp/stderr"; }; }; then
    fail "$what: standard error is not ${pattern:-empty}:"; cat "$tmp/stderr"
  else
    pass "$what"
  fi
}
dummy="SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"
run "the window host loads the module beside the program" "$program" "$dummy" 0 "" --play-music T255L64CDE

mkdir "$tmp/alone" "$tmp/broken" "$tmp/foreign"
cp "$program" "$tmp/alone/"
cp "$program" "$tmp/broken/"
cp "$program" "$tmp/foreign/"
echo "no module" >"$tmp/broken/vorlandimestrak-sdl.so"
cp "$foreign" "$tmp/foreign/vorlandimestrak-sdl.so"
run "without the module the game plays headless" "$tmp/alone/vorlandimestrak" "" 3 "" --headless --keys ' bJan{Enter}'
run "without the module, one line and no window" "$tmp/alone/vorlandimestrak" "$dummy" 1 \
  "^vorlandimestrak: the window and sound module is missing: neither /.*/vorlandimestrak-sdl\.so nor $tmp/alone/vorlandimestrak-sdl\.so exists$"
run "beside a file that is no module, one line and no window" "$tmp/broken/vorlandimestrak" "$dummy" 1 \
  "^vorlandimestrak: the window and sound module cannot be loaded: .*vorlandimestrak-sdl\.so: .*$" --play-music T255L64C

run "beside a module of another interface, one line and no window" "$tmp/foreign/vorlandimestrak" "$dummy" 1 \
  "^vorlandimestrak: the window and sound module $tmp/foreign/vorlandimestrak-sdl\.so was built against another interface than the program$" --play-music T255L64C

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
