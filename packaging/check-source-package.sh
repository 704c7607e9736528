#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package built and checked as the archive would, from the
# last commit:
#   packaging/check-source-package.sh [RESULT-DIR]      (as root; build-debian/ by default)
# 1. the source package (packaging/debian-source.sh);
# 2. dpkg-buildpackage in a clean Debian 12 chroot (pbuilder), as the
#    unprivileged user pbuilder (uid 1234) and without network, its tests run
#    by dh_auto_test;
# 3. lintian --pedantic on the .changes: no tag at any level but the first
#    upload's missing bug number (initial-upload-closes-no-bugs);
# 4. packaging/check-deb.sh --debian on the package: hardening-check on every
#    ELF file, the documents;
# 5. piuparts: installed, removed, purged and installed again in a chroot;
# 6. autopkgtest: debian/tests on the installed package, in a fresh copy of
#    the chroot's base (autopkgtest-virt-chroot).
# The chroot's base (VELTRANO_PBUILDER_DIR, /var/cache/veltrano-pbuilder)
# is made once from the mirror of this machine's apt sources and refreshed
# when older than a day. Each step's log is in RESULT-DIR; the times of the
# steps are printed at the end. VELTRANO_DEB_BUILD_OPTIONS adds to the
# build's DEB_BUILD_OPTIONS (nocheck: the loop without the suite).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/debian-mirror.sh"
out=$(realpath -m "${1:-build-debian}")
cache=${VELTRANO_PBUILDER_DIR:-/var/cache/veltrano-pbuilder}
arch=$(dpkg --print-architecture)
base=$cache/bookworm-$arch.tgz
export LC_ALL=C.UTF-8
[[ $(id -u) == 0 ]] || { echo "run as root: pbuilder, piuparts and the chroots need it"; exit 1; }
bash "$here/../scripts/install-deps.sh" --packages pbuilder debootstrap piuparts autopkgtest lintian \
  devscripts dpkg-dev xz-utils
mirror=$(debian_mirror) || { echo "no Debian 12 (bookworm) source in the apt sources"; exit 1; }

rm -rf "$out" && mkdir -p "$out/source" "$out/result"
timings=()
step() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$name: $((SECONDS - start)) s")
}

# The build's settings: no network, the unprivileged build user, the
# machine's cores.
rc=$out/pbuilderrc
cat >"$rc" <<RC
MIRRORSITE="$mirror"
DISTRIBUTION=bookworm
USENETWORK=no
BUILDUSERID=1234
BUILDUSERNAME=pbuilder
APTCACHE=""
DEBBUILDOPTS="-us -uc"
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${VELTRANO_DEB_BUILD_OPTIONS:-}"
RC

make_base() {
  mkdir -p "$cache"
  if [[ ! -f $base ]]; then
    pbuilder create --configfile "$rc" --basetgz "$base" --debootstrapopts --variant=buildd \
      >"$out/base.log" 2>&1 || { tail -30 "$out/base.log"; return 1; }
  elif [[ -n $(find "$base" -mmin +1440) ]]; then
    pbuilder update --configfile "$rc" --basetgz "$base" >"$out/base.log" 2>&1 ||
      { tail -30 "$out/base.log"; return 1; }
  fi
}
build() {
  pbuilder build --configfile "$rc" --basetgz "$base" --buildresult "$out/result" \
    "$dsc" >"$out/build.log" 2>&1 || { tail -60 "$out/build.log"; return 1; }
  grep -E '^ *[0-9]+% tests passed|tests failed out of' "$out/build.log" | tail -n1 ||
    echo "the suite did not run (nocheck)"
}
run_lintian() {
  lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
    --suppress-tags initial-upload-closes-no-bugs "$changes" 2>&1 | tee "$out/lintian.log"
  # Shown once, as the one tag expected.
  lintian --tags initial-upload-closes-no-bugs "$changes" || true
}
run_piuparts() {
  piuparts --basetgz="$base" --distribution=bookworm --mirror="$mirror main" --warn-on-leftovers-after-purge \
    "$deb" >"$out/piuparts.log" 2>&1 || { tail -40 "$out/piuparts.log"; return 1; }
  grep -E '^[0-9:]+ (PASS|FAIL)|All tests\.|passed' "$out/piuparts.log" | tail -n3
}
# autopkgtest's testbed: a fresh copy of the chroot's base, thrown away after.
testbed=
remove_testbed() {
  [[ -n $testbed ]] || return 0
  for m in dev/pts dev proc; do umount "$testbed/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$testbed"
  testbed=
}
trap remove_testbed EXIT
run_autopkgtest() {
  testbed=$(mktemp -d /var/tmp/veltrano-testbed.XXXXXX)
  # apt fetches as the _apt user, who must be able to enter the tree.
  chmod 755 "$testbed"
  tar -C "$testbed" -xzf "$base"
  mount -t proc proc "$testbed/proc"
  mount --bind /dev "$testbed/dev"
  mount --bind /dev/pts "$testbed/dev/pts"
  cp /etc/resolv.conf "$testbed/etc/resolv.conf" 2>/dev/null || true
  local status=0
  autopkgtest --output-dir "$out/autopkgtest" "$changes" -- chroot "$testbed" \
    >"$out/autopkgtest.log" 2>&1 || status=$?
  remove_testbed
  ((status == 0)) || { tail -40 "$out/autopkgtest.log"; return 1; }
  cat "$out/autopkgtest/summary"
}

step "the chroot's base" make_base
dsc=$(bash "$here/debian-source.sh" "$out/source")
echo "source package: $dsc"
step "dpkg-buildpackage in the chroot (pbuilder)" build
changes=$(ls "$out"/result/veltrano_*_"$arch".changes)
deb=$(ls "$out"/result/veltrano_*_"$arch".deb)
step "lintian on $(basename "$changes")" run_lintian
step "the package: hardening of every ELF file, documents" bash "$here/check-deb.sh" --debian "$deb"
step "piuparts" run_piuparts
step "autopkgtest" run_autopkgtest
printf '%s\n' "${timings[@]}"
echo "the source package builds in a clean chroot and passes lintian, piuparts and its autopkgtests"
