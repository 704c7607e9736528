// SPDX-License-Identifier: GPL-3.0-or-later
// A section window whose controls are left for its first use is, once they
// are built, the window built whole at once: the same controls in the same
// order, with the same places, texts, fonts, accessible names and tab order,
// drawn pixel for pixel alike. Until then it has no control and its members
// are null.
#include "support/WidgetTest.h"
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QComboBox>
#include <QImage>
#include <QTest>

namespace {

QString TextOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text() + QStringLiteral(" align=%1 wrap=%2")
                                   .arg(int(label->alignment()))
                                   .arg(label->wordWrap());
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* panel = qobject_cast<const QTextEdit*>(control)) return panel->toPlainText();
    return {};
}

// One line per control of the client area, in creation order, and where the
// tab key goes from it (an index among them).
QStringList Describe(const Toolkit::TForm& form)
{
    const QList<QWidget*> controls =
        form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QStringList lines;
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        lines << QStringLiteral("%1 %2,%3 %4x%5 [%6] font=%7 name=%8 description=%9 buddy=%10 "
                                "next=%11 focus=%12 shown=%13")
                     .arg(QString::fromLatin1(control->metaObject()->className()))
                     .arg(control->x())
                     .arg(control->y())
                     .arg(control->width())
                     .arg(control->height())
                     .arg(TextOf(control), control->font().toString(), control->accessibleName(),
                          control->accessibleDescription())
                     .arg(label != nullptr ? controls.indexOf(label->buddy()) : -2)
                     .arg(controls.indexOf(control->nextInFocusChain()))
                     .arg(int(control->focusPolicy()))
                     .arg(control->isVisibleTo(form.ClientArea()));
    }
    return lines;
}

QImage Drawn(Toolkit::TForm& form)
{
    return form.ClientArea()->grab().toImage();
}

}  // namespace

class FirstUseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Project::Current().Reset(); }
    void cleanup() { Toolkit::Application->SetControlsBuiltOnFirstUse(false); }

    void section1() { Compare<TForm2>(&TForm2::Button1); }
    void section2() { Compare<TForm3>(&TForm3::Button1); }
    void section3() { Compare<TForm4>(&TForm4::Button1); }
    void section4() { Compare<TForm5>(&TForm5::Button1); }
    void section5() { Compare<TForm6>(&TForm6::Label2); }

    // Showing builds the controls before the show handler runs, which shows
    // its result in one of them.
    void showingBuildsTheControlsFirst()
    {
        Toolkit::Application->SetControlsBuiltOnFirstUse(true);
        TForm6 form;
        QVERIFY(!form.HasControls());
        CostData.CostTotal = 1000;
        OldCostData.Savings = 250;
        form.show();
        QVERIFY(form.HasControls());
        QCOMPARE(WidgetTest::Caption(form.Label2), QStringLiteral("4"));
        form.hide();
    }

    // The main window is the one shown at start: it is always built at once.
    void theMainWindowIsBuiltAtOnce()
    {
        QVERIFY(Toolkit::Application->MainForm() != nullptr);
        QVERIFY(Toolkit::Application->MainForm()->HasControls());
    }

private:
    template <class Form, class Control>
    void Compare(Control* Form::*member)
    {
        Form whole;
        Toolkit::Application->SetControlsBuiltOnFirstUse(true);
        Form later;
        Toolkit::Application->SetControlsBuiltOnFirstUse(false);

        QVERIFY(whole.HasControls());
        QVERIFY(!later.HasControls());
        QVERIFY(later.*member == nullptr);
        QVERIFY(later.ClientArea()->children().isEmpty());
        QCOMPARE(later.windowTitle(), whole.windowTitle());
        QCOMPARE(later.geometry(), whole.geometry());

        later.EnsureControls();
        QVERIFY(later.HasControls());
        QVERIFY(later.*member != nullptr);
        QCOMPARE((later.*member)->parentWidget(), later.ClientArea());
        const QStringList described = Describe(whole);
        QVERIFY(described.size() > 2);
        QCOMPARE(Describe(later), described);
        // Drawn, both are polished and their labels take their captions' sizes.
        QCOMPARE(Drawn(later), Drawn(whole));
        QCOMPARE(Describe(later), Describe(whole));

        // Built once: a second call adds nothing.
        const int controls = int(later.ClientArea()->children().size());
        later.EnsureControls();
        QCOMPARE(int(later.ClientArea()->children().size()), controls);
        QCOMPARE(Describe(later), Describe(whole));
    }
};

VELTRANO_WIDGET_TEST_MAIN(FirstUseTest)
#include "FirstUse_test.moc"
