#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the CPack package twice from the last commit, in two folders and
# under two umasks (022 and 002), with no SOURCE_DATE_EPOCH exported, and
# compares the bytes; then checks the package (packaging/check-deb.sh):
#   packaging/check-reproducible.sh [WORK-DIR]      (build-reproducible/ by default)
# A difference is shown by diffoscope where it is installed.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
work=$(realpath -m "${1:-build-reproducible}")
export VELTRANO_DEB_MAINTAINER="${VELTRANO_DEB_MAINTAINER:-Veltrano test build <test-build@veltrano.invalid>}"
unset SOURCE_DATE_EPOCH
rm -rf "$work" && mkdir -p "$work"
first=$(umask 022 && bash "$here/build-deb.sh" "$work/first")
second=$(umask 002 && bash "$here/build-deb.sh" "$work/second-build")
if cmp "$first" "$second"; then
  echo "ok: two builds give the same bytes: $(sha256sum "$first" | cut -d' ' -f1) $(basename "$first")"
else
  echo "FAILED: two builds of one commit differ"
  if command -v diffoscope >/dev/null; then diffoscope "$first" "$second" | head -100; fi
  exit 1
fi
bash "$here/check-deb.sh" "$first"
