// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace Toolkit::Internal {

// Answers a screen reader's questions straight from the line edit, keeping no copy of text, caret
// or selection. interface_cast hands out the text and editing interfaces, through which the other
// calls arrive. Searches at and before an offset pass through WithinText first and then go to Qt's
// default implementation, which works on text() and characterCount() from here. The editing calls
// rebuild the whole text and leave a read-only field unchanged.
FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{}

QLineEdit* FieldAccessible::Field() const
{
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit*>(widget());
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so each base must be cast to explicitly: with several bases,
    // their addresses within the object differ.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A read-only field ignores the new value; setText on the widget itself would not.
    if (!Field()->isReadOnly()) Field()->setText(text);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Field()->isReadOnly();
    state.readOnly = Field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0. For another index, or with nothing selected,
    // both offsets stay 0.
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = Field()->selectionEnd();
}

int FieldAccessible::selectionCount() const
{
    return Field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection to hold, adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) Field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    // QLineEdit takes a start and a length: offsets 2 to 5 become start 2, length 3.
    Field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    return Field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    Field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    // Reversed offsets would give mid() a negative length, which it takes as "to the end".
    if (startOffset > endOffset) return {};
    return Field()->text().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return int(Field()->text().size());
}

int FieldAccessible::WithinText(int offset, QAccessible::TextBoundaryType boundaryType) const
{
    if (offset == -2) offset = cursorPosition();  // the caret, in AT-SPI's words
    const bool searched = boundaryType == QAccessible::WordBoundary ||
                          boundaryType == QAccessible::SentenceBoundary ||
                          boundaryType == QAccessible::ParagraphBoundary;
    const int count = characterCount();
    // In "55000", offset 5 becomes 4 for a word search, while a character search keeps 5. An empty
    // text has no last character to move to.
    if (searched && count > 0 && offset >= count) return count - 1;
    return offset;
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(WithinText(offset, boundaryType), boundaryType,
                                                  startOffset, endOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(WithinText(offset, boundaryType),
                                                      boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = characterCount();
    if (WithinText(offset, boundaryType) != offset) return {};  // nothing after the end
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

// Measured from the caret, whose place the field knows.
QRect FieldAccessible::characterRect(int offset) const
{
    const QString text = Field()->text();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics(Field()->font());
    const int caret = Field()->cursorPosition();
    const QRect caretRect = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int from = std::min(caret, offset), to = std::max(caret, offset);
    // The advance of the characters between caret and offset. With the caret at 5 and offset 3 it
    // covers characters 3 and 4, and is subtracted below because the character lies left of the
    // caret.
    const int between = metrics.horizontalAdvance(text.mid(from, to - from));
    const int x = caretRect.center().x() + (offset >= caret ? between : -between);
    const QRect local(x, caretRect.top(), metrics.horizontalAdvance(text.at(offset)),
                      caretRect.height());
    // Screen readers work in screen coordinates, so the corner is mapped; the size stays as
    // measured.
    return QRect(Field()->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const
{
    // The reverse mapping: a screen point is brought into the field before the nearest caret
    // position is asked for.
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret scrolls the field. The end goes first and the start last, so the start is
    // in view even when the range is wider than the field. The caret stays at the start.
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes, reported over the whole text as one run.
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    if (Field()->isReadOnly() || startOffset > endOffset) return;
    // setText replaces everything, so the caret goes to the end and the undo history is cleared.
    Field()->setText(Field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text)
{
    if (Field()->isReadOnly()) return;
    Field()->setText(Field()->text().insert(offset, text));
    // Puts the caret just behind the insertion, since setText left it at the end: 3 characters
    // inserted at 2 place it at 5.
    Field()->setCursorPosition(offset + int(text.size()));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (Field()->isReadOnly() || startOffset > endOffset) return;
    Field()->setText(Field()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace Toolkit::Internal
