#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a private session bus and a private X server (the
# X11 platform asks the desktop's questions; the offscreen one asks none) and
# fails if the bus was asked whether the desktop shows menus in a panel of its
# own (the name of the service that keeps such menus).
#   no_global_menu_query.sh TEST_PROGRAM
set -eu
program=$1
if ! command -v dbus-run-session >/dev/null || ! command -v dbus-monitor >/dev/null ||
  ! command -v xvfb-run >/dev/null; then
  echo "dbus-run-session, dbus-monitor or xvfb-run missing"
  exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export log program
dbus-run-session -- sh -c '
  dbus-monitor --session >"$log" 2>&1 &
  monitor=$!
  # The monitor has joined the bus once it reports the name it was given.
  for _ in $(seq 100); do grep -q NameAcquired "$log" && break; sleep 0.05; done
  grep -q NameAcquired "$log" || { echo "dbus-monitor did not start"; exit 1; }
  QT_QPA_PLATFORM=xcb xvfb-run -a "$program" >/dev/null
  status=$?
  sleep 0.2
  kill "$monitor"
  exit $status
'
if grep -q "AppMenu.Registrar" "$log"; then
  echo "the program asked the session bus for a global menu:"
  grep -A1 "AppMenu.Registrar" "$log"
  exit 1
fi
grep -q "member=Hello" "$log" || { echo "the bus saw no client at all: nothing was tested"; exit 1; }
