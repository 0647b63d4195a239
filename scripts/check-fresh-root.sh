#!/usr/bin/env bash
# Follows the README on a fresh Debian as a new player would: makes a minimal root of DIST (bookworm,
# trixie) with only git and ca-certificates, clones this project's committed HEAD into it and runs,
# as root with a clean environment and neither display nor terminal, play.sh (it must end with
# status 1 and the game's one line saying what to do), test.sh, package.sh and check-package.sh
# (each status 0). One line per step with its time and status; the logs stay in the work folder.
# With --windows it runs instead scripts/build-windows.sh --tests, checks the zip, and runs the
# Windows tests under Wine (tests/windows/run.sh).
#   scripts/check-fresh-root.sh DIST [--keep] [--windows] [--work DIR]
#   scripts/check-fresh-root.sh DIST --print-sources   (the archive and the sources the root gets)
# It needs root and debootstrap. The root is made from a tarball of the packages kept in the work
# folder after the first run (remove it to fetch them again); --keep leaves the root in place.
# The root fetches from where this machine fetches: the archives of this machine's own apt
# sources (/etc/apt/sources.list.d/*.sources and *.list, /etc/apt/sources.list), their suites
# named for DIST instead of this machine's release.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dist="" keep=0 work="" windows=0 print_sources=0
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --windows) windows=1 ;;
    --work) work=$2; shift ;;
    --print-sources) print_sources=1 ;;
    -*) echo "check-fresh-root.sh: unknown option $1" >&2; exit 2 ;;
    *) dist=$1 ;;
  esac
  shift
done
case "$dist" in
  bookworm|trixie) ;;
  *) echo "usage: scripts/check-fresh-root.sh bookworm|trixie [--keep] [--windows] [--work DIR]" >&2; exit 2 ;;
esac

# This machine's sources of binary packages, one "URI SUITE COMPONENT..." a line, from both forms
# (deb822 stanzas and one-line entries), the disabled ones left out. VORLAN_APT_ETC: another
# folder than /etc/apt (tests).
apt_etc=${VORLAN_APT_ETC:-/etc/apt}
host_sources() {
  local f
  for f in "$apt_etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no")
          for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uri[u], suite[s], components
        types = ""; enabled = ""; components = ""; nu = 0; ns = 0
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        field = tolower($1); sub(/:$/, "", field)
        value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
        if (field == "types") types = value
        else if (field == "enabled") enabled = value
        else if (field == "uris") nu = split(value, uri, /[[:space:]]+/)
        else if (field == "suites") ns = split(value, suite, /[[:space:]]+/)
        else if (field == "components") components = value
      }
      END { flush() }' "$f"
  done
  for f in "$apt_etc"/sources.list "$apt_etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # deb [options] URI SUITE COMPONENT...
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && NF >= 3 { $1 = ""; sub(/^ /, ""); print }'
  done
}
# This machine's release, whose name its suites carry (bookworm, bookworm-updates, ...).
host_release=$(. "${VORLAN_OS_RELEASE:-/etc/os-release}" && echo "${VERSION_CODENAME:-}")
[ -n "$host_release" ] || { echo "check-fresh-root.sh: this machine's release has no name (VERSION_CODENAME)" >&2; exit 2; }
# The root's sources: each of this machine's, for DIST; the archive that holds the release itself
# is the one debootstrap fetches from.
root_sources=$(host_sources | awk -v host="$host_release" -v dist="$dist" '
  { suite = $2; if (suite == host || index(suite, host "-") == 1) suite = dist substr(suite, length(host) + 1); else next
    line = "deb " $1 " " suite; for (i = 3; i <= NF; i++) line = line " " $i; print line }')
mirror=$(awk -v dist="$dist" '$3 == dist { print $2; exit }' <<<"$root_sources")
[ -n "$mirror" ] || { echo "check-fresh-root.sh: no source of this machine's ($apt_etc) holds its release $host_release" >&2; exit 2; }
if [ "$print_sources" -eq 1 ]; then
  echo "archive $mirror"
  echo "$root_sources"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "check-fresh-root.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "check-fresh-root.sh: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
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

# The release's own sources, with its updates and security fixes as this machine has them.
echo "$root_sources" >"$root/etc/apt/sources.list"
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
