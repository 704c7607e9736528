#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the optimised program with its benchmarks and runs them: the number
# operations beside the C library, then start-up and peak memory of Veltrano
# beside a minimal Qt Widgets program under a private Xvfb, then the time from
# a press to the error box for long field texts, and the report written in
# its three formats for typed texts of 10 kB, 400 kB and 4 MB.
#   bash bench/run.sh [--runs N]       (default 30 start-up runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=30
if [[ "${1:-}" == "--runs" ]]; then runs=$2; fi
build=${VELTRANO_BENCH_BUILD:-build-bench}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BENCHMARKS=ON \
  -DVELTRANO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target Veltrano numbers-bench soft-extended-bench \
  startup-timer minimal-qt errorbox-timer report-bench

echo "== Number operations =="
"$build/bench/numbers-bench" --benchmark_min_time=0.2

echo
echo "== The extended arithmetic: x87 beside software =="
"$build/bench/soft-extended-bench" --benchmark_min_time=0.2

echo
echo "== Start-up: launch to first paint, and peak memory =="
display=:$((90 + RANDOM % 100))
Xvfb "$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
# A session bus that D-Bus launched for this display (its "autolaunch") is
# named in a file of the user's, with its process; it is ended with the server.
end_launched_bus() {
  local file pid
  for file in "$HOME"/.dbus/session-bus/*-"${display#:}"; do
    [[ -f $file ]] || continue
    pid=$(sed -n "s/^DBUS_SESSION_BUS_PID=//p" "$file")
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    rm -f "$file"
  done
}
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; end_launched_bus; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done
# Both programs start alike: on X11, without a screen reader, and with the
# session bus disabled, as Veltrano runs where none is; otherwise Qt in
# minimal-qt would have D-Bus launch one, round trips Veltrano does not make.
alike=(env -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_SCALE_FACTOR
  DBUS_SESSION_BUS_ADDRESS=disabled: DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime")
"${alike[@]}" "$build/bench/startup-timer" --runs "$runs" \
  "Veltrano=$build/src/Veltrano/Veltrano" "minimal-qt=$build/bench/minimal-qt"

echo
echo "== Error box: press to box mapped, for a field text of 10^4, 10^5 and 10^6 characters =="
"${alike[@]}" "$build/bench/errorbox-timer" --runs 3 "$build/src/Veltrano/Veltrano"

echo
echo "== The report: seconds to write it, typed texts of 10 kB, 400 kB and 4 MB (medians of 3) =="
env -u DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/bench/report-bench" --runs 3
