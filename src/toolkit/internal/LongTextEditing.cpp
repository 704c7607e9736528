// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/LongTextEditing.h"

#include "toolkit/internal/QtWorkarounds.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

namespace Toolkit::Internal {

namespace {

// The desktop's blink, as it was before a long field stopped it.
int desktopFlashTime = -1;
int stoppedBy = 0;  // fields whose long text stopped the blink

void StopBlinking()
{
    // Only the first field to stop the blink saves the desktop's time; a second one would save the
    // 0 set here, and the blink would never come back.
    if (stoppedBy++ > 0) return;
    desktopFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void ResumeBlinking()
{
    // With two fields holding the blink, the first to resume lowers the count to 1 and returns;
    // the second reaches 0 and restores the saved time.
    if (stoppedBy == 0 || --stoppedBy > 0) return;
    QGuiApplication::styleHints()->setCursorFlashTime(desktopFlashTime);
}

}  // namespace

LongTextEditing::LongTextEditing(QLineEdit* field) : QObject(field), field_(field)
{
    field_->installEventFilter(this);
    // Unlike textEdited, textChanged also comes when setText changes the text, so replacements are
    // followed as well as typing.
    connect(field_, &QLineEdit::textChanged, this, [this] { FollowLength(); });
}

LongTextEditing::~LongTextEditing()
{
    // A field destroyed while it holds the blink must give up its count, or the carets of other
    // fields would stay still.
    if (blinkStopped_) ResumeBlinking();
}

// Characters removed and inserted count together: 6000 selected characters replaced by 4000 reach
// 10000 and take the long way. A read-only field is left to Qt, since setText would change it
// regardless.
bool LongTextEditing::Replaces(qsizetype removed, qsizetype inserted) const
{
    return !field_->isReadOnly() && removed + inserted >= Long;
}

void LongTextEditing::ReplaceSelection(const QString& text)
{
    // The start and length are read before setText, which drops the selection.
    const int start =
        field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
    const qsizetype length = field_->hasSelectedText() ? field_->selectedText().size() : 0;
    QString whole = field_->text();
    whole.replace(start, length, text);
    field_->setText(whole);
    field_->setCursorPosition(static_cast<int>(start + text.size()));
    // setText does not emit textEdited, which tells listeners of a user's edit, so it is emitted
    // here. The text is read back from the field because setText cuts it to the field's maximum
    // length.
    emit field_->textEdited(field_->text());
}

void LongTextEditing::InsertAt(int position, const QString& text)
{
    // With nothing selected, ReplaceSelection removes nothing and inserts at the caret, which is
    // why callers ask Replaces with 0 removed.
    field_->deselect();
    field_->setCursorPosition(position);
    ReplaceSelection(text);
}

void LongTextEditing::Cut()
{
    // The clipboard is filled first, as the selection is gone after the replacement.
    QGuiApplication::clipboard()->setText(field_->selectedText());
    ReplaceSelection(QString());
}

void LongTextEditing::Paste(const QString& text)
{
    ReplaceSelection(text);
}

// True means the key was dealt with here and keeps it from the field; false leaves it to Qt's own
// handling.
bool LongTextEditing::KeyPress(QKeyEvent* event)
{
    const qsizetype selected = field_->hasSelectedText() ? field_->selectedText().size() : 0;
    if (event == QKeySequence::Paste) {
        const QString clip = QGuiApplication::clipboard()->text();
        // Paste is tested before the check for a selection, because a long clip is reason enough
        // with nothing selected.
        if (!Replaces(selected, clip.size())) return false;
        Paste(clip);
        return true;
    }
    if (selected == 0 || !Replaces(selected, 0)) return false;
    if (event == QKeySequence::Cut) {
        Cut();
        return true;
    }
    // Deleting keys remove just the long selection.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord) {
        ReplaceSelection(QString());
        return true;
    }
    // A typed character takes the long selection's place.
    const QString typed = event->text();
    // With Ctrl or Meta held the key is a command, so its text must not take the selection's
    // place.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && typed.front().isPrint()) {
        ReplaceSelection(typed);
        return true;
    }
    return false;
}

bool LongTextEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const qsizetype selected = field_->hasSelectedText() ? field_->selectedText().size() : 0;
        // A composition still under way, or a commit that replaces text around the caret, is left
        // to Qt.
        if (input->preeditString().isEmpty() && input->replacementLength() == 0 &&
            Replaces(selected, input->commitString().size())) {
            ReplaceSelection(input->commitString());
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop goes in at the point under the pointer, not over the selection, so 0 characters
        // count as removed.
        if (!drop->mimeData()->hasText() || !Replaces(0, drop->mimeData()->text().size()))
            return false;
        InsertAt(field_->cursorPositionAt(drop->position().toPoint()), drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the X11 selection where it is clicked.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
        const QString selection = clipboard->text(QClipboard::Selection);
        if (!Replaces(0, selection.size())) return false;
        InsertAt(field_->cursorPositionAt(mouse->position().toPoint()), selection);
        return true;
    }
    case QEvent::ContextMenu:
        // Returning true after this keeps the field from opening its own menu as well.
        ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    // Qt has already moved the focus when it sends these events, so hasFocus in FollowLength gives
    // the new state.
    case QEvent::FocusIn:
    case QEvent::FocusOut: FollowLength(); return false;
    default: return false;
    }
}

// The field's own menu, with its cut, paste and delete taking the long way
// round when they move many characters.
void LongTextEditing::ShowMenu(const QPoint& globalPos)
{
    QMenu* menu = field_->createStandardContextMenu();
    if (menu == nullptr) return;
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto reroute = [menu](QtWorkarounds::LineEditEntry entry, auto action) {
        for (QAction* item : QtWorkarounds::LineEditMenuEntries(*menu, entry)) {
            // The field's own connection is cut first; otherwise one click would run both its
            // action and the new one.
            QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
            QObject::connect(item, &QAction::triggered, menu, action);
        }
    };
    // The selection is measured when an entry is chosen, not when the menu is built.
    const auto selected = [this] {
        return field_->hasSelectedText() ? field_->selectedText().size() : 0;
    };
    reroute(QtWorkarounds::LineEditEntry::Cut, [this, selected] {
        if (Replaces(selected(), 0))
            Cut();
        else
            field_->cut();
    });
    reroute(QtWorkarounds::LineEditEntry::Paste, [this, selected] {
        const QString clip = QGuiApplication::clipboard()->text();
        if (Replaces(selected(), clip.size()))
            Paste(clip);
        else
            field_->paste();
    });
    // With nothing selected, del would remove the character after the caret, so the entry then
    // does nothing.
    reroute(QtWorkarounds::LineEditEntry::Delete, [this, selected] {
        if (Replaces(selected(), 0))
            ReplaceSelection(QString());
        else if (field_->hasSelectedText())
            field_->del();
    });
    menu->popup(globalPos);
}

// A focused field with a long text holds its caret still; a long text given
// up leaves freed memory the allocator keeps unless told to return it.
void LongTextEditing::FollowLength()
{
    const bool longText = field_->text().size() >= Long;
    const bool stop = longText && field_->hasFocus();
    // Acting only on a change keeps the shared count right: a field adds itself once however many
    // keys are typed into its long text, and takes itself off once.
    if (stop != blinkStopped_) {
        blinkStopped_ = stop;
        if (stop)
            StopBlinking();
        else
            ResumeBlinking();
    }
    // Only the step from long to short returns memory: going from 12000 characters to 50 does,
    // from 50 to 40 does not.
    if (longText_ && !longText) QtWorkarounds::ReturnFreedMemory();
    longText_ = longText;
}

}  // namespace Toolkit::Internal
