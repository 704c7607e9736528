#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the theme's PNG icons against their drawings:
#   packaging/check-icons.sh ICON-PIXELS ICON-DIR
# ICON-PIXELS is the build's icon-pixels tool, which decodes a PNG into its
# premultiplied pixels. The 16, 22 and 24 px icons are drawn on the pixel
# grid, so each of their pixels is either opaque or transparent (a downscale
# leaves half-covered pixels at every edge). With rsvg-convert (librsvg2-bin)
# installed, every PNG must also be, pixel for pixel, what its SVG renders to;
# without it the check is a skip (status 77), not a pass.
set -euo pipefail
tool=$1 dir=$2
id=org.veltrano.Veltrano
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# pixels SIZE PNG: one 8-digit hex pixel a line, alpha first.
pixels() {
  local source
  source=$(mktemp "$work/pixels.XXXXXX")
  "$tool" "$source" "$1=$2" && grep -o '0x[0-9a-f]\{8\}' "$source"
}

for size in 16 22 24; do
  png=$dir/hicolor/${size}x${size}/$id.png
  partial=$(pixels "$size" "$png" | cut -c3-4 | grep -cvx '00\|ff' || true)
  if ((partial)); then
    echo "FAILED: ${size}x${size} has $partial half-transparent pixels (not on the pixel grid)"
    fail=1
  else
    echo "ok: ${size}x${size} is drawn on the pixel grid"
  fi
done

if command -v rsvg-convert >/dev/null; then
  for size in 16 22 24 32 48 64 128 256; do
    svg=$dir/$id.svg
    [[ -f $dir/$id-$size.svg ]] && svg=$dir/$id-$size.svg
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/rendered.png"
    if cmp -s <(pixels "$size" "$work/rendered.png") \
              <(pixels "$size" "$dir/hicolor/${size}x${size}/$id.png"); then
      echo "ok: ${size}x${size} is $(basename "$svg") rendered"
    else
      echo "FAILED: ${size}x${size} is not what $(basename "$svg") renders to (run packaging/icons/render.sh)"
      fail=1
    fi
  done
fi

if ((fail)); then exit 1; fi
if ! command -v rsvg-convert >/dev/null; then
  echo "SKIPPED: rsvg-convert is not installed (librsvg2-bin): the PNGs were not compared with their SVGs"
  exit 77
fi
echo "the icons match their drawings"
