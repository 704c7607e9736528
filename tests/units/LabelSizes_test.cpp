// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of the six windows take the sizes their layouts store: each one
// that shows its stored caption is within 3 pixels of its stored width and
// height and on its stored number of lines (the stored sizes are those of
// the captions in the font the layouts were made with). Every line of the
// formula panels fits the panel's width, so no line wraps where the stored
// width held it. Prints the worst difference.
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Stored {
    Toolkit::TForm* form;
    Toolkit::TLabel* label;
    QString caption;
    QRect box;
};

constexpr int Tolerance = 3;

std::vector<Toolkit::TForm*> Forms()
{
    return {Form1, Form2, Form3, Form4, Form5, Form6};
}

}  // namespace

class LabelSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WidgetTest::CreateProgramWindows();
        // Until a window is polished its labels keep their stored boxes.
        QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
        for (Toolkit::TForm* form : Forms())
            for (Toolkit::TLabel* label : form->ClientArea()->findChildren<Toolkit::TLabel*>())
                if (!label->text().isEmpty())
                    stored_.push_back({form, label, label->text(), label->geometry()});
        for (Toolkit::TForm* form : Forms()) form->ensurePolished();
    }

    void everyLabelTakesItsStoredSize()
    {
        QVERIFY(stored_.size() > 170);
        int worst = 0, within = 0;
        QStringList off;
        for (const Stored& s : stored_) {
            const int line = Toolkit::TextLineHeight(s.label->font());
            const int storedLines = std::max(1, int(std::lround(double(s.box.height()) / line)));
            const int lines = s.label->height() / line;
            const int difference = std::max(std::abs(s.label->width() - s.box.width()),
                                            std::abs(s.label->height() - s.box.height()));
            worst = std::max(worst, difference);
            if (difference <= Tolerance && lines == storedLines) {
                ++within;
                continue;
            }
            off << QStringLiteral("%1 \"%2\": stored %3x%4, now %5x%6")
                       .arg(QString::fromStdString(s.form->Caption()), s.caption.left(30))
                       .arg(s.box.width())
                       .arg(s.box.height())
                       .arg(s.label->width())
                       .arg(s.label->height());
        }
        qInfo("%d of %d labels within %d px on their stored lines; worst difference %d px", within,
              int(stored_.size()), Tolerance, worst);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    }

    // Laid out on the screen, each line of a panel takes one line.
    void panelLinesFitTheirWidth()
    {
        for (Toolkit::TForm* form : Forms()) {
            for (Toolkit::TRichEdit* panel :
                 form->ClientArea()->findChildren<Toolkit::TRichEdit*>()) {
                // Section 5 calculates as it is shown, and with nothing entered
                // reports its division by zero.
                bool shown = false;
                WidgetTest::ExpectErrorBox([&] { shown = WidgetTest::ShowAndActivate(form); });
                QVERIFY(shown);
                QTRY_VERIFY(panel->document()->textWidth() > 0);
                panel->document()->documentLayout()->documentSize();  // lays it all out
                for (QTextBlock block = panel->document()->begin(); block.isValid();
                     block = block.next()) {
                    QVERIFY2(block.layout()->lineCount() <= 1,
                             qPrintable(QString::fromStdString(form->Caption()) +
                                        QStringLiteral(": ") + block.text()));
                }
                form->hide();
            }
        }
    }

private:
    std::vector<Stored> stored_;
};

VELTRANO_WIDGET_TEST_MAIN_WITH(LabelSizesTest, WidgetTest::MainWindow::FromTests)

#include "LabelSizes_test.moc"
