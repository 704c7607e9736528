// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TEdit.h"

#include "toolkit/internal/LongTextEditing.h"
#include "toolkit/internal/TextConversion.h"

#include <limits>

namespace Toolkit {

// A QLineEdit with its length limit raised to the largest int, since Qt's default of 32767
// characters would cut longer text; Text and SetText convert between std::string and QString.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
    new Internal::LongTextEditing(this);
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
