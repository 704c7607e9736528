# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes the package.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR
    "The package has no maintainer: configure with "
    "-DVELTRANO_DEB_MAINTAINER=\"Full Name <address>\", or export DEBFULLNAME and DEBEMAIL.")
endif()
