#!/usr/bin/env bash
# The checks of the languages' files find what they are there to find: in faults/, a translation
# with one fault of each kind, each must be told, and both checks must fail.
# Usage: faults_are_found.sh MAKE_TEXTS CHECK_PO FAULTS_DECLARATION
set -uo pipefail
make_texts=$1 check_po=$2 declaration=$3
fail() { echo "faults_are_found: $*" >&2; exit 1; }
told=$("$make_texts" "$declaration" --check 2>&1) && fail "vorlandimestrak-make-texts --check passed the faulty files"
for expected in 'screen.remark "TOO LONG": 8 columns, more than 6' \
                'screen.menu: entries 1 and 2 share the key S' \
                'help.lines "two\nlines too wide": the line "lines too wide" is wider than 5' \
                'narration.pair "{1} only": not the blanks {N} of "{1} en {2}"' \
                'a fuzzy translation of narration.fuzzy' \
                'no translation of page.missing ("ontbreekt")'; do
  grep -qF -- "$expected" <<<"$told" || fail "make-texts did not tell: $expected
it told:
$told"
done
# The widths that fit are not told.
grep -qF 'screen.status' <<<"$told" && fail "make-texts told a text that fits: $told"
told=$("$check_po" "$declaration" 2>&1) && fail "check_po.sh passed the faulty files"
for expected in 'untranslated:' 'msgctxt "page.missing"' 'fuzzy:' 'msgctxt "narration.fuzzy"' 'obsolete:' '#~ msgctxt "page.gone"'; do
  grep -qF -- "$expected" <<<"$told" || fail "check_po.sh did not tell: $expected
it told:
$told"
done
echo "faults_are_found: every fault was told"
