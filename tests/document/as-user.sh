#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test as an ordinary user when started as root, so that a read-only
# folder and an unreadable file are what they are for a user. Given a mount
# point in VELTRANO_MOUNT_POINT and a mount namespace to be had, a small tmpfs
# is mounted there first (a disk that fills up) and named in
# VELTRANO_SMALL_DISK. Where that user cannot reach the test (a build tree
# only its owner may enter), the test is skipped (status 77): as root it
# would prove nothing.
set -eu
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
if [ "$(id -u)" = 0 ] && ! as_nobody test -x "$1" 2>/dev/null; then
    echo "SKIPPED: the unprivileged user (uid 65534) cannot run $1"
    exit 77
fi
user() {
    if [ "$(id -u)" = 0 ]; then
        exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    fi
    exec "$@"
}
if [ "$(id -u)" = 0 ] && [ -n "${VELTRANO_MOUNT_POINT:-}" ] && unshare -m true 2>/dev/null; then
    exec unshare -m sh -c '
        mount -t tmpfs -o size=64k,mode=1777 tmpfs "$VELTRANO_MOUNT_POINT"
        export VELTRANO_SMALL_DISK="$VELTRANO_MOUNT_POINT"
        exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"' sh "$@"
fi
user "$@"
