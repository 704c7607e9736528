// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the tests of the number rules and of the formulas: each test
// starts in the program's floating-point environment (round to nearest, the
// full 64-bit significand, every trap masked, no flag raised) and leaves it so,
// whatever a fault or the test itself changed, so that no test depends on the
// ones before it. Header-only: it needs the numbers module and GoogleTest.
#pragma once

#include "numbers/Numbers.h"

#include <gtest/gtest.h>

class FloatEnvironmentTest : public testing::Test {
protected:
    void SetUp() override { Numbers::ResetFloatEnvironment(); }
    void TearDown() override { Numbers::ResetFloatEnvironment(); }
};
