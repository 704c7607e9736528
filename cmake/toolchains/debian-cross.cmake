# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling with one of Debian's cross compilers, named by its target
# triplet; the programs built run under qemu-user, which CTest puts in front of
# every test. scripts/cross-build.sh sets the three variables from a Debian
# architecture name:
#   -DVELTRANO_CROSS_TRIPLET=arm-linux-gnueabihf -DVELTRANO_CROSS_PROCESSOR=armv7l
#   -DVELTRANO_CROSS_QEMU=arm
# and, where qemu's default processor model falls short of the architecture's
# baseline, the model to emulate: -DVELTRANO_CROSS_QEMU_CPU=MIPS64R2-generic.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRANO_CROSS_TRIPLET VELTRANO_CROSS_PROCESSOR
                                         VELTRANO_CROSS_QEMU VELTRANO_CROSS_QEMU_CPU)
foreach(variable IN ITEMS VELTRANO_CROSS_TRIPLET VELTRANO_CROSS_PROCESSOR VELTRANO_CROSS_QEMU)
  if(NOT ${variable})
    message(FATAL_ERROR "debian-cross.cmake needs -D${variable}=...")
  endif()
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VELTRANO_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${VELTRANO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELTRANO_CROSS_TRIPLET}-g++)

set(sysroot /usr/${VELTRANO_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's own loader and libraries come from the cross sysroot. Its
# loader would otherwise also read the machine's library cache, where an
# installed multiarch C library of the same architecture (another version of
# it) is listed: LD_LIBRARY_PATH is searched before the cache.
find_program(VELTRANO_QEMU qemu-${VELTRANO_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRANO_QEMU} -L ${sysroot} -E LD_LIBRARY_PATH=${sysroot}/lib)
if(VELTRANO_CROSS_QEMU_CPU)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${VELTRANO_CROSS_QEMU_CPU})
endif()
