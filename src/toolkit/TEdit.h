#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

namespace Toolkit {

// A single-line entry field that accepts any text of any length.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    std::string Text() const;
    void SetText(std::string_view text);
};

}  // namespace Toolkit
