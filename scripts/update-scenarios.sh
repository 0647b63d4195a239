#!/usr/bin/env bash
# Records the expected dumps of the scenario tests anew (all, or the names given) and writes a PNG
# of every moment to build-review/NAME/ so that each screen can be looked at before it is committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${VORLAN_BINARY:-$top/build/vorlandimestrak}
cd "$top/tests/scenarios"
here=$PWD
names=("$@")
[ ${#names[@]} -gt 0 ] || names=($(ls *.keys | sed 's/\.keys$//'))
for name in "${names[@]}"; do
  args=() status=0 dirs=(--dump-dir "$here/$name" --png-dir "$top/build-review/$name")
  if [ -f "$name.args" ]; then
    read -r -a words < <(tr '\n' ' ' < "$name.args") || true
    for ((i = 0; i < ${#words[@]}; i++)); do
      case "${words[$i]}" in
        exit) status=${words[$((i + 1))]}; i=$((i + 1)) ;;
        final-only) dirs=() ;;
        *) args+=("${words[$i]}") ;;
      esac
    done
  fi
  rm -rf "$name" "$top/build-review/$name"
  mkdir -p "$name" "$top/build-review/$name"
  set +e
  # The game runs where its title picture is, as a player starts it.
  (cd "$top/assets" && "$bin" --headless --keys-file "$here/$name.keys" "${args[@]}" "${dirs[@]}" \
    --dump "$here/$name/end.json" --png "$top/build-review/$name/end.png")
  got=$?
  set -e
  [ "$got" -eq "$status" ] || { echo "$name: exit status $got, expected $status" >&2; exit 1; }
  echo "$name: $(ls "$name" | wc -l) dumps; screens in build-review/$name/"
done
