# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)

# Registers one test executable of ours:
#
#   veltrano_add_test(<name>
#     SOURCES <file>...           the test's sources
#     [LIBRARIES <target>...]     what it links, besides the warnings
#     [WIDGETS]                   Qt Test on real widgets: moc, offscreen platform with
#                                 one 1920 x 1080 screen at 96 dpi
#     [TEST_NAME <test>]          the CTest name, if not <name>
#     [GTEST_PREFIX <prefix>]     GoogleTest cases, each its own CTest test named <prefix><case>
#     [TIMEOUT <seconds>]         120 unless given
#     [LABELS <label>...]
#     [ENVIRONMENT <VAR=value>...])
#
# Without GTEST_PREFIX the executable is one CTest test. LABELS starts-processes
# marks a test that starts other processes (QProcess, a child of its own),
# which qemu-user cannot run: a cross build leaves it out of its run under
# the emulator (scripts/cross-arm64-program.sh), and lists no GoogleTest cases
# of it, since listing them means running it there; it is one CTest test.
function(veltrano_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "TEST_NAME;GTEST_PREFIX;TIMEOUT"
                        "SOURCES;LIBRARIES;LABELS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "veltrano_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "veltrano_add_test(${name}): no SOURCES")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  if(NOT arg_TEST_NAME)
    set(arg_TEST_NAME ${name})
  endif()

  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Veltrano::warnings)
  set(environment ${arg_ENVIRONMENT})
  if(arg_WIDGETS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Veltrano::test_support)
    # A desktop screen on which every window fits at its stored place and size.
    list(APPEND environment
         "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen-1920x1080.json")
  endif()

  set(listed_under_emulator ON)
  if(CMAKE_CROSSCOMPILING AND "starts-processes" IN_LIST arg_LABELS)
    set(listed_under_emulator OFF)
  endif()
  if(DEFINED arg_GTEST_PREFIX AND listed_under_emulator)
    set(properties TIMEOUT ${arg_TIMEOUT})
    if(environment)
      list(APPEND properties ENVIRONMENT "${environment}")
    endif()
    if(arg_LABELS)
      list(APPEND properties LABELS "${arg_LABELS}")
    endif()
    # A cross build lists the cases when the tests run, under the emulator,
    # not while it builds.
    set(discovery_mode POST_BUILD)
    if(CMAKE_CROSSCOMPILING)
      set(discovery_mode PRE_TEST)
    endif()
    gtest_discover_tests(${name} TEST_PREFIX "${arg_GTEST_PREFIX}" DISCOVERY_TIMEOUT 60
                         DISCOVERY_MODE ${discovery_mode} PROPERTIES ${properties})
  else()
    add_test(NAME ${arg_TEST_NAME} COMMAND ${name})
    set_tests_properties(${arg_TEST_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    if(environment)
      set_tests_properties(${arg_TEST_NAME} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    if(arg_LABELS)
      set_tests_properties(${arg_TEST_NAME} PROPERTIES LABELS "${arg_LABELS}")
    endif()
  endif()
endfunction()
