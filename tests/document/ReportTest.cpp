// SPDX-License-Identifier: GPL-3.0-or-later
// The report in each of its formats, read back with the tools a user's
// office has: every caption of the model is there, blanks as the panels
// show them, and the charts as pictures (ODT, HTML) or as vector drawings
// (PDF, no picture at all).
#include "document/AtomicFile.h"
#include "document/DocumentError.h"
#include "document/PdfOutline.h"
#include "document/PdfText.h"
#include "document/ReportDocument.h"
#include "document/ReportWriter.h"
#include "document/TrueTypeFont.h"

#include "ReadBack.h"
#include "SalaryTable.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <limits>
#include <ostream>

// Failures show the texts themselves.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Document::Report;
using Document::ReportChart;
namespace ReportDocument = Document::ReportDocument;
using Document::ReportSection;
using Document::ReportTable;
namespace ReportWriter = Document::ReportWriter;
using ReadBack::Missing;
using ReadBack::OdtText;
using ReadBack::Output;

// The long run of blanks before "(1.2)" is what matters here: a format that collapses white space
// would shorten it. The string is part of the first section's formulas, and the ODT test looks it
// up whole, blank for blank.
const QString SpacedFormula = QStringLiteral("Tpi = ti*Ri                              (1.2)");

// Two sections, one computed and one not, and two charts, one with a
// negative value (savings can be negative).
Report SampleReport()
{
    Report report;
    report.Title = QStringLiteral("Расчет экономической части");
    report.Date = QDate(2026, 12, 22);

    ReportSection labor;
    labor.Name = QStringLiteral("1. Расчет трудоемкости разработки ИС");
    labor.Computed = true;
    ReportTable works;
    works.ColumnHeadings = {QStringLiteral("№"), QStringLiteral("Наименование работы"),
                            QStringLiteral("Продолжительность выполнения i-ой работы"),
                            QStringLiteral("Трудоемкость разработки ИС, чел-дн(Tpi)")};
    // The cell "$1F" is 31 in hexadecimal, the figure beside it, and 12 + 31 gives the 43 of the
    // last row. The cells are texts, so "$1F" has to come back as it stands here, not converted.
    works.Rows = {
        {"1", QStringLiteral("Исследование предметной области и объекта информации"), "12", "12"},
        {"2", QStringLiteral("Постановка задачи, определение требований"), "$1F", "31"},
        {"10", QStringLiteral("Итого:"), "43", "43"},
    };
    works.HeadingColumns = 2;
    labor.Tables = {works};
    labor.Formulas = QStringLiteral("Расчет трудоемкости разработки ИС, Tpi, чел-дн.\n\n") +
                     SpacedFormula + QStringLiteral("\n«сменщику».");

    ReportSection payback;
    payback.Name = QStringLiteral("5. Расчет срока окупаемости");
    ReportTable period;
    // The second cell is empty: the row still has two cells, while CaptionsOf drops the empty text
    // from what it looks for. Computed is not set for this section, unlike the first one.
    period.Rows = {{QStringLiteral("O = 3н / Еэ = "), QString()}};
    payback.Tables = {period};
    payback.Formulas = QStringLiteral("О=ЗН/ЕЭ                 (5.1)");

    report.Sections = {labor, payback};

    ReportChart structure;
    structure.Title = QStringLiteral("Структура себестоимости разработки, руб");
    structure.Bars = {{QStringLiteral("Основная ЗП"), 4100, "4100"},
                      {QStringLiteral("Отчисление на социальное страхование"), 1279, "1279"},
                      {QStringLiteral("Затраты на амортизацию"), 2500, "2500"}};
    ReportChart comparison;
    comparison.Title = QStringLiteral("Затраты с устаревшим ПО и себестоимость разработки, руб");
    // A bar carries its number and its caption separately: here -734.5 goes with "-734".
    // CaptionsOf takes only the caption, so the tests never derive one from the other.
    comparison.Bars = {{QStringLiteral("Экономия ЕЭ"), -734.5, "-734"},
                       {QStringLiteral("Себестоимость разработки"), 9000, "9000"}};
    comparison.Note = QStringLiteral("Раздел 4 не рассчитан.");
    report.Charts = {structure, comparison};
    return report;
}

// Every text of the report a reader must find, each in full.
QStringList CaptionsOf(const Report& report)
{
    // The date is spelled out for the QDate(2026, 12, 22) of SampleReport, and the note on a
    // section not computed is always expected. A report with another date, or with each section
    // computed, would need its own list; the reports built in these tests start from SampleReport
    // and keep to this where CaptionsOf is used.
    QStringList captions = {report.Title, QStringLiteral("22.12.2026"),
                            ReportDocument::NotComputedNote()};
    for (const ReportSection& section : report.Sections) {
        captions << section.Name;
        for (const ReportTable& table : section.Tables) {
            captions << table.ColumnHeadings;
            for (const QStringList& row : table.Rows) captions << row;
        }
        captions << section.Formulas.split(QLatin1Char('\n'));
    }
    for (const ReportChart& chart : report.Charts) {
        captions << chart.Title << chart.Note;
        for (const auto& bar : chart.Bars) captions << bar.Label << bar.ValueText;
    }
    // Empty cells, chart notes left empty and the blank lines between formulas end up here as
    // empty strings: splitting "a\n\nb" gives "a", "" and "b". An empty string is found in every
    // text, so it would check nothing.
    captions.removeAll(QString());
    return captions;
}

// GoogleTest builds a fresh fixture for each test, so each has its own temporary directory and its
// own copy of the sample report. A test that needs other contents changes report_ first and calls
// Write afterwards, because the file is made from report_ as it is at that moment. The directory
// is removed with the fixture.
class ReportFiles : public testing::Test {
protected:
    // The suffix of the name selects the format, since Save is given nothing but the path and the
    // report. A DocumentError from Save is not caught here and fails the calling test.
    QString Write(const QString& name)
    {
        const QString path = dir_.filePath(name);
        ReportWriter::Save(path, report_);
        return path;
    }
    QTemporaryDir dir_;
    Report report_ = SampleReport();
};

TEST_F(ReportFiles, OdtHoldsEveryCaptionAndBothChartsAsPictures)
{
    const QString path = Write(QStringLiteral("отчёт.odt"));
    EXPECT_EQ(Output("unzip", {"-p", path, "mimetype"}),
              QStringLiteral("application/vnd.oasis.opendocument.text"));
    const QString text = OdtText(path);
    // Missing compares blanks exactly, which works for the ODT because OdtText expands the counted
    // blanks of text:s. Comparing the list of missing captions with an empty list makes a failure
    // print the captions themselves.
    EXPECT_EQ(Missing(CaptionsOf(report_), text), QStringList()) << text.toStdString();
    EXPECT_TRUE(text.contains(SpacedFormula));

    const QString content = Output("unzip", {"-p", path, "content.xml"});
    EXPECT_EQ(content.count(QStringLiteral("<draw:image")), 2);
    // The blank at the end of the pattern keeps elements such as table:table-row and
    // table:table-cell out of the count. Only the opening tags of whole tables are left: two from
    // the sections and two from the charts.
    EXPECT_EQ(content.count(QStringLiteral("<table:table ")), 4) << "two sections', two charts'";
    for (const QString& picture :
         {QStringLiteral("Pictures/Picture1"), QStringLiteral("Pictures/Picture2")}) {
        // The picture is fetched with Bytes, not Output: decoding PNG data as UTF-8 would replace
        // invalid sequences and ruin the image. A missing entry gives an empty image with width 0,
        // which fails the next check.
        const QImage image =
            QImage::fromData(ReadBack::Bytes("unzip", {"-p", path, picture}), "PNG");
        EXPECT_EQ(image.width(), 1200) << picture.toStdString();
        EXPECT_TRUE(content.contains(QStringLiteral("xlink:href=\"%1\"").arg(picture)));
    }
}

TEST_F(ReportFiles, PdfIsA4WithSelectableTextEmbeddedFontsAndDrawnCharts)
{
    const QString path = Write(QStringLiteral("отчёт.pdf"));
    const QString text = ReadBack::PdfText(path);
    // Blanks are ignored here, unlike in the ODT, because a caption in a narrow column can be
    // broken over lines and the line end then stands inside it.
    EXPECT_EQ(ReadBack::MissingIgnoringBlanks(CaptionsOf(report_), text), QStringList())
        << text.toStdString();

    const QString info = Output("pdfinfo", {path});
    // A4 is 210 x 297 mm, which at 72 points to the inch is about 595.28 x 841.89 points. The
    // pattern takes the rounded figures with or without decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x "
                                                                "842(\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Расчет экономической части"))) << info.toStdString();

    // Every font embedded; the charts are paths and text, not pictures.
    const QStringList fonts = Output("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    // mid(2) has dropped the two heading lines of pdffonts. Without this check a PDF that lists no
    // font would pass, as the loop below would have nothing to run on.
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        // The pattern is tied to the end of the line because font names and types vary in length.
        // Read from there, a line ends with the columns emb, sub and uni and the object's number
        // and generation; only emb must be "yes", the other two may be either.
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|"
                                                                    "no)\\s+\\d+\\s+\\d+$"))))
            << font.toStdString();
    }
    const QStringList images = Output("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << "only the listing's two heading lines";
}

// The base-salary section's nine columns in the PDF: no word and no number is
// cut over two lines (a column may break after a hyphen or a slash).
TEST_F(ReportFiles, PdfWideTableCutsNoWord)
{
    const ReportTable salaries = ReportSamples::SalaryTable(QStringLiteral("-136363.63636363637"));
    ReportSection section;
    section.Name = QStringLiteral("2. Расчет основной ЗП");
    section.Computed = true;
    section.Tables = {salaries};
    // The sample's sections and charts give way to this one table, so a word found in the PDF text
    // cannot come from another part of the report. CaptionsOf is not used, as its list covers more
    // than the table.
    report_.Sections = {section};
    report_.Charts.clear();

    const QString text = ReadBack::PdfText(Write(QStringLiteral("wide.pdf")));
    QStringList words;
    for (const QString& caption : salaries.ColumnHeadings) words << caption;
    for (const QStringList& row : salaries.Rows) words << row;
    // Blanks, slashes and hyphens are the places where a line may end, so the texts are cut there
    // too: "чел-дн" is looked up as "чел" and "дн". A minus sign is cut off in the same way, and
    // "-136363.6" would be looked up as "136363.6".
    words = words.join(QLatin1Char(' '))
                .split(QRegularExpression(QStringLiteral("[\\s/-]+")), Qt::SkipEmptyParts);
    ASSERT_GT(words.size(), 40);
    // The text is searched as pdftotext gives it, line ends included. A word or number broken over
    // two lines has a line end in its middle, is not found, and so appears in the list.
    EXPECT_EQ(Missing(words, text), QStringList()) << text.toStdString();
}

TEST_F(ReportFiles, HtmlIsOneFileWithEveryCaptionAndBothChartsAsPictures)
{
    const QString path = Write(QStringLiteral("отчёт.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Расчет экономической части</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1")));

    // Reading the page through Qt's HTML reader shows whether the blanks survive: plain runs of
    // blanks in HTML collapse to one, while toPlainText gives non-breaking ones back as ordinary
    // blanks. The exact comparison below depends on both.
    QTextDocument readBack;
    readBack.setHtml(html);
    const QString text = readBack.toPlainText();
    EXPECT_EQ(Missing(CaptionsOf(report_), text), QStringList()) << text.toStdString();

    // Only pictures held in the page itself as base64 data match, which is what makes the report a
    // single file. An img tag that points to another file would not be counted.
    const QRegularExpression picture(QStringLiteral("<img src=\"data:image/png;base64,([^\"]+)\""));
    int pictures = 0;
    for (const auto& match : picture.globalMatch(html)) {
        const QImage image = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
        EXPECT_EQ(image.width(), 1200);
        EXPECT_GT(image.height(), 100);
        ++pictures;
    }
    // The number is checked after the loop because a page without matching pictures would never
    // enter it and so would fail none of the checks inside.
    EXPECT_EQ(pictures, 2);
}

TEST_F(ReportFiles, FormatIsTakenFromTheSuffixAndAnUnknownOneIsRefused)
{
    // The suffix is read without regard to case, hence the mixed spellings. The last of these
    // lines has no dot: "odt" is then a bare file name without a suffix, and no format is taken
    // from it.
    EXPECT_EQ(ReportWriter::FormatOfPath("a/B.ODT"), ReportWriter::Format::Odt);
    EXPECT_EQ(ReportWriter::FormatOfPath("b.Pdf"), ReportWriter::Format::Pdf);
    EXPECT_EQ(ReportWriter::FormatOfPath("c.htm"), ReportWriter::Format::Html);
    EXPECT_EQ(ReportWriter::FormatOfPath("d.html"), ReportWriter::Format::Html);
    EXPECT_EQ(ReportWriter::FormatOfPath("e.docx"), std::nullopt);
    EXPECT_EQ(ReportWriter::FormatOfPath("odt"), std::nullopt);

    const QString path = dir_.filePath(QStringLiteral("отчёт.docx"));
    // ADD_FAILURE records the failure without leaving the test, so the check below for a file left
    // behind still runs. An exception of another type would not be caught here and would fail the
    // test as well.
    try {
        ReportWriter::Save(path, report_);
        ADD_FAILURE() << "an unknown suffix was accepted";
    } catch (const Document::DocumentError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Не удалось сохранить отчёт «%1»: отчёт "
                                                  "сохраняется в файлы .odt, .pdf и .html")
                                       .arg(path));
    }
    // The refusal must leave nothing on disk, neither an empty file nor a started one.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportFiles, OdtOpensInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QString path = Write(QStringLiteral("report.odt"));
    int exitCode = -1;
    // The profile lies in the test's temporary directory, so the run neither changes the user's
    // own settings nor hands its work to a LibreOffice that is already open. The file is named in
    // Latin letters, and the converted one takes the same base name, report.pdf.
    Output(soffice,
           {"-env:UserInstallation=file://" + dir_.filePath("profile"), "--headless",
            "--convert-to", "pdf", "--outdir", dir_.filePath("converted"), path},
           &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QString converted = dir_.filePath(QStringLiteral("converted/report.pdf"));
    ASSERT_TRUE(QFile::exists(converted));
    const QString text = ReadBack::PdfText(converted);
    EXPECT_EQ(ReadBack::MissingIgnoringBlanks(CaptionsOf(report_), text), QStringList())
        << text.toStdString();
    const QString images = Output("pdfimages", {"-list", converted});
    // Each line that begins with a page and a picture number and has the type "image" is counted.
    // The two heading lines do not begin with numbers, and a transparency mask has the type
    // "smask", so neither adds to the two charts.
    EXPECT_EQ(images.count(QRegularExpression(QStringLiteral("\\n\\s*\\d+\\s+\\d+\\s+image\\s"))),
              2)
        << images.toStdString();
}

// ---- Every format set from the widest values the windows can show ----------

// The widest caption of each kind: results of fifteen digits with an
// exponent at either end of the extended range, the 64-bit extremes, entries
// as long as a salary is typed with its leading zeros, and a category of
// thirty letters without a blank.
const QString Huge = QStringLiteral("-1,18973149535723E4932");
const QString Tiny = QStringLiteral("-3,36210314311209E-4932");
// The lowest 64-bit integer, -9223372036854775808, rounded to fifteen digits.
const QString Rounded = QStringLiteral("-9,22337203685478E18");
const QString Typed = QStringLiteral("000000000000001692,30769231");
const QString Word = QStringLiteral("Информационнообеспечивающийспец");

// Keeps the sample's title, date and second chart and replaces the sections and the first chart's
// bars. The order of sections and tables matters to LongTextsReport, which changes some of them by
// index.
Report WidestReport()
{
    Report report = SampleReport();
    report.Sections.clear();
    const QString values[] = {Huge, Tiny, Rounded, Typed};
    // The index wraps around after the fourth value: value(5) is values[1], which is Tiny. Indexes
    // must not be negative, and the loops below start from 0.
    auto value = [&](int i) { return values[i % 4]; };

    ReportSection labor;
    labor.Name = QStringLiteral("1. Расчет трудоемкости разработки ИС");
    labor.Computed = true;
    // Taken from a new SampleReport, because the sections of the local report have just been
    // cleared. The headings and HeadingColumns stay, and only the rows are replaced.
    ReportTable works = SampleReport().Sections[0].Tables[0];
    works.Rows = {{"1", Word, QStringLiteral("-2147483648"), QStringLiteral("2147483647"),
                   QStringLiteral("-2147483648")},
                  {"10", QStringLiteral("Итого:"), Typed, Word, QStringLiteral("-2147483648")}};
    labor.Tables = {works};

    ReportSection salary;
    salary.Name = QStringLiteral("2. Расчет основной ЗП");
    salary.Computed = true;
    ReportTable salaries = ReportSamples::SalaryTable(Huge);
    // Each row has nine cells: a number, two long words, a typed salary and five computed values.
    // The start of the values moves by one with each row, so over the four rows each of the five
    // columns holds all four widest values. In row 0 they are Huge, Tiny, Rounded, Typed and Huge
    // again.
    for (int r = 0; r < 4; ++r) {
        QStringList row = {QString::number(r + 1), Word, Word, Typed};
        for (int c = 0; c < 5; ++c) row << value(r + c);
        // Inserting at position r puts the new rows in front of those SalaryTable supplied, in the
        // order 1 to 4. The supplied rows stay behind them.
        salaries.Rows.insert(salaries.Rows.begin() + r, row);
    }
    // And the table as it usually is, narrow enough for one group of nine.
    ReportTable usual = ReportSamples::SalaryTable(QString());
    usual.ColumnHeadings[5] = QStringLiteral("Трудоемкость разработки ИС, чел-дн(Tpi)");
    usual.ColumnHeadings[6] = QStringLiteral("Повременная заработная плата, руб(3i)");
    usual.ColumnHeadings[8] = QStringLiteral("Основная заработная плата, руб(3oi)");
    // The figures are fixed texts that need not multiply out: 20455 + 6136 is 26591, yet 2045
    // times 10 is 20450 and not 20455. Nothing here computes them again; they only have to fit and
    // be found.
    usual.Rows = {
        {"1", QStringLiteral("Исследование предметной области и объекта информации"),
         QStringLiteral("ведущий"), "45000", "2045", "10", "20455", "6136", "26591"},
        {"2", QStringLiteral("Постановка задачи, определение требований"),
         QStringLiteral("ведущий"), "45000", "2045", "20", "40909", "12273", "53182"},
        {"3", QStringLiteral("Проектирование информационного обеспечения"),
         QStringLiteral("старший"), "38000", "1727", "15", "25909", "7773", "33682"},
        {"4", QStringLiteral("Разработка математической модели"), QStringLiteral("старший"),
         "38000", "1727", "7", "12091", "3627", "15718"},
        {"5", QStringLiteral("Создание БД"), QStringLiteral("младший"), "30000", "1364", "30",
         "40909", "12273", "53182"},
        {"6", QStringLiteral("Создание ПО"), QStringLiteral("младший"), "30000", "1364", "12",
         "16364", "4909", "21273"},
        {"7", QStringLiteral("Тестирование и отладка программы"), QStringLiteral("ведущий"),
         "45000", "2045", "9", "18409", "5523", "23932"},
        {"8", QStringLiteral("Графическая часть"), QStringLiteral("старший"), "38000", "1727", "5",
         "8636", "2591", "11227"},
        {"9", QStringLiteral("Пояснительная записка"), QStringLiteral("младший"), "30000", "1364",
         "4", "5455", "1636", "7091"},
        {"10", QStringLiteral("Итого:"), QString(), "339000", "15409", "112", "189136", "56741",
         "245877"},
    };
    // The usual table must stay second: LongTextsReport reaches it as Sections[1].Tables[1] and
    // fills its category column.
    salary.Tables = {salaries, usual};

    ReportSection cost;
    cost.Name = QStringLiteral("3. Расчет себестоимости");
    // Computed is not set for this section. The note that CaptionsOf always expects has to come
    // from such a section, since the other two are marked as computed.
    ReportTable price;
    price.Rows = {{QStringLiteral("Стоимость 1кВт/час, руб"), Typed}};
    ReportTable items;
    items.ColumnHeadings = {QStringLiteral("№"), QStringLiteral("Статьи затрат"),
                            QStringLiteral("Сума, руб")};
    items.HeadingColumns = 2;
    for (int i = 0; i < 4; ++i) items.Rows.push_back({QString::number(i + 1), Word, value(i)});
    cost.Tables = {price, items};
    report.Sections = {labor, salary, cost};
    // The caption Huge, about -1.19E4932, lies far beyond what a double can hold, roughly 1.8E308,
    // so the bar's number is -1e300 instead. Next to it stands a bar of 1, which puts the two
    // lengths some 300 orders of magnitude apart.
    report.Charts[0].Bars = {{Word, -1e300, Huge}, {QStringLiteral("Основная ЗП"), 1, Tiny}};
    return report;
}

// The captions split at their blanks, as a line may break them.
QStringList Tokens(const Report& report)
{
    QStringList tokens;
    for (const QString& caption : CaptionsOf(report)) {
        tokens << caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    // Repeated words are looked up once. Finding a token therefore shows that it occurs whole
    // somewhere, not that each of its occurrences is whole; the count of Word in the widest-values
    // test adds to that.
    tokens.removeDuplicates();
    return tokens;
}

// A line may also end after a hyphen or a slash; nothing else joins lines.
QString JoinedAfterHyphens(QString text)
{
    // "чел-\nдн" becomes "чел-дн" and matches its token again. A line end after any other
    // character stays, so a number cut between two digits is still reported as missing. The text
    // is passed by value, and the change leaves the caller's copy alone.
    return text.replace(QRegularExpression(QStringLiteral("([-/])\\n")), QStringLiteral("\\1"));
}

// Each page's text, by pdftotext's form feeds.
QStringList Pages(const QString& text)
{
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages come as "a\fb\f" and split into "a",
    // "b" and an empty rest. Only that one rest is removed: a blank last page would leave a
    // further empty entry, which the checks on the pages then notice.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// An empty result means that LibreOffice is not installed, and callers skip on it. Otherwise the
// path is worked out from the input's base name, widest.odt giving converted/widest.pdf in the
// folder, and callers learn from reading that file how the conversion went. What the program wrote
// to standard error goes into *errors, unless that is null.
QString ConvertedByLibreOffice(const QString& path, const QString& folder, QString* errors)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return {};
    QProcess process;
    process.start(soffice, {"-env:UserInstallation=file://" + folder + "/profile", "--headless",
                            "--convert-to", "pdf", "--outdir", folder + "/converted", path});
    process.waitForFinished(180000);
    if (errors != nullptr) *errors = QString::fromUtf8(process.readAllStandardError());
    return folder + "/converted/" + QFileInfo(path).completeBaseName() + ".pdf";
}

TEST_F(ReportFiles, WidestValuesStayWholeInPdfAndInOdtAsLibreOfficeSetsIt)
{
    report_ = WidestReport();
    const QStringList tokens = Tokens(report_);
    // Makes sure the extreme values are in the list at all. If WidestReport lost them, the
    // searches below would still succeed and prove nothing about width.
    ASSERT_TRUE(tokens.contains(Huge) && tokens.contains(Word) && tokens.contains(Typed));

    const QString pdf = Write(QStringLiteral("widest.pdf"));
    const QString text = ReadBack::PdfText(pdf);
    EXPECT_EQ(Missing(tokens, JoinedAfterHyphens(text)), QStringList()) << text.toStdString();
    // The salary table's nine columns come as two groups, each with the works' names.
    EXPECT_GE(text.count(Word), 2 * 4);

    const QString odt = Write(QStringLiteral("widest.odt"));
    // No joining after hyphens is needed here: OdtText returns whole paragraphs from the XML,
    // before any layout has broken them into lines.
    EXPECT_EQ(Missing(tokens, OdtText(odt)), QStringList());
    const QString converted = ConvertedByLibreOffice(odt, dir_.path(), nullptr);
    // The skip comes after the checks on the PDF and on the ODT's own XML, so those run on a
    // machine without LibreOffice too.
    if (converted.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QString set = ReadBack::PdfText(converted);
    EXPECT_EQ(Missing(tokens, JoinedAfterHyphens(set)), QStringList()) << set.toStdString();
}

TEST_F(ReportFiles, PdfTypeIsNeverSmallerThanSevenPoints)
{
    report_ = WidestReport();
    const QString path = Write(QStringLiteral("sizes.pdf"));
    // pdftotext's bounding boxes give each word's height: 7 pt type is about 8 pt tall.
    const QString boxes = Output("pdftotext", {"-bbox", path, "-"});
    // The pattern starts at yMin and skips over xMax, capturing the top and the bottom of a word's
    // box. A box from yMin 100.0 to yMax 108.1 gives a height of 8.1.
    const QRegularExpression word(
        QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""));
    int words = 0;
    for (const auto& match : word.globalMatch(boxes)) {
        const double height = match.captured(2).toDouble() - match.captured(1).toDouble();
        EXPECT_GE(height, 7.0) << match.captured(0).toStdString();
        ++words;
    }
    // Guards against a changed output of pdftotext: if the pattern matched nothing, the loop would
    // check no height and the test would pass.
    EXPECT_GT(words, 100);
}

// ---- The ODT as an office document ----------------------------------------

TEST_F(ReportFiles, OdtHasPagesHeadingsHeaderRowsMetadataAndEachPictureOnce)
{
    // A line break and a tab inside a cell are the characters most likely to be taken for the end
    // of a row or cell. Both are put into one text so that the checks on the XML can show that
    // they stay inside it.
    report_.Sections[0].Tables[0].Rows[1][1] = QStringLiteral("две\nстроки\tи табуляция");
    const QString path = Write(QStringLiteral("office.odt"));
    const QString styles = Output("unzip", {"-p", path, "styles.xml"});
    for (const char* expected :
         {"fo:page-width=\"21cm\"", "fo:page-height=\"29.7cm\"", "fo:margin-left=\"2cm\"",
          "fo:margin-right=\"2cm\"", "fo:margin-top=\"2cm\"", "<style:footer>",
          "<text:page-number text:select-page=\"current\">"}) {
        EXPECT_TRUE(styles.contains(QLatin1String(expected))) << expected;
    }
    const QString content = Output("unzip", {"-p", path, "content.xml"});
    EXPECT_TRUE(content.contains(
        QStringLiteral("text:outline-level=\"1\">Расчет экономической части</text:h>")));
    EXPECT_TRUE(content.contains(
        QStringLiteral("text:outline-level=\"2\">1. Расчет трудоемкости разработки ИС</text:h>")));
    EXPECT_EQ(content.count(QStringLiteral("<table:table-header-rows>")), 1)
        << "the one table with column headings";
    // The line break and the tab stay in their cell: the row keeps its four cells.
    EXPECT_TRUE(content.contains(
        QStringLiteral("две<text:line-break/>строки<text:tab/>и табуляция</text:p>")));
    // The lazy ".*?" stops at the nearest closing tag, so each match is one row and not everything
    // up to the last row. The dot does not match a line end, so a row has to lie on one line of
    // the XML to be seen.
    const QRegularExpression row(QStringLiteral("<table:table-row>(.*?)</table:table-row>"));
    for (const auto& match : row.globalMatch(content)) {
        const int cells =
            static_cast<int>(match.captured(1).count(QStringLiteral("<table:table-cell ")));
        // The works table has four cells to a row and the payback table two. A cell split at the
        // tab or the line break would give the row a fifth one.
        EXPECT_TRUE(cells == 4 || cells == 2) << match.captured(0).toStdString();
    }

    const QString listing = Output("unzip", {"-l", path});
    // Two mentions in the archive's listing mean one entry per chart, so no picture is stored
    // twice. The manifest is held to the same number, as it has to name the entries of the
    // package.
    EXPECT_EQ(listing.count(QStringLiteral("Pictures/")), 2) << listing.toStdString();
    const QString manifest = Output("unzip", {"-p", path, "META-INF/manifest.xml"});
    EXPECT_EQ(manifest.count(QStringLiteral("Pictures/")), 2);
    const QString meta = Output("unzip", {"-p", path, "meta.xml"});
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:title>Расчет экономической части</dc:title>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:creator>Veltrano</dc:creator>")));

    QString errors;
    const QString converted = ConvertedByLibreOffice(path, dir_.path(), &errors);
    if (converted.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    // Its own launcher's note on a missing Java says nothing of the file.
    errors.remove(QRegularExpression(QStringLiteral("Warning: failed to launch javaldx[^\n]*\n?")));
    // After the launcher's note is taken out, anything else on standard error counts as a
    // complaint about the file.
    EXPECT_EQ(errors.trimmed(), QString()) << "LibreOffice warned";
    const QString info = Output("pdfinfo", {converted});
    // 297 mm is 841.89 points, which may be printed as 841 with decimals or rounded to 842; the
    // pattern takes both.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x "
                                                                "84[12](\\.\\d+)? pts"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Veltrano"))) << info.toStdString();
    // No blank page; each page's number at its foot.
    const QStringList pages = Pages(ReadBack::PdfText(converted));
    ASSERT_FALSE(pages.isEmpty());
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line would be the page number alone, that is, a page without content. Two lines are
        // the least for a page that holds something and has its number at the foot, and the last
        // line is then compared with the page's position counted from 1.
        ASSERT_GE(lines.size(), 2) << "page " << p + 1;
        EXPECT_EQ(lines.last().trimmed(), QString::number(p + 1)) << "page " << p + 1;
    }
}

// ---- What the user typed, by one rule in every format ----------------------

TEST_F(ReportFiles, TypedControlsAreShownAsCodePointsAndNoneReachesAFile)
{
    // The typed text mixes a right-to-left override, a NUL, a control character and a zero-width
    // space with ordinary characters. The NUL is appended as a QChar of its own. "\x01" is
    // followed directly by another escape, because a hexadecimal escape takes in all the hex
    // digits that follow it.
    const QString typed =
        QStringLiteral("\u202Eтекст") + QChar(u'\0') + QStringLiteral("1\x01\u200B2");
    const QString shown = QStringLiteral("<U+202E>текст\u24001<U+0001><U+200B>2");
    report_.Sections[0].Tables[0].Rows[0][2] = typed;
    // The quoted Hebrew letters run from right to left and could pull the digit and the words
    // after them out of order. The ODT and HTML texts must therefore have them between the
    // isolating characters U+2068 and U+2069; for the PDF, finding the words after the quotation
    // is enough.
    report_.Sections[1].Message =
        QStringLiteral("Раздел не рассчитан: '\u05D0\u05D1 1' is not a valid integer value.");

    for (const char* name : {"typed.odt", "typed.pdf", "typed.html"}) {
        SCOPED_TRACE(name);
        const QString path = Write(QLatin1String(name));
        // The bytes are the markup itself, before a reader has interpreted it: the XML taken out
        // of the ODT's archive, or the file as it lies on disk. They serve the search for raw
        // control characters below, while the text variable holds what a reader sees.
        const QByteArray bytes = QString(name).endsWith(QLatin1String(".odt"))
                                     ? ReadBack::Bytes("unzip", {"-p", path, "content.xml"})
                                     : ReadBack::Bytes("cat", {path});
        const QString text = name == QLatin1String("typed.odt")   ? OdtText(path)
                             : name == QLatin1String("typed.pdf") ? ReadBack::PdfText(path)
                                                                  : ReadBack::HtmlText(path);
        EXPECT_TRUE(text.contains(shown)) << text.toStdString();
        // The quoted part of a message is isolated from the message's words.
        EXPECT_TRUE(text.contains(QStringLiteral("'\u2068\u05D0\u05D1 1\u2069' is not")) ||
                    (name == QLatin1String("typed.pdf") && text.contains(QStringLiteral("is not"))))
            << text.toStdString();
        if (name == QLatin1String("typed.pdf")) continue;  // compressed streams
        const QString decoded = QString::fromUtf8(bytes);
        // The characters are sought after decoding, since one like U+202E takes three bytes in
        // UTF-8. A failure prints the code in hexadecimal.
        for (QChar c : {QChar(u'\u202E'), QChar(u'\0'), QChar(u'\x01'), QChar(u'\u200B')}) {
            EXPECT_FALSE(decoded.contains(c))
                << "U+" << std::hex << static_cast<unsigned>(c.unicode());
        }
    }
}

// ---- The PDF's metadata, bookmarks and faces ------------------------------

TEST_F(ReportFiles, PdfHasTitleAuthorSubjectAndABookmarkForEachHeading)
{
    const QString path = Write(QStringLiteral("marks.pdf"));
    // pdfinfo pads its labels so that the values line up in one column. The blanks in the expected
    // strings are part of that layout.
    const QString info = Output("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Расчет экономической части")));
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Veltrano")));
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         ") + ReportDocument::Subject()));
    // poppler reads the outline back with the pages it leads to.
    const QString xml = Output("pdftohtml", {"-xml", "-i", "-stdout", "-q", path});
    for (const QString& heading : {report_.Title, report_.Sections[0].Name,
                                   report_.Sections[1].Name, ReportDocument::ChartsHeading()}) {
        // The heading is escaped because it contains dots, as in "1. ", which a pattern would take
        // for any character. The page number is left open: the heading must lead to some page, not
        // to a given one.
        EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<item page=\"\\d+\">") +
                                                    QRegularExpression::escape(heading) +
                                                    QStringLiteral("</item>"))))
            << heading.toStdString() << "\n"
            << xml.left(3000).toStdString();
    }
}

// Each word pdftotext finds, with its box.
struct PlacedWord {
    QString text;
    // In the order of the captures: left, top, right and bottom, in points.
    double box[4];
};

std::vector<PlacedWord> PlacedWords(const QString& path)
{
    std::vector<PlacedWord> words;
    // The pattern has two branches: a word with its four sides and text, or the start of a page.
    // In the second branch all captures stay empty, which is how the loop tells the two apart.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>|<page "));
    for (const auto& match : word.globalMatch(Output("pdftotext", {"-bbox", path, "-"}))) {
        if (match.captured(5).isEmpty()) {
            // Page starts go into the list as entries of their own, with a box of zeros. Two lists
            // then agree only if each word is on the same page in both, although the words carry
            // no page number.
            words.push_back({QStringLiteral("<page>"), {0, 0, 0, 0}});
            continue;
        }
        words.push_back({match.captured(5),
                         {match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(), match.captured(4).toDouble()}});
    }
    return words;
}

// The widest values, with categories of some 30,000 characters, each its
// own, and a long explanation; a line break, a tab and a long word among
// their words.
Report LongTextsReport()
{
    Report report = WidestReport();
    // Adds phrases until the length is reached, so the text can run over it by part of the last
    // phrase. The numbers rise by 7 from the seed: row 0 starts with 0, 7, 14 and row 1 with 1, 8,
    // 15, which makes the texts differ. At i = 0, 97, 194 and so on, a line break, a doubled Word
    // and a tab are put in.
    auto words = [](int seed, qsizetype length) {
        QString text;
        for (int i = 0; text.size() < length; ++i) {
            text += QStringLiteral("инженер-программист %1-й категории ").arg(i * 7 + seed);
            if (i % 97 == 0) text += QStringLiteral("\n") + Word + Word + QStringLiteral("\t");
        }
        return text;
    };
    ReportTable& salaries = report.Sections[1].Tables[1];
    // The last row is the total and keeps its empty category. Writing r + 1 < size, not r < size -
    // 1, also holds for an empty table, where the unsigned subtraction would wrap around. The ten
    // rows give nine long texts, about 270,000 characters in all.
    for (std::size_t r = 0; r + 1 < salaries.Rows.size(); ++r)
        salaries.Rows[r][2] = words(int(r), 30'000);
    report.Sections[0].Formulas = words(100, 20'000);
    return report;
}

// A long text is set a part at a time; its lines break where they break in
// the whole text: every glyph of every page the same, at the same place,
// whatever the parts' length.
TEST(ReportPages, ALongTextSetInPartsBreaksWhereTheWholeTextBreaks)
{
    using Document::ReportPages;
    const Report report = LongTextsReport();
    // One glyph with all that decides its look and place. The face is kept by its key because a
    // face's number is only an index into the Faces() of one ReportPages and need not mean the
    // same face in another. QPointF's own comparison allows for rounding in the coordinates.
    struct Glyph {
        QByteArray face;
        qreal size;
        quint32 glyph;
        QPointF at;
        bool operator==(const Glyph&) const = default;
    };
    // Flattens the runs of a page into single glyphs and adds each run's offset to its positions.
    // Where one run ends and the next begins therefore does not matter to the comparison, but the
    // order of the glyphs does.
    auto glyphs = [](const ReportPages& pages, int page) {
        std::vector<Glyph> all;
        pages.ForEachGlyphRun(page, [&](const ReportPages::GlyphRun& run, QPointF offset) {
            for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
                all.push_back({pages.Faces()[static_cast<std::size_t>(run.face)]->Key(), run.size,
                               run.glyphs[g], run.positions[g] + offset});
            }
        });
        return all;
    };
    // With the largest possible part length no text is ever divided, so this layout is the measure
    // for the others.
    const ReportPages whole(report, ReportPages::Text::Glyphs,
                            std::numeric_limits<qsizetype>::max());
    ASSERT_GT(whole.PageCount(), 20);
    // Parts of 60 characters force a great many joints in texts of 20,000 and more; PartLength is
    // the class's own constant. The page counts are compared first, because the loop then asks
    // both layouts for the same page numbers.
    for (const qsizetype partLength : {qsizetype(60), ReportPages::PartLength}) {
        const ReportPages parts(report, ReportPages::Text::Glyphs, partLength);
        ASSERT_EQ(parts.PageCount(), whole.PageCount()) << partLength;
        for (int page = 0; page < whole.PageCount(); ++page) {
            const std::vector<Glyph> expected = glyphs(whole, page);
            ASSERT_FALSE(expected.empty());
            // Compared as a plain condition, so that a failure names the page and the part length
            // and does not print two long lists of glyphs.
            ASSERT_TRUE(glyphs(parts, page) == expected)
                << "page " << page << ", parts of " << partLength;
        }
    }
}

// The program sets the PDF's text itself, in parts for a long text and on
// several cores for a long table; Qt's writer, which it replaces, draws the
// same lines on one core. Every word must come out the same, on the same
// page, within a fiftieth of a point of where Qt put it.
TEST_F(ReportFiles, PdfTextLiesWhereQtsWriterSetsIt)
{
    report_ = LongTextsReport();
    const QString ours = dir_.filePath(QStringLiteral("ours.pdf"));
    const QString qts = dir_.filePath(QStringLiteral("qts.pdf"));
    // Both files are made from the same report_, and only the way the text is set differs. Render
    // and PdfSetByQt return the bytes, and AtomicFile puts them where pdftotext can read them.
    Document::AtomicFile::Write(ours, ReportWriter::Render(report_, ReportWriter::Format::Pdf));
    Document::AtomicFile::Write(qts, ReportWriter::PdfSetByQt(report_));

    const std::vector<PlacedWord> expected = PlacedWords(qts);
    const std::vector<PlacedWord> placed = PlacedWords(ours);
    ASSERT_GT(expected.size(), 10'000U);
    // The sizes must agree before the loop, which uses one index for both lists. The check before
    // it makes sure that there are enough words for the comparison to mean something.
    ASSERT_EQ(placed.size(), expected.size());
    double farthest = 0;
    // A different word stops the test at once, since all the boxes after it would be compared with
    // the wrong partners. Distances are only collected, and the greatest over all words and all
    // four sides is judged after the loop, so a failure shows how far off the worst one is.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        ASSERT_EQ(placed[i].text, expected[i].text) << "word " << i;
        for (int side = 0; side < 4; ++side)
            farthest = std::max(farthest, std::abs(placed[i].box[side] - expected[i].box[side]));
    }
    // The limit is in points, for any side of any word's box.
    EXPECT_LT(farthest, 0.05);

    // The report's faces (regular, bold, italic) embedded once each, as
    // subsets, with the characters of their glyphs; the charts' face is Qt's.
    const QStringList fonts = Output("pdffonts", {ours}).split('\n', Qt::SkipEmptyParts).mid(2);
    const QStringList faces = fonts.filter(QStringLiteral("LiberationSerif"));
    EXPECT_EQ(faces.size(), 3) << fonts.join('\n').toStdString();
    for (const QString& face : faces) {
        // A subset's name carries six capital letters and a plus sign before the font's name. The
        // three times "yes" are the columns emb, sub and uni: embedded, a subset, and with a table
        // that maps the glyphs back to characters.
        EXPECT_TRUE(face.contains(QRegularExpression(
            QStringLiteral("^[A-Z]{6}\\+LiberationSerif-(Regular|Bold|Italic)\\s+CID "
                           "TrueType\\s+Identity-H\\s+yes yes yes "))))
            << face.toStdString();
    }
}

// A page as Qt's PDF writer makes it.
QByteArray QtPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared after the writer and so is destroyed first, which ends the
        // drawing. Only when the inner block is closed are the file's last parts in the buffer, so
        // bytes must not be read before that.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Расчет"));
    }
    return bytes;
}

// The title, author, subject and heading are the same for every call, so results differ only
// through the PDF passed in.
QByteArray Outlined(const QByteArray& pdf)
{
    const std::vector<Document::ReportPages::Heading> headings = {
        {QStringLiteral("Расчет"), 1, 0, 100}};
    return Document::PdfOutline::Added(pdf, QStringLiteral("Расчет"), QStringLiteral("Veltrano"),
                                       QStringLiteral("Экономическая часть"), headings);
}

// Another version of Qt may lay its file out otherwise: the report is then
// saved without its bookmarks and added metadata, byte for byte as Qt wrote it.
TEST(PdfOutline, AFileNotLaidOutAsQtLaysItOutIsSavedAsQtWroteIt)
{
    const QByteArray qt = QtPdf();
    // Qt's own layout gets its update.
    const QByteArray added = Outlined(qt);
    // The additions come after the original bytes, which stay untouched at the front, so the byte
    // offsets written in the original keep their meaning.
    EXPECT_TRUE(added.startsWith(qt));
    // FEFF is the byte order mark of UTF-16, with which PDF marks a text string as Unicode; the
    // angle brackets show that it is written in hexadecimal.
    EXPECT_TRUE(added.contains("/Outlines ") && added.contains("/Author <FEFF"));

    const auto trailer = [](const QByteArray& pdf) { return pdf.lastIndexOf("trailer"); };
    const auto catalogEntry = [&](const QByteArray& pdf) {
        // The twenty bytes of the catalog's entry in the cross-reference table.
        const QByteArray end = pdf.mid(trailer(pdf));
        // The 6 is the length of "/Root " with its blank, and the number runs to the next blank:
        // "/Root 3 0 R" gives 3.
        const qsizetype root = end.indexOf("/Root ") + 6;
        const int catalog = end.mid(root, end.indexOf(' ', root) - root).toInt();
        // The line ends in the pattern keep it from matching the "xref" inside "startxref". Adding
        // 1 steps over the first of them, to the x.
        const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
        // Steps over two line ends, that of the "xref" line and that of the line with the first
        // object number and the count, and so arrives at the first entry.
        const qsizetype table = pdf.indexOf('\n', pdf.indexOf('\n', xref) + 1) + 1;
        // Entries have a fixed length of 20 bytes, so the one for object 3 begins 60 bytes into
        // the table. This counts from object 0 and takes the table to be in one piece.
        return table + 20 * catalog;
    };
    // Each case spoils one thing the update relies on. Most replace bytes by just as many others,
    // "/Root" by "/Rooo" for example, so that all offsets stay right and only the named defect is
    // left. The inserted comment line and the cut file are the exceptions, where the shifted or
    // lost bytes are themselves the case.
    const struct {
        const char* what;
        std::function<QByteArray(QByteArray)> change;
    } cases[] = {
        {"a cross-reference stream, no trailer dictionary",
         [&](QByteArray pdf) { return pdf.replace(trailer(pdf), 7, "%%%%%%%"); }},
        {"no /Root in the trailer",
         [&](QByteArray pdf) {
             return pdf.replace(pdf.indexOf("/Root", trailer(pdf)), 5, "/Rooo");
         }},
        {"startxref not at the table",
         [&](QByteArray pdf) { return pdf.replace(pdf.lastIndexOf("\nxref\n") + 1, 4, "xrex"); }},
        {"the catalog not where the table says",
         [&](QByteArray pdf) { return pdf.replace(catalogEntry(pdf), 10, "0000000000"); }},
        {"a line added after the header, the offsets not moved",
         [](QByteArray pdf) { return pdf.insert(pdf.indexOf('\n') + 1, "% comment\n"); }},
        {"a catalog without its page tree",
         [](QByteArray pdf) { return pdf.replace("/Pages ", "/Pagez "); }},
        {"a page tree without its pages",
         [](QByteArray pdf) { return pdf.replace("/Kids", "/Kidz"); }},
        {"a file cut short", [](QByteArray pdf) { return pdf.left(pdf.size() / 2); }},
    };
    for (const auto& c : cases) {
        const QByteArray changed = c.change(qt);
        // If Qt wrote its file in another way and a replacement found nothing, the case would test
        // an unchanged file; this stops it and names the case.
        ASSERT_NE(changed, qt) << c.what;
        EXPECT_EQ(Outlined(changed), changed) << c.what;
    }
}

// Where Qt's pages are not as expected, no text is added, and the writer
// has Qt set the text instead of saving pages without it.
TEST(PdfOutline, TextIsAddedOnlyToPagesLaidOutAsQtLaysThemOut)
{
    Report report = SampleReport();
    // The first section alone, without charts, fits on one page. The PDF from QtPdf also has one
    // page, and text is added only where the two numbers agree, as the case with two pages below
    // shows.
    report.Sections.resize(1);
    report.Charts.clear();
    const Document::ReportPages pages(report, Document::ReportPages::Text::Glyphs);
    ASSERT_EQ(pages.PageCount(), 1);
    const Document::PdfText text(pages);
    ASSERT_TRUE(text.Embeddable());
    // Gives a value when the text could be added and nullopt when the file was refused. The same
    // pages and text object serve all the cases, so only the PDF changes between them.
    auto added = [&](const QByteArray& pdf) {
        return Document::PdfOutline::AddedWithText(pdf, QStringLiteral("Расчет"),
                                                   QStringLiteral("Veltrano"), QString(),
                                                   pages.Headings(), text);
    };
    const QByteArray qt = QtPdf();
    const std::optional<QByteArray> withText = added(qt);
    ASSERT_TRUE(withText.has_value());
    EXPECT_TRUE(withText->startsWith(qt));
    EXPECT_TRUE(withText->contains("/VF0 ")) << "the text's font among the page's resources";

    // Bytes as Latin-1 characters, one each, to use a pattern on them.
    auto replaced = [](const QByteArray& pdf, const char* pattern, const char* with) {
        // Latin-1 maps each of the 256 byte values to one character and back, so compressed
        // streams go through the replacement unharmed. Decoding as UTF-8 would damage them.
        return QString::fromLatin1(pdf)
            .replace(QRegularExpression(QLatin1String(pattern)), QLatin1String(with))
            .toLatin1();
    };
    const struct {
        const char* what;
        std::function<QByteArray(QByteArray)> change;
    } cases[] = {
        {"a page's contents an array",
         [&](const QByteArray& pdf) {
             // "/Contents 7 0 R" becomes "/Contents [7 0 R]". PDF allows both forms, but the
             // update accepts only the single reference and has to refuse the other.
             return replaced(pdf, "/Contents (\\d+) 0 R", "/Contents [\\1 0 R]");
         }},
        {"a page without its media box",
         [](QByteArray pdf) { return pdf.replace("/MediaBox", "/MediaBax"); }},
        {"resources without fonts",
         [](QByteArray pdf) { return pdf.replace("/Font <<", "/Fonz <<"); }},
        {"two pages where one was set",
         [&](const QByteArray& pdf) {
             // The first page reference is written twice: "/Kids [5 0 R" becomes "/Kids [5 0 R 5 0
             // R". The file then names two pages while the text was set for one.
             return replaced(pdf, "(/Kids\\s*\\[\\s*)(\\d+ 0 R)", "\\1\\2 \\2");
         }},
        {"a trailer cut off", [](QByteArray pdf) { return pdf.left(pdf.size() - 30); }},
    };
    for (const auto& c : cases) {
        const QByteArray changed = c.change(qt);
        ASSERT_NE(changed, qt) << c.what;
        EXPECT_FALSE(added(changed).has_value()) << c.what;
    }
}

TEST_F(ReportFiles, AReportNoFaceCanDrawIsRefusedInsteadOfPrintedBlank)
{
    // U+FDD0 and U+FDD1 are noncharacters, code points that Unicode keeps free of any assigned
    // character, so no ordinary font has a glyph for them.
    report_.Sections[0].Tables[0].Rows[0][1] = QStringLiteral("работа \uFDD0\uFDD1");
    try {
        // The returned bytes are not needed: the call has to throw. The message must name both
        // code points, so that the user can find the characters, which cannot be seen.
        ReportWriter::Render(report_, ReportWriter::Format::Pdf);
        ADD_FAILURE() << "a PDF with undrawable characters was written";
    } catch (const Document::DocumentError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Не удалось составить отчёт")));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("U+FDD0 U+FDD1")))
            << error.Message().toStdString();
    }
    // The text formats leave the drawing to their reader.
    EXPECT_FALSE(ReportWriter::Render(report_, ReportWriter::Format::Odt).isEmpty());
}

}  // namespace

int main(int argc, char** argv)
{
    // GoogleTest goes first and takes its own options out of argc and argv, so Qt sees only what
    // is left.
    testing::InitGoogleTest(&argc, argv);
    // No display is needed, not even to list the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when this object is built, so the variable has to be set before it; a
    // platform the caller has already chosen is kept. The fonts and the text layout need the
    // object, and it lives until all tests have run.
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
