// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts in an entry field, on real widgets: every way of putting many
// characters in or out of a field gives the text Qt's own editing gives; ten
// pastes of a million characters give their memory back once the text is
// replaced; and a focused field with a million characters costs nothing
// while idle.
#include "support/WidgetTest.h"

#include "toolkit/internal/LongTextEditing.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <fstream>
#include <string>

using Toolkit::TEdit;
using Toolkit::TForm;

namespace {

class TLongForm : public TForm {
public:
    TLongForm();
    TEdit* Edit1;
    TEdit* Edit2;
};

using Options = Toolkit::TControlOptions<TLongForm>;

const Toolkit::TFormLayout<TLongForm> Layout = {
    .Caption = "Длинный текст",
    .Left = 40,
    .Top = 40,
    .Width = 300,
    .Height = 120,
    .Controls =
        {
            {&TLongForm::Edit1, 8, 8, 200, 21, "", Options{.TabOrder = 0}},
            {&TLongForm::Edit2, 8, 40, 200, 21, "", Options{.TabOrder = 1}},
        },
};

TLongForm::TLongForm()
{
    CreateFromLayout(Layout);
}

TLongForm* Form = nullptr;

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const qsizetype Million = 1000000;

QString Long(QChar c, qsizetype n = Toolkit::Internal::LongTextEditing::Long)
{
    return QString(n, c);
}

void Paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::Application->CreateForm(Form);
        QVERIFY(WidgetTest::ShowAndActivate(Form));
    }

    void init()
    {
        // A closed menu can leave no window active on the offscreen platform.
        if (!Form->isActiveWindow()) QVERIFY(WidgetTest::ShowAndActivate(Form));
        Form->Edit1->setFocus();
        QTRY_VERIFY(Form->Edit1->hasFocus());
    }

    // Each edit on a field holding "ab" + a long run + "cd", with the long run
    // selected, or a long text coming in: the text and caret Qt's editing
    // gives, and no undo history of a million steps.
    void editsOfManyCharacters_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString run = Long(QLatin1Char('x'));
        const QString in = Long(QLatin1Char('y'));
        QTest::newRow("paste over the selection") << "paste"
                                                  << "ab" + in + "cd" << int(2 + in.size());
        QTest::newRow("type over the selection") << "type"
                                                 << "abzcd" << 3;
        QTest::newRow("backspace") << "backspace"
                                   << "abcd" << 2;
        QTest::newRow("delete") << "delete"
                                << "abcd" << 2;
        QTest::newRow("cut") << "cut"
                             << "abcd" << 2;
        QTest::newRow("menu paste") << "menu paste"
                                    << "ab" + in + "cd" << int(2 + in.size());
        QTest::newRow("menu delete") << "menu delete"
                                     << "abcd" << 2;
        QTest::newRow("paste at the caret")
            << "paste at caret"
            << "ab" + run + "c" + in + "d" << int(3 + run.size() + in.size());
    }
    void editsOfManyCharacters()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        const QString run = Long(QLatin1Char('x'));
        const QString in = Long(QLatin1Char('y'));
        TEdit* field = Form->Edit1;
        field->setText("ab" + run + "cd");
        field->setSelection(2, static_cast<int>(run.size()));
        QGuiApplication::clipboard()->setText(in);
        int edited = 0;
        const QMetaObject::Connection counting =
            connect(field, &QLineEdit::textEdited, this, [&] { ++edited; });

        if (action == "paste") {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (action == "type") {
            QTest::keyClicks(field, QStringLiteral("z"));
        } else if (action == "backspace") {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else if (action == "delete") {
            QTest::keyClick(field, Qt::Key_Delete);
        } else if (action == "cut") {
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), run);
        } else if (action.startsWith("menu")) {
            useMenu(field,
                    action == "menu paste" ? QLineEdit::tr("&Paste") : QLineEdit::tr("Delete"));
        } else if (action == "paste at caret") {
            field->setCursorPosition(static_cast<int>(3 + run.size()));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        disconnect(counting);
        QCOMPARE(field->text().size(), expected.size());
        QCOMPARE(field->text(), expected);
        QCOMPARE(field->cursorPosition(), caret);
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(edited, 1);
        QVERIFY(!field->isUndoAvailable());
    }

    // Short edits stay Qt's own, with their undo.
    void shortEditsKeepTheirUndo()
    {
        TEdit* field = Form->Edit1;
        field->setText("12");
        field->selectAll();
        Paste(field, QStringLiteral("345"));
        QCOMPARE(field->text(), QStringLiteral("345"));
        QVERIFY(field->isUndoAvailable());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12"));
    }

    // Ten pastes of a million characters over the whole text, then one letter
    // typed over it all: the process is back within 20 MB of where it began
    // (Qt's undo history alone kept over 30 MB per paste).
    void longTextsGiveTheirMemoryBack()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP(
            "AddressSanitizer keeps freed memory in quarantine: the resident size says nothing here");
#endif
        TEdit* field = Form->Edit1;
        field->setText("1");
        QTest::qWait(50);
        const long before = ResidentKiB();
        for (int i = 0; i < 10; ++i) {
            QString text = Long(QLatin1Char('7'), Million);
            text[0] = QChar(u'0' + i);
            field->selectAll();
            Paste(field, text);
            QCOMPARE(field->text().size(), Million);
            QCOMPARE(field->text().front(), QChar(u'0' + i));
        }
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("z"));
        QCOMPARE(field->text(), QStringLiteral("z"));
        QGuiApplication::clipboard()->clear();
        QTest::qWait(50);
        const long after = ResidentKiB();
        qInfo("resident memory %ld KiB before, %ld KiB after", before, after);
        QVERIFY2(after - before < 20 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(after - before)));
    }

    // A focused field with a million characters uses under 1 % of a core
    // while nothing happens (its caret's blink repainted the whole line), and
    // the caret blinks again once the text is short or the focus leaves.
    void idleLongFieldCostsNothing()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP(
            "AddressSanitizer's slower run of the text's first layout spills into the idle time measured");
#endif
        TEdit* field = Form->Edit1;
        const int desktop = QGuiApplication::styleHints()->cursorFlashTime();
        QVERIFY(desktop > 0);
        field->setText(Long(QLatin1Char('7'), Million));
        // The text's first layout is work, not idling: let it finish. On a
        // slow or emulated machine it takes longer than the first second, so
        // the share is measured over windows of 3 s until one is idle, five
        // at most; a field that costs while idle costs in every window.
        QTest::qWait(1000);
        double share = 1;
        for (int window = 0; window < 5 && share >= 0.01; ++window) {
            const double start = ProcessorSeconds();
            QElapsedTimer clock;
            clock.start();
            QEventLoop idle;  // not qWait, which polls
            QTimer::singleShot(3000, &idle, &QEventLoop::quit);
            idle.exec();
            share = (ProcessorSeconds() - start) / (double(clock.elapsed()) / 1000);
            qInfo("an idle focused field of 10^6 characters: %.2f %% of a core", 100 * share);
        }
        QVERIFY2(share < 0.01, qPrintable(QString::number(100 * share)));
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);

        Form->Edit2->setFocus();
        QTRY_VERIFY(Form->Edit2->hasFocus());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), desktop);
        Form->Edit1->setFocus();
        QTRY_VERIFY(Form->Edit1->hasFocus());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        field->setText("1");
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), desktop);
    }

private:
    // Opens the field's context menu as the right button does and triggers
    // one of its entries.
    void useMenu(QLineEdit* field, const QString& entry)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == entry) chosen = action;
        QVERIFY(chosen != nullptr);
        menu->close();
        chosen->trigger();
    }
};

VELTRANO_WIDGET_TEST_MAIN(LongTextTest)

#include "LongText_test.moc"
