# SPDX-License-Identifier: GPL-3.0-or-later
# Runs numbers-probe on a script of commands and compares its answers, then
# feeds it very long lines and checks that it answers each with one line.
#   cmake -DPROBE=<numbers-probe> -DSCRIPT_DIR=<this folder> -DWORK_DIR=<scratch> -P RunProbe.cmake
# A cross build names the emulator that runs the probe in EMULATOR.
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND ${EMULATOR} "${PROBE}"
  INPUT_FILE "${SCRIPT_DIR}/commands.txt"
  OUTPUT_FILE "${WORK_DIR}/answers.txt"
  RESULT_VARIABLE status
  TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "numbers-probe ended with '${status}' on commands.txt")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
  "${SCRIPT_DIR}/expected.txt" "${WORK_DIR}/answers.txt"
  RESULT_VARIABLE differ)
if(differ)
  file(STRINGS "${WORK_DIR}/answers.txt" got)
  file(STRINGS "${SCRIPT_DIR}/expected.txt" wanted)
  list(LENGTH got gotCount)
  list(LENGTH wanted wantedCount)
  math(EXPR last "${wantedCount} - 1")
  foreach(i RANGE ${last})
    list(GET wanted ${i} w)
    if(i LESS gotCount)
      list(GET got ${i} g)
    else()
      set(g "<missing>")
    endif()
    if(NOT g STREQUAL w)
      math(EXPR line "${i} + 1")
      message("answer ${line}: expected '${w}', got '${g}'")
    endif()
  endforeach()
  message(FATAL_ERROR "numbers-probe answers differ from expected.txt (${gotCount} lines, ${wantedCount} expected)")
endif()

# Long lines: a million digits, a hundred thousand zeros before a digit,
# hex of the wrong length, a long separator.
string(REPEAT "9" 1000000 nines)
string(REPEAT "1" 100000 ones)
string(REPEAT "0" 200000 zeros)
string(REPEAT "f" 100000 effs)
string(REPEAT "é" 1000 accents)
file(WRITE "${WORK_DIR}/long.txt"
  "real ${nines}\nint ${ones}\nreal 0.${zeros}1\nreal 1${zeros}E-200000\nformat ${effs}\nsep ${accents}\nint 5\n")
file(WRITE "${WORK_DIR}/long-expected.txt"
  "error '${nines}' is not a valid floating point value\n"
  "error '${ones}' is not a valid integer value\n"
  "ok 00000000000000000000\n"
  "error '1${zeros}E-200000' is not a valid floating point value\n"
  "error unknown command\n"
  "error unknown command\n"
  "ok 5\n")
execute_process(COMMAND ${EMULATOR} "${PROBE}"
  INPUT_FILE "${WORK_DIR}/long.txt"
  OUTPUT_FILE "${WORK_DIR}/long-answers.txt"
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "numbers-probe ended with '${status}' on long lines")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
  "${WORK_DIR}/long-expected.txt" "${WORK_DIR}/long-answers.txt"
  RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "numbers-probe answered long lines wrongly: see ${WORK_DIR}/long-answers.txt")
endif()
