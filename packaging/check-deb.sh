#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built veltrano_*.deb as a distribution would before taking it:
#   packaging/check-deb.sh build-deb/veltrano_1.0.0_amd64.deb
# - lintian --pedantic: no error and no warning (info and pedantic tags are
#   shown);
# - hardening-check on /usr/bin/Veltrano: PIE, stack protector, fortified
#   functions, full RELRO and BIND_NOW. Control-flow integrity is checked by
#   its instructions instead of hardening-check's ELF note: the C start files
#   of Debian 12 carry no IBT/SHSTK property, so no program linked there gets
#   the note, however it is compiled;
# - the documents a Debian package has: copyright, changelog and the manual
#   pages, English and Russian.
set -uo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
failed() { echo "FAILED: $*"; fail=1; }
ok() { echo "ok: $*"; }

echo "== lintian --pedantic"
if lintian --pedantic --display-info --fail-on error,warning "$deb"; then ok "lintian: no error, no warning"
else failed "lintian reports errors or warnings"; fi

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/Veltrano
echo "== hardening-check /usr/bin/Veltrano"
if hardening-check --nocfprotection "$program"; then ok "hardening-check"
else failed "hardening-check"; fi
# -fcf-protection starts every function that may be reached indirectly with
# endbr64; without it the program has only the couple the C library brings.
branch_targets=$(objdump -d "$program" | grep -c 'endbr64')
if ((branch_targets > 100)); then ok "control-flow protection: $branch_targets branch targets marked"
else failed "control-flow protection: only $branch_targets endbr64 (built without -fcf-protection?)"; fi
if readelf -S "$program" | grep -q '\.comment'; then failed "the program keeps its .comment section"
else ok "no .comment section"; fi

echo "== documents"
doc=$work/root/usr/share/doc/veltrano
version=$(dpkg-deb -f "$deb" Version)
head -n1 "$doc/copyright" 2>/dev/null | grep -q '^Format: .*copyright-format/1.0/' \
  && ok "copyright in the machine-readable format" || failed "no machine-readable copyright"
if [[ -f $doc/changelog.gz ]]; then
  top=$(zcat "$doc/changelog.gz" | head -n1)
  [[ $top == "veltrano ($version) "* ]] && ok "changelog.gz starts with $version" \
    || failed "changelog.gz starts '$top', not version $version"
else
  failed "no changelog.gz"
fi
for page in "$work"/root/usr/share/man/man1/Veltrano.1.gz "$work"/root/usr/share/man/ru/man1/Veltrano.1.gz; do
  if [[ -f $page ]]; then
    warnings=$(zcat "$page" | groff -K utf-8 -man -ww -z -Tutf8 2>&1)
    [[ -z $warnings ]] && ok "${page#"$work"/root} renders without warnings" \
      || failed "${page#"$work"/root}: $warnings"
  else
    failed "no manual page ${page#"$work"/root}"
  fi
done

if ((fail)); then exit 1; fi
echo "the package is clean"
