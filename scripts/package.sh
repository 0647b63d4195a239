#!/usr/bin/env bash
# Builds the Debian package from debian/ with the standard tools (dpkg-buildpackage, debhelper),
# in a copy of the sources under build-deb/ so that the working tree stays as it is. build-deb/
# then holds the source package, vorlandimestrak_VERSION_ARCH.deb, its -dbgsym package, the
# .buildinfo and the .changes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" --package
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
out=$top/build-deb
src=$out/vorlandimestrak-$version
rm -rf "$out"
mkdir -p "$src"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The files git knows of (tracked, and new ones it does not ignore), as they are now.
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp -a --parents -t "$src")
else
  tar -C "$top" --exclude='./build*' --exclude=./tests/platform/web/node_modules -cf - . | tar -C "$src" -xf -
fi
(cd "$src" && dpkg-buildpackage --no-sign -Jauto)
echo "Built: $(ls "$out"/*.deb | tr '\n' ' ')"
