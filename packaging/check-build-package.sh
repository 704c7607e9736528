#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the CPack package of an existing build, without building anything
# again, and checks it (packaging/check-deb.sh):
#   packaging/check-build-package.sh BUILD-DIR SCRATCH-DIR [--unhardened]
# The maintainer is a throwaway one in the reserved .invalid domain: this
# package is never uploaded.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$1 scratch=$2
shift 2
export VELTRANO_DEB_MAINTAINER="Veltrano test build <test-build@veltrano.invalid>"
rm -rf "$scratch" && mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
bash "$here/check-deb.sh" "$@" "$scratch"/veltrano_*.deb
