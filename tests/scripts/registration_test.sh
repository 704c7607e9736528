#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the registration fixture and checks what CTest was given: the
# names, labels, wrapper, arguments and each variant's environment; then that
# a badly named test, a bare add_test, an unfinished VARIANT and a target with
# the warnings but not the sanitizers stop the configuration with a message
# that says so.
#   registration_test.sh <project source> <fixture> <scratch folder> <generator>
set -euo pipefail
source_dir=$1 fixture=$2 work=$3 generator=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

configure() {  # <build folder> [fault]
  cmake -S "$fixture" -B "$1" -G "$generator" -DVELTRANO_SOURCE_DIR="$source_dir" \
    -DFIXTURE_FAULT="${2:-}" >"$1.log" 2>&1
}
configure "$work/good" || fail "the fixture does not configure: $(cat "$work/good.log")"
ctest --test-dir "$work/good" --show-only=json-v1 >"$work/tests.json"
python3 - "$work/tests.json" <<'PYTHON'
import json, sys

tests = {t["name"]: t for t in json.load(open(sys.argv[1]))["tests"]}
def properties(name):
    return {p["name"]: p["value"] for p in tests[name].get("properties", [])}
def check(what, got, expected):
    if got != expected:
        sys.exit(f"FAILED: {what}: {got!r}, expected {expected!r}")

check("the tests", sorted(tests),
      ["fixture.Command", "fixture.Plain", "fixture.Plain.tall", "fixture.Plain.wide"])
for name, environment in [("fixture.Plain", ["SCREEN=narrow", "KEPT=yes"]),
                          ("fixture.Plain.wide", ["KEPT=yes", "SCREEN=wide", "ADDED=1"]),
                          ("fixture.Plain.tall", ["KEPT=yes", "SCREEN=tall"])]:
    command = tests[name]["command"]
    check(name + "'s wrapper", [command[0].rsplit("/", 1)[-1], command[1]], ["sh", "wrap.sh"])
    check(name + "'s program", command[2].rsplit("/", 1)[-1], "plain_test")
    check(name + "'s arguments", command[3:], ["first", "second"])
    check(name + "'s environment", properties(name).get("ENVIRONMENT"), environment)
    check(name + "'s labels", properties(name).get("LABELS"), ["fixture", "units"])
    check(name + "'s skip code", properties(name).get("SKIP_RETURN_CODE"), 77)
    check(name + "'s time limit", properties(name).get("TIMEOUT"), 120.0)
command = properties("fixture.Command")
check("the command test's labels", command.get("LABELS"), ["fixture"])
check("the command test's time limit", command.get("TIMEOUT"), 7.0)
check("the command test's other property", command.get("WILL_FAIL"), True)
PYTHON

for fault in name:"is not named <folder>.<Name>" add_test:"is registered with add_test" \
             variant:"VARIANT wide without ENVIRONMENT" \
             unsanitized:"links Veltrano::warnings without Veltrano::sanitizers"; do
  if configure "$work/${fault%%:*}" "${fault%%:*}"; then
    fail "the fault '${fault%%:*}' configured"
  fi
  # CMake wraps its messages: the words are compared with the lines joined.
  tr -s '\n ' '  ' <"$work/${fault%%:*}.log" | grep -qF "${fault#*:}" ||
    fail "$(cat "$work/${fault%%:*}.log")"
done
echo "registration: names, labels, wrapper, arguments and variants as registered; faults refused"
