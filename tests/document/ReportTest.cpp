// SPDX-License-Identifier: GPL-3.0-or-later
// The report in each of its formats, read back with the tools a user's
// office has: every caption of the model is there, blanks as the panels
// show them, and the charts as pictures (ODT, HTML) or as vector drawings
// (PDF, no picture at all).
#include "document/DocumentError.h"
#include "document/ReportDocument.h"
#include "document/ReportWriter.h"

#include "ReadBack.h"
#include "SalaryTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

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
    comparison.Bars = {{QStringLiteral("Экономия ЕЭ"), -734.5, "-734"},
                       {QStringLiteral("Себестоимость разработки"), 9000, "9000"}};
    comparison.Note = QStringLiteral("Раздел 4 не рассчитан.");
    report.Charts = {structure, comparison};
    return report;
}

// Every text of the report a reader must find, each in full.
QStringList CaptionsOf(const Report& report)
{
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
    captions.removeAll(QString());
    return captions;
}

class ReportFiles : public testing::Test {
protected:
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
    EXPECT_EQ(Missing(CaptionsOf(report_), text), QStringList()) << text.toStdString();
    EXPECT_TRUE(text.contains(SpacedFormula));

    const QString content = Output("unzip", {"-p", path, "content.xml"});
    EXPECT_EQ(content.count(QStringLiteral("<draw:image")), 2);
    EXPECT_EQ(content.count(QStringLiteral("<table:table ")), 4) << "two sections', two charts'";
    for (const QString& picture :
         {QStringLiteral("Pictures/Picture1"), QStringLiteral("Pictures/Picture2")}) {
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
    EXPECT_EQ(ReadBack::MissingIgnoringBlanks(CaptionsOf(report_), text), QStringList())
        << text.toStdString();

    const QString info = Output("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x "
                                                                "842(\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Расчет экономической части"))) << info.toStdString();

    // Every font embedded; the charts are paths and text, not pictures.
    const QStringList fonts = Output("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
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
    report_.Sections = {section};
    report_.Charts.clear();

    const QString text = ReadBack::PdfText(Write(QStringLiteral("wide.pdf")));
    QStringList words;
    for (const QString& caption : salaries.ColumnHeadings) words << caption;
    for (const QStringList& row : salaries.Rows) words << row;
    words = words.join(QLatin1Char(' '))
                .split(QRegularExpression(QStringLiteral("[\\s/-]+")), Qt::SkipEmptyParts);
    ASSERT_GT(words.size(), 40);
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

    QTextDocument readBack;
    readBack.setHtml(html);
    const QString text = readBack.toPlainText();
    EXPECT_EQ(Missing(CaptionsOf(report_), text), QStringList()) << text.toStdString();

    const QRegularExpression picture(QStringLiteral("<img src=\"data:image/png;base64,([^\"]+)\""));
    int pictures = 0;
    for (const auto& match : picture.globalMatch(html)) {
        const QImage image = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
        EXPECT_EQ(image.width(), 1200);
        EXPECT_GT(image.height(), 100);
        ++pictures;
    }
    EXPECT_EQ(pictures, 2);
}

TEST_F(ReportFiles, FormatIsTakenFromTheSuffixAndAnUnknownOneIsRefused)
{
    EXPECT_EQ(ReportWriter::FormatOfPath("a/B.ODT"), ReportWriter::Format::Odt);
    EXPECT_EQ(ReportWriter::FormatOfPath("b.Pdf"), ReportWriter::Format::Pdf);
    EXPECT_EQ(ReportWriter::FormatOfPath("c.htm"), ReportWriter::Format::Html);
    EXPECT_EQ(ReportWriter::FormatOfPath("d.html"), ReportWriter::Format::Html);
    EXPECT_EQ(ReportWriter::FormatOfPath("e.docx"), std::nullopt);
    EXPECT_EQ(ReportWriter::FormatOfPath("odt"), std::nullopt);

    const QString path = dir_.filePath(QStringLiteral("отчёт.docx"));
    try {
        ReportWriter::Save(path, report_);
        ADD_FAILURE() << "an unknown suffix was accepted";
    } catch (const Document::DocumentError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Не удалось сохранить отчёт «%1»: отчёт "
                                                  "сохраняется в файлы .odt, .pdf и .html")
                                       .arg(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportFiles, OdtOpensInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QString path = Write(QStringLiteral("report.odt"));
    int exitCode = -1;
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
    EXPECT_EQ(images.count(QRegularExpression(QStringLiteral("\\n\\s*\\d+\\s+\\d+\\s+image\\s"))),
              2)
        << images.toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // No display is needed, not even to list the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
