#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built in build-deb/: lintian finds no error
# nor warning; the AppStream description, the desktop entry and the manual page pass their
# validators; the package installs exactly the paths listed below; its dependencies, computed by
# dpkg-shlibdeps, cover every library the program and its window module link, and the program
# links no SDL; the installed game, started as its desktop entry starts it (headless), finds its
# title picture and waits for the first key; and its window host finds the installed module.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build-deb
id=nl.morventaglius.vorlandimestrak
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=$out/vorlandimestrak_${version}_${arch}.deb
changes=$out/vorlandimestrak_${version}_${arch}.changes
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] && [ -f "$changes" ] || fail "no $deb or $changes: run scripts/package.sh first"

echo "== lintian"
status=0
lintian --fail-on error,warning --display-info --show-overrides "$changes" >"$tmp/lintian" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$tmp/lintian" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"

echo "== every installed path, with its mode and owner"
# debhelper compresses a document of more than 4 kB, as Debian's policy asks: the README is
# compressed or not as its length has it.
readme=README.md
[ "$(stat -c %s "$top/README.md")" -le 4096 ] || readme=README.md.gz
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$tmp/paths"
diff -u - "$tmp/paths" <<EOF || fail "the package installs other paths than expected (- expected, + found)"
drwxr-xr-x root/root ./
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/games/
-rwxr-xr-x root/root ./usr/games/vorlandimestrak
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root ./usr/lib/$multiarch/
drwxr-xr-x root/root ./usr/lib/$multiarch/vorlandimestrak/
-rw-r--r-- root/root ./usr/lib/$multiarch/vorlandimestrak/vorlandimestrak-sdl.so
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/applications/
-rw-r--r-- root/root ./usr/share/applications/nl.morventaglius.vorlandimestrak.desktop
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/vorlandimestrak/
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/$readme
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/copyright
drwxr-xr-x root/root ./usr/share/doc/vorlandimestrak/docs/
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/docs/developer.md.gz
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/docs/manual.md.gz
-rw-r--r-- root/root ./usr/share/doc/vorlandimestrak/docs/performance.md.gz
drwxr-xr-x root/root ./usr/share/games/
drwxr-xr-x root/root ./usr/share/games/vorlandimestrak/
-rw-r--r-- root/root ./usr/share/games/vorlandimestrak/tibrox.qz
drwxr-xr-x root/root ./usr/share/icons/
drwxr-xr-x root/root ./usr/share/icons/hicolor/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/vorlandimestrak.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/vorlandimestrak.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/vorlandimestrak.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/64x64/
drwxr-xr-x root/root ./usr/share/icons/hicolor/64x64/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/vorlandimestrak.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/scalable/
drwxr-xr-x root/root ./usr/share/icons/hicolor/scalable/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/vorlandimestrak.svg
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man6/
-rw-r--r-- root/root ./usr/share/man/man6/vorlandimestrak.6.gz
drwxr-xr-x root/root ./usr/share/metainfo/
-rw-r--r-- root/root ./usr/share/metainfo/nl.morventaglius.vorlandimestrak.metainfo.xml
EOF
root=$tmp/root
dpkg-deb -x "$deb" "$root"
# The installed files are the committed ones (the picture, the icons, the description).
same() { cmp -s "$root/$1" "$top/$2" || fail "/$1 is not $2"; }
same usr/share/games/vorlandimestrak/tibrox.qz assets/tibrox.qz
same usr/share/metainfo/$id.metainfo.xml assets/$id.metainfo.xml
for size in 48x48 64x64 128x128 256x256; do
  same usr/share/icons/hicolor/$size/apps/vorlandimestrak.png assets/icons/$size/vorlandimestrak.png
done
same usr/share/icons/hicolor/scalable/apps/vorlandimestrak.svg assets/icons/scalable/vorlandimestrak.svg

echo "== appstreamcli, desktop-file-validate, mandoc, man"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
zcat "$root/usr/share/man/man6/vorlandimestrak.6.gz" >"$tmp/vorlandimestrak.6"
mandoc -T lint "$tmp/vorlandimestrak.6" >"$tmp/lint" 2>&1 || true
[ ! -s "$tmp/lint" ] || { cat "$tmp/lint"; fail "mandoc -T lint finds fault with the manual page"; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tmp/vorlandimestrak.6" >/dev/null 2>"$tmp/warnings"
[ ! -s "$tmp/warnings" ] || { cat "$tmp/warnings"; fail "man --warnings finds fault with the manual page"; }

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
program=$root/usr/games/vorlandimestrak
module=$root/usr/lib/$multiarch/vorlandimestrak/vorlandimestrak-sdl.so
for elf in "$program" "$module"; do
  ldd "$elf" >"$tmp/ldd"
  for lib in $(objdump -p "$elf" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }' "$tmp/ldd")
    [ -n "$path" ] || fail "$lib is not found"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) || fail "no package holds $path"
    owner=${owner%%:*}
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
      fail "$(basename "$elf") links $lib of $owner, which Depends does not name"
  done
done
# SDL is the module's alone: the headless game maps none of it.
! objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }' | grep -q SDL || fail "the program links SDL itself"
objdump -p "$module" | awk '$1 == "NEEDED" { print $2 }' | grep -q SDL || fail "the window module links no SDL"

echo "== the installed game, started as its desktop entry starts it"
desktop=$root/usr/share/applications/$id.desktop
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
folder=$(sed -n 's/^Path=//p' "$desktop")
[ "${command[0]}" = /usr/games/vorlandimestrak ] || fail "the desktop entry starts ${command[0]}"
[ "$folder" = /usr/share/games/vorlandimestrak ] || fail "the desktop entry starts the game in $folder"
[ "$("$root${command[0]}" --version)" = "vorlandimestrak $version" ] || fail "the program's version is not $version"
title() {  # FOLDER PNG: the installed game's title screen, started in FOLDER, to its first key wait
  local status=0
  (cd "$1" && "$root${command[0]}" "${command[@]:1}" --headless --keys '' --png "$2" --dump "$2.json") || status=$?
  [ "$status" -eq 3 ] || fail "the game started in $1 ended with status $status, not 3 (waiting for a key)"
  grep -q '"waitingFor": "key"' "$2.json" || fail "the game started in $1 does not wait for a key"
}
mkdir "$tmp/own" "$tmp/empty"
cp "$top/assets/tibrox.qz" "$tmp/own/"
title "$root$folder" "$tmp/installed.png"
title "$tmp/own" "$tmp/own.png"
title "$tmp/empty" "$tmp/black.png"
cmp -s "$tmp/installed.png" "$tmp/own.png" || fail "the installed game does not show its title picture"
! cmp -s "$tmp/installed.png" "$tmp/black.png" || fail "the title screen is the same without the picture"
# The window host loads the installed module, found from the installed program (SDL's dummy drivers:
# no display or sound card needed); it plays a tune and ends.
status=0
(cd "$tmp/own" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$tmp/own" \
  "$root${command[0]}" --play-music T255L64CDE </dev/null >/dev/null 2>"$tmp/module.err") || status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/module.err" ] ||
  { cat "$tmp/module.err"; fail "the installed window host did not play (status $status)"; }
echo "check-package: $deb is fine"
