#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# The X server of with-xvfb.sh, then the session bus and Qt's bridge inside it.
# "python" as the command means the Python that has pyatspi.
if [[ ${1:-} == python ]]; then shift; set -- "$python" "$@"; fi
exec bash "$(dirname "$0")/../support/with-xvfb.sh" 1280x1024 \
  env -u NO_AT_BRIDGE -u DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  dbus-run-session -- "$@"
