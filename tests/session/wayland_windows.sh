#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on native Wayland: weston, headless, at scale 1 and 2, with
# Qt's Wayland platform, the protocol written out (WAYLAND_DEBUG=1). The
# program itself shows its error box over the chooser (a data file that does
# not exist); the test program opens a section and its error box. In both
# logs every toplevel window carries the app id org.veltrano.Veltrano and each
# but the first, the main window, is given a parent. The output is
# photographed into SHOTS (scale1-*.png, scale2-*.png) to be looked at.
# Exits 77 (skipped) when a tool is missing.
#   wayland_windows.sh PROGRAM TEST_PROGRAM SHOTS
set -euo pipefail
program=$1 test_program=$2 shots=$3

skip() { echo "SKIPPED: $1 is not installed (Debian package $2)"; exit 77; }
command -v weston >/dev/null || skip weston weston
command -v weston-screenshooter >/dev/null || skip weston-screenshooter weston
# The build machine's own Qt: a cross build may have installed another
# architecture's beside it.
qt_plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)/qt6/plugins/platforms
[[ -e $qt_plugins/libqwayland-generic.so ]] || skip "Qt's Wayland platform" qt6-wayland

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots" && rm -f "$shots"/scale*-*.png
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=wayland
# Under the sanitizers: Qt's Wayland platform leaves its protocol objects to
# the end of the process (in libwayland-client, and in a library it unloads,
# which no suppression can name); leaks are looked for in every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset DISPLAY QT_SCALE_FACTOR WAYLAND_SOCKET

# Each toplevel in the order created, with its app id and whether it got a
# parent; then the verdict. Object ids are used again once destroyed.
check_log() {
  awk -v what="$2" '
    /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@/ {
      match($0, /xdg_toplevel@[0-9]+\)/); id = substr($0, RSTART, RLENGTH - 1)
      n++; of[id] = n; app[n] = ""; parent[n] = 0; next
    }
    /-> xdg_toplevel@[0-9]+\.set_app_id\(/ {
      match($0, /xdg_toplevel@[0-9]+/); id = substr($0, RSTART, RLENGTH)
      match($0, /"[^"]*"/); app[of[id]] = substr($0, RSTART + 1, RLENGTH - 2); next
    }
    /-> xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@/ {
      match($0, /xdg_toplevel@[0-9]+/); id = substr($0, RSTART, RLENGTH); parent[of[id]] = 1; next
    }
    /-> xdg_toplevel@[0-9]+\.set_title\(/ {
      match($0, /xdg_toplevel@[0-9]+/); id = substr($0, RSTART, RLENGTH)
      match($0, /"[^"]*"/); title[of[id]] = substr($0, RSTART, RLENGTH); next
    }
    END {
      bad = 0
      for (i = 1; i <= n; i++) {
        printf "%s: toplevel %d %s app id \"%s\"%s\n", what, i, title[i], app[i],
               i == 1 ? " (main window)" : (parent[i] ? " parented" : " WITHOUT A PARENT")
        if (app[i] != "org.veltrano.Veltrano" || (i > 1 && !parent[i])) bad = 1
      }
      if (n < 2) { print what ": fewer than two toplevels"; bad = 1 }
      exit bad
    }' "$1"
}

status=0
for scale in 1 2; do
  socket=veltrano-$scale
  weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1366 \
    --height=768 --scale="$scale" --debug --idle-time=0 >"$work/weston-$scale.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/$socket ]] && break; sleep 0.05; done
  [[ -S $XDG_RUNTIME_DIR/$socket ]] || { echo "weston did not start"; cat "$work/weston-$scale.log"; exit 1; }
  export WAYLAND_DISPLAY=$socket
  sleep 1  # the shell's panel and background

  WAYLAND_DEBUG=1 "$program" "$work/missing.veltrano" >/dev/null 2>"$work/program-$scale.log" &
  pid=$!
  pids+=($pid)
  for _ in $(seq 200); do grep -q 'set_parent(xdg_toplevel@' "$work/program-$scale.log" && break; sleep 0.05; done
  sleep 1
  (cd "$work" && weston-screenshooter >/dev/null 2>&1) && mv "$work"/wayland-screenshot-*.png "$shots/scale$scale-program.png" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_log "$work/program-$scale.log" "program at scale $scale" || status=1

  mkdir -p "$work/shots-$scale"
  if ! VELTRANO_SCREENSHOTS="$work/shots-$scale" WAYLAND_DEBUG=1 "$test_program" \
    2>"$work/test-$scale.log" >"$work/test-$scale.out"; then
    echo "the test program failed at scale $scale:"; cat "$work/test-$scale.out"
    grep -v '^\[' "$work/test-$scale.log" | tail -60  # what it wrote besides the protocol
    status=1
  fi
  grep -E '^(PASS|FAIL|QINFO)|Loc:' "$work/test-$scale.out" || true
  for shot in "$work/shots-$scale"/*.png; do
    [[ -e $shot ]] && mv "$shot" "$shots/scale$scale-$(basename "$shot")"
  done
  check_log "$work/test-$scale.log" "test at scale $scale" || status=1
done
ls "$shots"
exit $status
