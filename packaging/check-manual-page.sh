#!/usr/bin/env bash
# The manual page renders without a warning, as groff and man-db (the way
# lintian runs it) see it, and documents every option the program's --help
# names:
#   packaging/check-manual-page.sh Veltrano.1 path/to/Veltrano
set -uo pipefail
page=$1 program=$2
export LC_ALL=C.UTF-8
fail=0

if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
  if [[ -n $warnings ]]; then echo "FAILED: groff -ww: $warnings"; fail=1
  else echo "ok: groff -man -ww -z"; fi
else
  echo "groff is not installed (groff-base)"
fi
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then echo "FAILED: man --warnings: $warnings"; fail=1
  else echo "ok: man --warnings"; fi
fi

grep -q '^\.SH NAME$' "$page" && grep -q '^Veltrano \\- ' "$page" \
  || { echo "FAILED: no NAME section of the form 'Veltrano \\- ...'"; fail=1; }
for section in SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' FILES; do
  grep -q "^\.SH $section\$" "$page" || { echo "FAILED: no $section section"; fail=1; }
done
options=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || { echo "FAILED: --help names no option"; fail=1; }
for option in $options; do
  if grep -qF -- "\\-\\-${option#--}" "$page"; then echo "ok: the page documents $option"
  else echo "FAILED: the page does not document $option"; fail=1; fi
done

if ((fail)); then exit 1; fi
echo "the manual page is complete and renders cleanly"
