// SPDX-License-Identifier: GPL-3.0-or-later
// What the formula tables share: a clean floating-point environment around
// each test, and the message of the fault a step raises.
#pragma once

#include "numbers/Numbers.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

using FormulasTest = FloatEnvironmentTest;

inline const std::string NoFault = "no fault";

// The message of the error that the step raises, or NoFault.
inline std::string FaultOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Numbers::Exception& error) {
        Numbers::ResetFloatEnvironment();
        return error.Message();
    }
    return NoFault;
}

// One row of a fault table: a step and the message it ends with (or NoFault).
struct FaultCase {
    const char* name;
    std::function<void()> step;
    std::string fault;
};

inline void ExpectFaults(std::initializer_list<FaultCase> cases)
{
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.step), c.fault);
    }
}

inline const std::string InvalidOp = "Invalid floating point operation";
inline const std::string ZeroDivide = "Floating point division by zero";
inline const std::string Overflow = "Floating point overflow";
