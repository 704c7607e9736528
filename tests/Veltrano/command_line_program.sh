#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program with no display and no platform chosen, and checks
# what it prints on each stream and its exit status:
#   tests/Veltrano/command_line_program.sh path/to/Veltrano
set -uo pipefail
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0

# run [VAR=value]... -- [ARGUMENT]...: the program in a clean environment.
run() {
  local vars=()
  while [[ $1 != -- ]]; do vars+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG \
    -u LANGUAGE "${vars[@]}" timeout "${seconds:-10}" "$program" "$@" >"$out" 2>"$err"
}

# expect WHAT STATUS STDOUT_FIRST_LINE STDERR_FIRST_LINE STDERR_LINES
# An empty expected first line means the stream must be empty; STDERR_LINES
# is a count, or "any".
expect() {
  local what=$1 status=$2 first_out=$3 first_err=$4 err_lines=$5
  local problems=()
  [[ $rc == "$status" ]] || problems+=("exit status $rc, not $status")
  if [[ -z $first_out ]]; then
    [[ ! -s $out ]] || problems+=("standard output not empty")
  else
    [[ $(head -n1 "$out") == "$first_out" ]] || problems+=("standard output starts '$(head -n1 "$out")'")
  fi
  if [[ -z $first_err ]]; then
    [[ ! -s $err ]] || problems+=("standard error not empty")
  else
    [[ $(head -n1 "$err") == "$first_err" ]] || problems+=("standard error starts '$(head -n1 "$err")'")
  fi
  if [[ $err_lines != any ]]; then
    local lines
    lines=$(wc -l <"$err")
    [[ $lines == "$err_lines" ]] || problems+=("$lines lines on standard error, not $err_lines")
  fi
  if ((${#problems[@]})); then
    fail=1
    echo "FAILED: $what"
    printf '  %s\n' "${problems[@]}"
    sed 's/^/  stdout| /' "$out"
    sed 's/^/  stderr| /' "$err"
  else
    echo "ok: $what"
  fi
}

usage_en='Usage: Veltrano [OPTION]... [DATA.veltrano]'
usage_ru='Использование: Veltrano [ПАРАМЕТР]... [ДАННЫЕ.veltrano]'

run -- --help; rc=$?
expect "--help without a locale" 0 "$usage_en" "" 0
help_lines=$(wc -l <"$out")
[[ $help_lines -ge 8 ]] || { fail=1; echo "FAILED: the help has $help_lines lines"; }
grep -q -- '--version' "$out" || { fail=1; echo "FAILED: the help does not name --version"; }
run LANG=ru_RU.UTF-8 -- --help; rc=$?
expect "--help under LANG=ru_RU.UTF-8" 0 "$usage_ru" "" 0
run LANG=ru_RU.UTF-8 LC_ALL=en_US.UTF-8 -- -h; rc=$?
expect "-h: LC_ALL=en_US.UTF-8 before a Russian LANG" 0 "$usage_en" "" 0
run LANG=en_US.UTF-8 LC_MESSAGES=ru_RU.UTF-8 -- -h; rc=$?
expect "-h: a Russian LC_MESSAGES before LANG" 0 "$usage_ru" "" 0

run LANG=C.UTF-8 -- --version; rc=$?
expect "--version in English" 0 "Veltrano 1.0.0" "" 0
run LC_ALL=ru_RU.UTF-8 -- -v; rc=$?
expect "-v under LC_ALL=ru_RU.UTF-8" 0 "Veltrano, версия 1.0.0" "" 0

run -- --no-such-option; rc=$?
expect "an unknown option" 2 "" "Veltrano: unknown option '--no-such-option'" any
grep -qxF "$usage_en" "$err" || { fail=1; echo "FAILED: no usage after the unknown option"; }
run LANG=ru_RU.UTF-8 -- -q; rc=$?
expect "an unknown option in Russian" 2 "" "Veltrano: неизвестный параметр «-q»" any
grep -qxF "$usage_ru" "$err" || { fail=1; echo "FAILED: no Russian usage after the unknown option"; }
run -- -platform; rc=$?
expect "Qt's -platform without its value" 2 "" "Veltrano: option '-platform' needs a value" any
run -- data.veltrano report.txt; rc=$?
expect "a second file name" 2 "" "Veltrano: unexpected argument 'report.txt'" any

# No window system: one line, status 1, no abort.
run -- ; rc=$?
expect "started without a display" 1 "" "Veltrano: no display to open a window on (DISPLAY is not set)" 1
run LANG=ru_RU.UTF-8 -- ; rc=$?
expect "started without a display, in Russian" 1 "" "Veltrano: нет дисплея для окна (DISPLAY не задан)" 1
run DISPLAY=:65000 -- ; rc=$?
expect "a display that cannot be reached" 1 "" "Veltrano: cannot connect to display :65000" 1
run -- -display :65001; rc=$?
expect "-display naming one that cannot be reached" 1 "" "Veltrano: cannot connect to display :65001" 1
run QT_QPA_PLATFORM=no-such-platform -- ; rc=$?
expect "a platform plugin that does not exist" 1 "" \
  'Veltrano: cannot start the window system: Could not find the Qt platform plugin "no-such-platform" in ""' 1

# Qt's own option reaches Qt: on the offscreen platform the program runs
# until it is stopped (timeout's status 124), with or without arguments.
runtime=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$runtime"' EXIT
seconds=3 run XDG_RUNTIME_DIR="$runtime" -- -platform offscreen; rc=$?
expect "-platform offscreen opens the windows" 124 "" "" 0
seconds=3 run XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen -- ; rc=$?
expect "no arguments on the offscreen platform" 124 "" "" 0

if ((fail)); then exit 1; fi
echo "the program answers as expected without a display"
