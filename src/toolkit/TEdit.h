// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

namespace Toolkit {

// A single-line entry field that accepts any text of any length; a long text
// costs memory and time in proportion to its length, and nothing while idle.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    std::string Text() const;
    void SetText(std::string_view text);
};

}  // namespace Toolkit
