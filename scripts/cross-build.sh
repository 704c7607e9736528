#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the numbers module (no Qt), its tests and numbers-probe for one
# Debian architecture with Debian's cross compiler, into build-ARCH/, and runs
# the tests there under qemu-user: the probe's answers are compared with the
# same expected answers as on x86-64. Installs what is missing first; exits
# non-zero on any failure.
#   bash scripts/cross-build.sh ARCH
# ARCH: arm64 armhf armel i386 ppc64el s390x mips64el mipsel riscv64.
# VELTRANO_CROSS_DIR names another build folder; VELTRANO_SOFT_EXTENDED=ON
# computes in software on i386 too (elsewhere it always does);
# VELTRANO_WERROR=ON turns warnings into errors; VELTRANO_JOBS bounds the
# parallel jobs (the processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."
arch="${1:-}"
cpu=""
case "$arch" in
  arm64) triplet=aarch64-linux-gnu processor=aarch64 qemu=aarch64 ;;
  armhf) triplet=arm-linux-gnueabihf processor=armv7l qemu=arm ;;
  armel) triplet=arm-linux-gnueabi processor=armv5tel qemu=arm ;;
  i386) triplet=i686-linux-gnu processor=i686 qemu=i386 ;;
  ppc64el) triplet=powerpc64le-linux-gnu processor=ppc64le qemu=ppc64le ;;
  s390x) triplet=s390x-linux-gnu processor=s390x qemu=s390x ;;
  # qemu 7.2's default mips64el model (5KEf) keeps neither the rounding mode
  # nor the flags of the floating-point status register; Debian's baseline is
  # MIPS64r2.
  mips64el) triplet=mips64el-linux-gnuabi64 processor=mips64 qemu=mips64el cpu=MIPS64R2-generic ;;
  mipsel) triplet=mipsel-linux-gnu processor=mips qemu=mipsel ;;
  riscv64) triplet=riscv64-linux-gnu processor=riscv64 qemu=riscv64 ;;
  *)
    echo "usage: $0 ARCH (arm64 armhf armel i386 ppc64el s390x mips64el mipsel riscv64)" >&2
    exit 2
    ;;
esac
dir="${VELTRANO_CROSS_DIR:-build-$arch}"

# The cross compiler and C library, the emulator, and GoogleTest's sources
# (built for the target with the tests).
bash scripts/install-deps.sh --packages build-essential cmake ninja-build "g++-$triplet" \
  "libc6-dev-$arch-cross" qemu-user googletest

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/debian-cross.cmake" \
  -DVELTRANO_CROSS_TRIPLET="$triplet" -DVELTRANO_CROSS_PROCESSOR="$processor" \
  -DVELTRANO_CROSS_QEMU="$qemu" -DVELTRANO_CROSS_QEMU_CPU="$cpu" \
  -DVELTRANO_NUMBERS_ONLY=ON -DVELTRANO_BUILD_TESTS=ON -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}" \
  -DVELTRANO_SOFT_EXTENDED="${VELTRANO_SOFT_EXTENDED:-OFF}"
jobs="${VELTRANO_JOBS:-$(nproc)}"
cmake --build "$dir" -j"$jobs"
# A death test runs its child without a new exec, which qemu-user would not
# catch.
GTEST_DEATH_TEST_STYLE=fast ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
