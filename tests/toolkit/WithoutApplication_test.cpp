// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's windows used while no application object exists (a plain
// QApplication only): an error escaping a handler is written to the standard
// error stream and never goes on into Qt; labels measure themselves on their
// own.
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <stdexcept>
#include <string>

namespace {

// A form whose click and show handlers both count themselves and then leave through Fail(), so a
// test can choose what escapes by setting throwsUnknown and failWith before it triggers the
// handler.
class TBareForm : public Toolkit::TForm {
public:
    TBareForm();

    Toolkit::TLabel* Label1;
    Toolkit::TButton* Button1;

    void Button1Click()
    {
        // Counted before the throw; the tests read the count to tell that the handler ran although
        // it never returns normally.
        ++clicks;
        Fail();
    }
    void FormShow()
    {
        ++shows;
        Fail();
    }
    void Fail()
    {
        // An int does not derive from std::exception, so it has no what() to report; failWith
        // plays no part in this case.
        if (throwsUnknown) throw 42;
        throw std::runtime_error(failWith);
    }

    int clicks = 0;
    int shows = 0;
    bool throwsUnknown = false;
    std::string failWith = "Handler failed";
};

using BareOptions = Toolkit::TControlOptions<TBareForm>;

const Toolkit::TFormLayout<TBareForm> BareLayout = {
    .Caption = "Без приложения",
    .Left = 50,
    .Top = 50,
    .Width = 300,
    .Height = 200,
    .Controls =
        {
            {&TBareForm::Label1, 8, 8, 40, 13, "Одна строка"},
            {&TBareForm::Button1, 8, 40, 75, 25, "Пуск",
             BareOptions{.TabOrder = 0, .OnClick = &TBareForm::Button1Click}},
        },
    .OnShow = &TBareForm::FormShow,
};

TBareForm::TBareForm()
{
    CreateFromLayout(BareLayout);
}

}  // namespace

class WithoutApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs none of the other test functions if this check fails, so they can rely on the
    // null pointer.
    void initTestCase() { QVERIFY(Toolkit::Application == nullptr); }

    void clickHandlerErrorGoesToStandardError_data()
    {
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<QString>("message");
        // The expected text ends in a full stop that failWith lacks: "Handler failed" is reported
        // as "Handler failed."
        QTest::newRow("std::exception") << false << QStringLiteral("Handler failed.");
        QTest::newRow("anything else") << true << QStringLiteral("Unknown exception.");
    }
    void clickHandlerErrorGoesToStandardError()
    {
        QFETCH(bool, unknown);
        QFETCH(QString, message);
        TBareForm form;
        form.throwsUnknown = unknown;
        // Must come before the click: it registers the expected message, and the test fails if
        // that message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        form.Button1->Click();
        QCOMPARE(form.clicks, 1);
        // The button goes on working.
        form.failWith = "Again";
        // Needed for the second data row, where the flag is still set and "Again" would not be
        // thrown.
        form.throwsUnknown = false;
        QTest::ignoreMessage(QtCriticalMsg, "Again.");
        form.Button1->Click();
        QCOMPARE(form.clicks, 2);
    }

    void showHandlerErrorGoesToStandardErrorAndTheWindowShows()
    {
        TBareForm form;
        QTest::ignoreMessage(QtCriticalMsg, "Handler failed.");
        form.show();
        QCOMPARE(form.shows, 1);
        QVERIFY(form.isVisible());
    }

    void labelsMeasureThemselves()
    {
        TBareForm form;
        // Polishing settles the fonts before one is measured.
        form.ensurePolished();
        form.Label1->SetCaption("Итого: -------");
        const QFontMetrics metrics(form.Label1->font());
        // The layout gave the label 40 by 13, so a match shows that the new caption resized it.
        QCOMPARE(form.Label1->size(),
                 QSize(metrics.horizontalAdvance(QStringLiteral("Итого: -------")),
                       Toolkit::TextLineHeight(form.Label1->font())));
    }
};

QTEST_MAIN(WithoutApplicationTest)

#include "WithoutApplication_test.moc"
