// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TComboBox.h"

#include "toolkit/internal/QtWorkarounds.h"
#include "toolkit/internal/TextConversion.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace Toolkit {

// Keeps its own chosen index, itemIndex_, beside Qt's current one, with -1 meaning that the text
// is no chosen entry. Arrow and page keys, the wheel, completed typing and SetItemIndex all end in
// SelectEntry, which sets index and text together; a choice in the list arrives through activated.
// Other edits by the user reset the index.
TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // A text typed by hand must select nothing, even one equal to an entry.
    QtWorkarounds::KeepTypedTextUnmatched(*this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!settingText_) itemIndex_ = -1;
    });
    // Left: a choice in the drop-down list (the keys and the wheel are ours).
    connect(this, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
}

int TComboBox::ItemIndex() const
{
    return itemIndex_;
}

void TComboBox::SetItemIndex(int index)
{
    // Any index is out of range in an empty list; both the choice and the text are then cleared.
    if (index < 0 || index >= count()) {
        itemIndex_ = -1;
        settingText_ = true;
        QComboBox::setCurrentIndex(-1);
        lineEdit()->clear();
        settingText_ = false;
        return;
    }
    SelectEntry(index);
}

// Shadows Qt's setter so that a call on this class moves itemIndex_ too.
void TComboBox::setCurrentIndex(int index)
{
    SetItemIndex(index);
}

std::string TComboBox::Text() const
{
    return Internal::ToStdString(currentText());
}

void TComboBox::SelectEntry(int index)
{
    // Set directly because QComboBox::setCurrentIndex does not emit activated. Callers pass an
    // index already in range.
    itemIndex_ = index;
    settingText_ = true;
    QComboBox::setCurrentIndex(index);
    lineEdit()->setText(itemText(index));
    settingText_ = false;
}

void TComboBox::StepSelection(int step)
{
    const int last = count() - 1;
    if (last < 0) return;
    // With nothing chosen, a step either way lands on the first entry. Otherwise it stops at the
    // ends: from index 7 of 10 entries, a step of 7 gives 14, clamped to 9.
    const int next = itemIndex_ < 0 ? 0 : std::clamp(itemIndex_ + step, 0, last);
    SelectEntry(next);
    lineEdit()->selectAll();
}

// The text typed so far is what lies before the highlighted part (or the
// caret) followed by the new character; typing in the middle of the text is
// plain editing.
bool TComboBox::CompleteTyping(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? edit->selectionLength() : 0;
    // With "Moscow" showing and "scow" highlighted, 2 + 4 equals the length 6, so typing "s"
    // searches for "Mos".
    if (start + length != text.size()) return false;
    const QString soFar = text.left(start) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        // The first match in list order wins, whatever its case.
        if (!entry.startsWith(soFar, Qt::CaseInsensitive)) continue;
        SelectEntry(i);
        // Highlights only the completed tail, which the next typed character replaces: "Mos" in
        // "Moscow" leaves "cow" highlighted.
        edit->setSelection(static_cast<int>(soFar.size()),
                           static_cast<int>(entry.size() - soFar.size()));
        return true;
    }
    return false;
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (plain) {
            const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
            const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
            // A page is one less than the visible rows: 7 when 8 are shown.
            const int step = page ? std::max(1, maxVisibleItems() - 1) : 1;
            StepSelection(up ? -step : step);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
        // Qt deletes first, and the remaining text is not completed again, or the deleted tail
        // would come straight back.
        QComboBox::keyPressEvent(event);
        itemIndex_ = -1;
        return;
    default: break;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                                           [](QChar c) { return c.isPrint(); });
    if (plain && printable && CompleteTyping(typed)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    // An ignored event passes to the parent, so a scrolling area can move while the pointer is
    // over an unfocused box.
    if (!hasFocus() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    StepSelection(event->angleDelta().y() > 0 ? -1 : 1);
    event->accept();
}

}  // namespace Toolkit
