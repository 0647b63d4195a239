#!/usr/bin/env bash
# scripts/check-fresh-root.sh gives the fresh root this machine's own sources: from the apt sources
# of a made-up machine (deb822 stanzas and one-line entries, with comments, options, a disabled
# stanza, source packages and an archive that carries no release name), the root of another
# release gets each binary archive with its suites renamed, and debootstrap the release's archive.
# Usage: check_fresh_root_sources.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/apt/sources.list.d"
echo 'VERSION_CODENAME=bookworm' >"$tmp/os-release"
cat >"$tmp/apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
# a comment naming http://elsewhere.invalid/debian
URIs: http://archive.invalid/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://sources.invalid/debian
Suites: bookworm
Components: main

Types: deb
Enabled: no
URIs: http://disabled.invalid/debian
Suites: bookworm
Components: main

types: deb
uris: http://security.invalid/debian-security
suites: bookworm-security
components: main
SOURCES
cat >"$tmp/apt/sources.list" <<'SOURCES'
# deb http://commented.invalid/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/x.gpg] http://backports.invalid/debian bookworm-backports main
deb http://thirdparty.invalid/repo nodistro main
SOURCES
cat >"$tmp/expected" <<'EXPECTED'
archive http://archive.invalid/debian
deb http://archive.invalid/debian trixie main contrib
deb http://archive.invalid/debian trixie-updates main contrib
deb http://security.invalid/debian-security trixie-security main
deb http://backports.invalid/debian trixie-backports main
EXPECTED
VORLAN_APT_ETC="$tmp/apt" VORLAN_OS_RELEASE="$tmp/os-release" \
  bash "$source_dir/scripts/check-fresh-root.sh" trixie --print-sources >"$tmp/got" 2>&1
status=$?
if [ "$status" = 0 ] && cmp -s "$tmp/expected" "$tmp/got"; then
  echo "ok: the fresh root gets this machine's archives, for its own release"
else
  echo "FAIL: status $status"; diff "$tmp/expected" "$tmp/got"; exit 1
fi
# Without a source that holds this machine's release there is no archive to make the root from.
rm "$tmp/apt/sources.list.d/debian.sources"
VORLAN_APT_ETC="$tmp/apt" VORLAN_OS_RELEASE="$tmp/os-release" \
  bash "$source_dir/scripts/check-fresh-root.sh" trixie --print-sources >"$tmp/got" 2>&1
status=$?
if [ "$status" = 2 ] && grep -q 'holds its release bookworm' "$tmp/got"; then
  echo "ok: no archive of the release: refused, status 2"
else
  echo "FAIL: no archive of the release: status $status"; cat "$tmp/got"; exit 1
fi
