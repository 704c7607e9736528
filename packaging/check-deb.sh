#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built veltrano_*.deb as a distribution would before taking it:
#   packaging/check-deb.sh [--debian | --unhardened] build-deb/veltrano_1.0.0_amd64.deb
# --debian: the package of the Debian source package (debian/), whose flags
# are dpkg's own and whose changelog is changelog.Debian.gz; without it, the
# CPack package (packaging/build-deb.sh). --unhardened: the CPack package of
# a build without VELTRANO_DEB_HARDENING (the test suite's), checked in all
# but its compiler flags.
# - lintian --pedantic: no error and no warning (info and pedantic tags are
#   shown);
# - hardening-check on every ELF file (the program and the print module):
#   PIE, stack protector, fortified functions, full RELRO and BIND_NOW.
#   Control-flow integrity is checked by its instructions instead of
#   hardening-check's ELF note: the C start files of Debian 12 carry no
#   IBT/SHSTK property, so no program linked there gets the note, however it
#   is compiled; and only the CPack package adds -fcf-protection (the dpkg of
#   Debian 12 does not);
# - the ar members' and the files' modes, whatever the builder's umask;
# - the documents a Debian package has: copyright, changelog and the manual
#   pages, English and Russian.
set -uo pipefail
# hardening-check reads readelf's and objdump's words: untranslated.
export LC_ALL=C.UTF-8
debian=0 hardened=1
case ${1:-} in
  --debian) debian=1; shift ;;
  --unhardened) hardened=0; shift ;;
esac
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
failed() { echo "FAILED: $*"; fail=1; }
ok() { echo "ok: $*"; }

# hardening-check finds "only unprotected functions" in the print module: it
# calls memcpy and the like only with sizes the compiler proves (it inlines
# or checks them at build time) or cannot know, so no call is left for a
# __*_chk function at _FORTIFY_SOURCE=2, and the check, which looks for one,
# fails a module that is compiled with the flag. A known false positive of
# hardening-check; the module's other features are checked.
fortify_false_positives=(usr/lib/*/veltrano/plugins/veltrano-print.so usr/lib/veltrano/plugins/veltrano-print.so)
fortify_false_positive() {
  local pattern
  for pattern in "${fortify_false_positives[@]}"; do
    # shellcheck disable=SC2053
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}

echo "== lintian --pedantic"
lintian_options=(--pedantic --display-info --fail-on error,warning)
# The source package's first upload closes no bug yet: its ITP's number is
# not known (packaging/check-source-package.sh shows the tag once).
((debian)) && lintian_options+=(--suppress-tags initial-upload-closes-no-bugs)
if lintian "${lintian_options[@]}" "$deb"; then ok "lintian: no error, no warning"
else failed "lintian reports errors or warnings"; fi

echo "== the archive's members and modes"
members=$(ar tv "$deb" | awk '{ print $1, $NF }')
while read -r mode name; do
  [[ $mode == rw-r--r-- ]] && ok "ar member $name: $mode" || failed "ar member $name has mode $mode"
done <<<"$members"
odd_modes=$(dpkg-deb -c "$deb" | awk '($1 ~ /^d/ && $1 != "drwxr-xr-x") || ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") { print $1, $6 }')
[[ -z $odd_modes ]] && ok "directories 755, files 644 or 755" || failed "modes: $odd_modes"

dpkg-deb -x "$deb" "$work/root"
mapfile -t elf_files < <(cd "$work/root" && find . -type f -exec sh -c \
  'head -c4 "$1" | grep -q "^.ELF" && printf "%s\n" "${1#./}"' sh {} \; | sort)
((${#elf_files[@]} >= 2)) || failed "only ${#elf_files[@]} ELF files: ${elf_files[*]} (the program and the print module)"
check_hardening() {
  local file=$1 options=(--nocfprotection)
  echo "== hardening-check /$file"
  if fortify_false_positive "$file"; then
    options+=(--nofortify)
    echo "(fortify: hardening-check's known false positive on this module, not judged)"
  fi
  if hardening-check "${options[@]}" "$work/root/$file"; then ok "hardening-check /$file"
  else failed "hardening-check /$file"; fi
  ((debian)) && return
  # -fcf-protection starts every function that may be reached indirectly
  # with endbr64; without it a file has only the few the C library brings.
  local branch_targets
  branch_targets=$(objdump -d "$work/root/$file" | grep -c 'endbr64')
  if ((branch_targets > 100)); then ok "/$file: $branch_targets branch targets marked"
  else failed "/$file: only $branch_targets endbr64 (built without -fcf-protection?)"; fi
}
for file in "${elf_files[@]}"; do
  if ((hardened)); then check_hardening "$file"
  else echo "== /$file: built without the hardening flags, not judged on them"; fi
  if readelf -S "$work/root/$file" | grep -q '\.comment'; then failed "/$file keeps its .comment section"
  else ok "/$file: no .comment section"; fi
done

echo "== documents"
doc=$work/root/usr/share/doc/veltrano
version=$(dpkg-deb -f "$deb" Version)
head -n1 "$doc/copyright" 2>/dev/null | grep -q '^Format: .*copyright-format/1.0/' \
  && ok "copyright in the machine-readable format" || failed "no machine-readable copyright"
grep -q '^License: GPL-3.0-or-later$' "$doc/copyright" 2>/dev/null \
  && ok "copyright: GPL-3.0-or-later" || failed "the copyright names no GPL-3.0-or-later"
changelog=changelog.gz other=changelog.Debian.gz
if ((debian)); then changelog=changelog.Debian.gz other=changelog.gz; fi
if [[ -f $doc/$changelog ]]; then
  top=$(zcat "$doc/$changelog" | head -n1)
  [[ $top == "veltrano ($version) "* ]] && ok "$changelog starts with $version" \
    || failed "$changelog starts '$top', not version $version"
else
  failed "no $changelog"
fi
[[ -e $doc/$other ]] && failed "$other beside $changelog"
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
