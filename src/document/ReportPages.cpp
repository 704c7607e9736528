// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportPages.h"

#include "document/ChartPainter.h"
#include "document/OnCores.h"
#include "document/ReportDocument.h"
#include "document/TableFit.h"
#include "document/TrueTypeFont.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Document {

namespace {

using Kind = ReportDocument::Block::Kind;

constexpr qreal Top = ReportPages::Margin;
constexpr qreal Bottom = ReportPages::PageHeight - ReportPages::Margin;
// The charts are drawn at 96 pixels an inch.
constexpr qreal ChartScale = 72.0 / 96.0;
constexpr qreal BorderWidth = 0.5;

QFont FaceAt(qreal pointSize, bool bold = false, bool italic = false)
{
    QFont font = ReportPages::Face();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct Style {
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal before = 0, after = 0;
    bool keepWithNext = false;
    int headingLevel = 0;
};

Style StyleOf(Kind kind)
{
    switch (kind) {
    case Kind::Title: return {FaceAt(16, true), Qt::AlignHCenter, 0, 4, false, 1};
    case Kind::Date: return {FaceAt(11), Qt::AlignHCenter, 0, 6, false, 0};
    case Kind::Heading: return {FaceAt(13, true), Qt::AlignLeft, 18, 6, true, 2};
    case Kind::Note: return {FaceAt(11, false, true), Qt::AlignLeft, 0, 4, true, 0};
    case Kind::Subheading: return {FaceAt(11, true), Qt::AlignLeft, 8, 2, true, 0};
    case Kind::FormulaLine: return {FaceAt(10), Qt::AlignLeft, 0, 0, false, 0};
    case Kind::ChartTitle: return {FaceAt(11, true), Qt::AlignLeft, 10, 4, true, 0};
    case Kind::Table:
    case Kind::Chart:
    case Kind::ChartValues: break;
    }
    return {FaceAt(11), Qt::AlignLeft, 4, 6, false, 0};
}

qreal CellPadding(int columns)
{
    return columns > 6 ? 2 : 3;
}

// A text to set. The font is given by its parts: a thread setting the text
// builds a font of its own, since copies of one font share the cache of its
// engines without a guard.
struct TextJob {
    QString text;
    qreal pointSize = 11;
    bool bold = false, italic = false;
    qreal width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

TextJob JobOf(const QString& text, const QFont& font, qreal width, Qt::Alignment alignment)
{
    return {text, font.pointSizeF(), font.bold(), font.italic(), width, alignment};
}

// Below this many characters a table's cells are set on one thread: starting
// threads would cost more than they save.
constexpr qsizetype ParallelFrom = 50'000;

// The faces of the glyphs, one entry a face, found from any thread. Each
// thread keeps the raw fonts it has met (they belong to its own font cache)
// and asks the catalog only for a font it has not.
class FaceCatalog {
public:
    using Seen = std::vector<std::pair<QRawFont, int>>;
    explicit FaceCatalog(std::vector<std::shared_ptr<const TrueTypeFont>>& faces) : faces_(faces) {}

    int IndexOf(const QRawFont& font, Seen& seen)
    {
        for (const auto& [raw, index] : seen) {
            if (raw == font) return index;
        }
        auto face = std::make_shared<const TrueTypeFont>(font);
        const std::lock_guard lock(mutex_);
        const auto [found, added] =
            byKey_.try_emplace(face->Key(), static_cast<int>(faces_.size()));
        if (added) faces_.push_back(std::move(face));
        seen.emplace_back(font, found->second);
        return found->second;
    }

private:
    std::vector<std::shared_ptr<const TrueTypeFont>>& faces_;
    std::map<QByteArray, int> byKey_;
    std::mutex mutex_;
};

}  // namespace

// A text set in lines, each line's glyphs relative to the text's origin;
// for a painter the layouts themselves, a long text's in parts.
struct ReportPages::SetText {
    struct Line {
        qreal y = 0, height = 0;
        int part = 0, partLine = 0;
        std::vector<GlyphRun> runs;
    };
    std::vector<Line> lines;
    std::vector<std::unique_ptr<QTextLayout>> parts;
};

namespace {

// Lays a text out in lines of the width from `top`; a word wider than the
// line is the only thing cut.
std::unique_ptr<QTextLayout> LaidOut(const QString& text, const TextJob& job, qreal top)
{
    auto layout = std::make_unique<QTextLayout>(text, FaceAt(job.pointSize, job.bold, job.italic),
                                                &PointDevice());
    // The glyphs are kept from the layout to the painting or the handing out
    // of glyph runs: without the cache the layout drops them at its end and
    // either shapes the text again.
    layout->setCacheEnabled(true);
    QTextOption option(job.alignment);
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTabStopDistance(36);
    for (bool anywhere : {false, true}) {
        if (anywhere) option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        qreal y = top;
        bool tooWide = false;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(job.width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            tooWide = tooWide || line.naturalTextWidth() > job.width + 0.01;
        }
        layout->endLayout();
        if (!tooWide) break;
    }
    return layout;
}

// A text with a character of a right-to-left script or a right-to-left
// control is ordered as a whole, and so set in one part.
bool HasRightToLeft(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: return false;
        }
    });
}

}  // namespace

// What a page shows: some lines of a laid-out text, a cell's frame, a chart.
struct ReportPages::Piece {
    enum class Kind { Lines, Frame, Chart } kind = Kind::Lines;
    int layout = -1;
    int firstLine = 0, endLine = 0;
    QPointF offset;  // added to the lines' own positions
    QRectF rect;     // Frame, Chart
    std::shared_ptr<const ReportChart> chart;
};

struct ReportPages::Builder {
    ReportPages& pages;
    FaceCatalog catalog;
    FaceCatalog::Seen mainSeen;  // the raw fonts of this thread
    qreal y = Top;

    explicit Builder(ReportPages& of) : pages(of), catalog(of.faces_) {}

    const std::vector<SetText::Line>& Lines(int index) const
    {
        return pages.texts_[static_cast<std::size_t>(index)].lines;
    }

    void NewPage()
    {
        pages.pages_.emplace_back();
        y = Top;
    }
    bool AtTop() const { return y <= Top; }
    void Add(Piece piece) { pages.pages_.back().push_back(std::move(piece)); }
    void Keep(qreal height)
    {
        if (!AtTop() && y + height > Bottom) NewPage();
    }

    // Sets a text. A long one is set a part at a time: each part is laid
    // out to its end and its last line left for the next part to begin with,
    // so that every line breaks where it would in the whole text.
    static SetText Set(const TextJob& job, Text text, qsizetype partsOf, FaceCatalog& faces,
                       FaceCatalog::Seen& seen)
    {
        QString whole = job.text;
        whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
        const bool inParts = whole.size() > partsOf && !HasRightToLeft(whole);
        SetText set;
        qsizetype from = 0, partLength = partsOf;
        qreal top = 0;
        while (true) {
            qsizetype end = inParts ? std::min(whole.size(), from + partLength) : whole.size();
            if (end < whole.size() && whole[end].isLowSurrogate()) ++end;
            const bool last = end == whole.size();
            // Without a right-to-left character, each part is as much a
            // left-to-right paragraph as the whole text.
            std::unique_ptr<QTextLayout> layout =
                LaidOut(inParts ? whole.mid(from, end - from) : whole, job, top);
            int kept = layout->lineCount();
            if (!last && kept < 2) {  // not one whole line: a longer part
                partLength *= 2;
                continue;
            }
            if (!last) --kept;
            for (int i = 0; i < kept; ++i) {
                const QTextLine line = layout->lineAt(i);
                SetText::Line& laid = set.lines.emplace_back();
                laid.y = line.y();
                laid.height = line.height();
                laid.part = static_cast<int>(set.parts.size());
                laid.partLine = i;
                if (text == Text::Painted) continue;
                for (const QGlyphRun& run : line.glyphRuns()) {
                    const QList<quint32> glyphs = run.glyphIndexes();
                    const QList<QPointF> positions = run.positions();
                    laid.runs.push_back({faces.IndexOf(run.rawFont(), seen),
                                         run.rawFont().pixelSize(),
                                         {glyphs.begin(), glyphs.end()},
                                         {positions.begin(), positions.end()}});
                }
            }
            if (!last) {
                const QTextLine next = layout->lineAt(kept);
                from += next.textStart();
                top = next.y();
                partLength = partsOf;
            }
            if (text == Text::Painted) set.parts.push_back(std::move(layout));
            if (last) break;
        }
        return set;
    }

    // Sets the texts, on several threads when they are long and only their
    // glyphs are needed; the index of the first.
    int LayOut(const std::vector<TextJob>& jobs)
    {
        const auto first = static_cast<int>(pages.texts_.size());
        qsizetype length = 0;
        for (const TextJob& job : jobs) length += job.text.size();
        if (pages.text_ == Text::Glyphs && length >= ParallelFrom && jobs.size() > 1) {
            // The longest first, so that no core is left with one at the end.
            std::vector<std::size_t> order(jobs.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return jobs[a].text.size() > jobs[b].text.size();
            });
            std::vector<SetText> set(jobs.size());
            ForEachOnCores<FaceCatalog::Seen>(
                order.size(),
                [&](FaceCatalog::Seen& own, std::size_t i) {
                    set[order[i]] =
                        Set(jobs[order[i]], pages.text_, pages.partLength_, catalog, own);
                },
                [](FaceCatalog::Seen&) {});
            for (SetText& text : set) pages.texts_.push_back(std::move(text));
        } else {
            for (const TextJob& job : jobs)
                pages.texts_.push_back(Set(job, pages.text_, pages.partLength_, catalog, mainSeen));
        }
        return first;
    }

    int LayOut(const QString& text, const QFont& font, qreal width, Qt::Alignment alignment)
    {
        return LayOut(std::vector<TextJob>{JobOf(text, font, width, alignment)});
    }

    qreal HeightOf(int index) const
    {
        const auto& lines = Lines(index);
        return lines.empty() ? 0 : lines.back().y + lines.back().height;
    }

    // A paragraph, continued on the next page at a line's end.
    void PlaceText(int index, qreal x)
    {
        const auto& lines = Lines(index);
        Piece piece;
        piece.layout = index;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const SetText::Line& line = lines[static_cast<std::size_t>(i)];
            if (!AtTop() && y + line.height > Bottom) {
                if (piece.endLine > piece.firstLine) Add(piece);
                NewPage();
                piece.firstLine = piece.endLine = i;
            }
            if (piece.endLine == piece.firstLine) piece.offset = QPointF(x, y - line.y);
            piece.endLine = i + 1;
            y += line.height;
        }
        if (piece.endLine > piece.firstLine) Add(piece);
    }

    void PlaceParagraph(const ReportDocument::Block& block, qreal nextNeed)
    {
        const Style style = StyleOf(block.kind);
        // An empty line keeps its height.
        const int index = LayOut(block.text, style.font, TextWidth, style.alignment);
        if (!AtTop()) y += style.before;
        const qreal height = HeightOf(index);
        if (style.keepWithNext) Keep(height + nextNeed);
        if (style.headingLevel > 0) {
            pages.headings_.push_back(
                {block.text, style.headingLevel, static_cast<int>(pages.pages_.size() - 1), y});
        }
        PlaceText(index, Margin);
        y += style.after;
    }

    struct Cell {
        int layout;
        qreal x, width, height;
    };

    // The rows' cells, set all at once.
    std::vector<std::vector<Cell>> LayOutRows(const std::vector<QStringList>& rows,
                                              const QList<qreal>& widths, qreal pointSize,
                                              qreal padding, bool headingRows, int headingColumns)
    {
        std::vector<TextJob> jobs;
        for (const QStringList& captions : rows) {
            for (int c = 0; c < widths.size(); ++c) {
                const bool bold = headingRows || c < headingColumns;
                const qreal inner = std::max<qreal>(1, widths[c] - 2 * padding);
                jobs.push_back({captions.value(c), pointSize, bold, false, inner, Qt::AlignLeft});
            }
        }
        int index = LayOut(jobs);
        std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(rows.size()));
        for (auto& row : cells) {
            qreal x = Margin;
            for (const qreal width : widths) {
                row.push_back({index, x, width, HeightOf(index)});
                x += width;
                ++index;
            }
        }
        return cells;
    }

    static qreal RowHeight(const std::vector<Cell>& cells, qreal padding)
    {
        qreal height = 0;
        for (const Cell& cell : cells) height = std::max(height, cell.height);
        return height + 2 * padding;
    }

    // The part of a row's text from `from` to `to`, in the lines' own
    // coordinates, framed, at the current position.
    void PlaceSlice(const std::vector<Cell>& cells, std::vector<int>& nextLine, qreal from,
                    qreal to, qreal frameHeight, qreal padding, bool firstSlice)
    {
        const qreal textTop = y + (firstSlice ? padding : 0);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            Piece frame;
            frame.kind = Piece::Kind::Frame;
            frame.rect = QRectF(cell.x, y, cell.width, frameHeight);
            Add(frame);
            const auto& laid = Lines(cell.layout);
            Piece lines;
            lines.layout = cell.layout;
            lines.firstLine = lines.endLine = nextLine[c];
            lines.offset = QPointF(cell.x + padding, textTop - from);
            while (lines.endLine < static_cast<int>(laid.size())) {
                const SetText::Line& line = laid[static_cast<std::size_t>(lines.endLine)];
                if (line.y + line.height > to + 0.01) break;
                ++lines.endLine;
            }
            nextLine[c] = lines.endLine;
            if (lines.endLine > lines.firstLine) Add(lines);
        }
        y += frameHeight;
    }

    // Where a row's text can be cut at or above `limit` without cutting a line.
    qreal CutAt(const std::vector<Cell>& cells, const std::vector<int>& nextLine, qreal limit)
    {
        qreal cut = limit;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const auto& lines = Lines(cells[c].layout);
            for (auto line = lines.begin() + nextLine[c]; line != lines.end(); ++line) {
                if (line->y + line->height > limit + 0.01) {
                    cut = std::min(cut, line->y);
                    break;
                }
            }
        }
        return cut;
    }

    void PlaceRows(const std::vector<std::vector<Cell>>& header, qreal padding)
    {
        for (const auto& row : header) {
            std::vector<int> next(row.size(), 0);
            const qreal height = RowHeight(row, padding);
            PlaceSlice(row, next, 0, height, height, padding, true);
        }
    }

    void PlaceTableGroup(const ReportTable& table)
    {
        const qreal padding = CellPadding(table.ColumnCount());
        const TableFit fit(table, ReportPages::Face(), TextWidth, padding);
        const QList<qreal> widths = fit.ColumnWidths();
        std::vector<std::vector<Cell>> header;
        if (table.HeadingRowCount() > 0) {
            header = LayOutRows({table.ColumnHeadings}, widths, fit.PointSize(), padding, true,
                                table.HeadingColumns);
        }
        qreal headerHeight = 0;
        for (const auto& row : header) headerHeight += RowHeight(row, padding);

        if (!AtTop()) y += 4;
        bool first = true;
        for (const auto& row : LayOutRows(table.Rows, widths, fit.PointSize(), padding, false,
                                          table.HeadingColumns)) {
            const qreal height = RowHeight(row, padding);
            const qreal contentHeight = height - 2 * padding;
            // The header with the first row, or its first lines.
            if (first) {
                Keep(headerHeight + std::min(height, qreal(40)));
                PlaceRows(header, padding);
                first = false;
            }
            // A short row is not cut: it begins the next page.
            if (y + height > Bottom && height < (Bottom - Top) / 4) {
                NewPage();
                PlaceRows(header, padding);
            }
            std::vector<int> next(row.size(), 0);
            qreal from = 0;
            bool firstSlice = true;
            while (true) {
                const qreal room = Bottom - y - padding - (firstSlice ? padding : 0);
                if (contentHeight - from <= room) {
                    PlaceSlice(row, next, from, contentHeight,
                               contentHeight - from + padding + (firstSlice ? padding : 0), padding,
                               firstSlice);
                    break;
                }
                qreal cut = CutAt(row, next, from + room);
                if (cut <= from) {
                    if (!(AtTop() || y <= Top + headerHeight + 0.01)) {
                        NewPage();
                        PlaceRows(header, padding);
                        continue;
                    }
                    cut = from + room;  // a line taller than a page
                }
                PlaceSlice(row, next, from, cut, Bottom - y, padding, firstSlice);
                from = cut;
                firstSlice = false;
                NewPage();
                PlaceRows(header, padding);
            }
        }
        if (first) {
            Keep(headerHeight);
            PlaceRows(header, padding);
        }
        y += 6;
    }

    void PlaceTable(const ReportTable& table)
    {
        const qreal padding = CellPadding(table.ColumnCount());
        for (const QList<int>& group :
             TableFit::ColumnGroups(table, ReportPages::Face(), TextWidth, padding)) {
            PlaceTableGroup(TableFit::Columns(table, group));
        }
    }

    void PlaceChart(const ReportChart& chart)
    {
        const QSizeF size(ChartPainter::Width * ChartScale,
                          ChartPainter::HeightOf(chart) * ChartScale);
        if (!AtTop()) y += 4;
        Keep(size.height());
        Piece piece;
        piece.kind = Piece::Kind::Chart;
        piece.rect = QRectF(QPointF(Margin, y), size);
        piece.chart = std::make_shared<const ReportChart>(chart);
        Add(piece);
        y += size.height() + 6;
    }

    // What must follow a block on its page: a first line, a table's header
    // and first row, a whole chart.
    static qreal StartNeed(const ReportDocument::Block& block)
    {
        switch (block.kind) {
        case Kind::Table: return 60;
        case Kind::Chart: return ChartPainter::HeightOf(block.chart) * ChartScale + 4;
        case Kind::ChartValues: return 0;
        default: return 2.5 * StyleOf(block.kind).font.pointSizeF();
        }
    }
};

ReportPages::ReportPages(const Report& report, Text text, qsizetype partLength)
    : text_(text), partLength_(partLength)
{
    Builder builder(*this);
    builder.NewPage();
    const std::vector<ReportDocument::Block> blocks = ReportDocument::Blocks(report);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ReportDocument::Block& block = blocks[i];
        const qreal nextNeed = i + 1 < blocks.size() ? Builder::StartNeed(blocks[i + 1]) : 0;
        switch (block.kind) {
        case Kind::Table: builder.PlaceTable(block.table); break;
        case Kind::Chart: builder.PlaceChart(block.chart); break;
        // The chart draws its values as text.
        case Kind::ChartValues: break;
        default: builder.PlaceParagraph(block, nextNeed); break;
        }
    }
    // The pages' numbers, centred at their feet.
    std::vector<TextJob> numbers;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        numbers.push_back(JobOf(QString::number(page + 1), FaceAt(9), TextWidth, Qt::AlignHCenter));
    }
    const int first = builder.LayOut(numbers);
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const int index = first + static_cast<int>(page);
        const qreal height = builder.HeightOf(index);
        Piece number;
        number.layout = index;
        number.endLine = static_cast<int>(builder.Lines(index).size());
        number.offset = QPointF(Margin, PageHeight - Margin / 2 - height / 2);
        pages_[page].push_back(number);
    }
}

ReportPages::~ReportPages() = default;

int ReportPages::PageCount() const
{
    return static_cast<int>(pages_.size());
}

const std::vector<ReportPages::Heading>& ReportPages::Headings() const
{
    return headings_;
}

QFont ReportPages::Face()
{
    // Explanatory notes are set in a Times-like face; Liberation Serif has its
    // metrics and Cyrillic, DejaVu Serif is the fallback, and FreeSerif draws
    // the signs both lack (the symbol for a typed NUL).
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                      QStringLiteral("FreeSerif")});
    font.setStyleHint(QFont::Serif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(11);
    return font;
}

void ReportPages::Paint(QPainter& painter, int page) const
{
    painter.save();
    painter.setPen(QPen(Qt::black, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    for (const Piece& piece : pages_[static_cast<std::size_t>(page)]) {
        switch (piece.kind) {
        case Piece::Kind::Frame: painter.drawRect(piece.rect); break;
        case Piece::Kind::Lines: {
            const SetText& set = texts_[static_cast<std::size_t>(piece.layout)];
            for (int i = piece.firstLine; !set.parts.empty() && i < piece.endLine; ++i) {
                const SetText::Line& line = set.lines[static_cast<std::size_t>(i)];
                set.parts[static_cast<std::size_t>(line.part)]
                    ->lineAt(line.partLine)
                    .draw(&painter, piece.offset);
            }
            break;
        }
        case Piece::Kind::Chart:
            painter.save();
            painter.translate(piece.rect.topLeft());
            painter.scale(ChartScale, ChartScale);
            ChartPainter::Paint(painter, *piece.chart);
            painter.restore();
            painter.setPen(QPen(Qt::black, BorderWidth));
            break;
        }
    }
    painter.restore();
}

void ReportPages::ForEachGlyphRun(int page,
                                  const std::function<void(const GlyphRun&, QPointF)>& use) const
{
    for (const Piece& piece : pages_[static_cast<std::size_t>(page)]) {
        if (piece.kind != Piece::Kind::Lines) continue;
        const auto& lines = texts_[static_cast<std::size_t>(piece.layout)].lines;
        for (int i = piece.firstLine; i < piece.endLine; ++i) {
            for (const GlyphRun& run : lines[static_cast<std::size_t>(i)].runs)
                use(run, piece.offset);
        }
    }
}

const std::vector<std::shared_ptr<const TrueTypeFont>>& ReportPages::Faces() const
{
    return faces_;
}

QString ReportPages::MissingCharacters(const Report& report)
{
    // With no face at all, fontconfig's aliases remain and resolve to nothing.
    if (QFontInfo(Face()).family().isEmpty()) return QStringLiteral("*");
    // The distinct characters of the regular and of the bold text.
    QSet<char16_t> seen[2];
    QString distinct[2];
    auto collect = [&](const QString& text, bool bold) {
        for (QChar c : text) {
            const auto category = c.category();
            if (c.isSpace() || category == QChar::Other_Format ||
                category == QChar::Other_Control || c.isSurrogate() ||
                seen[bold].contains(c.unicode())) {
                continue;
            }
            seen[bold].insert(c.unicode());
            distinct[bold] += c;
        }
    };
    for (const ReportDocument::Block& block : ReportDocument::Blocks(report)) {
        collect(block.text, StyleOf(block.kind).font.bold());
        block.table.ForEachCell(
            [&](int, int, const QString& caption, bool heading) { collect(caption, heading); });
        collect(block.chart.Title, false);
        for (const ReportChartBar& bar : block.chart.Bars)
            collect(bar.Label + bar.ValueText, false);
    }
    // Each character on its own: the glyph 0 of a run is the face's sign
    // for a character neither it nor a fallback has.
    QString missing;
    for (bool bold : {false, true}) {
        for (QChar c : distinct[bold]) {
            QTextLayout layout(QString(c), FaceAt(10, bold), &PointDevice());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool drawn = false;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                for (quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
            }
            if (!drawn && !missing.contains(c)) missing += c;
        }
    }
    return missing;
}

}  // namespace Document
