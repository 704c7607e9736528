// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/MessageView.h"

#include "toolkit/TypedText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace Toolkit::Internal {

namespace {

using Toolkit::TypedText::FirstStrongIsolate;
using Toolkit::TypedText::PopDirectionalIsolate;
using Toolkit::TypedText::SymbolForNull;

// The view is read as a label: its text is the message.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(MessageView* view) : QAccessibleWidget(view, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the factory makes this interface for a MessageView only. Other
        // kinds of text keep the base class's answer.
        if (t == QAccessible::Name) return static_cast<MessageView*>(widget())->AccessibleText();
        return QAccessibleWidget::text(t);
    }
    // The viewport and scroll bars inside the view are kept from screen readers, which find one
    // piece of text without parts.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* MessageAccessibleFactory(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<MessageView*>(object)) return new MessageAccessible(view);
    return nullptr;
}

// The advance of each distinct character or cluster is measured once.
class Advances {
public:
    explicit Advances(const QFont& font) : metrics_(font) {}

    qreal Of(QStringView cluster)
    {
        // A single code unit is looked up by its value, without building a QString as the key for
        // each character of a long text.
        if (cluster.size() == 1) {
            const char16_t c = cluster.front().unicode();
            if (const auto known = single_.constFind(c); known != single_.cend()) return *known;
            return *single_.insert(c, metrics_.horizontalAdvance(QChar(c)));
        }
        const QString key = cluster.toString();
        if (const auto known = clusters_.constFind(key); known != clusters_.cend()) return *known;
        return *clusters_.insert(key, metrics_.horizontalAdvance(key));
    }

private:
    QFontMetricsF metrics_;
    QHash<char16_t, qreal> single_;
    QHash<QString, qreal> clusters_;
};

}  // namespace

MessageView::MessageView(const QString& message, int maxWidth, int maxHeight, QWidget* parent)
    : QAbstractScrollArea(parent), message_(message), shown_(ShownFor(message)),
      maxWidth_(maxWidth), maxHeight_(maxHeight)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(MessageAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The lines must exist before the first size hint or paint, as both read them.
    Relayout();
}

QString MessageView::Message() const
{
    return message_;
}

QString MessageView::ShownText() const
{
    return shown_.text;
}

QString MessageView::AccessibleText() const
{
    QString text = message_;
    text.replace(QChar(u'\0'), QChar(SymbolForNull));
    return text;
}

int MessageView::LineCount() const
{
    return static_cast<int>(lineStarts_.size());
}

qsizetype MessageView::LineEnd(int index) const
{
    const auto next = static_cast<std::size_t>(index) + 1;
    qsizetype end = next < lineStarts_.size() ? lineStarts_[next] : shown_.text.size();
    if (end > lineStarts_[static_cast<std::size_t>(index)] && shown_.text[end - 1] == u'\n') --end;
    return end;
}

// The quoted part of a line is drawn as an isolate of its own.
QString MessageView::Line(int index) const
{
    const qsizetype start = lineStarts_[static_cast<std::size_t>(index)];
    const qsizetype end = LineEnd(index);
    // Clamping both bounds gives the quote's share of this line: a quote from 5 to 20 on a line
    // from 10 to 30 gives 10 to 20. A line outside the quote gets an empty share and no marks. A
    // wrapped quote gets a pair of marks on each of its lines, because each line is drawn as a
    // text of its own.
    const qsizetype from = std::clamp(shown_.quotedFrom, start, end);
    const qsizetype to = std::clamp(shown_.quotedTo, start, end);
    QString line = shown_.text.mid(start, from - start);
    if (to > from) {
        line += QChar(FirstStrongIsolate);
        line += QStringView(shown_.text).mid(from, to - from);
        line += QChar(PopDirectionalIsolate);
    }
    line += QStringView(shown_.text).mid(to, end - to);
    return line;
}

MessageView::Shown MessageView::ShownFor(const QString& message)
{
    Shown shown;
    const qsizetype first = message.indexOf(u'\'');
    const qsizetype last = message.lastIndexOf(u'\'');
    // A lone apostrophe is both first and last, and quotes nothing.
    const bool quoted = first >= 0 && last > first;
    shown.text.reserve(message.size());
    for (qsizetype i = 0; i < message.size(); ++i) {
        // The bounds are positions in the shown text, which can differ from those in the message
        // when AppendShown writes a control as several characters. They are therefore taken before
        // the append: in "a'bc'd" they become 2 and 4, which leaves both apostrophes outside.
        if (quoted && i == first + 1) shown.quotedFrom = shown.text.size();
        if (quoted && i == last) shown.quotedTo = shown.text.size();
        Toolkit::TypedText::AppendShown(shown.text, message[i].unicode());
    }
    return shown;
}

// Lines take whole characters (grapheme clusters) while they fit; a line
// breaks after its last blank, or before the character that does not fit
// when it has none. Blanks may hang past the width. A line feed ends a line.
std::vector<qsizetype> MessageView::BreakLines(const QString& text, const QFont& font, qreal width)
{
    // Starting with 0 gives even an empty text one line.
    std::vector<qsizetype> starts{0};
    Advances advances(font);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qreal x = 0, xAtBlank = 0;
    qsizetype afterBlank = -1;
    qsizetype position = 0;
    while (position < text.size()) {
        qsizetype next = clusters.toNextBoundary();
        // toNextBoundary gives -1 when it finds no further boundary; taking the rest of the text
        // then makes sure that the loop moves on and ends.
        if (next <= position) next = text.size();
        const QStringView cluster = QStringView(text).mid(position, next - position);
        // The next line starts after the line feed, so a text that ends in one has an empty last
        // line.
        if (cluster.front() == u'\n') {
            starts.push_back(next);
            x = 0;
            afterBlank = -1;
            position = next;
            continue;
        }
        const qreal advance = advances.Of(cluster);
        // Only the plain space is a place to break; a no-break space counts as an ordinary
        // character.
        const bool blank = cluster.front() == u' ';
        // The test of x keeps a cluster wider than the whole width from breaking an empty line
        // again: it is placed there and runs over.
        if (!blank && x > 0 && x + advance > width) {
            if (afterBlank > starts.back()) {
                starts.push_back(afterBlank);
                // What follows the blank moves to the new line, so x keeps just its width. With 10
                // pixels a character and a width of 50, "abc def" has xAtBlank 40 after the blank
                // and x 50 after "d"; "e" does not fit, the line breaks at 4, and x becomes 10.
                x -= xAtBlank;
            } else {
                starts.push_back(position);
                x = 0;
            }
            // The blank now lies on the line before and must not be used for a second break.
            afterBlank = -1;
        }
        x += advance;
        if (blank) {
            afterBlank = next;
            xAtBlank = x;
        }
        position = next;
    }
    return starts;
}

int MessageView::LineHeight() const
{
    return QFontMetrics(font()).lineSpacing();
}

void MessageView::Relayout()
{
    // A pixel to spare: kerning between neighbours is not in the single
    // advances. A text that scrolls leaves room for its scroll bar.
    lineStarts_ = BreakLines(shown_.text, font(), maxWidth_ - 1);
    if (Scrolls()) lineStarts_ = BreakLines(shown_.text, font(), maxWidth_ - ScrollBarWidth() - 1);
    // Scrolls reads the lines just set, so it is asked again after the second breaking.
    const int room = maxWidth_ - (Scrolls() ? ScrollBarWidth() : 0);
    // The widest line is measured from the lines themselves only when few;
    // many lines of a long text fill the width anyway.
    widestLine_ = room;
    if (lineStarts_.size() <= 64) {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (int i = 0; i < LineCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(Line(i)));
        // Line gives the text as drawn, kerning and marks included. A widest line of 199 pixels in
        // a room of 300 gives 200.
        widestLine_ = std::min(widest + 1, room);
    }
    // The bar's range comes from the number of lines, so this has to follow the breaking.
    UpdateScrollBar();
    // A text that scrolls is reached by Tab and scrolled from the keyboard.
    setFocusPolicy(Scrolls() ? Qt::StrongFocus : Qt::NoFocus);
    updateGeometry();
    viewport()->update();
}

// Lines that fill the height exactly still fit: 10 lines of 20 pixels do not scroll in 200, 11 do.
bool MessageView::Scrolls() const
{
    return LineCount() * LineHeight() > maxHeight_;
}

int MessageView::ScrollBarWidth() const
{
    // The hint is used because the bar may not have been laid out yet when the constructor calls
    // Relayout.
    return verticalScrollBar()->sizeHint().width();
}

void MessageView::UpdateScrollBar()
{
    const int total = LineCount() * LineHeight();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(LineHeight());
    // A page keeps one line of the last view in sight: 200 pixels with lines of 20 move by 180. A
    // view lower than two lines still moves by a whole line.
    bar->setPageStep(std::max(LineHeight(), viewport()->height() - LineHeight()));
    // The bar counts pixels, not lines: 30 lines of 20 pixels in a viewport of 200 give a range of
    // 0 to 400.
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

QSize MessageView::sizeHint() const
{
    // widestLine_ is held to the room beside the bar, so the bar's width is added again here.
    const int bar = Scrolls() ? ScrollBarWidth() : 0;
    return {widestLine_ + bar, std::min(LineCount() * LineHeight(), maxHeight_)};
}

QSize MessageView::minimumSizeHint() const
{
    return sizeHint();
}

void MessageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The page step and the range depend on the viewport's height, which has just changed.
    UpdateScrollBar();
}

void MessageView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Another font changes the advances and the line height, so the old line starts no longer
    // hold.
    if (event->type() == QEvent::FontChange) Relayout();
}

// The arrows and the page keys scroll as in any scroll area; Home and End,
// alone or with Ctrl, go to the top and the bottom.
void MessageView::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that Home and End on the numeric keypad work too.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = held == Qt::NoModifier || held == Qt::ControlModifier;
    if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home
                                               ? QAbstractSlider::SliderToMinimum
                                               : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void MessageView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // paintEvent draws the focus frame, so the viewport is repainted when the focus comes, and
    // again when it goes.
    viewport()->update();
}

void MessageView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void MessageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Lines keep a left-to-right base direction whatever the application's layout, so that a line
    // opening with right-to-left text is not turned around.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int lineHeight = LineHeight();
    const int offset = verticalScrollBar()->value();
    const QRect area = event->rect();
    const int first = std::max(0, (area.top() + offset) / lineHeight);
    const int last = std::min(LineCount() - 1, (area.bottom() + offset) / lineHeight);
    for (int i = first; i <= last; ++i) {
        const int top = i * lineHeight - offset;
        // drawText takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(0, top + metrics.ascent()), Line(i));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = viewport()->rect();
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace Toolkit::Internal
