#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's run command and then its test command, as a new user
# would, on a copy of the scripts beside a stand-in project, with nothing
# installed (install-deps.sh is replaced by a no-op).
#   run_then_test.sh <project source> <stub project> <scratch folder>
set -euo pipefail
source_dir=$1 stub=$2 work=$3
# As a new user runs them: with the default build folders, whatever folder or
# option the suite itself was given (the CI runs the suite with VELTRANO_TEST_DIR).
for variable in $(compgen -v VELTRANO_); do unset "$variable"; done

rm -rf "$work" && mkdir -p "$work"
cp -r "$stub/." "$work/"
mkdir -p "$work/scripts"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/test.sh" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install-deps.sh"

fail() { echo "FAILED: $*"; exit 1; }

bash "$work/scripts/run.sh" >"$work/run.log" 2>&1 || fail "the run command: $(cat "$work/run.log")"
grep -q "the stub program started" "$work/run.log" || fail "the run command did not start the program"

bash "$work/scripts/test.sh" >"$work/test.log" 2>&1 || fail "the test command after the run command: $(cat "$work/test.log")"
grep -q "Test #1: stub_test .* Passed" "$work/test.log" || fail "the test command ran no test: $(cat "$work/test.log")"
grep -q "100% tests passed, 0 tests failed out of 1" "$work/test.log" || fail "$(cat "$work/test.log")"

# A build in which no test is found must not pass.
rm -rf "$work/build"
if STUB_WITHOUT_TESTS=1 bash "$work/scripts/test.sh" >"$work/no-tests.log" 2>&1; then
    fail "the test command passed without finding a test: $(cat "$work/no-tests.log")"
fi
grep -q "No tests were found" "$work/no-tests.log" || fail "$(cat "$work/no-tests.log")"
echo "run then test: the tests were found and run; a build without tests fails"
