#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started without a session bus, the program starts no process that outlives
# it. On an X server of its own, with D-Bus able to launch a bus (dbus-launch)
# and no bus named, the program runs, is closed, and then no process carries
# the test's display in its environment. Exits 77 (skipped) without Xvfb or
# dbus-launch, for without dbus-launch nothing could be left behind.
#   no_process_left.sh PROGRAM
set -euo pipefail
program=$1

skip() { echo "SKIPPED: $1 is not installed (Debian package $2)"; exit 77; }
command -v Xvfb >/dev/null || skip Xvfb xvfb
command -v dbus-launch >/dev/null || skip dbus-launch dbus-x11

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
  # Whatever the program left is ended too, by its process id.
  for pid in $(with_display); do kill "$pid" 2>/dev/null || true; done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
# The processes whose environment names the test's display (the test's own
# shell and its children excepted).
with_display() {
  [[ -n ${display:-} ]] || return 0
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}; pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    tr '\0' '\n' <"$environ" 2>/dev/null | grep -qx "DISPLAY=$display" && echo "$pid"
  done
  return 0
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$workdir/display" \
  2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $workdir/display ]] && break; sleep 0.05; done
[[ -s $workdir/display ]] || { echo "Xvfb did not start"; cat "$workdir/xvfb.log"; exit 1; }
display=:$(head -n1 "$workdir/display")
mkdir -m 700 "$workdir/runtime"

before=$(with_display | wc -l)
env -u DBUS_SESSION_BUS_ADDRESS -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  DISPLAY="$display" XDG_RUNTIME_DIR="$workdir/runtime" QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!
sleep 2
kill -TERM "$program_pid"
wait "$program_pid" || true
sleep 0.5
left=$(with_display)
echo "processes on the test's display before: $before, after the program ended: $(echo -n "$left" | grep -c . || true)"
if [[ -n $left ]]; then
  for pid in $left; do echo "left behind: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)"; done
  exit 1
fi
echo "no process outlived the program"
