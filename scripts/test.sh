#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the optimised program with every test and
# runs them; a run that finds no test fails. The build folder is build/ unless
# VELTRANO_TEST_DIR names another; VELTRANO_WERROR=ON turns warnings into errors,
# VELTRANO_SOFT_EXTENDED=ON computes the extended arithmetic in software.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir="${VELTRANO_TEST_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_TESTS=ON \
  -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}" -DVELTRANO_SOFT_EXTENDED="${VELTRANO_SOFT_EXTENDED:-OFF}"
cmake --build "$dir" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)"
