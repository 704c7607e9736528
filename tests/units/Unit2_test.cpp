// SPDX-License-Identifier: GPL-3.0-or-later
// Section 1, Form2: its layout and panel, the calculation of the labor
// intensities, a rejected field's partial effects, and the window's keys.
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include "units/Project.h"
#include "units/Unit2.h"
#include "units/UnitCommon.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <cstdint>

// Registers TLaborData with Qt's meta-type system; the "record" column of calculation_data() and
// the QFETCH that reads it back depend on this.
Q_DECLARE_METATYPE(TLaborData)

namespace {

// A result label before its first calculation.
const QString PlaceholderText =
    QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));

// Index 0 is row 1 and index 8 is row 9. TypeEntries() and the tab order test count on this order.
std::vector<Toolkit::TEdit*> Fields()
{
    return WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer);
}

// The total duration, the labor intensities of rows 1 to 9, their total.
QStringList ResultCaptions()
{
    return WidgetTest::ResultCaptions(Form2, LaborSection());
}

// The engineers of rows 1 to 9 and their total, the table's fourth column.
QStringList RiCaptions()
{
    return WidgetTest::ColumnCaptions(Form2, LaborSection(), 3);
}

// Reads the text the fields hold now, not the stored record, so a test can show that a calculation
// leaves the typed text alone.
QStringList FieldTexts()
{
    QStringList texts;
    for (Toolkit::TEdit* field : Fields()) texts.append(field->text());
    return texts;
}

// Types into all nine fields. entries.value(i) gives an empty string past the end of the list, so
// a shorter list empties the remaining fields instead of reading out of range.
void TypeEntries(const QStringList& entries)
{
    const auto fields = Fields();
    for (int i = 0; i < 9; ++i) WidgetTest::Retype(fields[i], entries.value(i));
}

// Presses the button and hands back the error box it raised. A count of 0 means that none
// appeared. Nothing is checked here, so each caller compares the result itself.
WidgetTest::ErrorBox Calculate()
{
    return WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Form2->Button1); });
}

// Builds the whole record expected after a completed calculation. With one engineer the labor
// intensity of a row equals its duration (ti * 1), so both arrays get the same days.
TLaborData Record(std::array<std::int32_t, 9> days, std::int32_t total, std::int32_t laborTotal)
{
    // Starts from zeros, so a member not set below is expected to be zero. The record numbers its
    // rows from 1 and the array from 0, hence row - 1.
    TLaborData data{};
    for (int row = 1; row <= 9; ++row) {
        data.WorkDays[row] = days[row - 1];
        data.LaborDays[row] = days[row - 1];
    }
    data.WorkDaysTotal = total;
    data.EngineerCount = 1;
    data.LaborDaysTotal = laborTotal;
    return data;
}

// Builds the eleven captions in the order of ResultCaptions(). The total stands at both ends
// because, with one engineer, the total duration and the total labor intensity are the same
// number.
QStringList Shown(std::array<std::int32_t, 9> days, std::int32_t total)
{
    QStringList captions = {QString::number(total)};
    for (std::int32_t d : days) captions.append(QString::number(d));
    captions << QString::number(total);
    return captions;
}

// The entries as typed text, rows 1 to 9. They add up to 66, and calculation_data() repeats them
// as numbers.
const QStringList WorkedExample = {"5", "10", "7", "3", "8", "20", "6", "4", "3"};

}  // namespace

// All tests share the one Form2 that initTestCase() creates and shows, and init() resets the
// project before each of them. A test types entries, presses the button through Calculate(), then
// compares three things: the global LaborData, the result captions and the field texts. A test
// that closes the window has to show it again before it ends.
class Unit2Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::Application->CreateForm(Form2);
        QVERIFY(!Form2->isVisible());
        // Checked before any test touches the window: the start-up state.
        QCOMPARE(PlaceholderText, QStringLiteral("-------"));  // seven hyphen-minus characters
        // Eleven labels: the total duration, nine labor intensities and their total.
        QCOMPARE(ResultCaptions(), QStringList(11, PlaceholderText));
        QCOMPARE(FieldTexts(), QStringList(9, QString()));
        QCOMPARE(LaborData, TLaborData{});
        // Focus and key presses need an active window, so it is shown once here for the tests that
        // follow.
        QVERIFY(WidgetTest::ShowAndActivate(Form2));
        // Focus may arrive only after the window system has activated the window, so the
        // comparison is retried while events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), Form2->Edit1);
    }

    // Each test starts from the project as at start: empty fields,
    // placeholders, a zero record.
    void init() { Project::Current().Reset(); }

    void windowLayout()
    {
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Расчет рудоемкости разработки ИС"));
        // frameGeometry() includes the window frame, whereas the geometry() of the controls below
        // is relative to their parent.
        QCOMPARE(Form2->frameGeometry(), QRect(247, 123, 600, 813));
        QCOMPARE(Form2->Edit1->geometry(), QRect(152, 72, 121, 21));
        QCOMPARE(Form2->Edit4->geometry(), QRect(152, 232, 121, 21));
        QCOMPARE(Form2->Edit9->geometry(), QRect(152, 408, 121, 21));
        QCOMPARE(Form2->Button1->geometry(), QRect(456, 480, 121, 25));
        QCOMPARE(Form2->Button1->text(), QStringLiteral("Расчитать"));
        QCOMPARE(Form2->RichEdit1->geometry(), QRect(24, 512, 537, 241));
        QCOMPARE(Form2->Label1->font().pixelSize(), 16);
        QCOMPARE(Form2->Label25->font().pixelSize(), 13);
        QCOMPARE(Form2->Label2->font().pixelSize(), 11);
        QCOMPARE(Form2->Label25->pos(), QPoint(32, 446));
        // The mask drops the vertical alignment bits, so only the horizontal centering is
        // compared.
        QCOMPARE(Form2->Label27->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(Form2->Label16->WordWrap());
        QVERIFY(!Form2->Label21->WordWrap());
        // Wrapped labels keep their stored width.
        QCOMPARE(Form2->Label16->pos(), QPoint(32, 56));
        QVERIFY(Form2->Label16->width() >= 105);
        // Label20 holds the short "Создание БД". A greater height shows that the long caption of
        // Label16 really runs over several lines.
        QVERIFY(Form2->Label16->height() > Form2->Label20->height());
    }

    void staticCaptions()
    {
        QCOMPARE(
            WidgetTest::Captions(
                {Form2->Label1, Form2->Label2, Form2->Label3, Form2->Label4, Form2->Label5}),
            QStringList({"№", "Наименование работы", "Продолжительность выполнения i-ой работы",
                         "Общее число инженеров-программистов, выполняющих i-ую работу, чел(Ri)",
                         "Трудоемкость разработки ИС, чел-дн(Tpi)"}));
        QCOMPARE(WidgetTest::Captions({Form2->Label6, Form2->Label7, Form2->Label8, Form2->Label9,
                                       Form2->Label10, Form2->Label11, Form2->Label12,
                                       Form2->Label13, Form2->Label14, Form2->Label15}),
                 QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(
            WidgetTest::Captions({Form2->Label16, Form2->Label17, Form2->Label18, Form2->Label19,
                                  Form2->Label20, Form2->Label21, Form2->Label22, Form2->Label23,
                                  Form2->Label24, Form2->Label25}),
            QStringList({"Исследование предметной области и объекта информации",
                         "Постановка задачи, определение требований",
                         "Проектирование информационного обеспечения",
                         "Разработка математической модели", "Создание БД", "Создание ПО",
                         "Тестирование и отладка программы", "Графическая часть",
                         "Пояснительная записка", "Итого:"}));
        // Nine rows and the total, all "1". No button is pressed in this test, so the column is
        // filled before any calculation.
        QCOMPARE(RiCaptions(), QStringList(10, QStringLiteral("1")));
        // The lone i of the headers is the Latin letter.
        QVERIFY(Form2->Label3->text().contains(QStringLiteral(" i-ой")));
    }

    void panelText()
    {
        // Spaces count in this comparison: several lines end in one, the line before formula (1.2)
        // is a single space, and the formula numbers are set off by runs of 25 and 30. The empty
        // last item makes the text end with a line break.
        const QString expected =
            QStringList(
                {
                    "Расчет трудоемкости разработки ИС, Tpi, чел-дн., ведется по формуле",
                    "",
                    "Tpi = ti* Ri*KBH*S" + QString(25, ' ') + "(1.1)",
                    "",
                    "где ti - продолжительность выполнения i - ой работы, дней;",
                    "Ri - общее число инженеров - программистов, выполнивших i - ую работу, ",
                    "чел; ",
                    "КВН - коэффициент выполнения норм; ",
                    "S - количество рабочих смен. ",
                    "В данном случае принимаем КВН= 1, так как планируется стопроцентное ",
                    "выполнение норм.",
                    "Принимаем S=l (инженеры-программисты обычно работают в одну смену). ",
                    "Это объясняется тем, что программирование и создание информационного ",
                    "обеспечения - сложный творческий процесс и трудно (а в большинстве ",
                    "случаев невозможно) передавать свои идеи \u00ABсменщику\u00BB.",
                    "С учетом вышесказанного формула (1.1) примет вид",
                    " ",
                    "Tpi = ti*Ri" + QString(30, ' ') + "(1.2)",
                    "",
                })
                .join('\n');
        const QString panel = QString::fromStdString(Form2->RichEdit1->Text());
        QCOMPARE(panel, expected);
        // Eighteen lines of text and the empty item that split() yields after the final line
        // break.
        QCOMPARE(panel.split('\n').size(), 19);
        // KBH of the formula is Latin, КВН of the text Cyrillic.
        QVERIFY(panel.contains(QStringLiteral("Ri*KBH*S")));
        // The escapes spell out the Cyrillic letters, which look the same as Latin K, B and H in
        // the source.
        QVERIFY(panel.contains(QStringLiteral("\u041A\u0412\u041D - ")));
        QVERIFY(Form2->RichEdit1->isReadOnly());
    }

    // One case through the window; the calculation's table has the others.
    void calculation_data()
    {
        // The names and types of these columns have to match the QFETCH lines of calculation(),
        // which look them up at run time.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<TLaborData>("record");
        QTest::addColumn<QStringList>("captions");
        using Days = std::array<std::int32_t, 9>;
        const Days worked = {5, 10, 7, 3, 8, 20, 6, 4, 3};
        QTest::newRow("worked example")
            << WorkedExample << Record(worked, 66, 66) << Shown(worked, 66);
    }

    void calculation()
    {
        QFETCH(QStringList, entries);
        QFETCH(TLaborData, record);
        QFETCH(QStringList, captions);
        TypeEntries(entries);
        QCOMPARE(Calculate().count, 0);
        QCOMPARE(LaborData, record);
        QCOMPARE(ResultCaptions(), captions);
        QCOMPARE(RiCaptions(), QStringList(10, QStringLiteral("1")));
        // The calculation only reads the fields and does not rewrite their text.
        QCOMPARE(FieldTexts(), entries);
        // A second press with the same entries changes nothing.
        QCOMPARE(Calculate().count, 0);
        QCOMPARE(LaborData, record);
        QCOMPARE(ResultCaptions(), captions);
    }

    void emptyFieldsAreRejected()
    {
        const WidgetTest::ErrorBox box = Calculate();
        // One box although all nine fields are empty: the first rejected field ends the
        // calculation.
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("'' is not a valid integer value."));
        QCOMPARE(box.title, QString::fromStdString(Toolkit::Application->Title()));
        // Row 1 is the field that fails, so nothing has been stored by then and the record is
        // still the zero one from init().
        QCOMPARE(LaborData, TLaborData{});
        QCOMPARE(ResultCaptions(), QStringList(11, PlaceholderText));
        QVERIFY(Form2->isVisible());
    }

    // The fields before the rejected one are stored; nothing after it, no
    // total, no label changes; the texts stay as typed.
    void rejectedFifthField()
    {
        // A complete run first, so that the record and labels hold values that differ from the
        // second set of entries. Otherwise an untouched value could not be told from a fresh zero.
        TypeEntries(WorkedExample);
        QCOMPARE(Calculate().count, 0);
        const TLaborData before = LaborData;
        const QStringList shownBefore = ResultCaptions();

        // A negative number and a zero are accepted as integers; only "abc" stops the run.
        const QStringList entries = {"1", "2", "-3", "0", "abc", "9", "9", "9", "9"};
        TypeEntries(entries);
        const WidgetTest::ErrorBox box = Calculate();
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("'abc' is not a valid integer value."));

        // Only the durations of rows 1 to 4 change. Rows 5 to 9 keep 8, 20, 6, 4 and 3, the totals
        // stay 66, and the labor intensities of rows 1 to 4 also stay as they were, because they
        // are not written until every field has been read.
        TLaborData expected = before;
        expected.WorkDays[1] = 1;
        expected.WorkDays[2] = 2;
        expected.WorkDays[3] = -3;
        expected.WorkDays[4] = 0;
        QCOMPARE(LaborData, expected);
        QCOMPARE(ResultCaptions(), shownBefore);
        QCOMPARE(FieldTexts(), entries);
        QVERIFY(Form2->isVisible());

        // Corrected, the same press runs to its end.
        WidgetTest::Retype(Form2->Edit5, QStringLiteral("5"));
        QCOMPARE(Calculate().count, 0);
        // 1 + 2 - 3 + 0 + 5 + 9 * 4 = 41. The labor total is the same with one engineer.
        QCOMPARE(LaborData.WorkDaysTotal, 41);
        QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("41"));
    }

    void rejectedLastField()
    {
        QStringList entries = WorkedExample;
        // A whole number written with a fraction is still no integer text.
        entries[8] = "3.0";
        TypeEntries(entries);
        QCOMPARE(Calculate().text, QStringLiteral("'3.0' is not a valid integer value."));
        QCOMPARE(LaborData.WorkDays[8], 4);
        // Rows 1 to 8 are stored before the ninth is read. Row 9, the total and the engineer count
        // keep the zeros from init(), since they come after the failing read.
        QCOMPARE(LaborData.WorkDays[9], 0);
        QCOMPARE(LaborData.WorkDaysTotal, 0);
        QCOMPARE(LaborData.EngineerCount, 0);
        QCOMPARE(ResultCaptions(), QStringList(11, PlaceholderText));
    }

    void tabOrderFollowsTheRows()
    {
        // The fields row by row, the button, the panel, and round again.
        const std::vector<Toolkit::TEdit*> fields = Fields();
        // Starts with the second field because the first one has the focus before the first Tab.
        // It is added again at the end to prove that the focus wraps round.
        QList<QWidget*> order(fields.begin() + 1, fields.end());
        order << Form2->Button1 << Form2->RichEdit1 << fields.front();
        fields.front()->setFocus();
        for (QWidget* next : order) {
            WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Back from the first field to the panel, the last stop of the ring. The panel is
        // read-only but still takes the focus.
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Form2->RichEdit1);
    }

    void entriesAreNamedForScreenReaders()
    {
        // The name joins the caption of the row with the heading of the column, so a field makes
        // sense when read aloud without the table around it.
        QCOMPARE(Form2->Edit1->accessibleName(),
                 QStringLiteral("Исследование предметной области и объекта информации, "
                                "продолжительность выполнения i-ой работы"));
        QCOMPARE(Form2->Edit9->accessibleName(),
                 QStringLiteral("Пояснительная записка, продолжительность выполнения i-ой работы"));
        QVERIFY(Form2->Label28->accessibleDescription().endsWith(
            QStringLiteral("Исследование предметной области и объекта информации")));
        QVERIFY(!Form2->Label26->accessibleDescription().isEmpty());
        QVERIFY(!Form2->Label37->accessibleDescription().isEmpty());
    }

    // Neither Esc nor Enter closes the window; Enter in a field does nothing,
    // and presses the button when the button has the focus.
    void escapeAndEnterDoNotClose()
    {
        // initTestCase() left the window open without a modal loop. It is closed so that
        // ShowModal() below opens it itself.
        Form2->close();
        TypeEntries(WorkedExample);
        QStringList untouched, afterEnter;
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { Form2->ShowModal(); },
            [&] {
                Form2->Edit1->setFocus();
                WidgetTest::PressKey(Form2->Edit1, Qt::Key_Escape);
                WidgetTest::PressKey(Form2->Edit1, Qt::Key_Return);
                // Qt reports the main Return key and the keypad Enter as two different keys, so
                // both are pressed.
                WidgetTest::PressKey(Form2->Edit1, Qt::Key_Enter);
                Form2->Button1->setFocus();
                WidgetTest::PressKey(Form2->Button1, Qt::Key_Escape);
                // Runs the event loop for a moment, so that a close or a click queued by the keys
                // above would take effect before the captions are read.
                QTest::qWait(20);
                untouched = ResultCaptions();
                WidgetTest::PressKey(Form2->Button1, Qt::Key_Return);
                afterEnter = ResultCaptions();
                // Inside the lambda a failed check leaves only the lambda. The captions are
                // therefore collected here and compared after the modal loop has ended.
                QVERIFY(Form2->isVisible());
                QVERIFY(Form2->IsModalShowing());
            }));
        QCOMPARE(untouched, QStringList(11, PlaceholderText));
        QVERIFY(!afterEnter.contains(PlaceholderText));
        // The modal session is over, so the window is shown again for any test that runs after
        // this one.
        QVERIFY(WidgetTest::ShowAndActivate(Form2));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit2Test)

#include "Unit2_test.moc"
