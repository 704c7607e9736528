// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PdfOutline.h"

#include "document/PdfText.h"

#include <QRegularExpression>

#include <map>
#include <optional>

namespace Document::PdfOutline {

namespace {

// A text string in UTF-16 with its byte order mark, as hexadecimal.
QByteArray TextString(const QString& text)
{
    // Hexadecimal needs no escaping of brackets or backslashes. Each UTF-16 unit takes four
    // digits, so U+0416 becomes 0416 and a character outside the basic plane becomes its two
    // surrogates, eight digits.
    QByteArray bytes("<FEFF");
    for (QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

// The last match of a pattern in the file's end, where its trailer is.
QRegularExpressionMatch Last(const QByteArray& pdf, const char* pattern)
{
    // Latin-1 turns each byte into one character, so binary data before the trailer does no harm.
    // A match has to lie wholly within these last 4096 bytes.
    const QString text = QString::fromLatin1(pdf.right(4096));
    QRegularExpressionMatch last;
    for (const auto& match : QRegularExpression(QLatin1String(pattern)).globalMatch(text))
        last = match;
    return last;
}

// An object's dictionary, found through the cross-reference table at
// `xref`: a line "0 N" and then twenty bytes an object.
std::optional<QByteArray> ObjectBody(const QByteArray& pdf, qsizetype xref, int number)
{
    // Two line ends are skipped, the one after "xref" and the one after "0 N". With xref at 1000
    // and the line "0 12", the entries begin at 1010 and object 3 has its entry at 1070. A line
    // end that is not found makes the table 0, which the next check refuses.
    const qsizetype table = pdf.indexOf('\n', pdf.indexOf('\n', xref) + 1) + 1;
    const qsizetype entry = table + 20 * static_cast<qsizetype>(number);
    if (table <= 0 || number < 0 || entry + 20 > pdf.size()) return std::nullopt;
    bool ok = false;
    const qsizetype offset = pdf.mid(entry, 10).toLongLong(&ok);
    // The offset is believed only when the object's own header stands there, with generation 0.
    const QByteArray start = QByteArray::number(number) + " 0 obj";
    if (!ok || pdf.mid(offset, start.size()) != start) return std::nullopt;
    const qsizetype at = offset + start.size();
    const qsizetype end = pdf.indexOf("endobj", at);
    if (end < 0) return std::nullopt;
    return pdf.mid(at, end - at).trimmed();
}

// What the update needs of Qt's file.
struct Structure {
    // The trailer's /Size, one more than the highest object number, and so the first number free
    // for a new object.
    int size = 0;
    int catalog = 0;
    QByteArray catalogBody;
    // Kept as the digits read from the file, because Update writes them back unchanged as /Prev.
    QByteArray xref;
    // Object numbers in the order of /Kids; a heading's Page is an index into this list.
    std::vector<int> pages;
};

std::optional<Structure> StructureOf(const QByteArray& pdf)
{
    const QRegularExpressionMatch trailer =
        Last(pdf, "trailer\\s*<<([\\s\\S]*?)>>\\s*startxref\\s*(\\d+)\\s*%%EOF");
    if (!trailer.hasMatch()) return std::nullopt;
    const QString dictionary = trailer.captured(1);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(dictionary);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).match(dictionary);
    if (!size.hasMatch() || !root.hasMatch()) return std::nullopt;
    Structure structure;
    structure.size = size.captured(1).toInt();
    structure.catalog = root.captured(1).toInt();
    structure.xref = trailer.captured(2).toLatin1();
    const qsizetype xref = structure.xref.toLongLong();
    // The offset may also lead to a cross-reference stream, which has no such line; ObjectBody
    // reads only the plain table, so such a file is refused here.
    if (pdf.mid(xref, 5) != "xref\n") return std::nullopt;
    const std::optional<QByteArray> catalogBody = ObjectBody(pdf, xref, structure.catalog);
    // Update cuts off the last two bytes of this body to add entries, so it must really end with
    // the closing brackets.
    if (!catalogBody || !catalogBody->startsWith("<<") || !catalogBody->endsWith(">>"))
        return std::nullopt;
    structure.catalogBody = *catalogBody;
    const QRegularExpressionMatch pagesRef =
        QRegularExpression(QStringLiteral("/Pages\\s+(\\d+)\\s+0\\s+R"))
            .match(QString::fromLatin1(*catalogBody));
    if (!pagesRef.hasMatch()) return std::nullopt;
    const std::optional<QByteArray> pagesBody = ObjectBody(pdf, xref, pagesRef.captured(1).toInt());
    if (!pagesBody) return std::nullopt;
    const QRegularExpressionMatch kids =
        QRegularExpression(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"))
            .match(QString::fromLatin1(*pagesBody));
    if (!kids.hasMatch()) return std::nullopt;
    for (const auto& kid :
         QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(kids.captured(1))) {
        structure.pages.push_back(kid.captured(1).toInt());
    }
    return structure;
}

// An indirect reference to an object.
QByteArray Reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// A stream object of a few operators, as they are.
QByteArray PlainStream(const QByteArray& operators)
{
    // The length covers the operators alone, not the line end written before "endstream".
    return "<<\n/Length " + QByteArray::number(operators.size()) + "\n>>\nstream\n" + operators +
           "\nendstream";
}

// Every page given its text, drawn over what Qt drew: Qt's content in a
// saved graphics state, so that the text begins in the page's own
// coordinates, then the turn to the report's coordinates, the text's stream
// and the state restored; the text's fonts join the page's resources. False
// when a page is not written as Qt 6.4 writes one.
bool AddText(const QByteArray& pdf, const Structure& structure, const PdfText& text, int& next,
             std::map<int, QByteArray>& objects)
{
    // Page i of the text is drawn on page i of the file, so the two counts must agree before
    // anything is numbered.
    if (text.PageCount() != static_cast<int>(structure.pages.size())) return false;
    static const QRegularExpression contentsPattern(QStringLiteral("/Contents (\\d+) 0 R\n"));
    static const QRegularExpression resourcesPattern(QStringLiteral("/Resources (\\d+) 0 R\n"));
    static const QRegularExpression heightPattern(
        QStringLiteral("/MediaBox \\[0 0 [\\d.]+ ([\\d.]+)\\]"));
    const qsizetype xref = structure.xref.toLongLong();
    // The fonts take numbers from `next` on and hand back the first one still free.
    const PdfText::Fonts fonts = text.FontObjects(next);
    next = fonts.next;
    objects.insert(fonts.objects.begin(), fonts.objects.end());
    // One save and one restore stream serve every page, as their operators do not depend on the
    // page.
    const int save = next++, restore = next++;
    objects[save] = PlainStream("q\n");
    objects[restore] = PlainStream("Q\n");
    std::map<double, int> turns;  // by the page's height
    for (std::size_t page = 0; page < structure.pages.size(); ++page) {
        const int number = structure.pages[page];
        const std::optional<QByteArray> body = ObjectBody(pdf, xref, number);
        if (!body) return false;
        const QString dictionary = QString::fromLatin1(*body);
        const QRegularExpressionMatch contents = contentsPattern.match(dictionary);
        const QRegularExpressionMatch resources = resourcesPattern.match(dictionary);
        const QRegularExpressionMatch height = heightPattern.match(dictionary);
        if (!contents.hasMatch() || !resources.hasMatch() || !height.hasMatch()) return false;
        const int resourcesNumber = resources.captured(1).toInt();
        std::optional<QByteArray> resourcesBody = ObjectBody(pdf, xref, resourcesNumber);
        const QByteArray fontsKey = "/Font <<\n";
        const qsizetype fontsAt = resourcesBody ? resourcesBody->indexOf(fontsKey) : -1;
        // A resources object already in `objects` was taken by an earlier page, so pages sharing
        // one make the whole call fail.
        if (fontsAt < 0 || objects.count(resourcesNumber)) return false;
        // The text's fonts go in right behind the opening of the font dictionary, ahead of Qt's
        // own, which stay.
        objects[resourcesNumber] =
            resourcesBody->insert(fontsAt + fontsKey.size(), fonts.resources);

        const double pageHeight = height.captured(1).toDouble();
        // The number is used up only when the height is new. If the first page takes 42, a second
        // page of the same height finds 42 and `next` does not move for it.
        auto [turn, added] = turns.try_emplace(pageHeight, next);
        // The first Q ends the state opened by the save stream, which drops whatever Qt's content
        // set; the new q is the one the restore stream closes.
        if (added) objects[next++] = PlainStream("Q\nq\n" + PdfText::Flipped(pageHeight));
        const int textStream = next++;
        objects[textStream] = text.PageStream(static_cast<int>(page));
        QByteArray pageBody = *body;
        // The match was made on the Latin-1 text, so its positions are also byte positions in the
        // body. With save 40, restore 41, turn 42, text 43 and Qt's content in 7, the array reads
        // 40, 7, 42, 43, 41, which is the order of drawing.
        pageBody.replace(contents.capturedStart(), contents.capturedLength(),
                         "/Contents [" + Reference(save) + ' ' + contents.captured(1).toLatin1() +
                             " 0 R " + Reference(turn->second) + ' ' + Reference(textStream) + ' ' +
                             Reference(restore) + "]\n");
        objects[number] = pageBody;
    }
    return true;
}

// Builds an incremental update: the file's bytes stay as they are, and new or replaced objects, a
// cross-reference section and a trailer are appended. StructureOf must succeed first; a null
// `text` leaves the pages alone. Nothing is returned when the structure is not recognised or the
// text cannot be added.
std::optional<QByteArray> Update(const QByteArray& pdf, const QString& title, const QString& author,
                                 const QString& subject,
                                 const std::vector<ReportPages::Heading>& headings,
                                 const PdfText* text)
{
    const std::optional<Structure> structure = StructureOf(pdf);
    if (!structure) return std::nullopt;
    const int catalog = structure->catalog;
    const std::vector<int>& pages = structure->pages;
    const QByteArray& catalogBody = structure->catalogBody;

    int next = structure->size;
    std::map<int, QByteArray> objects;
    // A failure may leave `objects` half filled, but it is dropped here, before any output is
    // built.
    if (text && !AddText(pdf, *structure, *text, next, objects)) return std::nullopt;
    const int info = next++;
    objects[info] = "<<\n/Title " + TextString(title) + "\n/Author " + TextString(author) +
                    "\n/Subject " + TextString(subject) + "\n/Creator " + TextString(author) +
                    "\n/Producer " + TextString(author) + "\n>>";

    // The closing brackets come off so that entries can be added; they are put back when the
    // catalog is stored, with or without bookmarks.
    QByteArray newCatalog = catalogBody.left(catalogBody.size() - 2);
    std::vector<ReportPages::Heading> marks;
    for (const ReportPages::Heading& heading : headings) {
        // A heading on a page the file does not have would have no destination, so it gets no
        // bookmark. The sign is tested before the cast to an unsigned type.
        if (heading.Page >= 0 && static_cast<std::size_t>(heading.Page) < pages.size())
            marks.push_back(heading);
    }
    if (!marks.empty()) {
        // The title's bookmark holds the sections' as its children.
        const int outlines = next++;
        std::vector<int> numbers;
        // All items get their numbers before one is written, because an item refers to later
        // siblings and to its children.
        for (std::size_t i = 0; i < marks.size(); ++i) numbers.push_back(next++);
        std::vector<int> parent(marks.size(), outlines);
        std::vector<std::vector<std::size_t>> children(marks.size());
        std::vector<std::size_t> top;
        int lastTop = -1;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // The tree has two levels. Levels 1, 2, 2, 1 give top items 0 and 3, with 1 and 2
            // under item 0. A deeper level also goes under the last top item, and one that comes
            // before any top item becomes a top item itself.
            if (marks[i].Level <= 1 || lastTop < 0) {
                top.push_back(i);
                lastTop = static_cast<int>(i);
            } else {
                parent[i] = numbers[static_cast<std::size_t>(lastTop)];
                children[static_cast<std::size_t>(lastTop)].push_back(i);
            }
        }
        auto link = [&](const std::vector<std::size_t>& siblings) {
            for (std::size_t s = 0; s < siblings.size(); ++s) {
                const std::size_t i = siblings[s];
                QByteArray item = "<<\n/Title " + TextString(marks[i].Text) + "\n/Parent " +
                                  QByteArray::number(parent[i]) + " 0 R";
                if (s > 0)
                    item += "\n/Prev " + QByteArray::number(numbers[siblings[s - 1]]) + " 0 R";
                if (s + 1 < siblings.size()) {
                    item += "\n/Next " + QByteArray::number(numbers[siblings[s + 1]]) + " 0 R";
                }
                const auto& own = children[i];
                // A positive /Count shows the item unfolded. Children have none of their own here,
                // so their number is the number of lines shown below it.
                if (!own.empty()) {
                    item += "\n/First " + QByteArray::number(numbers[own.front()]) +
                            " 0 R\n/Last " + QByteArray::number(numbers[own.back()]) +
                            " 0 R\n/Count " +
                            QByteArray::number(static_cast<qsizetype>(own.size()));
                }
                // Top is measured downwards, PDF coordinates upwards: with a page height of 842, a
                // Top of 100 becomes 742. The null in the destination keeps the reader's zoom.
                const qreal fromBottom = ReportPages::PageHeight - marks[i].Top;
                item += "\n/Dest [" +
                        QByteArray::number(pages[static_cast<std::size_t>(marks[i].Page)]) +
                        " 0 R /XYZ 0 " + QByteArray::number(fromBottom, 'f', 2) + " null]\n>>";
                objects[numbers[i]] = item;
            }
        };
        link(top);
        for (const auto& own : children) link(own);
        // With each item unfolded, the root's count is that of all bookmarks, children included:
        // two top items and two children give 4.
        objects[outlines] = "<<\n/Type /Outlines\n/First " +
                            QByteArray::number(numbers[top.front()]) + " 0 R\n/Last " +
                            QByteArray::number(numbers[top.back()]) + " 0 R\n/Count " +
                            QByteArray::number(static_cast<qsizetype>(marks.size())) + "\n>>";
        newCatalog +=
            "/Outlines " + QByteArray::number(outlines) + " 0 R\n/PageMode /UseOutlines\n";
    }
    // The catalog keeps its number, so the new trailer's /Root names the same object and readers
    // find the later definition.
    objects[catalog] = newCatalog + ">>";

    QByteArray out = pdf;
    if (!out.endsWith('\n')) out += '\n';
    std::map<int, qsizetype> offsets;
    for (const auto& [number, body] : objects) {
        // The offset is taken before the object is appended, so it points at the first digit of
        // its header.
        offsets[number] = out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype newXref = out.size();
    // Object 0 is the head of the list of free objects and has a subsection of its own.
    out += "xref\n0 1\n0000000000 65535 f \n";
    // One subsection a run of consecutive numbers.
    for (auto it = offsets.begin(); it != offsets.end();) {
        auto end = it;
        int count = 0;
        // Objects 1, 5, 6 and 7 give the subsections "1 1" and "5 3". The map's ascending order is
        // what makes the runs come together.
        while (end != offsets.end() && end->first == it->first + count) {
            ++end;
            ++count;
        }
        out += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
        for (; it != end; ++it) {
            // An entry must be exactly twenty bytes, the line end included: ten digits, a space,
            // five digits, a space, the letter, a space and a line feed.
            out += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
        }
    }
    // By now `next` is one above the highest number used, as /Size requires. /Prev leads to the
    // old table, where readers find the objects not replaced here.
    out += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " +
           QByteArray::number(catalog) + " 0 R\n/Info " + QByteArray::number(info) +
           " 0 R\n/Prev " + structure->xref + "\n>>\nstartxref\n" + QByteArray::number(newXref) +
           "\n%%EOF\n";
    return out;
}

}  // namespace

QByteArray Added(const QByteArray& pdf, const QString& title, const QString& author,
                 const QString& subject, const std::vector<ReportPages::Heading>& headings)
{
    // When the update cannot be made, the caller gets the file unchanged, without title or
    // bookmarks.
    return Update(pdf, title, author, subject, headings, nullptr).value_or(pdf);
}

std::optional<QByteArray> AddedWithText(const QByteArray& pdf, const QString& title,
                                        const QString& author, const QString& subject,
                                        const std::vector<ReportPages::Heading>& headings,
                                        const PdfText& text)
{
    // No fallback here: an empty result tells the caller that the text was not added.
    return Update(pdf, title, author, subject, headings, &text);
}

}  // namespace Document::PdfOutline
