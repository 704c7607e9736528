#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon into the PNG sizes of the hicolor theme: 16, 22
# and 24 px from their own drawings on the pixel grid (a downscale of the
# large drawing blurs at those sizes), the others from the large drawing.
# Run it after changing an SVG and commit the PNGs it writes.
set -euo pipefail
cd "$(dirname "$0")"
id=org.veltrano.Veltrano
for size in 16 22 24 32 48 64 128 256; do
  svg=$id.svg
  [[ -f $id-$size.svg ]] && svg=$id-$size.svg
  mkdir -p "hicolor/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "hicolor/${size}x${size}/$id.png"
done
