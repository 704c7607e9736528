#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the numbers module (its extended arithmetic in software), its
# tests and numbers-probe for arm64 (no Qt) into build-arm64/ with Debian's
# g++-aarch64-linux-gnu, and runs the tests under qemu-aarch64, the probe's
# answers compared with the same expected answers as on x86-64. Installs what
# is missing first; exits non-zero on any failure.
# The build folder is build-arm64 unless VELTRANO_ARM64_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VELTRANO_ARM64_DIR:-build-arm64}"

# The cross compiler and C library, the emulator, and GoogleTest's sources
# (built for arm64 with the tests).
bash scripts/install-deps.sh --packages build-essential cmake ninja-build g++-aarch64-linux-gnu \
  libc6-dev-arm64-cross qemu-user googletest

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DVELTRANO_NUMBERS_ONLY=ON -DVELTRANO_BUILD_TESTS=ON -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}"
cmake --build "$dir" -j"$(nproc)"
# A death test runs its child without a new exec, which qemu-user would not
# catch.
GTEST_DEATH_TEST_STYLE=fast ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)"
