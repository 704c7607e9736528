#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a packager would and checks it:
#   packaging/build-and-check-deb.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
source=$1 build=$2
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_TESTS=OFF \
  -DVELTRANO_DEB_HARDENING=ON \
  -DVELTRANO_DEB_MAINTAINER="Veltrano test build <test-build@veltrano.invalid>" >/dev/null
cmake --build "$build" >/dev/null
rm -f "$build"/veltrano_*.deb
(cd "$build" && cpack >/dev/null)
bash "$source/packaging/check-deb.sh" "$build"/veltrano_*_amd64.deb
