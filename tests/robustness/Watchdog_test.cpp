// SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests cannot hang on a modal window: the victim program meets
// three unexpected ones, and the watchdog must fail exactly those tests, close
// the windows so their nested loops end, and let the run finish on its own.
#include <QProcess>
#include <QTest>

class WatchdogTest : public QObject {
    Q_OBJECT

private slots:
    void failsEachTestThatMeetsAnUnexpectedModalWindow()
    {
        QProcess victim;
        victim.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        victim.setProcessEnvironment(environment);
        victim.start(QStringLiteral(VICTIM_PATH), {});
        QVERIFY(victim.waitForStarted());
        const bool finished = victim.waitForFinished(60000);
        const QString output = QString::fromUtf8(victim.readAll());
        if (!finished) victim.kill();
        QVERIFY2(finished, qPrintable(QStringLiteral("the victim hung:\n") + output));
        QCOMPARE(victim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(victim.exitCode(), 3);

        const char* const failing[] = {"meetsAnUnexpectedMessageBox",
                                       "meetsAnUnexpectedModalSection",
                                       "meetsAnUnexpectedErrorBox"};
        for (const char* test : failing) {
            const QString line =
                QStringLiteral("FAIL!  : WatchdogVictim::%1() The watchdog closed an unexpected "
                               "modal window")
                    .arg(QLatin1String(test));
            QVERIFY2(output.contains(line), qPrintable(output));
        }
        QVERIFY2(output.contains(QStringLiteral("PASS   : WatchdogVictim::goesOnAfterward()")),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("'not a number' is not a valid integer value")),
                 qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(WatchdogTest)
#include "Watchdog_test.moc"
