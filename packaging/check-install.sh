#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that the desktop finds
# everything where freedesktop desktops look for it, and that the
# desktop entry, the metainfo and the icons name one another consistently;
# and that the manual pages and the package's documents are there:
#   check-install.sh BUILD PREFIX [--without-package-docs] SIZE...
# --without-package-docs: a build for the Debian source package, whose
# copyright and changelog debhelper installs; they must then be absent.
set -euo pipefail
build=$1 prefix=$2
shift 2
package_docs=1
if [[ ${1:-} == --without-package-docs ]]; then package_docs=0; shift; fi
sizes=("$@")
id=org.veltrano.Veltrano
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
check() { if ! eval "$1"; then echo "FAILED: $2"; fail=1; fi; }

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check '[[ -f $desktop ]]' "desktop entry at share/applications/$id.desktop"
check '[[ -f $metainfo ]]' "metainfo at share/metainfo/$id.metainfo.xml"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
check '[[ -x $prefix/bin/$exec_name ]]' "the entry's command '$exec_name' is an executable in bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
check '[[ $icon_name == "$id" ]]' "the entry's icon is named after the application id"
check '[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon_name.svg ]]' "scalable icon"
for size in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  check '[[ -f $png ]]' "icon of ${size}x${size}"
  if [[ -f $png ]]; then
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    check '[[ $dims == "${size}x${size}" ]]' "icon of ${size}x${size} has that size (it has $dims)"
  fi
done
for doc in share/man/man1/Veltrano.1.gz share/man/ru/man1/Veltrano.1.gz; do
  check '[[ -s $prefix/$doc ]]' "$doc"
done
for doc in share/doc/veltrano/copyright share/doc/veltrano/changelog.gz; do
  if ((package_docs)); then check '[[ -s $prefix/$doc ]]' "$doc"
  else check '[[ ! -e $prefix/$doc ]]' "no $doc (debhelper installs it)"; fi
done
if ((package_docs)); then
  check 'zcat "$prefix/share/doc/veltrano/changelog.gz" | dpkg-parsechangelog -l - -S Version >/dev/null 2>&1' \
    "changelog.gz parses as a Debian changelog"
fi
check 'grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"' \
  "the metainfo launches $id.desktop"
check 'grep -q "<binary>$exec_name</binary>" "$metainfo"' "the metainfo provides the binary $exec_name"

if ((fail)); then exit 1; fi
echo "installed layout is complete"
