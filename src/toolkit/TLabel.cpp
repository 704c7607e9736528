// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TLabel.h"

#include "toolkit/TApplication.h"
#include "toolkit/WindowFont.h"
#include "toolkit/WordWrap.h"
#include "toolkit/internal/FontMeasures.h"
#include "toolkit/internal/QtWorkarounds.h"
#include "toolkit/internal/TextConversion.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace Toolkit {

using Internal::ToQString;
using Internal::ToStdString;

namespace {

// The measures of a label's font: those the application object keeps for
// every label in that font, or the label's own when there are none to share.
class MeasuresOf {
public:
    explicit MeasuresOf(const QFont& font)
        : shared_(Application ? Application->MeasuresFor(font) : nullptr)
    {
        if (shared_ == nullptr) own_.emplace(font);
    }
    Internal::FontMeasures* operator->() { return shared_ ? shared_ : &*own_; }

private:
    Internal::FontMeasures* shared_;
    std::optional<Internal::FontMeasures> own_;
};

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

std::string TLabel::Caption() const
{
    return ToStdString(text());
}

void TLabel::SetCaption(std::string_view caption)
{
    setText(ToQString(caption));
}

void TLabel::SetWordWrap(bool on)
{
    wordWrap_ = on;
    QLabel::setWordWrap(on);
    AdjustSize();
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    AdjustSize();
}

void TLabel::setWordWrap(bool on)
{
    SetWordWrap(on);
}

bool TLabel::WordWrap() const
{
    return wordWrap_;
}

void TLabel::SetStoredGeometry(int left, int top, int width, int height)
{
    storedWidth_ = width;
    storedHeight_ = height;
    setGeometry(left, top, width, height);
    AdjustSize();
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish && sizePending_) AdjustSize();
    return handled;
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustSize();
}

QStringList TLabel::WrappedLines() const
{
    MeasuresOf metrics(font());
    return WrapAtBlanks(text(), storedWidth_,
                        [&metrics](const QString& line) { return metrics->Advance(line); });
}

// A wrapped label keeps its width unless one word is wider; an unwrapped one
// takes the width of its one line. Both take the height of their text.
//
// Measuring a caption loads the glyphs of its letters, which for every label
// of windows built whole but hidden would take milliseconds; a label waits
// until it is polished.
void TLabel::AdjustSize()
{
    sizePending_ = !QtWorkarounds::IsPolished(*this);
    if (sizePending_) return;
    MeasuresOf metrics(font());
    if (!wordWrap_) {
        resize(metrics->Advance(text()), metrics->LineHeight());
        return;
    }
    const QStringList lines = WrappedLines();
    int width = storedWidth_;
    for (const QString& line : lines) width = std::max(width, metrics->Advance(line));
    resize(width, metrics->LineHeight() * static_cast<int>(lines.size()));
}

void TLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int lineHeight = TextLineHeight(font());
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    int top = 0;
    for (const QString& line : WrappedLines()) {
        style()->drawItemText(&painter, QRect(0, top, width(), lineHeight),
                              int(horizontal | Qt::AlignTop), palette(), isEnabled(), line,
                              foregroundRole());
        top += lineHeight;
    }
}

}  // namespace Toolkit
