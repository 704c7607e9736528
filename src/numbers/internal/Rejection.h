// SPDX-License-Identifier: GPL-3.0-or-later
// The error of a field's text that is not a number of the kind asked for.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include <string_view>

namespace Numbers {

// Throws EConvertError "'<text>' is not a valid <kind> value".
[[noreturn]] void RejectText(std::string_view text, std::string_view kind);

}  // namespace Numbers
