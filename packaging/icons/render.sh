#!/usr/bin/env bash
# Renders the program's icon into the PNG sizes of the hicolor theme.
# Run it after changing the SVG and commit the PNGs it writes.
set -euo pipefail
cd "$(dirname "$0")"
svg=org.veltrano.Veltrano.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "hicolor/${size}x${size}/org.veltrano.Veltrano.png"
done
