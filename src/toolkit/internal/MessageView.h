// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's message: plain text wrapped at blanks, or anywhere when a
// line has no blank, within a width; it scrolls when its lines are taller
// than the height it may take, and then takes the focus and scrolls from the
// keyboard. The text is broken into lines once, in time
// proportional to its length, and only the lines in view are drawn, so that
// a message of a million characters shows as quickly as a short one.
//
// A message quotes what the user typed between its first and last
// apostrophe. What is shown keeps the user's text from reordering the
// program's own words: the quoted part is a Unicode isolate and the
// controls that draw nothing or turn the text around are shown as their code
// points (toolkit/TypedText.h, the rule the report follows too). A NUL shows as
// the symbol for null, on the screen and to screen readers alike.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>

#include <vector>

namespace Toolkit::Internal {

class MessageView : public QAbstractScrollArea {
public:
    MessageView(const QString& message, int maxWidth, int maxHeight, QWidget* parent);

    QString Message() const;
    // The text as the view shows it, without the isolate's marks.
    QString ShownText() const;
    // What a screen reader is given: the message, with a NUL as its symbol.
    QString AccessibleText() const;
    int LineCount() const;
    QString Line(int index) const;  // as drawn, the isolate's marks included

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text shown for a message, and where in it the typed part lies.
    struct Shown {
        QString text;
        qsizetype quotedFrom = 0, quotedTo = 0;  // empty when nothing is quoted
    };
    static Shown ShownFor(const QString& message);
    // Start positions of the lines of `text` at `width` pixels in `font`.
    static std::vector<qsizetype> BreakLines(const QString& text, const QFont& font, qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Relayout();
    void UpdateScrollBar();
    qsizetype LineEnd(int index) const;
    bool Scrolls() const;
    int ScrollBarWidth() const;
    int LineHeight() const;

    QString message_;
    Shown shown_;
    int maxWidth_;
    int maxHeight_;
    std::vector<qsizetype> lineStarts_;
    int widestLine_ = 0;
};

}  // namespace Toolkit::Internal
