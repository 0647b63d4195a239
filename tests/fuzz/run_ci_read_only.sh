#!/usr/bin/env bash
# fuzz/run-ci.sh never writes the source tree: a copy of fuzz/ (read-only where the tester is not
# root, who may write anyway) runs two targets, one without a folder of kept inputs, from the fuzz
# build; the copy is then exactly as it was, every file and folder with its time.
# Usage: run_ci_read_only.sh FUZZ_SOURCE_DIR FUZZ_BUILD. Exit 77 when there is no fuzz build.
set -uo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2")
[ -f "$build/build.ninja" ] || { echo "SKIP: no fuzz build in $build"; exit 77; }
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cp -a "$source_dir" "$tmp/fuzz"
chmod -R a-w "$tmp/fuzz"
listing() { (cd "$tmp/fuzz" && find . -printf '%p %y %s %T@\n' | sort); }
before=$(listing)
targets=(picture terminal_keys)
[ -d "$tmp/fuzz/regressions/picture" ] && { echo "FAIL: picture has kept inputs now: choose another target"; exit 1; }
bash "$tmp/fuzz/run-ci.sh" "$build" 1 "${targets[@]}" >"$tmp/run.log" 2>&1
status=$?
[ "$status" = 0 ] || { cat "$tmp/run.log"; echo "FAIL: run-ci.sh on a read-only copy: status $status"; exit 1; }
after=$(listing)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); echo "FAIL: run-ci.sh wrote the source tree"; exit 1; }
echo "ok: run-ci.sh ran ${targets[*]} from a read-only copy and left it as it was"
