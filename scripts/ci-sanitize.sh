#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (every report stops the test that made it) and runs it. The build folder is
# build-sanitize unless VELTRANO_SANITIZE_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir="${VELTRANO_SANITIZE_DIR:-build-sanitize}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g1 -DVELTRANO_SANITIZE=ON \
  -DVELTRANO_BUILD_TESTS=ON -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}"
cmake --build "$dir" -j"$(nproc)"
# Every leak is reported and fails the test that made it. The suppression file
# is where a narrow entry would go for a cache a library keeps until the
# process ends; it holds none.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/robustness/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)"
