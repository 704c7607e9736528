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
