#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian 12 machine lacks to build, test and run Veltrano.
# Only packages that are missing are installed; apt's lists are refreshed once.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # the toolkit: Qt 6 Widgets and the Russian translation of Qt's own texts
  qt6-base-dev qt6-translations-l10n libgl-dev
  # the window manager's transient hint, written over XCB
  libxcb1-dev
  # the window font (a sans-serif with Cyrillic) and the report's face (a serif
  # with Times's metrics and Cyrillic); FreeSerif draws what those lack, such as
  # the symbol for a typed NUL
  fonts-dejavu-core fonts-liberation fonts-freefont-ttf fontconfig
  # tests
  libgtest-dev libgmock-dev xvfb xauth
  # windows under a window manager: Openbox, and xprop to see when it is ready
  openbox x11-utils
  # the report read back: the ODT unzipped, the PDF through poppler's tools, the
  # ODT as LibreOffice sets it
  poppler-utils unzip libreoffice-writer-nogui
  # the data file held against its JSON Schema
  python3-jsonschema
  # robustness checks: libFuzzer (clang and its runtime) and branch coverage
  clang libclang-rt-14-dev gcovr
  # the desktop files' validators, the Debian package (file: CPack's library scan)
  # and its checks: lintian, hardening-check, the manual pages, the small icons
  desktop-file-utils appstream appstream-util file dpkg-dev lintian devscripts groff-base man-db mandoc
  librsvg2-bin
  # the screen-reader test: AT-SPI under its own Xvfb and D-Bus session
  at-spi2-core python3-pyatspi dbus
  # the check that no process outlives the program: D-Bus's launcher of a session bus
  dbus-x11
  # native Wayland: a headless compositor with its screenshot tool, Qt's platform
  weston qt6-wayland
  # keys typed on the X server itself, as a keyboard types them
  xdotool
  # benchmarks: Google Benchmark, and Xlib with XDamage for the start-up timer and
  # XTest for the error-box timer
  libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev
)
if [[ "${1:-}" == "--run-only" ]]; then
  packages=(build-essential cmake ninja-build qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation fonts-freefont-ttf fontconfig)
elif [[ "${1:-}" == "--packages" ]]; then
  # Another script's own list: the same check, the same single install.
  shift
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The HTML report's validator comes from npm's registry, where npm is; without
# it that test is skipped.
if [[ "${1:-}" == "" ]] && command -v npm >/dev/null && ! command -v html-validate >/dev/null; then
  npm install -g --no-audit --no-fund html-validate >/dev/null 2>&1 || true
fi
