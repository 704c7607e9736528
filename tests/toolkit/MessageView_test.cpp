// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's message view on real widgets: what it shows for a typed
// text (isolated, direction controls and NUL visible), how it breaks lines
// (at blanks, else anywhere, never inside a character), what a screen reader
// is given, and a cost that grows in proportion to the text.
#include "support/WidgetTest.h"

#include "toolkit/internal/MessageView.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

using Toolkit::Internal::MessageView;

namespace {

constexpr int Width = 400;
constexpr int Height = 200;

QString Rejection(const QString& typed)
{
    return QLatin1Char('\'') + typed + QStringLiteral("' is not a valid floating point value.");
}

// A line as drawn, without the isolate's marks.
QString Plain(QString line)
{
    line.remove(QChar(u'\u2068'));
    line.remove(QChar(u'\u2069'));
    return line;
}

QString Joined(const MessageView& view)
{
    QString all;
    for (int i = 0; i < view.LineCount(); ++i) all += Plain(view.Line(i));
    return all;
}

}  // namespace

class MessageViewTest : public QObject {
    Q_OBJECT

private slots:
    void shownText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << Rejection(QStringLiteral("12,5x"))
                               << Rejection(QStringLiteral("12,5x")) << "12,5x";
        QTest::newRow("right-to-left override")
            << Rejection(QStringLiteral("\u202E12,5")) << Rejection(QStringLiteral("<U+202E>12,5"))
            << "<U+202E>12,5";
        QTest::newRow("isolates and marks")
            << Rejection(QStringLiteral("\u2067a\u2069\u200F\u061C"))
            << Rejection(QStringLiteral("<U+2067>a<U+2069><U+200F><U+061C>"))
            << "<U+2067>a<U+2069><U+200F><U+061C>";
        QTest::newRow("NUL") << Rejection(QString::fromUtf16(u"1\u00002", 3))
                             << Rejection(QStringLiteral("1\u24002")) << "1\u24002";
        QTest::newRow("apostrophes inside")
            << Rejection(QStringLiteral("a'b'")) << Rejection(QStringLiteral("a'b'")) << "a'b'";
        QTest::newRow("empty field") << Rejection(QString()) << Rejection(QString()) << "";
        QTest::newRow("nothing quoted") << QStringLiteral("Floating point division by zero.")
                                        << QStringLiteral("Floating point division by zero.") << "";
        QTest::newRow("Hebrew is left as it is")
            << Rejection(QStringLiteral("\u05D0\u05D1 1"))
            << Rejection(QStringLiteral("\u05D0\u05D1 1")) << "\u05D0\u05D1 1";
    }
    void shownText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, quoted);
        const MessageView::Shown result = MessageView::ShownFor(message);
        QCOMPARE(result.text, shown);
        QCOMPARE(result.text.mid(result.quotedFrom, result.quotedTo - result.quotedFrom), quoted);

        // The view keeps the message itself, and draws the quoted part as an
        // isolate that the program's words stay outside of.
        MessageView view(message, Width, Height, nullptr);
        QCOMPARE(view.Message(), message);
        QCOMPARE(view.ShownText(), shown);
        QCOMPARE(Joined(view), shown);
        if (!quoted.isEmpty()) {
            const QString line = view.Line(0);
            QCOMPARE(line.count(QChar(u'\u2068')), 1);
            QCOMPARE(line.count(QChar(u'\u2069')), 1);
            QVERIFY(line.startsWith(QStringLiteral("'\u2068")));
            QVERIFY(line.contains(QStringLiteral("\u2069' is not a valid")));
        }
        for (QChar c : view.Line(0)) QVERIFY(c != u'\u202E' && c != u'\0');
    }

    // Every line fits the width; no character is lost or split; a text with
    // blanks breaks after one, a text without breaks anywhere.
    void linesBreakWithinTheWidth_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("atBlanks");
        QTest::newRow("3,000 letters") << Rejection(QString(3000, QLatin1Char('x'))) << false;
        QTest::newRow("200 digits") << Rejection(QString(200, QLatin1Char('7'))) << false;
        QTest::newRow("words") << Rejection(QStringLiteral("один два три ").repeated(60)) << true;
        QTest::newRow("combining marks")
            << Rejection(QStringLiteral("e\u0301\u0323").repeated(400)) << false;
        QTest::newRow("emoji") << Rejection(QStringLiteral("\U0001F600").repeated(300)) << false;
    }
    void linesBreakWithinTheWidth()
    {
        QFETCH(QString, message);
        QFETCH(bool, atBlanks);
        MessageView view(message, Width, 1000000, nullptr);  // tall enough not to scroll
        const QFontMetrics metrics(view.font());
        QVERIFY(view.LineCount() > 1);
        QCOMPARE(Joined(view), view.ShownText());
        for (int i = 0; i < view.LineCount(); ++i) {
            const QString line = Plain(view.Line(i));
            QString trimmed = line;
            while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
            QVERIFY2(metrics.horizontalAdvance(trimmed) <= Width,
                     qPrintable(QStringLiteral("line %1 is %2 px")
                                    .arg(i)
                                    .arg(metrics.horizontalAdvance(trimmed))));
            const QChar::Category first = line.front().category();
            QVERIFY(first != QChar::Mark_NonSpacing && !line.front().isLowSurrogate());
            if (atBlanks && i + 1 < view.LineCount())
                QVERIFY2(line.endsWith(QLatin1Char(' ')), qPrintable(line));
        }
        // A line holds as much as fits: the next line's first character would
        // not have fitted after the last one.
        const QString first = view.Line(0);
        if (!atBlanks) QVERIFY(metrics.horizontalAdvance(first + view.Line(1).left(2)) > Width - 1);
    }

    void lineFeedsEndLines()
    {
        MessageView view(QStringLiteral("a\nb\n\nc"), Width, Height, nullptr);
        QCOMPARE(view.LineCount(), 4);
        QCOMPARE(view.Line(0), QStringLiteral("a"));
        QCOMPARE(view.Line(2), QString());
        QCOMPARE(view.Line(3), QStringLiteral("c"));
    }

    // A short message takes the size of its text; a long one the most it may
    // take, and scrolls to its last line.
    void sizeAndScrolling()
    {
        MessageView shortView(Rejection(QStringLiteral("7")), Width, Height, nullptr);
        const QFontMetrics metrics(shortView.font());
        QCOMPARE(shortView.LineCount(), 1);
        QCOMPARE(shortView.sizeHint().height(), metrics.lineSpacing());
        QVERIFY(shortView.sizeHint().width() >=
                metrics.horizontalAdvance(Rejection(QStringLiteral("7"))));
        QVERIFY(shortView.sizeHint().width() <= Width);

        MessageView longView(Rejection(QString(100000, QLatin1Char('7'))), Width, Height, nullptr);
        longView.resize(longView.sizeHint());
        longView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&longView));
        QCOMPARE(longView.sizeHint().height(), Height);
        QScrollBar* bar = longView.verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(),
                 longView.LineCount() * metrics.lineSpacing() - longView.viewport()->height());
        bar->setValue(bar->maximum());
        QVERIFY(longView.Line(longView.LineCount() - 1).endsWith(QStringLiteral("value.")));
    }

    // A screen reader is told the whole message, a NUL as its symbol (a NUL
    // would end the text on its way over D-Bus), as static text.
    void screenReadersGetTheWholeMessage()
    {
        const QString message = QStringLiteral("'1") + QChar(u'\0') +
                                QStringLiteral("2' is not a valid integer value.");
        MessageView view(message, Width, Height, nullptr);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        const QString name = accessible->text(QAccessible::Name);
        QCOMPARE(name, QStringLiteral("'1\u24002' is not a valid integer value."));
        QCOMPARE(name.size(), message.size());
    }

    // A million characters are broken into lines in time proportional to
    // their number: ten times the text takes about ten times as long, not a
    // hundred (generous bounds for a loaded machine).
    void costGrowsInProportion()
    {
        const auto timeFor = [](qsizetype length) {
            QElapsedTimer clock;
            clock.start();
            MessageView view(Rejection(QString(length, QLatin1Char('x'))), Width, Height, nullptr);
            const double ms = clock.nsecsElapsed() / 1e6;
            return view.LineCount() > int(length / 200) ? ms : -1.0;  // -1: not broken up
        };
        timeFor(1000);  // warms the font caches
        const double tenth = timeFor(100000);
        const double whole = timeFor(1000000);
        qInfo("10^5 characters: %.1f ms, 10^6: %.1f ms", tenth, whole);
        QVERIFY(tenth >= 0 && whole >= 0);
        QVERIFY2(whole < 1000, qPrintable(QString::number(whole)));
        QVERIFY2(whole < 30 * std::max(tenth, 5.0), qPrintable(QString::number(whole / tenth)));
    }
};

VELTRANO_WIDGET_TEST_MAIN(MessageViewTest)

#include "MessageView_test.moc"
