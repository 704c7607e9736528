// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportHtml.h"

#include "document/ChartPainter.h"
#include "document/ReportDocument.h"
#include "document/ReportPages.h"
#include "document/TableFit.h"

#include <QBuffer>
#include <QImage>

namespace Document::ReportHtml {

namespace {

using Block = ReportDocument::Block;
using Kind = Block::Kind;

// On screen a table's columns follow their contents and a wide table scrolls inside .wide. In
// print, table.fit has a fixed layout over the full width, which makes the column percentages from
// Page::Table binding. The string goes through QLatin1String in Write, so it must stay within
// Latin-1.
const char* const Style =
    R"(body { font-family: "Liberation Serif", "DejaVu Serif", "Times New Roman", serif;
  font-size: 12pt; line-height: 1.3; max-width: 60em; margin: 1em auto; padding: 0 1em; }
h1 { font-size: 16pt; text-align: center; margin: 0.4em 0 0.2em; }
h2 { font-size: 13pt; margin: 1.4em 0 0.4em; }
h3 { font-size: 11pt; margin: 0.8em 0 0.2em; }
p { margin: 0; }
.date { text-align: center; margin-bottom: 0.6em; }
.note { font-style: italic; margin-bottom: 0.3em; }
.formula { font-size: 11pt; }
.chart-title { font-weight: bold; margin-top: 0.8em; }
.wide { overflow-x: auto; margin: 0.3em 0 0.6em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #000; padding: 2px 4px; text-align: left; vertical-align: top;
  white-space: pre-wrap; }
td.heading { font-weight: bold; }
figure { margin: 0.4em 0; }
img { max-width: 100%; height: auto; }
@media print {
  @page { size: A4; margin: 2cm; }
  body { font-size: 11pt; max-width: none; margin: 0; padding: 0; }
  .wide { overflow: visible; }
  table.fit { width: 100%; table-layout: fixed; }
  h2, h3, .chart-title { break-after: avoid; }
  tr, figure { break-inside: avoid; }
}
)";

// The markup's own characters as references (Qt's escape: &, <, > and ").
QString Escaped(QStringView text)
{
    // The double quote matters because the result is also put inside attributes: a picture's alt
    // and the content of the meta tags.
    return text.toString().toHtmlEscaped();
}

// Blanks as written: each blank of a run but the last, and one at the start,
// is a no-break space; a line break is <br>.
QString Text(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // In "a  b" the first blank is followed by another and becomes a no-break space; the
        // second stays ordinary, so the line can still break there. A text of one blank is covered
        // by i == 0.
        if (c == u' ' && (i == 0 || (i + 1 < text.size() && text[i + 1] == u' '))) {
            out += QLatin1String("&#160;");
        } else if (c == u'\n') {
            out += QLatin1String("<br>");
        } else {
            // Only ASCII characters are ever escaped, so the halves of a surrogate pair pass
            // through singly and meet again in the output.
            out += Escaped(QStringView(&c, 1));
        }
    }
    return out;
}

// Gathers the document in two parts, because the print rules for each table belong in the head,
// before the body, but are known only once that table has been fitted. Write therefore adds all
// blocks first and joins the two strings afterwards.
class Page {
public:
    QString body;
    // Rules without an enclosing @media; Write supplies the print block around them.
    QString printStyle;

    // The text is escaped here, but the tag and class are inserted as given, so they must be plain
    // literals. A null class leaves the attribute out. All three values go into one arg call,
    // which replaces in a single pass, so a "%1" typed in the text stays as it is.
    void Element(const char* tag, const char* cssClass, const QString& text)
    {
        const QString attribute = cssClass != nullptr
                                      ? QStringLiteral(" class=\"%1\"").arg(QLatin1String(cssClass))
                                      : QString();
        body += QStringLiteral("<%1%2>%3</%1>\n").arg(QLatin1String(tag), attribute, Text(text));
    }

    // The whole table, its widths and type for A4 given to print only.
    void Table(const ReportTable& table)
    {
        // Six columns still get a padding of 3; from the seventh on it is 2.
        const qreal padding = table.ColumnCount() > 6 ? 2 : 3;
        const TableFit fit(table, ReportPages::Face(), ReportPages::TextWidth, padding);
        // The id ties this table to its own rules in printStyle, so it must be unique in the
        // document. Incrementing first makes the first one t1, and tables of chart values take
        // numbers from the same count.
        const QString id = QStringLiteral("t%1").arg(++tables_);
        printStyle += QStringLiteral("  #%1 { font-size: %2pt; }\n").arg(id).arg(fit.PointSize());
        const QList<qreal> widths = fit.ColumnWidths();
        body += QStringLiteral("<div class=\"wide\"><table class=\"fit\" id=\"%1\">\n<colgroup>")
                    .arg(id);
        for (int c = 0; c < widths.size(); ++c) {
            body += QLatin1String("<col>");
            // The fitted width as a share of the text's width: a column taking a quarter of it
            // gives 25.00%. arg writes the number with a decimal point whatever the system's
            // locale, as CSS needs.
            printStyle += QStringLiteral("  #%1 col:nth-child(%2) { width: %3%; }\n")
                              .arg(id)
                              .arg(c + 1)
                              .arg(100 * widths[c] / ReportPages::TextWidth, 0, 'f', 2);
        }
        body += QLatin1String("</colgroup>\n");
        // The widest row sets the count for all of them. value() returns an empty string past a
        // row's end, so with three columns a row of two cells gets an empty third one and the grid
        // stays whole.
        const int columns = table.ColumnCount();
        if (!table.ColumnHeadings.isEmpty()) {
            body += QLatin1String("<thead><tr>");
            for (int c = 0; c < columns; ++c) {
                body += QStringLiteral("<th scope=\"col\">%1</th>")
                            .arg(Text(table.ColumnHeadings.value(c)));
            }
            body += QLatin1String("</tr></thead>\n");
        }
        body += QLatin1String("<tbody>\n");
        for (const QStringList& row : table.Rows) {
            body += QLatin1String("<tr>");
            for (int c = 0; c < columns; ++c) {
                body += c < table.HeadingColumns ? QLatin1String("<td class=\"heading\">")
                                                 : QLatin1String("<td>");
                body += Text(row.value(c));
                body += QLatin1String("</td>");
            }
            body += QLatin1String("</tr>\n");
        }
        body += QLatin1String("</tbody></table></div>\n");
    }

    // The picture is embedded in the page as base64, so the HTML needs no file beside it. Its
    // displayed size comes from ChartPainter's width and height, not from the PNG's own pixels,
    // and the style sheet may shrink it to fit a narrow window.
    void Chart(const ReportChart& chart, const QString& description)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ChartPainter::Picture(chart, 2).save(&buffer, "PNG");
        body += QStringLiteral("<figure><img src=\"data:image/png;base64,%1\" alt=\"%2\" "
                               "width=\"%3\" height=\"%4\"></figure>\n")
                    .arg(QString::fromLatin1(png.toBase64()), Escaped(description))
                    .arg(ChartPainter::Width)
                    .arg(ChartPainter::HeightOf(chart));
    }

private:
    // Counted per Page, so each call of Write starts again at t1.
    int tables_ = 0;
};

// A picture's text: the chart's title and each bar's label and value.
QString Description(const ReportChart& chart)
{
    // A chart "Costs" with two bars reads "Costs. A: 10; B: 20"; without bars it is the title
    // alone. The texts were already converted by ReportDocument::Blocks, and the markup is escaped
    // later, in Page::Chart.
    QStringList bars;
    for (const ReportChartBar& bar : chart.Bars)
        bars << bar.Label + QStringLiteral(": ") + bar.ValueText;
    return chart.Title +
           (bars.isEmpty() ? QString() : QStringLiteral(". ") + bars.join(QStringLiteral("; ")));
}

}  // namespace

// Each block adds its markup to the page in the order ReportDocument::Blocks gives; the head is
// put around it last.
QByteArray Write(const Report& report)
{
    Page page;
    for (const Block& block : ReportDocument::Blocks(report)) {
        switch (block.kind) {
        case Kind::Title: page.Element("h1", nullptr, block.text); break;
        case Kind::Date: page.Element("p", "date", block.text); break;
        case Kind::Heading: page.Element("h2", nullptr, block.text); break;
        case Kind::Note: page.Element("p", "note", block.text); break;
        case Kind::Subheading: page.Element("h3", nullptr, block.text); break;
        case Kind::FormulaLine:
            // An empty line keeps its height.
            if (block.text.isEmpty()) {
                // Written straight to the body because Element would escape the ampersand and show
                // the reference as text.
                page.body += QLatin1String("<p class=\"formula\">&#160;</p>\n");
            } else {
                page.Element("p", "formula", block.text);
            }
            break;
        case Kind::ChartTitle: page.Element("p", "chart-title", block.text); break;
        case Kind::Table:
        // A chart's values are set like any other table, with the labels as its heading column.
        case Kind::ChartValues: page.Table(block.table); break;
        case Kind::Chart: page.Chart(block.chart, Description(block.chart)); break;
        }
    }
    // All six values go into one arg call, so percent signs in the style sheet or in typed text
    // are not taken for placeholders; a chain of calls would search the text already inserted. The
    // title uses Escaped, not Text, because a title element cannot hold a <br>. The style sheet
    // goes in unescaped, since character references are not read inside a style element.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%1</title>\n<meta name=\"author\" content=\"%2\">\n"
            "<meta name=\"description\" content=\"%3\">\n<style>\n%4@media print {\n%5}\n"
            "</style>\n</head>\n<body>\n%6</body>\n</html>\n")
            .arg(Escaped(ReportDocument::Shown(report.Title)), Escaped(ReportDocument::Author()),
                 Escaped(ReportDocument::Subject()), QLatin1String(Style), page.printStyle,
                 page.body);
    // The encoding must agree with the charset declared in the head.
    return html.toUtf8();
}

}  // namespace Document::ReportHtml
