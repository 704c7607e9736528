// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit on real widgets: windows from a layout, labels, fields, the
// drop-down list, modal showing, the error box and the application title.
#include "support/WidgetTest.h"

#include "numbers/Numbers.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

using Toolkit::TApplication;
using Toolkit::TButton;
using Toolkit::TComboBox;
using Toolkit::TEdit;
using Toolkit::TForm;
using Toolkit::TLabel;
using Toolkit::TRichEdit;

namespace {

// A small window whose tab order differs from its creation order, with a
// handler that fails with a chosen message and a show handler that may fail.
class TProbeForm : public TForm {
public:
    TProbeForm();

    // ProbeLayout, outside the class, names these through pointers to members, so they have to
    // stay public. They have no initial value of their own: the constructor leaves them to
    // CreateFromLayout, and the tests use them as soon as a form exists.
    TLabel* Label1;
    TLabel* Label2;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TComboBox* ComboBox1;
    TButton* Button1;
    TRichEdit* RichEdit1;

    // Counts before it throws, so a failing press is counted like a good one.
    // errorBoxReportsAHandlersError relies on this: one failing click and one good one give clicks
    // == 2.
    void Button1Click()
    {
        ++clicks;
        if (!failWith.empty()) throw std::runtime_error(failWith);
    }
    // Takes down the count and the window's visibility before it may throw, so both can be checked
    // even when the handler ends in an error.
    void FormShow()
    {
        ++shows;
        visibleDuringShow = isVisible();
        if (!showFailsWith.empty()) throw std::runtime_error(showFailsWith);
    }

    // The counters are set back by init() before each test, so tests compare them with absolute
    // numbers.
    int clicks = 0;
    int shows = 0;
    // Starts true, so a false can only come from a run of FormShow. init() leaves it alone; it
    // holds what the latest run saw.
    bool visibleDuringShow = true;
    // An empty text means that the handler succeeds, so neither handler can be made to throw an
    // empty message.
    std::string failWith;
    std::string showFailsWith;
};

using ProbeOptions = Toolkit::TControlOptions<TProbeForm>;

// Order and spelling matter to the completion tests. Entries 0 and 2 share their first five
// letters but differ in the case of the first, so a typed "а" has two candidates and the list
// order decides. The vector stands before ProbeLayout because objects at namespace scope in one
// file are initialised in the order of their definitions, and the layout uses it.
const std::vector<std::string_view> ProbeEntries = {"Альфа", "Бета", "альфа-2", "Гамма"};

// The tests repeat these numbers and texts, so a change here has to be made there too. The
// TabOrder values make the order Edit2, Edit3, Edit1, ComboBox1, Button1, RichEdit1, while the
// rows create Edit1 first. Label1 is stored narrower than its caption and Label2 is only 60 wide,
// so that self-sizing and wrapping both show. The panel's lines hold tags, an empty line and a
// trailing blank, which a rich-text or trimming panel would lose.
const Toolkit::TFormLayout<TProbeForm> ProbeLayout = {
    .Caption = "Проба",
    .Left = 100,
    .Top = 80,
    .Width = 420,
    .Height = 300,
    .Controls =
        {
            {&TProbeForm::Label1, 8, 8, 40, 13, "Одна строка"},  // a row may leave out its options
            {&TProbeForm::Label2, 8, 30, 60, 13, "Слова переносятся по границам",
             ProbeOptions{.WordWrap = true}},
            {&TProbeForm::Edit1, 8, 100, 100, 21, "", ProbeOptions{.TabOrder = 2}},
            {&TProbeForm::Edit2, 120, 100, 100, 21, "", ProbeOptions{.TabOrder = 0}},
            {&TProbeForm::Edit3, 240, 100, 100, 21, "", ProbeOptions{.TabOrder = 1}},
            {&TProbeForm::ComboBox1, 8, 140, 200, 21, "",
             ProbeOptions{
                 .TabOrder = 3, .Items = ProbeEntries, .ItemHeight = 13, .DropDownCount = 8}},
            {&TProbeForm::Button1, 240, 140, 75, 25, "Пуск",
             ProbeOptions{.TabOrder = 4, .OnClick = &TProbeForm::Button1Click}},
            {&TProbeForm::RichEdit1, 8, 180, 300, 60, "",
             ProbeOptions{.TabOrder = 5, .Lines = {"<b>первая</b>", "", "третья "}}},
        },
    .OnShow = &TProbeForm::FormShow,
};

TProbeForm::TProbeForm()
{
    // Reads ProbeLayout, so a form may only be built once the objects at namespace scope are
    // initialised: in initTestCase or in a test, not as a global object.
    CreateFromLayout(ProbeLayout);
}

// Two windows from the same layout, null until initTestCase creates them and then shared by all
// tests. What one test changes the next one sees, which is why tests put captions, stored sizes
// and the list's selection back when they are done.
TProbeForm* Probe = nullptr;
TProbeForm* Other = nullptr;

// Offscreen, a hidden window stays the platform's focus window, and showing
// it again activates nothing on the widgets' side; another window in
// between does.
bool ActivateWithFocus(TForm* form, QWidget* control)
{
    if (!WidgetTest::ShowAndActivate(form)) return false;
    // When showing the form did not make it active, the other of the two windows is shown and
    // hidden first, so that the second attempt is a real change of the active window. Each step
    // that does not succeed ends the helper with false.
    if (!form->isActiveWindow()) {
        TForm* other = form == Probe ? static_cast<TForm*>(Other) : Probe;
        if (!WidgetTest::ShowAndActivate(other)) return false;
        other->hide();
        if (!WidgetTest::ShowAndActivate(form)) return false;
    }
    control->setFocus();
    // Focus may arrive with a later event, so this runs the event loop until the control has it,
    // and returns false if the waiting time runs out.
    return QTest::qWaitFor([control] { return control->hasFocus(); });
}

QString Title()
{
    return QString::fromStdString(Toolkit::Application->Title());
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a _data
// partner once for each row. init() and cleanup() surround each of these runs, rows included. The
// order matters in places: tabOrderAndFocus needs Other not to have been active before, and no
// slot above it shows that window.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. Both forms must exist before init() runs, since that
    // writes to Probe without a check for null.
    void initTestCase()
    {
        Toolkit::Application->CreateForm(Probe);
        Toolkit::Application->CreateForm(Other);
        // As Qt does on its next turn or before a window is first shown, so
        // that each test finds the labels sized whichever runs first.
        Probe->ensurePolished();
        Other->ensurePolished();
    }

    // Several tests end with failWith still set, heldEnterOnAFailingButtonShowsOneBox among them;
    // without the clearing, the next click on Button1 would throw their message.
    void init()
    {
        Probe->failWith.clear();
        Probe->showFailsWith.clear();
        Probe->clicks = 0;
        Probe->shows = 0;
    }

    // Runs after a failed test too, so a window left open by an early return does not reach the
    // next test. ShowModal reports an error for a window that is already visible, and
    // formTakesItsLayout begins by checking that Probe is hidden.
    void cleanup()
    {
        Probe->hide();
        Other->hide();
    }

    void titleFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The title is the part after the last slash and before the first full stop after it, with
        // every letter but the first made lower case: "MY.CALC.EXE" is cut to "MY" and becomes
        // "My". Cutting at the last full stop would give "My.calc".
        QTest::newRow("several full stops") << "MY.CALC.EXE"
                                            << "My";
        QTest::newRow("first letter keeps its case") << "/usr/bin/veltrano"
                                                     << "veltrano";
        QTest::newRow("capital first letter") << "/opt/VELTRANO"
                                              << "Veltrano";
        // The slash has to be looked for before the full stop. Looking for the first full stop in
        // the whole path would find the one in "a.b" and lose the file's name.
        QTest::newRow("full stop in a folder") << "/home/a.b/Calc"
                                               << "Calc";
        // Lower case has to work on characters and not on single bytes, since each of these
        // letters takes two bytes in UTF-8.
        QTest::newRow("Cyrillic") << "/opt/РАСЧЕТ.bin"
                                  << "Расчет";
        // With no slash the whole text counts as the name. It is cut at the full stop to
        // "C:\DIR\PROG", then all after the first letter is made lower case.
        QTest::newRow("backslash is no separator") << "C:\\DIR\\PROG.EXE"
                                                   << "C:\\dir\\prog";
        // The name begins with its full stop, so nothing is left in front of it and the title is
        // empty.
        QTest::newRow("hidden file") << "/usr/bin/.veltrano"
                                     << "";
        QTest::newRow("trailing slash") << "/usr/bin/"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "q"
                                    << "q";
    }
    void titleFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(TApplication::TitleFromPath(path.toStdString())), title);
    }

    void withFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows fit one rule: a full stop is added when the last character's code is greater
        // than that of the full stop itself, 46. The slash is 47 and gets one; the hyphen (45),
        // comma (44), closing parenthesis (41), apostrophe (39), exclamation mark (33) and blank
        // (32) do not, and neither does a text that already ends with a full stop.
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("apostrophe value") << "'' is not a valid integer value"
                                          << "'' is not a valid integer value.";
        QTest::newRow("ends with full stop") << "Done."
                                             << "Done.";
        QTest::newRow("blank") << "trailing "
                               << "trailing ";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("parenthesis") << "(note)"
                                     << "(note)";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("slash, just above") << "a/"
                                           << "a/.";
        QTest::newRow("digit") << "x0"
                               << "x0.";
        QTest::newRow("apostrophe, below") << "'abc'"
                                           << "'abc'";
        // In UTF-8 the last byte here, and in the emoji row, is 0x80 or more. Compared as a signed
        // char it would be negative, count as lower than the full stop and get none, so these two
        // rows hold the comparison to unsigned values.
        QTest::newRow("Cyrillic") << "ошибка"
                                  << "ошибка.";
        QTest::newRow("emoji") << "x\U0001F600"
                               << "x\U0001F600.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void withFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(TApplication::WithFullStop(message.toStdString())), shown);
    }

    void formTakesItsLayout()
    {
        QVERIFY(!Probe->isVisible());
        QCOMPARE(QString::fromStdString(Probe->Caption()), QStringLiteral("Проба"));
        QCOMPARE(Probe->windowTitle(), QStringLiteral("Проба"));
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        // Offscreen there is no frame: the outer frame is the client area.
        QCOMPARE(Probe->frameGeometry(), QRect(100, 80, 420, 300));
        // The layout names no font, so 11 pixels is what a form has by itself. The labels'
        // expected line height of 13 depends on it.
        QCOMPARE(Probe->font().pixelSize(), 11);
        QCOMPARE(Probe->backgroundRole(), QPalette::Button);
        const Qt::WindowFlags flags = Probe->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // One field and one button stand for the rest: controls that do not size themselves take
        // position and size from their rows unchanged.
        QCOMPARE(Probe->Edit2->geometry(), QRect(120, 100, 100, 21));
        QCOMPARE(Probe->Button1->geometry(), QRect(240, 140, 75, 25));
    }

    void labelsSizeThemselves()
    {
        const QFontMetrics metrics(Probe->Label1->font());
        const int line = Toolkit::TextLineHeight(Probe->Label1->font());  // 13 at 11 pixels
        QCOMPARE(Probe->Label1->pos(), QPoint(8, 8));
        QCOMPARE(Probe->Label1->width(), metrics.horizontalAdvance(QStringLiteral("Одна строка")));
        QCOMPARE(Probe->Label1->height(), line);

        // Wrapped: the stored width stays, the height takes every line.
        QCOMPARE(Probe->Label2->pos(), QPoint(8, 30));
        QVERIFY(Probe->Label2->WordWrap());
        QVERIFY(Probe->Label2->width() >= 60);
        // Four words in a box 60 wide need at least three lines. The bounds are lower limits, so
        // the exact breaks may vary with the font.
        QVERIFY(Probe->Label2->height() >= 3 * line);

        // A caption exactly as wide as the stored width stays on one line; one
        // pixel narrower breaks it at the blank.
        const QString caption = QStringLiteral("Создание БД");
        const int fits = metrics.horizontalAdvance(caption);
        Probe->Label2->SetStoredGeometry(8, 30, fits, 13);
        Probe->Label2->SetCaption(caption.toStdString());
        QCOMPARE(Probe->Label2->size(), QSize(fits, line));
        Probe->Label2->SetStoredGeometry(8, 30, fits - 1, 13);
        QCOMPARE(Probe->Label2->size(), QSize(fits - 1, 2 * line));
        // Puts back the layout's stored width. labelsMeasureInTheirOwnFont sets only the caption
        // of Label2 and expects it to be exactly 60 wide.
        Probe->Label2->SetStoredGeometry(8, 30, 60, 13);
        Probe->Label2->SetCaption("Слова переносятся по границам");

        // A shorter caption has to shrink the label, and the position must stay where the layout
        // put it.
        Probe->Label1->SetCaption("-------");
        QCOMPARE(Probe->Label1->width(), metrics.horizontalAdvance(QStringLiteral("-------")));
        QCOMPARE(Probe->Label1->pos(), QPoint(8, 8));
        // labelsMeasureInTheirOwnFont compares Label1 with the width of this caption without
        // setting it, so it has to be put back here.
        Probe->Label1->SetCaption("Одна строка");
        QCOMPARE(Probe->Label1->focusPolicy(), Qt::NoFocus);
    }

    // A window built and changed while hidden, before Qt had a turn to polish
    // it: its labels have their sizes by the time it is first shown.
    void labelsOfAWindowNeverShownAreSizedWhenShown()
    {
        const std::string wrapped = "Создание БД и графическая часть";
        // A window of its own is needed, because Probe was polished in initTestCase and can no
        // longer stand for one that Qt has not yet polished. Both captions are changed before
        // show(), so no size worked out from the layout's captions may survive.
        TProbeForm fresh;
        fresh.Label1->SetCaption("Итого: -------");
        fresh.Label2->SetCaption(wrapped);
        fresh.show();
        const QFontMetrics metrics(fresh.Label1->font());
        const int line = Toolkit::TextLineHeight(fresh.Label1->font());
        QCOMPARE(fresh.Label1->size(),
                 QSize(metrics.horizontalAdvance(QStringLiteral("Итого: -------")), line));
        Probe->Label2->SetCaption(wrapped);  // measured at once: its window was polished
        QCOMPARE(fresh.Label2->size(), Probe->Label2->size());
        QVERIFY(fresh.Label2->height() >= 3 * line);
        Probe->Label2->SetCaption("Слова переносятся по границам");

        // Once shown, a new caption is measured at once, hidden or not.
        fresh.hide();
        fresh.Label1->SetCaption("-------");
        QCOMPARE(fresh.Label1->width(), metrics.horizontalAdvance(QStringLiteral("-------")));
    }

    // Qt's setters called on a label size it as the toolkit's own do: a longer
    // caption is never clipped to the width of the one before, and wrapping
    // turned on is the label's wrapping, stored width and all.
    void qtSettersOnALabelSizeItAsTheToolkitsDo()
    {
        // Twin windows: each step makes the same change through Qt's setter on one and the
        // toolkit's on the other, then compares the two labels' sizes. The separate checks against
        // the font metrics keep two equally wrong sizes from passing.
        TProbeForm byQt;
        TProbeForm byToolkit;
        QVERIFY(WidgetTest::ShowAndActivate(&byQt));
        QVERIFY(WidgetTest::ShowAndActivate(&byToolkit));
        const QString caption = QStringLiteral("Трудоемкость разработки ИС, чел-дн");
        const QFontMetrics metrics(byQt.Label1->font());

        byQt.Label1->setText(caption);
        byToolkit.Label1->SetCaption(caption.toStdString());
        QCOMPARE(byQt.Label1->width(), metrics.horizontalAdvance(caption));
        QCOMPARE(byQt.Label1->size(), byToolkit.Label1->size());

        // The stored width of 60 is set before wrapping is turned on, so the height of three or
        // more lines shows that the wrapping uses this width and not the caption's full width from
        // the step before.
        byQt.Label1->SetStoredGeometry(8, 8, 60, 13);
        byToolkit.Label1->SetStoredGeometry(8, 8, 60, 13);
        byQt.Label1->setWordWrap(true);
        byToolkit.Label1->SetWordWrap(true);
        QVERIFY(byQt.Label1->WordWrap());
        QCOMPARE(byQt.Label1->size(), byToolkit.Label1->size());
        QVERIFY(byQt.Label1->height() >= 3 * Toolkit::TextLineHeight(byQt.Label1->font()));
        byQt.Label1->setWordWrap(false);
        QVERIFY(!byQt.Label1->WordWrap());
        // With wrapping off again the label leaves the stored 60 and grows back to the full width
        // of its caption.
        QCOMPARE(byQt.Label1->width(), metrics.horizontalAdvance(caption));
    }

    // Likewise the drop-down list's index set by Qt's setter is its ItemIndex,
    // and the panel's text set by Qt's setter stays plain, tags and all.
    void qtSettersOnAListAndAPanelKeepTheirRules()
    {
        TProbeForm fresh;
        fresh.ComboBox1->setCurrentIndex(2);
        QCOMPARE(fresh.ComboBox1->ItemIndex(), 2);
        QCOMPARE(QString::fromStdString(fresh.ComboBox1->Text()), QStringLiteral("альфа-2"));
        fresh.ComboBox1->setCurrentIndex(-1);
        QCOMPARE(fresh.ComboBox1->ItemIndex(), -1);
        QCOMPARE(fresh.ComboBox1->Text(), std::string());

        // QTextEdit's own setText guesses the format and would read this as HTML, after which the
        // plain text would be the bare word without its tags.
        fresh.RichEdit1->setText(QStringLiteral("<b>жирный</b>"));
        QCOMPARE(QString::fromStdString(fresh.RichEdit1->Text()), QStringLiteral("<b>жирный</b>"));
    }

    // The same caption in several fonts, one after the other on one label and
    // at once on two labels: each takes the width and height of its own font.
    void labelsMeasureInTheirOwnFont_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("points");
        // In each row exactly one of the two sizes is set; the 0 marks the unused one, and the
        // test then leaves that setter alone, as QFont takes only sizes above zero.
        QTest::newRow("window font") << 11 << 0;
        QTest::newRow("13 pixels") << 13 << 0;
        QTest::newRow("16 pixels") << 16 << 0;
        QTest::newRow("20 pixels") << 20 << 0;
        QTest::newRow("14 points") << 0 << 14;
    }
    void labelsMeasureInTheirOwnFont()
    {
        QFETCH(int, pixels);
        QFETCH(int, points);
        const QString caption = QStringLiteral("Одна строка");
        QFont font = Probe->font();
        if (pixels > 0)
            font.setPixelSize(pixels);
        else
            font.setPointSize(points);
        Probe->Label1->setFont(font);
        const QFontMetrics own(Probe->Label1->font());
        QCOMPARE(Probe->Label1->size(), QSize(own.horizontalAdvance(caption),
                                              Toolkit::TextLineHeight(Probe->Label1->font())));

        Probe->Label2->SetCaption(caption.toStdString());
        const QFontMetrics window(Probe->Label2->font());
        // The caption is wider than 60 in the window's font, as the check below confirms, so it
        // breaks at its one blank into two lines. Label2 keeps the window's font while Label1 has
        // another, so a width remembered for the caption alone, without its font, would show up
        // here.
        QCOMPARE(Probe->Label2->size(),
                 QSize(60, Toolkit::TextLineHeight(Probe->Label2->font()) * 2));
        QVERIFY(window.horizontalAdvance(caption) > 60);

        // A default QFont takes away the label's own font, so it follows the window's font again.
        // The last check proves that the label was measured anew, and the next row starts from the
        // same state.
        Probe->Label1->setFont(QFont());
        Probe->Label2->SetCaption("Слова переносятся по границам");
        QCOMPARE(Probe->Label1->width(), window.horizontalAdvance(caption));
    }

    void labelsShowMarkupLiterally_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("bold") << "<b>x</b>";
        QTest::newRow("image") << "<img src=\"/etc/passwd\">";
        QTest::newRow("link") << "<a href=\"http://example.org\">x</a>";
        QTest::newRow("entity") << "&lt;";
    }
    void labelsShowMarkupLiterally()
    {
        QFETCH(QString, caption);
        Probe->Label1->SetCaption(caption.toStdString());
        QCOMPARE(Probe->Label1->textFormat(), Qt::PlainText);
        QCOMPARE(Probe->Label1->text(), caption);
        // text() gives back the caption however it is drawn, so it is the width that shows the
        // tags being laid out as ordinary characters.
        QCOMPARE(Probe->Label1->width(),
                 QFontMetrics(Probe->Label1->font()).horizontalAdvance(caption));
        QCOMPARE(Probe->Label1->openExternalLinks(), false);
        Probe->Label1->SetCaption("Одна строка");
    }

    void editAcceptsAnyLength()
    {
        // QLineEdit stops at 32767 characters by default, so 100,000 digits come back whole only
        // if that limit was raised. The typed digit then checks that typing is not held back
        // either: 100,001 characters.
        const std::string huge(100000, '7');
        Probe->Edit1->SetText(huge);
        QCOMPARE(Probe->Edit1->Text(), huge);
        WidgetTest::Type(Probe->Edit1, QStringLiteral("8"));
        QCOMPARE(Probe->Edit1->Text().size(), huge.size() + 1);
        Probe->Edit1->SetText("");
        QVERIFY(Probe->Edit1->hasFrame());
    }

    // Qt's own texts come from its Russian translation.
    void fieldMenuIsRussian()
    {
        // createStandardContextMenu hands the menu over to its caller, so the pointer deletes it
        // at the end of the test.
        std::unique_ptr<QMenu> menu(Probe->Edit1->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts.append(action->text());
        }
        QVERIFY(!texts.isEmpty());
        for (const QString& text : texts) {
            // One Cyrillic letter is enough for each item, because its text may also carry the
            // shortcut in Latin letters.
            QVERIFY2(std::any_of(text.begin(), text.end(),
                                 [](QChar c) { return c.script() == QChar::Script_Cyrillic; }),
                     qPrintable(text));
        }
    }

    void panelIsPlainReadOnlyText()
    {
        // The three lines of the layout are joined by line feeds with none added at the end. The
        // empty line stays as the second of two feeds and the last line keeps its blank.
        QCOMPARE(QString::fromStdString(Probe->RichEdit1->Text()),
                 QStringLiteral("<b>первая</b>\n\nтретья "));
        QVERIFY(Probe->RichEdit1->isReadOnly());
        QCOMPARE(Probe->RichEdit1->frameShape(), QFrame::NoFrame);
        QCOMPARE(Probe->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Probe->RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Probe->RichEdit1->lineWrapMode(), QTextEdit::WidgetWidth);
        QVERIFY(Probe->RichEdit1->tabChangesFocus());
        QCOMPARE(Probe->RichEdit1->viewport()->backgroundRole(), QPalette::Button);
        // The typed letter must change nothing, which is why the same text is compared again
        // afterwards.
        WidgetTest::Type(Probe->RichEdit1, QStringLiteral("x"));
        QCOMPARE(QString::fromStdString(Probe->RichEdit1->Text()),
                 QStringLiteral("<b>первая</b>\n\nтретья "));
    }

    // Tab follows the TabOrder numbers (Edit2, Edit3, Edit1, ...), not the
    // creation order; a window's first activation focuses the first of them,
    // later ones the control that had the focus last.
    void tabOrderAndFocus()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Other));
        // Edit2 has TabOrder 0. It gets the focus although Edit1 was created before it, and only
        // on the window's first activation.
        QTRY_COMPARE(QApplication::focusWidget(), Other->Edit2);
        // Five steps follow the TabOrder values 1 to 5, and the sixth comes round to Edit2 again.
        const QList<QWidget*> expected = {
            Other->Edit3,   Other->Edit1,     Other->ComboBox1->lineEdit(),
            Other->Button1, Other->RichEdit1, Other->Edit2};
        for (QWidget* next : expected) {
            WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // An editable QComboBox and its line edit are tied together by a focus proxy, and
            // either may be named as the focus widget. The test therefore accepts the expected
            // control, its proxy, or a control whose proxy it is.
            QVERIFY2(focused == next || focused->focusProxy() == next ||
                         next->focusProxy() == focused,
                     qPrintable(focused->objectName() + QLatin1Char(' ') +
                                QString::fromLatin1(focused->metaObject()->className())));
        }
        // One more step leaves the focus on Edit3, so that the check after the window's return can
        // tell a remembered control from the first one, Edit2.
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Other->Edit3);

        // Showing Probe in between takes the activation away from Other, so the next line is a
        // true second activation.
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        QVERIFY(WidgetTest::ShowAndActivate(Other));
        QTRY_COMPARE(QApplication::focusWidget(), Other->Edit3);
    }

    void escapeAndEnterDoNotClose()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        Probe->Edit1->setFocus();
        WidgetTest::PressKey(Probe->Edit1, Qt::Key_Escape);
        WidgetTest::PressKey(Probe->Edit1, Qt::Key_Return);
        WidgetTest::PressKey(Probe->Edit1, Qt::Key_Enter);
        WidgetTest::PressKey(Probe, Qt::Key_Escape);
        // Gives a close that was only queued time to happen before the window is checked.
        QTest::qWait(20);
        QVERIFY(Probe->isVisible());
        // Enter in a field must not press Button1 either, so the window has no default button that
        // takes it.
        QCOMPARE(Probe->clicks, 0);
    }

    // A focused button is pressed by Space, Return and the keypad's Enter,
    // once for each press: the repeats of a held key and Ctrl or Alt with
    // Enter do not press it.
    void enterPressesAFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
        QTest::newRow("Shift+Return")
            << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << 1;
        QTest::newRow("a repeat of Return")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 0;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
        QTest::newRow("Alt+Enter") << int(Qt::Key_Enter) << int(Qt::AltModifier) << false << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
    }
    void enterPressesAFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(int, clicks);
        QVERIFY(ActivateWithFocus(Probe, Probe->Button1));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // The events are built by hand because QTest::keyPress has no parameter for the repeat
        // flag. The release is needed as well: a Qt button pressed by Space clicks only when the
        // key goes up.
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(), repeat);
        QApplication::sendEvent(Probe->Button1, &press);
        QApplication::sendEvent(Probe->Button1, &release);
        QCOMPARE(Probe->clicks, clicks);
        QVERIFY(Probe->isVisible());
    }

    // A held Return presses a failing button once: the repeats that reach it
    // once its error box is closed bring no second box.
    void heldEnterOnAFailingButtonShowsOneBox()
    {
        QVERIFY(ActivateWithFocus(Probe, Probe->Button1));
        Probe->failWith = "'' is not a valid integer value";
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([] {
            QTest::keyPress(Probe->Button1, Qt::Key_Return);
            // The handler would fail again for each repeat that pressed the button, so five
            // repeats let through would bring six boxes and six clicks.
            for (int i = 0; i < 5; ++i) {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(Probe->Button1, &repeat);
            }
            QTest::keyRelease(Probe->Button1, Qt::Key_Return);
        });
        QCOMPARE(box.count, 1);
        QCOMPARE(Probe->clicks, 1);
    }

    void comboCompletesTypedText()
    {
        TComboBox* combo = Probe->ComboBox1;
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(combo->maxVisibleItems(), 8);
        QVERIFY(combo->isEditable());
        // An editable QComboBox normally brings a QCompleter of its own. It has to be gone, or it
        // would complete the text a second time beside the toolkit's own completion.
        QVERIFY(combo->completer() == nullptr);

        // Letter case is ignored; the first entry in list order wins.
        WidgetTest::Type(combo, QStringLiteral("а"));
        QCOMPARE(combo->ItemIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("Альфа"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("льфа"));
        // The next character replaces the highlighted rest.
        WidgetTest::Type(combo, QStringLiteral("ЛЬФА-"));
        // Up to "альфа" entry 0 still matches and comes first in the list. The hyphen leaves only
        // entry 2, so the index moves there and the text takes that entry's spelling with its
        // small first letter.
        QCOMPARE(combo->ItemIndex(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("альфа-2"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("2"));
        WidgetTest::Type(combo, QStringLiteral("2"));
        QCOMPARE(combo->ItemIndex(), 2);
        QCOMPARE(combo->lineEdit()->selectedText(), QString());
        // Matching nothing: the character goes in and nothing is selected.
        WidgetTest::Type(combo, QStringLiteral("x"));
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("альфа-2x"));
        // The index is already -1 here while a typed text is still shown. Setting -1 must clear
        // the text all the same, so the setter may not return early because the index does not
        // change.
        combo->SetItemIndex(-1);
        QCOMPARE(combo->currentText(), QString());
    }

    void comboHandEditingSelectsNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
        QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier);
    }
    void comboHandEditingSelectsNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TComboBox* combo = Probe->ComboBox1;
        combo->SetItemIndex(-1);
        WidgetTest::Type(combo, QStringLiteral("б"));
        QCOMPARE(combo->ItemIndex(), 1);
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("ета"));
        // Each of the three keys removes the highlighted "ета" and leaves "Б". If completion ran
        // after a deletion too, "Б" would at once become "Бета" again and the user could never
        // shorten the text.
        WidgetTest::PressKey(combo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("Б"));
        combo->SetItemIndex(-1);
    }

    void comboPasteSelectsNothing()
    {
        TComboBox* combo = Probe->ComboBox1;
        // Starting from a chosen entry makes the -1 after the paste a real change, and not a value
        // left over from before.
        combo->SetItemIndex(3);
        QCOMPARE(combo->currentText(), QStringLiteral("Гамма"));
        QApplication::clipboard()->setText(QStringLiteral("Бета"));
        // With everything selected the paste replaces the whole text, so the field ends up equal
        // to entry 1 and still must not select it.
        combo->lineEdit()->selectAll();
        WidgetTest::PressKey(combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), QStringLiteral("Бета"));
        QCOMPARE(combo->ItemIndex(), -1);
        // Leaving the field with a typed text equal to an entry selects nothing either.
        WidgetTest::PressKey(combo, Qt::Key_Return);
        QCOMPARE(combo->ItemIndex(), -1);
        combo->SetItemIndex(-1);
    }

    void comboArrowsAndListSelect()
    {
        TComboBox* combo = Probe->ComboBox1;
        combo->SetItemIndex(-1);
        WidgetTest::PressKey(combo, Qt::Key_Down);
        QCOMPARE(combo->ItemIndex(), 0);
        WidgetTest::PressKey(combo, Qt::Key_Down);
        QCOMPARE(combo->ItemIndex(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("Бета"));
        WidgetTest::PressKey(combo, Qt::Key_Up);
        QCOMPARE(combo->ItemIndex(), 0);
        // Up on the first entry stays there: it neither wraps to the last entry nor goes back to
        // no selection.
        WidgetTest::PressKey(combo, Qt::Key_Up);
        QCOMPARE(combo->ItemIndex(), 0);

        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // visualRect gives coordinates within the list's viewport, so the click goes to the
        // viewport and not to the list widget itself.
        const QRect row = list->visualRect(list->model()->index(3, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->ItemIndex(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("Гамма"));
        combo->SetItemIndex(-1);
    }

    void errorBoxReportsAHandlersError()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        // The focus starts on another control, so finding it on Button1 after the box has closed
        // shows that it returns to where the click had put it.
        Probe->Edit3->setFocus();
        Probe->failWith = "'abc' is not a valid integer value";
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Probe->Button1); },
                                       [](QMessageBox*) { QVERIFY(Probe->isVisible()); });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(box.title, Title());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        // The program goes on: the window is open, the focus back, the next click runs.
        QVERIFY(Probe->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), Probe->Button1);
        Probe->failWith.clear();
        QCOMPARE(WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Probe->Button1); }).count, 0);
        QCOMPARE(Probe->clicks, 2);
    }

    void errorBoxShowsMarkupLiterally_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bold") << "'<b>x</b>' is not a valid integer value"
                              << "'<b>x</b>' is not a valid integer value.";
        // The closing bracket, like the semicolon in the next row, has a code above that of the
        // full stop, so the box adds one.
        QTest::newRow("image") << "<img src=x>"
                               << "<img src=x>.";
        QTest::newRow("entity") << "&lt;"
                                << "&lt;.";
    }
    void errorBoxShowsMarkupLiterally()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([&] {
            // Guard runs the function and turns what it throws into an error box, so no window or
            // button is needed here.
            Toolkit::Application->Guard([&] { throw std::runtime_error(message.toStdString()); });
        });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, shown);
        QCOMPARE(box.textFormat, Qt::PlainText);
    }

    // The whole message, NUL included, in a box that stays on the screen
    // however long the text.
    void errorBoxKeepsTheWholeMessageOnTheScreen_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("short") << QStringLiteral("'7' is not a valid integer value");
        QTest::newRow("100,000 digits") << QString(100000, QLatin1Char('7'));
        // Six characters 16,667 times make 100,002. This text ends in a blank and the next row's
        // in a line feed; both lie below the full stop, so neither gets one added.
        QTest::newRow("100,000 with blanks") << QStringLiteral("1 2 3 ").repeated(16667);
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(2000);
        QTest::newRow("NUL inside") << (QStringLiteral("'a") + QChar(0) +
                                        QStringLiteral("b' is not a valid integer value"));
    }
    void errorBoxKeepsTheWholeMessageOnTheScreen()
    {
        QFETCH(QString, message);
        QRect frame;
        QRect screen;
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
            [&] {
                Toolkit::Application->Guard(
                    [&] { throw Numbers::EConvertError(message.toStdString()); });
            },
            [&](QMessageBox* shown) {
                // The geometry is taken while the box is open and checked after it has closed,
                // when the box can no longer be asked.
                frame = shown->frameGeometry();
                screen = shown->screen()->availableGeometry();
            });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text,
                 QString::fromStdString(TApplication::WithFullStop(message.toStdString())));
        QVERIFY2(screen.contains(frame),
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    }

    void errorBoxBlocksEveryWindow()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        Probe->failWith = "first";
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Probe->Button1); },
                                       [](QMessageBox* shown) {
                                           QCOMPARE(QApplication::activeModalWidget(), shown);
                                           // A click on the window behind the box does not reach
                                           // its handler.
                                           WidgetTest::Click(Probe->Button1);
                                       });
        QCOMPARE(box.count, 1);
        // failWith stays set during the test, so a click that got through to the window behind
        // would show here as a second count and above as a second box.
        QCOMPARE(Probe->clicks, 1);
    }

    void errorEscapingOtherProcessingIsReported()
    {
        QObject target;
        class Throwing : public QObject {
        public:
            bool event(QEvent* event) override
            {
                // Nothing here calls Guard and no control's handler is involved, so the exception
                // has to be caught while the application delivers the event. Otherwise it would
                // leave sendEvent and break off the test.
                if (event->type() == QEvent::User) throw std::runtime_error("Escaped");
                return QObject::event(event);
            }
        } throwing;
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([&] {
            QEvent event(QEvent::User);
            QApplication::sendEvent(&throwing, &event);
        });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("Escaped."));
    }

    // Modal showing: the show handler before the window is visible, every
    // other window disabled, a nested loop until the window closes, then the
    // others enabled and the earlier window active again.
    void showModal()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Other));
        Other->Edit1->setFocus();
        // Shows that the checks inside the modal loop ran at all; if that function were not
        // called, they would be skipped without a sign.
        bool inside = false;
        // ShowModal returns only once the window has closed, so the second function does its
        // checks from within the nested loop, and the lines after this call see the state once it
        // has ended.
        QVERIFY(WidgetTest::WhileModal(
            Probe, [] { Probe->ShowModal(); },
            [&] {
                inside = true;
                // Transient for the window it was opened from.
                QVERIFY(Probe->windowHandle() != nullptr);
                QCOMPARE(Probe->windowHandle()->transientParent(), Other->windowHandle());
                QVERIFY(Probe->IsModalShowing());
                QVERIFY(!Other->isEnabled());
                QTRY_COMPARE(QApplication::activeWindow(), Probe);
                // The click goes to a disabled window, and the count of 0 below shows that its
                // handler did not run.
                WidgetTest::Click(Other->Button1);
            }));
        QVERIFY(inside);
        QCOMPARE(Probe->shows, 1);
        QVERIFY(!Probe->visibleDuringShow);
        QCOMPARE(Other->clicks, 0);
        QVERIFY(!Probe->isVisible());
        // The tie to Other lasts only as long as the modal showing. A later showing from another
        // window must not find the old parent.
        QCOMPARE(Probe->windowHandle()->transientParent(), nullptr);
        QVERIFY(!Probe->IsModalShowing());
        QVERIFY(Other->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), Other);
        QTRY_COMPARE(QApplication::focusWidget(), Other->Edit1);
    }

    void showHandlerErrorIsReportedBeforeTheWindowShows()
    {
        Probe->showFailsWith = "Floating point division by zero";
        WidgetTest::ErrorBox box;
        bool shownAfterwards = false;
        QVERIFY(WidgetTest::WhileModal(
            Probe,
            [&] {
                // Two waits are nested because two modal windows come one after the other: the
                // inner one handles the error box while Probe is still hidden, the outer one then
                // meets Probe itself. An error in the show handler is reported but does not stop
                // the window from opening.
                box = WidgetTest::ExpectErrorBox(
                    [] { Probe->ShowModal(); }, [](QMessageBox*) { QVERIFY(!Probe->isVisible()); });
            },
            [&] { shownAfterwards = Probe->isVisible(); }));
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
        QVERIFY(shownAfterwards);
    }

    void showModalOfAVisibleWindowIsAnError()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Probe));
        // ShowModal throws here instead of showing a box itself; Guard around it makes the error
        // visible, as it would be for a handler.
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
            [] { Toolkit::Application->Guard([] { Probe->ShowModal(); }); });
        QCOMPARE(box.text, QStringLiteral("Cannot make a visible window modal."));
        QVERIFY(Probe->isVisible());
    }

    // The watchdog fails a test that meets a modal window nobody waits for and
    // closes it, so the test goes on rather than hanging in the box's loop.
    void watchdogClosesAnUnexpectedModalWindow()
    {
        // The counter covers the whole run, so the test compares it with its value from just
        // before.
        const int before = WidgetTest::UnexpectedModalWindows();
        // Applies to the next check that Qt Test records, which is the failure the watchdog
        // reports while the box is open. It therefore has to stand directly before ShowException,
        // and Continue lets the checks below still run.
        QEXPECT_FAIL("", "the watchdog reports the unexpected error box as a failure", Continue);
        Toolkit::Application->ShowException(std::runtime_error("Nobody waits for me"));
        QCOMPARE(WidgetTest::UnexpectedModalWindows(), before + 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

VELTRANO_WIDGET_TEST_MAIN(ToolkitTest)

#include "Toolkit_test.moc"
