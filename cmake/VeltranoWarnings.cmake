# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings every target of ours is built with, as one interface target.
# VELTRANO_WERROR turns them into errors (the CI builds with it).
add_library(veltrano_warnings INTERFACE)
add_library(Veltrano::warnings ALIAS veltrano_warnings)
target_compile_options(veltrano_warnings INTERFACE -Wall -Wextra -Wshadow -Wpedantic)
if(VELTRANO_WERROR)
  target_compile_options(veltrano_warnings INTERFACE -Werror)
endif()

# The numbers module and its tests also take the implicit conversions.
add_library(veltrano_strict_warnings INTERFACE)
add_library(Veltrano::strict_warnings ALIAS veltrano_strict_warnings)
target_link_libraries(veltrano_strict_warnings INTERFACE veltrano_warnings)
target_compile_options(veltrano_strict_warnings INTERFACE -Wconversion -Wsign-conversion)
