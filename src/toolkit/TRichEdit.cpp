// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TRichEdit.h"

#include "toolkit/internal/TextConversion.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTextDocument>

namespace Toolkit {

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(1);
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);
    FollowWindowColours();
}

std::string TRichEdit::Text() const
{
    return Internal::ToStdString(toPlainText());
}

void TRichEdit::SetLines(const std::vector<std::string_view>& lines)
{
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (std::string_view line : lines) text.append(Internal::ToQString(line));
    setPlainText(text.join(QLatin1Char('\n')));
}

void TRichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange) FollowWindowColours();
}

// The panel reads as part of the window: the button-face background with the
// window's text colour, from the desktop's palette.
void TRichEdit::FollowWindowColours()
{
    QPalette colours = palette();
    const QPalette desktop = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    colours.setColor(QPalette::Base, desktop.color(QPalette::Button));
    colours.setColor(QPalette::Text, desktop.color(QPalette::WindowText));
    setPalette(colours);
}

}  // namespace Toolkit
