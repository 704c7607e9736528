#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built veltrano_*.deb as a distribution would, then on a fresh
# Debian 12 (a minbase chroot made by debootstrap):
#   packaging/check-deb-in-chroot.sh build-deb/veltrano_1.0.0_amd64.deb [ROOTFS.tar]
# 1. lintian (no error, no warning) and hardening-check, on the host
#    (packaging/check-deb.sh);
# 2. one install without Recommends, so that Depends alone must suffice;
# 3. the installed program: every library found, --help and --version without
#    a display, a start without a display ending with status 1 and one line,
#    a start offscreen and one on an X server of the host (Xvfb), whose
#    screenshot it leaves beside the package; man Veltrano;
# 4. a purge, after which no file of the package and no trace in dpkg's
#    records is left.
# Needs root, debootstrap and the Debian mirror that the machine's own apt
# sources name; on the host also lintian, devscripts, xvfb, xdotool and
# imagemagick. ROOTFS.tar: a pristine debootstrap tree to start from, to save
# the download.
set -euo pipefail
deb=$(realpath "$1")
rootfs_tar=${2:-}
id=org.veltrano.Veltrano
here=$(dirname "$(realpath "$0")")
root=$(mktemp -d /tmp/veltrano-chroot.XXXXXX)
# apt fetches as the _apt user, who must be able to enter the tree.
chmod 755 "$root"
xvfb_pid=
cleanup() {
  for m in tmp/.X11-unix dev/pts dev proc; do umount "$root/$m" 2>/dev/null || true; done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# The Debian mirror of this machine's apt sources.
source "$here/debian-mirror.sh"

echo "== the package itself"
bash "$here/check-deb.sh" "$deb"

if [[ -n $rootfs_tar ]]; then
  tar -C "$root" -xf "$rootfs_tar"
else
  mirror=$(debian_mirror) || fail "no Debian 12 (bookworm) source in /etc/apt/sources.list.d or /etc/apt/sources.list"
  echo "== debootstrap --variant=minbase bookworm (the mirror of this machine's apt sources)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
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
apt_get() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"; }

echo "== apt-get install --no-install-recommends ./$(basename "$deb") on a fresh Debian 12"
cp "$deb" "$root/root/"
in_root apt-get update -qq
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
apt_get install --no-install-recommends "./root/$(basename "$deb")" \
  >"$root/root/install.log" 2>&1 || { tail -30 "$root/root/install.log"; exit 1; }
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' veltrano
added=$(comm -13 <(echo "$before") <(in_root dpkg-query -W -f='${Package}\n' | sort) | wc -l)
echo "the install added $added packages, veltrano among them"

desktop=/usr/share/applications/$id.desktop
# As a launcher runs it with no file to open: the field codes (%f, %U ...) drop out.
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop" | sed -E 's/ ?%[fFuUdDnNickvm]//g')
command=$(in_root sh -c "command -v ${exec_line%% *}")
echo "== the desktop entry's command: $exec_line -> $command"
if in_root ldd "$command" | grep 'not found'; then fail "unresolved libraries"; fi
echo "ldd: every library resolved"

echo "== the command line, without a display"
in_root "$command" --version | grep -qx 'Veltrano [0-9.]*' || fail "--version"
in_root env LANG=ru_RU.UTF-8 "$command" --help | head -n1 | grep -q '^Использование: Veltrano' \
  || fail "--help in Russian"
set +e
message=$(in_root "$command" 2>&1 >/dev/null)
rc=$?
set -e
[[ $rc == 1 && $(wc -l <<<"$message") == 1 ]] || fail "a start without a display ended with $rc: $message"
echo "ok: --version, --help, and without a display: $message"

echo "== offscreen: it must still be running after a second"
set +e
in_root env QT_QPA_PLATFORM=offscreen timeout 1.5 $exec_line
rc=$?
set -e
[[ $rc == 124 ]] || fail "it ended with $rc instead of running"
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
# The chooser and nothing else: an error box at start would be a second window.
windows=$(DISPLAY=$display xdotool search --onlyvisible --class Veltrano 2>/dev/null | wc -l)
shot=$(dirname "$deb")/chroot-screenshot.png
DISPLAY=$display import -window root "$shot" 2>/dev/null || true
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
[[ -n $shown ]] || fail "no main window appeared"
[[ $windows == 1 ]] || fail "$windows windows were shown at start instead of the main window alone"
echo "ok: the main window appeared, alone; screenshot $shot"

echo "== man Veltrano (with man-db installed beside it)"
apt_get install --no-install-recommends man-db >/dev/null 2>&1
in_root env MANWIDTH=80 man -P cat Veltrano 2>&1 | grep -q '^NAME' || fail "man Veltrano shows no page"
in_root env MANWIDTH=80 man -L ru -P cat Veltrano 2>&1 | grep -q '^ИМЯ' \
  || fail "man -L ru Veltrano shows no Russian page"
echo "ok: man Veltrano, in English and in Russian"

echo "== apt-get purge veltrano: nothing of it may be left"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
apt_get purge veltrano >/dev/null
status=$(in_root dpkg-query -W -f='${Status}' veltrano 2>/dev/null || true)
[[ -z $status || $status == "unknown ok not-installed" ]] || fail "dpkg still records veltrano: $status"
left=0
for file in $files; do
  if [[ -e $root$file || -L $root$file ]]; then echo "left behind: $file"; left=1; fi
done
for dir in /usr/share/doc/veltrano /var/lib/dpkg/info/veltrano.list; do
  if [[ -e $root$dir ]]; then echo "left behind: $dir"; left=1; fi
done
((left == 0)) || fail "the purge left files of the package"
echo "ok: purged, nothing left"
echo "checked, installed without Recommends, started and purged on a fresh Debian 12"
