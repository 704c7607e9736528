#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each manual page renders without a warning, as groff, man-db (the way
# lintian runs it) and mandoc see it, has the sections a manual page has, and
# documents every option the program's --help names. A renderer that is not
# installed makes the check a skip (status 77), not a pass:
#   packaging/check-manual-page.sh path/to/Veltrano PAGE...
set -uo pipefail
program=$1
shift
export LC_ALL=C.UTF-8
fail=0
missing=()
failed() { echo "FAILED: $*"; fail=1; }

options=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || failed "--help names no option"

for page in "$@"; do
  name=$(basename "$page")
  if command -v groff >/dev/null; then
    # -K utf-8: the pages are UTF-8 (the Russian one), whatever the locale.
    warnings=$(groff -K utf-8 -man -ww -z -Tutf8 "$page" 2>&1)
    [[ -z $warnings ]] && echo "ok: $name: groff -K utf-8 -man -ww -z" || failed "$name: groff -ww: $warnings"
  else
    missing+=("groff (groff-base)")
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] && echo "ok: $name: man --warnings" || failed "$name: man --warnings: $warnings"
  else
    missing+=("man (man-db)")
  fi
  # mandoc (the BSDs' and some distributions' man) also judges the .TH date;
  # its style notes (long source lines) are not faults.
  if command -v mandoc >/dev/null; then
    warnings=$(mandoc -Tlint -W warning "$page" 2>&1)
    [[ -z $warnings ]] && echo "ok: $name: mandoc -Tlint" || failed "$name: mandoc -Tlint: $warnings"
  else
    missing+=("mandoc (mandoc)")
  fi
  [[ $(grep -c '^\.SH ' "$page") -ge 7 ]] || failed "$name: fewer than seven sections"
  grep -q '^\.TH VELTRANO 1 ' "$page" || failed "$name: no '.TH VELTRANO 1' title"
  grep -q '^Veltrano \\- ' "$page" || failed "$name: the NAME line is not 'Veltrano \\- ...'"
  for option in $options; do
    grep -qF -- "\\-\\-${option#--}" "$page" || failed "$name does not document $option"
  done
done

if ((fail)); then exit 1; fi
if ((${#missing[@]})); then
  echo "SKIPPED: not installed: $(printf '%s\n' "${missing[@]}" | sort -u | paste -sd ' ')"
  exit 77
fi
echo "the manual pages are complete and render cleanly"
