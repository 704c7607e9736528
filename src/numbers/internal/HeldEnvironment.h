// SPDX-License-Identifier: GPL-3.0-or-later
// For the length of a conversion: the program's control word (round to
// nearest, 64-bit significand, every fault masked), and afterwards the control
// word and exception flags exactly as they were before.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#if VELTRANO_SOFT_EXTENDED

namespace Numbers {

// In software the arithmetic has no environment: nothing to hold.
class HeldEnvironment {
public:
    HeldEnvironment() = default;
    HeldEnvironment(const HeldEnvironment&) = delete;
    HeldEnvironment& operator=(const HeldEnvironment&) = delete;
};

}  // namespace Numbers

#else

#include "numbers/internal/X87.h"

#include <cstdint>

namespace Numbers {

class HeldEnvironment {
public:
    HeldEnvironment()
        : control_(X87::ControlWord()),
          flags_(static_cast<std::uint16_t>(X87::StatusWord() & X87::AllExceptions)),
          ownControl_((control_ & X87::FixedFields) == (X87::ProgramControlWord & X87::FixedFields))
    {
        if (!ownControl_) X87::SetControlWord(X87::ProgramControlWord);
    }

    ~HeldEnvironment()
    {
        if ((X87::StatusWord() & X87::AllExceptions) != flags_) X87::SetExceptionFlags(flags_);
        if (!ownControl_) X87::SetControlWord(control_);
    }

    HeldEnvironment(const HeldEnvironment&) = delete;
    HeldEnvironment& operator=(const HeldEnvironment&) = delete;

private:
    std::uint16_t control_;
    std::uint16_t flags_;
    bool ownControl_;
};

}  // namespace Numbers

#endif
