# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizers, as one interface target that every target of ours links
# beside the warnings (a tool the build runs does not). VELTRANO_SANITIZE
# builds with AddressSanitizer and UndefinedBehaviorSanitizer, every report
# fatal; VELTRANO_FUZZ too, and adds libFuzzer's coverage to the code under
# test (the fuzz programs link libFuzzer itself).
add_library(veltrano_sanitizers INTERFACE)
add_library(Veltrano::sanitizers ALIAS veltrano_sanitizers)
if(VELTRANO_SANITIZE OR VELTRANO_FUZZ)
  target_compile_options(veltrano_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(veltrano_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VELTRANO_FUZZ)
  target_compile_options(veltrano_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

# At the end of the configuration: every target that takes the warnings takes
# the sanitizers too, but for a tool the build runs, which says so with the
# target property VELTRANO_RUN_BY_BUILD.
function(veltrano_check_sanitized directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(run_by_build ${target} VELTRANO_RUN_BY_BUILD)
    if(("Veltrano::warnings" IN_LIST libraries OR "Veltrano::strict_warnings" IN_LIST libraries)
       AND NOT "Veltrano::sanitizers" IN_LIST libraries AND NOT run_by_build)
      message(FATAL_ERROR "The target ${target} (${directory}) links Veltrano::warnings without "
                          "Veltrano::sanitizers")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    veltrano_check_sanitized(${subdirectory})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL veltrano_check_sanitized
               ${PROJECT_SOURCE_DIR})
