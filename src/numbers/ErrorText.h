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

// Appends a full stop when the last character's code is above that of ".".
// In UTF-8 every byte of a character beyond ASCII is above the code of ".",
// so the last byte decides for the last character.
inline std::string WithFullStop(std::string message)
{
    if (message.empty()) return message;
    const auto last = static_cast<unsigned char>(message.back());
    if (last > static_cast<unsigned char>('.')) message += '.';
    return message;
}

// The error as the box and the command line show it.
inline std::string ShownText(const std::exception& error)
{
    return WithFullStop(MessageOf(error));
}

}  // namespace Numbers
