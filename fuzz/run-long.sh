#!/usr/bin/env bash
# Runs the fuzz targets for longer than CI does: each for SECONDS (default 600), one after the
# other, in build-fuzz/ beside the source tree.
#   fuzz/run-long.sh [SECONDS [TARGET...]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
exec "$here/run-ci.sh" "$here/../build-fuzz" "$seconds" "$@"
