# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for arm64 with Debian's g++-aarch64-linux-gnu; the programs
# built run under qemu-aarch64, which CTest puts in front of every test.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VELTRANO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
# The cross C library and its loader, for the loader's search too: where arm64
# packages are installed beside the machine's (multiarch), the machine's
# library cache names their C library, and a program that mixed the two
# would hang (a death test did).
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRANO_QEMU_AARCH64} -L /usr/aarch64-linux-gnu
    -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
