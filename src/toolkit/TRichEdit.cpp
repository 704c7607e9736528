// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TRichEdit.h"

#include "toolkit/internal/TextConversion.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QTextDocument>

#include <cstdlib>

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

void TRichEdit::setText(const QString& text)
{
    setPlainText(text);
}

// A page is the part of the panel in view, which in a scrolled window may be
// less than the panel: the caret moves by that much, and the window follows.
void TRichEdit::keyPressEvent(QKeyEvent* event)
{
    const bool down = event->matches(QKeySequence::MoveToNextPage) ||
                      event->matches(QKeySequence::SelectNextPage);
    const bool up = event->matches(QKeySequence::MoveToPreviousPage) ||
                    event->matches(QKeySequence::SelectPreviousPage);
    if (!down && !up) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const int shown = visibleRegion().boundingRect().height();
    const int page = shown > 0 ? shown : height();
    const bool select = event->matches(QKeySequence::SelectNextPage) ||
                        event->matches(QKeySequence::SelectPreviousPage);
    QTextCursor cursor = textCursor();
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const int start = cursorRect(cursor).top();
    QTextCursor next = cursor;
    bool moved = false;
    while (next.movePosition(down ? QTextCursor::Down : QTextCursor::Up, mode)) {
        if (moved && std::abs(cursorRect(next).top() - start) > page) break;
        cursor = next;
        moved = true;
    }
    // From the first or last line, a page goes to the text's start or end.
    if (!moved) cursor.movePosition(down ? QTextCursor::End : QTextCursor::Start, mode);
    setTextCursor(cursor);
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
