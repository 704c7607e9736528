// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests that meet modal windows nobody waits for: an error box of
// their own, a section window opened modally, an error box raised by a
// handler. Run by itself it must fail those three tests quickly, through the
// fixture's watchdog, and still run the test after them; Watchdog_test.cpp
// checks that from outside.
#include "support/WidgetTest.h"
#include "units/Unit2.h"

#include <QMessageBox>
#include <QTest>

class WatchdogVictim : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Toolkit::Application->CreateForm(Form2); }

    void meetsAnUnexpectedMessageBox()
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Victim"),
                        QStringLiteral("nobody waits for me"), QMessageBox::Ok);
        box.exec();
    }

    void meetsAnUnexpectedModalSection() { Form2->ShowModal(); }

    void meetsAnUnexpectedErrorBox()
    {
        Form2->Edit1->SetText("not a number");
        Form2->Button1->Click();
    }

    void goesOnAfterward() { QCOMPARE(WidgetTest::UnexpectedModalWindows(), 3); }
};

VELTRANO_WIDGET_TEST_MAIN(WatchdogVictim)
#include "WatchdogVictim.moc"
