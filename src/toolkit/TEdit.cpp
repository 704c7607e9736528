#include "toolkit/TEdit.h"

#include "toolkit/internal/TextConversion.h"

#include <limits>

namespace Toolkit {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
}

std::string TEdit::Text() const
{
    return Internal::ToStdString(text());
}

void TEdit::SetText(std::string_view text)
{
    setText(Internal::ToQString(text));
}

}  // namespace Toolkit
