// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of a single-line entry field, in place of Qt
// 6.4's own account of it, which trips them up in two ways:
// - it gives every character a text-attribute run of its own that ends where
//   it starts; Orca 43 joins the runs into one that stops before the last
//   character, and speaks the field's value without it ("5500" for 55000).
//   Here the whole text is one run.
// - asked for the word or the sentence at the end of the text (where the
//   caret stands after Tab), it never answers, and the program hangs. Here
//   the end of the text is the end of its last word and sentence.
// Everything else is told as Qt tells it: the text, the caret, the selection,
// and editing by the screen reader.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace Toolkit::Internal {

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    // For every field of the program shown as plain text (not a password).
    explicit FieldAccessible(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Field() const;
    // An offset at the end of the text moved onto its last character, where
    // the search for a word or sentence around it ends.
    int WithinText(int offset, QAccessible::TextBoundaryType boundaryType) const;
};

}  // namespace Toolkit::Internal
