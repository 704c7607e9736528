// SPDX-License-Identifier: GPL-3.0-or-later
// An error of the saved files and the report: a Russian message for the error
// box and the command line, without a final full stop (the box appends one).
#pragma once

#include <QString>

#include <stdexcept>

namespace Document {

class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromUtf8(what()); }
};

}  // namespace Document
