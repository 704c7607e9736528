// SPDX-License-Identifier: GPL-3.0-or-later
// The preconditions the module's functions state and their callers keep.
// One that fails is a fault of the program, never of its input: the program
// stops with the condition and its place, and no result comes of it. The
// checks stay in the optimised build, where the tests run; a build may define
// VELTRANO_NUMBERS_ASSERT itself first (as assert, or to nothing).
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include <cstdio>
#include <cstdlib>

namespace Numbers {

[[noreturn]] inline void PreconditionFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "numbers: precondition failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Numbers

#ifndef VELTRANO_NUMBERS_ASSERT
#define VELTRANO_NUMBERS_ASSERT(condition)                                                         \
    (__builtin_expect(static_cast<bool>(condition), 1)                                             \
         ? static_cast<void>(0)                                                                    \
         : ::Numbers::PreconditionFailed(#condition, __FILE__, __LINE__))
#endif
