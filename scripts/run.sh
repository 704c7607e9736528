#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the optimised program and starts it. It
# builds in a folder of its own (build-run/ unless VELTRANO_RUN_DIR names
# another), so the test command never finds a build configured without tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run-only
dir="${VELTRANO_RUN_DIR:-build-run}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_TESTS=OFF
cmake --build "$dir" -j"$(nproc)" --target Veltrano
exec "./$dir/src/Veltrano/Veltrano" "$@"
