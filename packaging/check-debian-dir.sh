#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package agrees with the project:
#   packaging/check-debian-dir.sh SOURCE-DIR VERSION
# its copyright is the CPack package's, word for word; its changelog's
# upstream version is the project's; its recommendations are the CPack
# package's.
set -uo pipefail
export LC_ALL=C.UTF-8
source_dir=$1 version=$2
# The orig tarball comes without debian/.
[[ -d $source_dir/debian ]] || { echo "SKIPPED: no debian/ folder"; exit 77; }
fail=0
failed() { echo "FAILED: $*"; fail=1; }
ok() { echo "ok: $*"; }

cmp -s "$source_dir/debian/copyright" "$source_dir/packaging/copyright" &&
  ok "debian/copyright is packaging/copyright" || failed "debian/copyright differs from packaging/copyright"
debian_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ ${debian_version%-*} == "$version" ]] && ok "debian/changelog: $debian_version" ||
  failed "debian/changelog is at $debian_version, the project at $version"
recommends=$(sed -n '/^Recommends:/,/^[A-Z]/p' "$source_dir/debian/control" | grep -o '^ [a-z0-9.+-]*' |
             tr -d ' ' | sort | paste -sd' ')
cpack_recommends=$(grep -o 'CPACK_DEBIAN_PACKAGE_RECOMMENDS "[^"]*"' "$source_dir/packaging/CMakeLists.txt" |
                   sed 's/.*"\(.*\)"/\1/' | tr ',' '\n' | tr -d ' ' | sort | paste -sd' ')
[[ -n $recommends && $recommends == "$cpack_recommends" ]] && ok "Recommends: $recommends" ||
  failed "debian/control recommends '$recommends', the CPack package '$cpack_recommends'"
((fail == 0))
