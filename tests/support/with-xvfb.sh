#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own, with a screen of the given size
# and, with --wm, the Openbox window manager, the program on Qt's X11
# platform. Everything it starts is ended when the command ends. Exits 77
# (skipped) when a tool is missing.
#   with-xvfb.sh [--wm] WIDTHxHEIGHT COMMAND ARGS...
set -euo pipefail

wm=
if [[ ${1:-} == --wm ]]; then wm=1; shift; fi
size=$1; shift
skip() { echo "SKIPPED: $1 is not installed (Debian package $2)"; exit 77; }
command -v Xvfb >/dev/null || skip Xvfb xvfb
[[ -z $wm ]] || command -v openbox >/dev/null || skip openbox openbox

workdir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT

# -displayfd: the server picks a free display and writes its number when ready.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$workdir/display" \
  2>"$workdir/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $workdir/display ]] && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$workdir/xvfb.log"; exit 1; }
  sleep 0.05
done
[[ -s $workdir/display ]] || { echo "Xvfb did not start"; cat "$workdir/xvfb.log"; exit 1; }

mkdir -m 700 "$workdir/runtime"
export DISPLAY=:$(head -n1 "$workdir/display")
export XDG_RUNTIME_DIR=$workdir/runtime QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
if [[ -n $wm ]]; then
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  pids+=($!)
  # The manager is ready once it owns the screen's selection.
  wm_ready=
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm_ready=1; break; }
    sleep 0.05
  done
  [[ -n $wm_ready ]] || { echo "Openbox is not managing the screen after 5 s:"; cat "$workdir/openbox.log"; }
fi
"$@"
