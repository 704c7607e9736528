# SPDX-License-Identifier: GPL-3.0-or-later
# VELTRANO_DEB_HARDENING: the package build takes Debian's build flags with
# every hardening feature (dpkg-buildflags: stack protector, _FORTIFY_SOURCE,
# full RELRO and BIND_NOW) for every target, and -fcf-protection, which the
# dpkg of Debian 12 does not add yet. _FORTIFY_SOURCE goes from level 2 to 3
# (GCC 12, glibc 2.34): at level 2 the compiler proves every memcpy, memmove
# and memset of this program safe and checks none, while level 3 also checks
# the calls whose sizes are known only at run time. The flags go before the
# build type's, so that Release keeps its -O3; the numbers module's own
# floating-point flags (-frounding-math and the others) are per target and
# stay as they are.
option(VELTRANO_DEB_HARDENING "Build with Debian's hardening flags (the package build)" OFF)

if(VELTRANO_DEB_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(debian_flags)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(REPLACE "-D_FORTIFY_SOURCE=2" "-D_FORTIFY_SOURCE=3" debian_CPPFLAGS "${debian_CPPFLAGS}")
  set(debian_compile_flags "${debian_CPPFLAGS} ${debian_CXXFLAGS}")
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fcf-protection VELTRANO_HAS_CF_PROTECTION)
  if(VELTRANO_HAS_CF_PROTECTION AND NOT debian_compile_flags MATCHES "-fcf-protection")
    string(APPEND debian_compile_flags " -fcf-protection")
  endif()
  # dpkg-buildflags maps the source folder out of the files' debug
  # information; the build folder, which may lie inside it, is mapped too
  # (GCC tries the last map first), so that two builds in two folders give
  # the same bytes, build IDs included.
  string(APPEND debian_compile_flags " -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  set(CMAKE_CXX_FLAGS "${debian_compile_flags} ${CMAKE_CXX_FLAGS}")
  foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${debian_LDFLAGS} ${CMAKE_${kind}_LINKER_FLAGS}")
  endforeach()
  message(STATUS "Debian hardening: ${debian_compile_flags} | ${debian_LDFLAGS}")
endif()
