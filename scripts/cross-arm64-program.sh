#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the whole program and its tests for arm64 into
# build-arm64-program/ (VELTRANO_ARM64_PROGRAM_DIR names another) with
# Debian's g++-aarch64-linux-gnu against Debian's arm64 packages installed
# beside the machine's own (multiarch: qt6-base-dev:arm64 and the rest), and
# runs the suite under qemu-aarch64 on Qt's offscreen platform. The tests that
# start other processes (labelled starts-processes: the scripts that run the
# program, the tests that start Xvfb, a window manager or a child) are left
# out, and so are GoogleTest's death tests in their thread-safe style (*DeathTest,
# which start the test program again): qemu-user 7.2 runs one arm64 process,
# not the processes it starts.
# Adds the arm64 architecture to dpkg and installs what is missing first;
# exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VELTRANO_ARM64_PROGRAM_DIR:-build-arm64-program}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq
fi

# The cross compiler, the emulator, the machine's own Qt for its build tools
# and for icon-pixels, the arm64 libraries, and what the tests read back with.
bash scripts/install-deps.sh --packages build-essential cmake ninja-build pkgconf g++-aarch64-linux-gnu \
  qemu-user qt6-base-dev qt6-base-dev-tools qt6-base-dev:arm64 qt6-qpa-plugins:arm64 libgl-dev:arm64 \
  libxcb1-dev:arm64 libx11-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 \
  fonts-dejavu-core fonts-liberation fontconfig shared-mime-info poppler-utils unzip \
  desktop-file-utils appstream appstream-util groff-base man-db mandoc librsvg2-bin

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu-multiarch.cmake" \
  -DVELTRANO_BUILD_TESTS=ON -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}"
cmake --build "$dir" -j"$(nproc)"
# A death test runs its child without a new exec, which qemu-user would not
# catch.
QT_QPA_PLATFORM=offscreen GTEST_DEATH_TEST_STYLE=fast \
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)" -LE starts-processes \
  -E 'DeathTest\.' 
