// SPDX-License-Identifier: GPL-3.0-or-later
// The text an error box and the command line show for an error.
#pragma once

#include "numbers/Numbers.h"

#include <exception>
#include <string>

namespace Numbers {

// The program's own errors give their whole message: a typed text in it can
// hold a NUL, at which what() would end.
inline std::string MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
    return error.what();
}

}  // namespace Numbers
