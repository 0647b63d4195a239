#!/usr/bin/env bash
# The project names no package mirror or registry host: scripts take them from the machine's own
# configuration. The hosts looked for are this machine's: those of its apt sources (their comments
# included) and npm's registry. Each is searched for in every file git holds.
# Usage: check_package_hosts.sh SOURCE_DIR. Exit 77 when SOURCE_DIR is no git checkout.
set -uo pipefail
source_dir=$(realpath "$1")
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: $source_dir is no git checkout"; exit 77; }
hosts=$(
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null
    command -v npm >/dev/null && npm config get registry 2>/dev/null
  } | grep -oE '[a-z][a-z0-9+.-]*://[^/[:space:]"]+' | sed -E 's|^[^:]*://||; s|:[0-9]+$||; s|^[^@]*@||' | sort -u
)
[ -n "$hosts" ] || { echo "SKIP: this machine names no package host"; exit 77; }
failures=0
for host in $hosts; do
  if found=$(git -C "$source_dir" grep -n -I -F -e "$host" -- . 2>/dev/null); then
    echo "FAIL: $host is named in the project:"
    echo "$found"
    failures=$((failures + 1))
  else
    echo "ok: $host is named nowhere"
  fi
done
[ "$failures" = 0 ]
