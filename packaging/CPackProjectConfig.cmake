# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes the package.

# The maintainer may be given when the package is made, as the changelog's
# signature is (VELTRANO_DEB_MAINTAINER in the environment).
if(DEFINED ENV{VELTRANO_DEB_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{VELTRANO_DEB_MAINTAINER}")
endif()
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR
    "The package has no maintainer: configure with "
    "-DVELTRANO_DEB_MAINTAINER=\"Full Name <address>\", or export DEBFULLNAME and DEBEMAIL.")
endif()

# Two packages of one commit are the same bytes: the files' times are the
# last commit's unless the builder exports SOURCE_DATE_EPOCH (CPack clamps
# the archives' times to it only when it is set).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_VELTRANO_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
