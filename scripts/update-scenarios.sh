#!/usr/bin/env bash
# Records the expected dumps of the scenario tests anew (all, or the names given) and writes a PNG
# of every moment to build-review/NAME/ so that each screen can be looked at before it is committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${VORLAN_BINARY:-$top/build/vorlandimestrak}
cd "$top/tests/scenarios"
names=("$@")
[ ${#names[@]} -gt 0 ] || names=($(ls *.keys | sed 's/\.keys$//'))
for name in "${names[@]}"; do
  args=() status=0
  if [ -f "$name.args" ]; then
    read -r -a words < <(tr '\n' ' ' < "$name.args")
    for ((i = 0; i < ${#words[@]}; i++)); do
      if [ "${words[$i]}" = exit ]; then status=${words[$((i + 1))]}; i=$((i + 1)); else args+=("${words[$i]}"); fi
    done
  fi
  rm -rf "$name" "$top/build-review/$name"
  mkdir -p "$name" "$top/build-review/$name"
  set +e
  "$bin" --headless --keys-file "$name.keys" "${args[@]}" --dump-dir "$name" --dump "$name/end.json" \
    --png-dir "$top/build-review/$name" --png "$top/build-review/$name/end.png"
  got=$?
  set -e
  [ "$got" -eq "$status" ] || { echo "$name: exit status $got, expected $status" >&2; exit 1; }
  echo "$name: $(ls "$name" | wc -l) dumps; screens in build-review/$name/"
done
