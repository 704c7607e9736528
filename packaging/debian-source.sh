#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian source package of the last commit in OUT-DIR (the orig
# tarball from git archive without debian/, then dpkg-source -b):
#   packaging/debian-source.sh OUT-DIR
# Prints the .dsc's path. The tarball's times are the commit's, its owner
# root and its modes git's, so the same commit always gives the same bytes.
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
mkdir -p "$out"
export LC_ALL=C.UTF-8
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
name=veltrano-$upstream
orig=$out/veltrano_$upstream.orig.tar.xz
git archive --format=tar --prefix="$name/" HEAD -- . ':(exclude)debian' | xz -9 -T1 -c >"$orig"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -C "$work" -xf "$orig"
cp "$orig" "$work/"
git archive --format=tar --prefix="$name/" HEAD -- debian | tar -C "$work" -xf -
# dpkg-source's tar of debian/ takes its times from the files: the commit's.
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
(cd "$work" && dpkg-source -b "$name" >/dev/null)
rm -rf "${work:?}/$name"
cp "$work"/veltrano_"$version".debian.tar.xz "$work"/veltrano_"$version".dsc "$out/"
echo "$out/veltrano_$version.dsc"
