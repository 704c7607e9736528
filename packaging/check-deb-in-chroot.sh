#!/usr/bin/env bash
# Installs a built veltrano_*.deb on a fresh Debian 12 (a minbase chroot made by
# debootstrap) and starts the program there from its desktop entry's command:
# once on the offscreen platform, and once on an X server of the host (Xvfb),
# whose screenshot it leaves beside the package. Needs root, debootstrap and
# the Debian mirror; on the host also xvfb, xdotool and imagemagick.
#   packaging/check-deb-in-chroot.sh build/veltrano_1.0.0_amd64.deb [ROOTFS.tar]
# ROOTFS.tar: a pristine debootstrap tree to start from, to save the download.
set -euo pipefail
deb=$(realpath "$1")
rootfs_tar=${2:-}
id=org.veltrano.Veltrano
root=$(mktemp -d /tmp/veltrano-chroot.XXXXXX)
xvfb_pid=
cleanup() {
  for m in tmp/.X11-unix dev/pts dev proc; do umount "$root/$m" 2>/dev/null || true; done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [[ -n $rootfs_tar ]]; then
  tar -C "$root" -xf "$rootfs_tar"
else
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mkdir -p -m 700 "$root/run/user/0"
chrooted=(chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
         XDG_RUNTIME_DIR=/run/user/0)
in_root() { "${chrooted[@]}" "$@"; }

echo "== apt-get install ./$(basename "$deb") on a fresh Debian 12"
cp "$deb" "$root/root/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./root/$(basename "$deb")" \
  >"$root/root/install.log" 2>&1 || { tail -30 "$root/root/install.log"; exit 1; }
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' veltrano

desktop=/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop")
command=$(in_root sh -c "command -v ${exec_line%% *}")
echo "== the desktop entry's command: $exec_line -> $command"
if in_root ldd "$command" | grep 'not found'; then echo "FAILED: unresolved libraries"; exit 1; fi
echo "ldd: every library resolved"

echo "== offscreen: it must still be running after a second"
set +e
in_root env QT_QPA_PLATFORM=offscreen timeout 1.5 $exec_line
rc=$?
set -e
[[ $rc == 124 ]] || { echo "FAILED: it ended with $rc instead of running"; exit 1; }
echo "ok: running until stopped"

echo "== on an X server: its window is mapped and shown"
display_file=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.05; done
display=:$(head -n1 "$display_file")
rm -f "$display_file"
"${chrooted[@]}" DISPLAY="$display" QT_QPA_PLATFORM=xcb $exec_line &
app=$!
shown=
if DISPLAY=$display timeout 15 xdotool search --sync --onlyvisible --class Veltrano >/dev/null; then shown=1; fi
sleep 1
shot=$(dirname "$deb")/chroot-screenshot.png
DISPLAY=$display import -window root "$shot" 2>/dev/null || true
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
[[ -n $shown ]] || { echo "FAILED: no main window appeared"; exit 1; }
echo "ok: the main window appeared; screenshot $shot"
echo "installed, found and started on a fresh Debian 12"
