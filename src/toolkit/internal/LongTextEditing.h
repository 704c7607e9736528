// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps long texts in an entry field cheap. Qt's line edit records one undo
// step per character inserted or removed, in a history that never gives its
// memory back, and repaints its whole line at every blink of the caret. So
// an edit that inserts or removes many characters at once (a paste, a cut,
// typing over a long selection) is made as a replacement of the whole text,
// which starts the history afresh instead of filling it; the caret of a
// focused field with a long text stays on without blinking; and the memory
// of a long text given up is returned to the system.
#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace Toolkit::Internal {

class LongTextEditing : public QObject {
public:
    // Watches the field, and lives as its child.
    explicit LongTextEditing(QLineEdit* field);
    ~LongTextEditing() override;

    // From this many characters an edit is made as a replacement, and a
    // focused field's caret stops blinking.
    static constexpr qsizetype Long = 10000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPress(QKeyEvent* event);
    bool Replaces(qsizetype removed, qsizetype inserted) const;
    // Puts `text` in place of the selection (or at the caret) as one
    // replacement of the whole field, the caret after it.
    void ReplaceSelection(const QString& text);
    void InsertAt(int position, const QString& text);
    void Cut();
    void Paste(const QString& text);
    void ShowMenu(const QPoint& globalPos);
    void FollowLength();

    QLineEdit* field_;
    bool longText_ = false;
    bool blinkStopped_ = false;
};

}  // namespace Toolkit::Internal
