#!/usr/bin/env bash
# Follows the README on a fresh Debian as a new player would: makes a minimal root of DIST (bookworm,
# trixie) with only git and ca-certificates, clones this project's committed HEAD into it and runs,
# as root with a clean environment and neither display nor terminal, play.sh (it must end with
# status 1 and the game's one line saying what to do), test.sh, package.sh and check-package.sh
# (each status 0). One line per step with its time and status; the logs stay in the work folder.
# With --windows it runs instead scripts/build-windows.sh --tests, checks the zip, and runs the
# Windows tests under Wine (tests/windows/run.sh).
#   scripts/check-fresh-root.sh DIST [--keep] [--windows] [--work DIR]
# It needs root and debootstrap. The root is made from a tarball of the packages kept in the work
# folder after the first run (remove it to fetch them again); --keep leaves the root in place.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dist="" keep=0 work="" windows=0
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --windows) windows=1 ;;
    --work) work=$2; shift ;;
    -*) echo "check-fresh-root.sh: unknown option $1" >&2; exit 2 ;;
    *) dist=$1 ;;
  esac
  shift
done
case "$dist" in
  bookworm|trixie) ;;
  *) echo "usage: scripts/check-fresh-root.sh bookworm|trixie [--keep] [--windows] [--work DIR]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "check-fresh-root.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "check-fresh-root.sh: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
mirror=http://deb.debian.org/debian
work=${work:-/var/tmp/vorlandimestrak-fresh/$dist}
root=$work/root logs=$work/logs tarball=$work/../$dist-minbase.tgz
mkdir -p "$work"

mounted=()
unmount_all() {
  local i
  for ((i=${#mounted[@]}-1; i>=0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  mounted=()
}
finish() {
  unmount_all
  [ "$keep" -eq 1 ] || [ ! -d "$root" ] || rm -rf --one-file-system "$root"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# A root left by an interrupted run may still have something mounted: never delete through it.
for m in dev/shm dev/pts dev sys proc; do umount -l "$root/$m" 2>/dev/null || true; done
rm -rf --one-file-system "$root" "$logs"
mkdir -p "$root" "$logs"

step_failed=0
say() { printf '%-16s %6ss  %s\n' "$1" "$2" "$3"; }

start=$(date +%s)
if [ ! -s "$tarball" ]; then
  debootstrap --variant=minbase --include=git,ca-certificates --make-tarball="$tarball" \
    "$dist" "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 || {
      say debootstrap "$(( $(date +%s) - start ))" "FAILED, see $logs/debootstrap.log"; exit 1; }
fi
debootstrap --variant=minbase --include=git,ca-certificates --unpack-tarball="$tarball" \
  "$dist" "$root" "$mirror" >>"$logs/debootstrap.log" 2>&1 || {
    say debootstrap "$(( $(date +%s) - start ))" "FAILED, see $logs/debootstrap.log"; exit 1; }

# The release's own sources, with its updates and security fixes, as a fresh install has them.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $dist main
deb $mirror $dist-updates main
deb http://deb.debian.org/debian-security $dist-security main
EOF
# How this machine reaches the mirrors and the npm registry: its apt settings for fetching and its
# own certificate authorities, so that the root fetches as the host does.
# (the settings this machine added of its own, not those that came with a package).
for f in /etc/apt/apt.conf.d/*; do
  grep -qE '^[[:space:]]*Acquire' "$f" 2>/dev/null && ! dpkg -S "$f" >/dev/null 2>&1 &&
    cp "$f" "$root/etc/apt/apt.conf.d/"
done
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" /usr/sbin/update-ca-certificates >>"$logs/debootstrap.log" 2>&1
say debootstrap "$(( $(date +%s) - start ))" "ok ($dist minbase with git and ca-certificates)"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted+=("$root/dev/shm")

start=$(date +%s)
git clone -q "$top" "$root/root/vorlandimestrak" >"$logs/clone.log" 2>&1
say clone "$(( $(date +%s) - start ))" "ok ($(git -C "$root/root/vorlandimestrak" log -1 --format=%h))"

# Runs one command in the project's folder inside the root: as root, no display, no terminal, and
# only what a login shell would set.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/vorlandimestrak && $1" </dev/null
}
# step NAME EXPECTED-STATUS COMMAND: runs COMMAND, logs it to NAME.log, prints one line.
step() {
  local name=$1 want=$2 cmd=$3 rc=0 t0
  t0=$(date +%s)
  in_root "$cmd" >"$logs/$name.log" 2>&1 || rc=$?
  if [ "$rc" -eq "$want" ]; then
    say "$name" "$(( $(date +%s) - t0 ))" "ok (status $rc)"
  else
    say "$name" "$(( $(date +%s) - t0 ))" "FAILED: status $rc, wanted $want; see $logs/$name.log"
    step_failed=1
  fi
  return 0
}
# check NAME DESCRIPTION COMMAND...: one more line for a condition on what the steps wrote.
check() {
  local name=$1 what=$2; shift 2
  if "$@" >"$logs/$name.log" 2>&1; then say "$name" 0 "ok ($what)"
  else say "$name" 0 "FAILED: $what; see $logs/$name.log"; step_failed=1; fi
}

if [ "$windows" -eq 1 ]; then
  step build-windows.sh 0 './scripts/build-windows.sh --tests'
  zip_whole() {
    local zip
    zip=$(ls "$root"/root/vorlandimestrak/build-windows/vorlandimestrak-*-windows-x86_64.zip) && ls -l "$zip" &&
      unzip -l "$zip" | grep -q '/vorlandimestrak.exe$' && unzip -l "$zip" | grep -q '/tibrox.qz$' &&
      unzip -l "$zip" | grep -q '/README.txt$' && unzip -l "$zip" | grep -q '/licences/libsdl2.txt$'
  }
  check zip "the zip holds the program, the title picture, the README and the licences" zip_whole
  step wine-tests 0 'bash tests/windows/run.sh build-windows'
  [ "$step_failed" -eq 0 ] && echo "$dist: every step passed" || { echo "$dist: FAILED"; exit 1; }
  exit 0
fi
step play.sh 1 './scripts/play.sh'
# Started again, everything built: the game's whole output is its one line of what to do.
step game 1 'cd assets && ../build/vorlandimestrak'
one_line() {
  cat "$logs/game.log"
  [ "$(wc -l <"$logs/game.log")" -eq 1 ] &&
    grep -q -- '--terminal' "$logs/game.log" && grep -q -- '--headless' "$logs/game.log" &&
    [ "$(tail -n 1 "$logs/play.sh.log")" = "$(cat "$logs/game.log")" ]
}
check no-display "one line naming --terminal and --headless" one_line
step test.sh 0 './scripts/test.sh'
step package.sh 0 './scripts/package.sh'
step check-package.sh 0 './scripts/check-package.sh'
# The build's own warnings (the compiler's, the linker's, CMake's, debhelper's); tests that pass
# print nothing. What the package installs say of themselves (their scripts run without an init
# system, man pages left out of the alternatives) is apt's and dpkg's, not the build's.
no_warnings() {
  ! grep -n -i -E 'warning[: ]|CMake Warning' "$logs/play.sh.log" "$logs/test.sh.log" "$logs/package.sh.log" |
    grep -v -E ':[0-9]+:(invoke-rc\.d|update-alternatives|debconf|dpkg): '
}
check warnings "the builds print no warning" no_warnings
skipped() {
  grep -E 'tests passed|Not Run|Skipped' "$logs/test.sh.log"
  ! grep -q -E '\*\*\*Skipped|Not Run' "$logs/test.sh.log"
}
check skipped "every test ran, none skipped" skipped
[ "$step_failed" -eq 0 ] && echo "$dist: every step passed" || { echo "$dist: FAILED"; exit 1; }
