# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it makes the package (CPACK_POST_BUILD_SCRIPTS). CPack
# gives the .deb's ar members the modes of the files it wrote, so a builder's
# umask 002 makes them group-writable and the package differs from another
# builder's. The members are written again, in their order, by ar in its
# deterministic mode: mode 644, owner and group 0, time 0.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(members_dir "${package}.members")
  file(REMOVE_RECURSE "${members_dir}")
  file(MAKE_DIRECTORY "${members_dir}")
  execute_process(COMMAND "${CPACK_VELTRANO_AR}" t "${package}"
                  OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" members "${members}")
  execute_process(COMMAND "${CPACK_VELTRANO_AR}" x "${package}"
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND "${CPACK_VELTRANO_AR}" rcSD "${package}" ${members}
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${members_dir}")
endforeach()
