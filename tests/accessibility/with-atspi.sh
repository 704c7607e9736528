#!/usr/bin/env bash
# Runs a command where a screen reader would meet the program: on an X server
# of its own, in a D-Bus session of its own (the accessibility bus and its
# registry start on demand inside it), with Qt's AT-SPI bridge switched on.
# Everything it starts is ended when the command ends. Exits 77 (skipped) when
# a tool is missing.
#   with-atspi.sh COMMAND ARGS...
set -euo pipefail

skip() { echo "SKIPPED: $1 is not installed (Debian package $2)"; exit 77; }
command -v Xvfb >/dev/null || skip Xvfb xvfb
command -v dbus-run-session >/dev/null || skip dbus-run-session dbus
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip at-spi-bus-launcher at-spi2-core
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then python=$candidate; break; fi
done
[[ -n $python ]] || skip "the Python module pyatspi" python3-pyatspi

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# -displayfd: the server picks a free display and writes its number when ready.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$workdir/display" \
  2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $workdir/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$workdir/xvfb.log"; exit 1; }
  sleep 0.05
done
[[ -s $workdir/display ]] || { echo "Xvfb did not start"; cat "$workdir/xvfb.log"; exit 1; }

mkdir -m 700 "$workdir/runtime"
export DISPLAY=:$(head -n1 "$workdir/display")
export XDG_RUNTIME_DIR=$workdir/runtime
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_ACCESSIBILITY NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS
# "python" as the command means the Python that has pyatspi.
if [[ ${1:-} == python ]]; then shift; set -- "$python" "$@"; fi
dbus-run-session -- "$@"
