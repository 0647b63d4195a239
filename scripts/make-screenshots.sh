#!/usr/bin/env bash
# Draws the screenshots of the software centre's page (assets/screenshots/) with the headless host:
# the title, the table after the first cards of a game, and the exit screen. Each is scaled up
# with nearest-neighbour to the 4:3 screen the window shows: graphics 320x200 four times across
# (1280x960), the 720x400 text mode twice across (1440x1080).
# Usage: scripts/make-screenshots.sh [PROGRAM]   (default build/vorlandimestrak, as play.sh builds it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/vorlandimestrak}")
out=$top/assets/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
shot() {  # NAME SIZE KEYS EXPECTED-STATUS
  local status=0
  (cd "$top/assets" && "$program" --headless --time 12:00:00.00 --keys "$3" --png "$tmp/$1.png") || status=$?
  [ "$status" -eq "$4" ] || { echo "make-screenshots: $1 ended with status $status, not $4" >&2; exit 1; }
  convert "$tmp/$1.png" -sample "$2!" -strip -define png:exclude-chunks=date,time "$out/$1.png"
}
shot title 1280x960 '' 3
shot table 1280x960 ' bJan{Enter}34' 3
shot exit 1440x1080 ' bJan{Enter}{F10}' 0
