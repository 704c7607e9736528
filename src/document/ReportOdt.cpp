// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportOdt.h"

#include "document/ChartPainter.h"
#include "document/ReportDocument.h"
#include "document/ReportPages.h"
#include "document/TableFit.h"
#include "document/ZipArchive.h"

#include <QBuffer>
#include <QImage>
#include <QMap>

namespace Document::ReportOdt {

namespace {

using Block = ReportDocument::Block;
using Kind = Block::Kind;

// Turns a report into the bytes of an OpenDocument text package, a zip of XML parts and PNG
// pictures. Write runs ContentXml first, which walks the blocks of ReportDocument in order and
// lets one Content object gather markup, automatic styles and pictures side by side. The pictures
// come back through an out-parameter, because the package and its manifest both need them.
// StylesXml holds the fixed named styles and the page, and the names there must match those
// ContentXml hands to Content. Raw report text is escaped on its way into the markup, by Text for
// paragraphs and by Escaped for titles, descriptions and metadata.
const char* const Namespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.3\"";

// The markup's own characters as references (Qt's escape: &, <, > and ").
QString Escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

// Blanks as written (a run of them, or one at the start, is a text:s), tabs
// and line breaks as their elements: a field's line break stays in its cell.
QString Text(const QString& text)
{
    // OpenDocument readers collapse a run of blanks to one and drop those at a paragraph's start,
    // so blanks beyond the first need an element to survive. The reserve is just a guess at the
    // size; the string grows when elements make it longer.
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u' ') {
            qsizetype run = 1;
            while (i + run < text.size() && text[i + run] == u' ') ++run;
            // The number of blanks written literally: none at the very start, otherwise one. Three
            // blanks inside a text give one blank and a text:s with a count of 2; a single blank
            // at the start gives a bare text:s, whose count is 1 by default.
            qsizetype plain = (i == 0) ? 0 : 1;
            if (plain == 1) out += QLatin1Char(' ');
            if (run > plain) {
                out += run - plain == 1
                           ? QStringLiteral("<text:s/>")
                           : QStringLiteral("<text:s text:c=\"%1\"/>").arg(run - plain);
            }
            // Skips the whole run, past the single step at the loop's end.
            i += run;
            continue;
        }
        if (c == u'\t') {
            out += QLatin1String("<text:tab/>");
        } else if (c == u'\n') {
            out += QLatin1String("<text:line-break/>");
        } else {
            // One UTF-16 unit at a time. The halves of a surrogate pair pass through unchanged and
            // stay neighbours, so the later conversion to UTF-8 still sees the whole character.
            out += Escaped(QStringView(&c, 1));
        }
        ++i;
    }
    return out;
}

// A length in points with two decimals, as 12.5 gives 12.50pt. QString::number ignores the locale,
// so the separator is a point even on a Russian system, as the format demands.
QString Points(qreal points)
{
    return QString::number(points, 'f', 2) + QLatin1String("pt");
}

// Gathers the body and the automatic styles in two strings, since a table's styles become known
// while its cells are being written, yet must stand before the body in content.xml. Callers pass
// raw text, which is escaped here; style names go in as they are and must need no escaping.
class Content {
public:
    QString body;
    QString styles;
    QMap<QString, QByteArray> pictures;  // by name, each once
    // Counts the tables written, not those of the report: a table split into three groups takes
    // three numbers.
    int tables = 0;

    void Paragraph(const QString& style, const QString& text)
    {
        // Both values go into one arg call, which fills the places in a single pass, so a %1 typed
        // in the report's text is left as text.
        body +=
            QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>\n").arg(style, Text(text));
    }
    void Heading(const QString& style, int level, const QString& text)
    {
        // The calls are chained here, so the text must come last: a later arg would take a %2
        // inside it for a place to fill.
        body +=
            QStringLiteral("<text:h text:style-name=\"%1\" text:outline-level=\"%2\">%3</text:h>\n")
                .arg(style)
                .arg(level)
                .arg(Text(text));
    }

    // The paragraph style of a cell's text at a size, made once.
    QString CellStyle(qreal pointSize, bool bold)
    {
        // The size in tenths of a point is part of the name: 9.5 bold becomes Cell95B. Sizes that
        // round to the same tenth share a name, and with it the exact size of whichever came
        // first.
        const QString name = QStringLiteral("Cell%1%2")
                                 .arg(qRound(pointSize * 10))
                                 .arg(bold ? QStringLiteral("B") : QString());
        if (!cellStyles_.contains(name)) {
            cellStyles_ << name;
            styles += QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\" "
                                     "style:parent-style-name=\"Table_20_Contents\">"
                                     "<style:text-properties fo:font-size=\"%2\"%3/>"
                                     "</style:style>\n")
                          .arg(name, Points(pointSize),
                               bold ? QStringLiteral(" fo:font-weight=\"bold\"") : QString());
        }
        return name;
    }

    // Writes one group of columns as a table of its own. TableFit picks the type size and the
    // column widths from the text's measure in the same face as the PDF's pages.
    void TableGroup(const ReportTable& table)
    {
        // Reckoned from this group's own columns: a table of ten is grouped with a padding of 2,
        // but a group of five from it is fitted with 3. ReportPages follows the same rule, and the
        // two must stay alike for the tables to match.
        const qreal padding = table.ColumnCount() > 6 ? 2 : 3;
        const TableFit fit(table, ReportPages::Face(), ReportPages::TextWidth, padding);
        const QList<qreal> widths = fit.ColumnWidths();
        const QString name = QStringLiteral("Table%1").arg(++tables);
        styles += QStringLiteral("<style:style style:name=\"%1\" style:family=\"table\">"
                                 "<style:table-properties style:width=\"%2\" table:align=\"left\" "
                                 "fo:margin-top=\"4pt\" fo:margin-bottom=\"6pt\"/></style:style>\n")
                      .arg(name, Points(ReportPages::TextWidth));
        // Each column has a style of its own, named after the table and counted from zero, as
        // Table1.C0. The column elements below refer to these names.
        for (int c = 0; c < widths.size(); ++c) {
            styles +=
                QStringLiteral("<style:style style:name=\"%1.C%2\" style:family=\"table-column\">"
                               "<style:table-column-properties style:column-width=\"%3\"/>"
                               "</style:style>\n")
                    .arg(name)
                    .arg(c)
                    .arg(Points(widths[c]));
        }
        body +=
            QStringLiteral("<table:table table:name=\"%1\" table:style-name=\"%1\">\n").arg(name);
        for (int c = 0; c < widths.size(); ++c) {
            body += QStringLiteral("<table:table-column table:style-name=\"%1.C%2\"/>")
                        .arg(name)
                        .arg(c);
        }
        body += QLatin1Char('\n');
        // Writes as many cells as there are widths, whatever the row holds: value(c) gives an
        // empty text for a missing cell. CellStyle may add to the styles meanwhile, which does not
        // disturb the body, a separate string.
        auto row = [&](const QStringList& cells, bool heading) {
            body += QLatin1String("<table:table-row>");
            for (int c = 0; c < widths.size(); ++c) {
                const bool bold = heading || c < table.HeadingColumns;
                body +=
                    QStringLiteral("<table:table-cell table:style-name=\"Frame\" "
                                   "office:value-type=\"string\"><text:p text:style-name=\"%1\">%2"
                                   "</text:p></table:table-cell>")
                        .arg(CellStyle(fit.PointSize(), bold), Text(cells.value(c)));
            }
            body += QLatin1String("</table:table-row>\n");
        };
        // Rows inside this element are the ones a reader repeats on each page; without column
        // headings it is left out altogether.
        if (!table.ColumnHeadings.isEmpty()) {
            body += QLatin1String("<table:table-header-rows>");
            row(table.ColumnHeadings, true);
            body += QLatin1String("</table:table-header-rows>\n");
        }
        for (const QStringList& cells : table.Rows) row(cells, false);
        body += QLatin1String("</table:table>\n");
    }

    void Table(const ReportTable& table)
    {
        const qreal padding = table.ColumnCount() > 6 ? 2 : 3;
        // The same arguments as in ReportPages, so a wide table is divided at the same columns as
        // in the PDF. Each group becomes a separate table, one after another.
        for (const QList<int>& group :
             TableFit::ColumnGroups(table, ReportPages::Face(), ReportPages::TextWidth, padding)) {
            TableGroup(TableFit::Columns(table, group));
        }
    }

    void Chart(const ReportChart& chart, const QString& description)
    {
        // The buffer writes straight into this array, so the array is declared first to outlive
        // it, and is complete once save returns.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ChartPainter::Picture(chart, 2).save(&buffer, "PNG");
        // Pictures are never removed, so the size plus one is a fresh name. It has no extension:
        // the type is told by the manifest.
        const QString name = QStringLiteral("Pictures/Picture%1").arg(pictures.size() + 1);
        pictures.insert(name, png);
        // The painter measures in pixels at 96 an inch and the page in points at 72, so a height
        // of 400 becomes 300pt. The frame's size comes from these measures and not from the pixels
        // of the stored picture.
        const qreal scale = 72.0 / 96.0;
        body += QStringLiteral(
                    "<text:p text:style-name=\"Chart\"><draw:frame draw:name=\"%1\" "
                    "text:anchor-type=\"as-char\" svg:width=\"%2\" svg:height=\"%3\">"
                    "<draw:image xlink:href=\"%4\" xlink:type=\"simple\" "
                    "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
                    "<svg:title>%1</svg:title><svg:desc>%5</svg:desc></draw:frame></text:p>\n")
                    .arg(Escaped(chart.Title), Points(ChartPainter::Width * scale),
                         Points(ChartPainter::HeightOf(chart) * scale), name, Escaped(description));
    }

private:
    // Names of the cell styles already written to styles, since a second definition of the same
    // name would clash.
    QStringList cellStyles_;
};

// The values in one line for the picture's description: rows (A, 3) and (B, 5) give "A: 3; B: 5".
// The result is still raw text; Chart escapes it.
QString Description(const ReportTable& values)
{
    QStringList parts;
    for (const QStringList& row : values.Rows) parts << row.join(QStringLiteral(": "));
    return parts.join(QStringLiteral("; "));
}

QByteArray ContentXml(const Report& report, QMap<QString, QByteArray>& pictures)
{
    Content content;
    const std::vector<Block> blocks = ReportDocument::Blocks(report);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        switch (block.kind) {
        case Kind::Title: content.Heading(QStringLiteral("Title"), 1, block.text); break;
        case Kind::Date: content.Paragraph(QStringLiteral("Date"), block.text); break;
        case Kind::Heading: content.Heading(QStringLiteral("Heading_20_2"), 2, block.text); break;
        case Kind::Note: content.Paragraph(QStringLiteral("Note"), block.text); break;
        case Kind::Subheading:
            content.Heading(QStringLiteral("Heading_20_3"), 3, block.text);
            break;
        case Kind::FormulaLine: content.Paragraph(QStringLiteral("Formula"), block.text); break;
        case Kind::ChartTitle:
            content.Paragraph(QStringLiteral("Chart_20_Title"), block.text);
            break;
        case Kind::Table:
        case Kind::ChartValues: content.Table(block.table); break;
        case Kind::Chart: {
            // Looks one block ahead without consuming it: the values serve as the picture's
            // description now and are written as a table on their own turn. A chart with no values
            // after it gets an empty description.
            const bool valuesFollow =
                i + 1 < blocks.size() && blocks[i + 1].kind == Kind::ChartValues;
            content.Chart(block.chart, valuesFollow ? Description(blocks[i + 1].table) : QString());
            break;
        }
        }
    }
    pictures = content.pictures;
    // The styles and the body go in with a single arg call, because the body may hold percent
    // signs from the report that a second call would replace. Frame, the one cell style, is
    // defined here for every table.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content%1>\n"
                       "<office:automatic-styles>\n"
                       "<style:style style:name=\"Frame\" style:family=\"table-cell\">"
                       "<style:table-cell-properties fo:padding=\"2pt\" "
                       "fo:border=\"0.5pt solid #000000\"/></style:style>\n%2"
                       "</office:automatic-styles>\n<office:body><office:text>\n%3"
                       "</office:text></office:body></office:document-content>\n")
            .arg(QLatin1String(Namespaces), content.styles, content.body);
    return xml.toUtf8();
}

QByteArray StylesXml()
{
    // Builds a named style. In the internal name _20_ stands for the blank of the display name,
    // and an outline level above zero makes the style a heading of that level.
    auto paragraph = [](const char* name, const char* display, const char* paragraphProperties,
                        const char* textProperties, int outline = 0) {
        return QStringLiteral("<style:style style:name=\"%1\" style:display-name=\"%2\" "
                              "style:family=\"paragraph\" style:parent-style-name=\"Standard\"%3>"
                              "<style:paragraph-properties %4/><style:text-properties %5/>"
                              "</style:style>\n")
            .arg(QLatin1String(name), QLatin1String(display),
                 outline > 0 ? QStringLiteral(" style:default-outline-level=\"%1\"").arg(outline)
                             : QString(),
                 QLatin1String(paragraphProperties), QLatin1String(textProperties));
    };
    QString styles;
    styles += paragraph("Title", "Title", "fo:text-align=\"center\" fo:margin-bottom=\"4pt\"",
                        "fo:font-size=\"16pt\" fo:font-weight=\"bold\"", 1);
    styles += paragraph("Date", "Date", "fo:text-align=\"center\" fo:margin-bottom=\"6pt\"", "");
    styles +=
        paragraph("Heading_20_2", "Heading 2",
                  "fo:margin-top=\"18pt\" fo:margin-bottom=\"6pt\" fo:keep-with-next=\"always\"",
                  "fo:font-size=\"13pt\" fo:font-weight=\"bold\"", 2);
    styles +=
        paragraph("Heading_20_3", "Heading 3",
                  "fo:margin-top=\"8pt\" fo:margin-bottom=\"2pt\" fo:keep-with-next=\"always\"",
                  "fo:font-size=\"11pt\" fo:font-weight=\"bold\"", 3);
    styles += paragraph("Note", "Note", "fo:margin-bottom=\"4pt\" fo:keep-with-next=\"always\"",
                        "fo:font-style=\"italic\"");
    styles += paragraph("Formula", "Formula", "", "fo:font-size=\"10pt\"");
    styles +=
        paragraph("Chart_20_Title", "Chart Title",
                  "fo:margin-top=\"10pt\" fo:margin-bottom=\"4pt\" fo:keep-with-next=\"always\"",
                  "fo:font-weight=\"bold\"");
    // Keeps the picture on the page where the table of its values begins.
    styles += paragraph("Chart", "Chart", "fo:margin-top=\"4pt\" fo:keep-with-next=\"always\"", "");
    // The parent of the styles made by CellStyle, which set just the size and weight.
    styles += paragraph("Table_20_Contents", "Table Contents", "", "");
    styles += paragraph("Footer", "Footer", "fo:text-align=\"center\"", "fo:font-size=\"9pt\"");

    QString outline = QStringLiteral("<text:outline-style style:name=\"Outline\">");
    // Levels 1 to 10 are all declared, though ContentXml writes headings of levels 1 to 3 only.
    for (int level = 1; level <= 10; ++level) {
        outline +=
            QStringLiteral("<text:outline-level-style text:level=\"%1\" style:num-format=\"\"/>")
                .arg(level);
    }
    outline += QLatin1String("</text:outline-style>\n");

    // At the foot, the margin of 1 cm, the footer of 0.6 cm and its gap of 0.4 cm add up to the 2
    // cm of the other sides. Tables are fitted to ReportPages::TextWidth, so the side margins here
    // and that width must change together. The 1 inside the page number is a placeholder that the
    // reader replaces.
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles%1>\n"
            "<office:font-face-decls><style:font-face style:name=\"Liberation Serif\" "
            "svg:font-family=\"'Liberation Serif'\" style:font-family-generic=\"roman\" "
            "style:font-pitch=\"variable\"/></office:font-face-decls>\n"
            "<office:styles>\n"
            "<style:default-style style:family=\"paragraph\"><style:paragraph-properties "
            "fo:orphans=\"2\" fo:widows=\"2\"/><style:text-properties style:font-name=\"Liberation "
            "Serif\" fo:font-size=\"11pt\" fo:language=\"ru\" fo:country=\"RU\"/></style:default-style>\n"
            "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n"
            "%2%3</office:styles>\n"
            "<office:automatic-styles><style:page-layout style:name=\"A4\">"
            "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" "
            "style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" fo:margin-bottom=\"1cm\" "
            "fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/><style:footer-style>"
            "<style:header-footer-properties fo:min-height=\"0.6cm\" fo:margin-top=\"0.4cm\"/>"
            "</style:footer-style></style:page-layout></office:automatic-styles>\n"
            "<office:master-styles><style:master-page style:name=\"Standard\" "
            "style:page-layout-name=\"A4\"><style:footer><text:p text:style-name=\"Footer\">"
            "<text:page-number text:select-page=\"current\">1</text:page-number></text:p>"
            "</style:footer></style:master-page></office:master-styles>\n"
            "</office:document-styles>\n")
            .arg(QLatin1String(Namespaces), styles, outline);
    return xml.toUtf8();
}

QByteArray MetaXml(const Report& report)
{
    // The author fills three fields: the generator, the initial creator and the creator.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta%1>"
                       "<office:meta><meta:generator>%2</meta:generator><dc:title>%3</dc:title>"
                       "<dc:subject>%4</dc:subject><meta:initial-creator>%2</meta:initial-creator>"
                       "<dc:creator>%2</dc:creator><dc:language>ru-RU</dc:language></office:meta>"
                       "</office:document-meta>\n")
            .arg(QLatin1String(Namespaces), Escaped(ReportDocument::Author()),
                 Escaped(ReportDocument::Shown(report.Title)), Escaped(ReportDocument::Subject()));
    return xml.toUtf8();
}

QByteArray ManifestXml(const QMap<QString, QByteArray>& pictures)
{
    // Lists the package's parts for the reader. The fixed entries are written by hand, so a part
    // added in Write needs its line here too. The mimetype entry and the manifest itself are left
    // out, as the format has it.
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">\n"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\" manifest:version=\"1.3\"/>\n"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
        "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n");
    // The keys are names made in Chart, with nothing in them to escape.
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        xml += QStringLiteral("<manifest:file-entry manifest:full-path=\"%1\" "
                              "manifest:media-type=\"image/png\"/>\n")
                   .arg(picture.key());
    }
    xml += QLatin1String("</manifest:manifest>\n");
    return xml.toUtf8();
}

}  // namespace

QByteArray Write(const Report& report)
{
    QMap<QString, QByteArray> pictures;
    // Must come before the pictures and the manifest are added, as this call fills the map that
    // both read.
    const QByteArray content = ContentXml(report, pictures);
    ZipArchive zip;
    // The type first and stored, so that it can be read at a fixed place.
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false);
    zip.Add(QStringLiteral("content.xml"), content);
    zip.Add(QStringLiteral("styles.xml"), StylesXml());
    zip.Add(QStringLiteral("meta.xml"), MetaXml(report));
    // Stored as they are: PNG data is already compressed, and deflating it again would gain next
    // to nothing. The map sorts by text, so Picture10 precedes Picture2, which does no harm as
    // pictures are found by name.
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        zip.Add(picture.key(), picture.value(), false);
    }
    zip.Add(QStringLiteral("META-INF/manifest.xml"), ManifestXml(pictures));
    return zip.Bytes();
}

}  // namespace Document::ReportOdt
