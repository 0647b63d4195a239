#!/usr/bin/env bash
# The languages' files against gettext's own tools: msgfmt --check passes on every file the
# declaration names, and every translation is in step with the template (the first language's
# file): msgmerge finds no entry of the template untranslated or fuzzy in it, and none of its
# entries obsolete.
# Usage: check_po.sh LANGUAGES        (exit 0: all in step; 1: each fault told on stderr)
set -uo pipefail
declaration=$1
for tool in msgfmt msgmerge msgattrib; do
  command -v "$tool" >/dev/null || { echo "check_po: $tool is missing (scripts/deps.sh --test installs gettext)" >&2; exit 1; }
done
folder=$(dirname "$declaration")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
template=""
faults=0
while read -r code file name; do
  case $code in ''|'#'*) continue ;; esac
  path=$folder/$file
  if ! msgfmt --check -o /dev/null "$path" 2>"$work/msgfmt"; then
    echo "$path: msgfmt --check fails:" >&2; cat "$work/msgfmt" >&2; faults=$((faults + 1))
  fi
  if [ -z "$template" ]; then template=$path; continue; fi
  msgmerge --quiet --no-fuzzy-matching --no-wrap -o "$work/$code.po" "$path" "$template" 2>"$work/msgmerge" || {
    echo "$path: msgmerge fails:" >&2; cat "$work/msgmerge" >&2; faults=$((faults + 1)); continue; }
  for kind in untranslated only-fuzzy only-obsolete; do
    found=$(msgattrib --no-wrap --$kind --no-location "$work/$code.po" | grep -A1 '^#\?~\? \?msgctxt' | grep -v '^--$' || true)
    if [ -n "$found" ]; then
      echo "$path ($name): not in step with $template, ${kind#only-}:" >&2; echo "$found" >&2; faults=$((faults + 1))
    fi
  done
done <"$declaration"
[ -n "$template" ] || { echo "$declaration: declares no language" >&2; exit 1; }
[ $faults -eq 0 ]
