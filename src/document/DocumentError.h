// SPDX-License-Identifier: GPL-3.0-or-later
// An error of the saved files and the report: a Russian message for the error
// box and the command line, without a final full stop (the box appends one).
#pragma once

#include "numbers/Numbers.h"

#include <QString>

namespace Document {

class DocumentError : public Numbers::Exception {
public:
    explicit DocumentError(const QString& message) : Numbers::Exception(message.toStdString()) {}

    QString Message() const { return QString::fromStdString(Numbers::Exception::Message()); }
};

}  // namespace Document
