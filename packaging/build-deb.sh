#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPack package as a packager makes it (hardening on, tests off):
#   packaging/build-deb.sh BUILD-DIR
# Prints the package's path. The maintainer is VELTRANO_DEB_MAINTAINER, else
# DEBFULLNAME and DEBEMAIL; VELTRANO_WERROR=ON makes warnings errors. Two runs
# on one commit give the same bytes, whatever the folder and the umask.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
build=$(realpath -m "$1")
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_TESTS=OFF \
  -DVELTRANO_DEB_HARDENING=ON -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/veltrano_*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/veltrano_*.deb
