# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)

# Every CTest test is named <folder>.<Name>[.<variant>]: <folder> the folder
# whose CMakeLists.txt registers it (numbers, toolkit, units, document, session
# and Veltrano for the layers' tests; accessibility, robustness, scripts,
# packaging, fuzz), <Name> what it tests in UpperCamelCase, <variant> a
# parameter of a test run more than once (a screen, a locale, a level). A
# GoogleTest case is <folder>.<Suite>.<Case>. The folder is also the test's
# label, so that `ctest -L units` runs the units' tests; a test of another
# layer's code also takes that layer as a label.
set(VELTRANO_TEST_NAME_FORM "^[A-Za-z0-9]+\\.[A-Z][A-Za-z0-9]*(\\.[A-Za-z0-9_-]+)*$")
set(VELTRANO_GTEST_PREFIX_FORM "^[A-Za-z0-9]+\\.([A-Z][A-Za-z0-9]*\\.)?$")

# The folder part of a test's name (or of a GoogleTest prefix).
function(veltrano_test_folder name out)
  string(REGEX REPLACE "\\..*$" "" folder "${name}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Sets a registered test's time limit, labels and other properties, and keeps
# its name for the check at the end of the configuration.
function(veltrano_set_test_properties test timeout labels)
  if(NOT test MATCHES "${VELTRANO_TEST_NAME_FORM}")
    message(FATAL_ERROR "The test ${test} is not named <folder>.<Name>[.<variant>]")
  endif()
  veltrano_test_folder(${test} folder)
  list(PREPEND labels ${folder})
  set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} LABELS "${labels}" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELTRANO_REGISTERED_TESTS ${test})
endfunction()

# Registers one test executable of ours:
#
#   veltrano_add_test(<executable>
#     SOURCES <file>...           the test's sources
#     [LIBRARIES <target>...]     what it links, besides the warnings and sanitizers
#     [WIDGETS]                   Qt Test on real widgets: moc, offscreen platform with
#                                 one 1920 x 1080 screen at 96 dpi
#     TEST_NAME <folder>.<Name>   the executable is one CTest test of that name,
#     | GTEST_PREFIX <folder>.    or each GoogleTest case is its own, named <prefix><Suite>.<Case>
#     [WRAPPER <command>...]      runs the test as <command>... <executable> <arguments>
#     [ARGUMENTS <argument>...]
#     [TIMEOUT <seconds>]         120 unless given
#     [SKIP_RETURN_CODE <code>]
#     [LABELS <label>...]         besides the folder's
#     [ENVIRONMENT <VAR=value>...]
#     [VARIANT <name> ENVIRONMENT <VAR=value>...]...)
#
# Each VARIANT is one more run of the same executable, the test <test>.<name>,
# whose variables take the place of the test's own of the same names. WRAPPER,
# ARGUMENTS, SKIP_RETURN_CODE, LABELS and VARIANT are for a TEST_NAME test.
#
# LABELS starts-processes marks a test that starts other processes (QProcess, a
# child of its own), which qemu-user cannot run: a cross build leaves it out of
# its run under the emulator (scripts/cross-arm64-program.sh). A GoogleTest
# executable may carry that label alone; a cross build lists none of its cases,
# since listing them means running it there, and registers it as the one test
# <prefix>Cases.<executable>.
function(veltrano_add_test name)
  # A VARIANT's ENVIRONMENT is its own: the variants are taken out first.
  set(keywords SOURCES LIBRARIES WIDGETS TEST_NAME GTEST_PREFIX WRAPPER ARGUMENTS TIMEOUT
               SKIP_RETURN_CODE LABELS ENVIRONMENT VARIANT)
  set(arguments)
  set(variants)
  set(in_variant FALSE)
  set(expect)
  foreach(argument IN LISTS ARGN)
    if(expect STREQUAL "name")
      set(variant ${argument})
      list(APPEND variants ${variant})
      set(variant_environment_${variant})
      set(expect "ENVIRONMENT")
    elseif(expect STREQUAL "ENVIRONMENT")
      if(NOT argument STREQUAL "ENVIRONMENT")
        message(FATAL_ERROR "veltrano_add_test(${name}): VARIANT ${variant} without ENVIRONMENT")
      endif()
      set(expect)
      set(in_variant TRUE)
    elseif(argument STREQUAL "VARIANT")
      set(expect "name")
    elseif(in_variant AND NOT argument IN_LIST keywords)
      list(APPEND variant_environment_${variant} "${argument}")
    else()
      set(in_variant FALSE)
      list(APPEND arguments "${argument}")
    endif()
  endforeach()
  if(expect)
    message(FATAL_ERROR "veltrano_add_test(${name}): an unfinished VARIANT")
  endif()

  cmake_parse_arguments(arg "WIDGETS" "TEST_NAME;GTEST_PREFIX;TIMEOUT;SKIP_RETURN_CODE"
                        "SOURCES;LIBRARIES;WRAPPER;ARGUMENTS;LABELS;ENVIRONMENT" ${arguments})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "veltrano_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "veltrano_add_test(${name}): no SOURCES")
  endif()
  if((DEFINED arg_TEST_NAME AND DEFINED arg_GTEST_PREFIX) OR
     (NOT DEFINED arg_TEST_NAME AND NOT DEFINED arg_GTEST_PREFIX))
    message(FATAL_ERROR "veltrano_add_test(${name}): TEST_NAME or GTEST_PREFIX, one of them")
  endif()
  if(DEFINED arg_GTEST_PREFIX AND (variants OR arg_WRAPPER OR arg_ARGUMENTS OR
                                   DEFINED arg_SKIP_RETURN_CODE))
    message(FATAL_ERROR
            "veltrano_add_test(${name}): VARIANT, WRAPPER, ARGUMENTS and SKIP_RETURN_CODE need TEST_NAME")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()

  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Veltrano::warnings Veltrano::sanitizers)
  set(environment ${arg_ENVIRONMENT})
  if(arg_WIDGETS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Veltrano::test_support)
    # A desktop screen on which every window fits at its stored place and size.
    list(PREPEND environment
         "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen-1920x1080.json")
  endif()

  if(DEFINED arg_GTEST_PREFIX)
    if(NOT arg_GTEST_PREFIX MATCHES "${VELTRANO_GTEST_PREFIX_FORM}")
      message(FATAL_ERROR "veltrano_add_test(${name}): GTEST_PREFIX is not <folder>.[<Name>.]")
    endif()
    veltrano_test_folder(${arg_GTEST_PREFIX} folder)
    # The discovery (CMake 3.25) hands each property to the tests it finds
    # as one value: a second label or variable would become a property name.
    list(LENGTH environment variables)
    if((arg_LABELS AND NOT arg_LABELS STREQUAL "starts-processes") OR variables GREATER 1
       OR arg_WIDGETS)
      message(FATAL_ERROR "veltrano_add_test(${name}): GoogleTest cases take the folder's label "
                          "only, at most one ENVIRONMENT variable and not WIDGETS")
    endif()
    if(CMAKE_CROSSCOMPILING AND arg_LABELS STREQUAL "starts-processes")
      set(arg_TEST_NAME ${arg_GTEST_PREFIX}Cases.${name})
    else()
      set(properties TIMEOUT ${arg_TIMEOUT} LABELS ${folder})
      if(environment)
        list(APPEND properties ENVIRONMENT "${environment}")
      endif()
      # A cross build lists the cases when the tests run, under the emulator,
      # not while it builds.
      set(discovery_mode POST_BUILD)
      if(CMAKE_CROSSCOMPILING)
        set(discovery_mode PRE_TEST)
      endif()
      gtest_discover_tests(${name} TEST_PREFIX "${arg_GTEST_PREFIX}" DISCOVERY_TIMEOUT 60
                           DISCOVERY_MODE ${discovery_mode} PROPERTIES ${properties})
      return()
    endif()
  endif()

  # A cross build runs the test under its emulator, after the wrapper.
  get_target_property(emulator ${name} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    set(emulator)
  endif()
  set(properties)
  if(DEFINED arg_SKIP_RETURN_CODE)
    list(APPEND properties SKIP_RETURN_CODE ${arg_SKIP_RETURN_CODE})
  endif()
  set(runs "${arg_TEST_NAME}")
  set(environment_of_${arg_TEST_NAME} ${environment})
  foreach(variant IN LISTS variants)
    set(run ${arg_TEST_NAME}.${variant})
    list(APPEND runs ${run})
    set(environment_of_${run} ${environment})
    foreach(setting IN LISTS variant_environment_${variant})
      string(REGEX REPLACE "=.*$" "" variable "${setting}")
      list(FILTER environment_of_${run} EXCLUDE REGEX "^${variable}=")
      list(APPEND environment_of_${run} "${setting}")
    endforeach()
  endforeach()
  foreach(run IN LISTS runs)
    add_test(NAME ${run} COMMAND ${arg_WRAPPER} ${emulator} $<TARGET_FILE:${name}> ${arg_ARGUMENTS})
    veltrano_set_test_properties(${run} ${arg_TIMEOUT} "${arg_LABELS}" ${properties})
    if(environment_of_${run})
      set_tests_properties(${run} PROPERTIES ENVIRONMENT "${environment_of_${run}}")
    endif()
  endforeach()
endfunction()

# Registers a test that runs a command (a script, a tool of the build):
#
#   veltrano_add_command_test(<folder>.<Name> COMMAND <command> <argument>...
#     [TIMEOUT <seconds>]         120 unless given
#     [LABELS <label>...]         besides the folder's
#     [PROPERTIES <property> <value>...])   any other test property
function(veltrano_add_command_test test)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "COMMAND;LABELS;PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "veltrano_add_command_test(${test}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_COMMAND)
    message(FATAL_ERROR "veltrano_add_command_test(${test}): no COMMAND")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  add_test(NAME ${test} COMMAND ${arg_COMMAND})
  veltrano_set_test_properties(${test} ${arg_TIMEOUT} "${arg_LABELS}" ${arg_PROPERTIES})
endfunction()

# At the end of the configuration: every test of the project went through the
# two functions above, so that each is named and labelled alike.
function(veltrano_check_tests_registered directory)
  get_property(registered GLOBAL PROPERTY VELTRANO_REGISTERED_TESTS)
  get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST registered)
      message(FATAL_ERROR "The test ${test} (${directory}) is registered with add_test: "
                          "use veltrano_add_test or veltrano_add_command_test")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    veltrano_check_tests_registered(${subdirectory})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL veltrano_check_tests_registered
               ${PROJECT_SOURCE_DIR})
