# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling the whole program for arm64 with Debian's
# g++-aarch64-linux-gnu against Debian's own arm64 packages installed beside
# the machine's (multiarch: qt6-base-dev:arm64 and the rest in
# /usr/lib/aarch64-linux-gnu). Qt's build tools (moc, rcc) are the machine's
# own (qt6-base-dev-tools). The programs built run under qemu-aarch64, which
# CTest puts in front of every test, with the multiarch C library and its
# loader: those of the arm64 packages, as the libraries linked expect.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Packages, libraries and headers of arm64 only: the multiarch folders under
# / and the cross compiler's own; programs are the machine's.
set(CMAKE_FIND_ROOT_PATH / /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)

# Qt finds its host tools in the machine's own Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

find_program(VELTRANO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
# -L /: the loader /lib/ld-linux-aarch64.so.1 and the C library of the arm64
# packages (libc6:arm64), found through the machine's library cache.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRANO_QEMU_AARCH64} -L /)
