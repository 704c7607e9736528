// SPDX-License-Identifier: GPL-3.0-or-later
// The type size and column widths of report tables: the usual size where the
// words fit, a smaller one where they would not, every column at least as
// wide as its widest word, and the widths filling the room exactly.
#include "document/TableFit.h"

#include "SalaryTable.h"

#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using Document::ReportTable;
using Document::TableFit;

namespace {

// The width between A4's margins of 2 cm, in points, as the report has it.
constexpr qreal Room = (21.0 - 4.0) / 2.54 * 72;

QFont Body()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    return font;
}

QFont At(qreal pointSize, bool bold)
{
    QFont font = Body();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

qreal Sum(const QList<qreal>& values)
{
    return std::accumulate(values.begin(), values.end(), qreal(0));
}

ReportTable CostTable()
{
    ReportTable table;
    table.ColumnHeadings = {QStringLiteral("№"), QStringLiteral("Статьи затрат"),
                            QStringLiteral("Сума, руб")};
    table.Rows = {{"1", QStringLiteral("Отчисление на социальное страхование"), "312"},
                  {"7", QStringLiteral("Итого:"), "5316"}};
    return table;
}

// Every column holds each of its cells' widest run at the chosen size.
void ExpectEveryRunFits(const ReportTable& table, const TableFit& fit, qreal padding)
{
    const QList<qreal> widths = fit.ColumnWidths();
    table.ForEachCell([&](int, int c, const QString& caption, bool bold) {
        EXPECT_GE(widths[c], TableFit::WidestRun(caption, At(fit.PointSize(), bold)) + 2 * padding)
            << caption.toStdString() << " in column " << c;
    });
}

}  // namespace

TEST(TableFit, ANarrowTableKeepsTheUsualSize)
{
    const ReportTable table = CostTable();
    const TableFit fit(table, Body(), Room, 3);
    EXPECT_TRUE(fit.Fits());
    EXPECT_EQ(fit.PointSize(), TableFit::UsualPointSize);
    ASSERT_EQ(fit.ColumnWidths().size(), 3);
    EXPECT_NEAR(Sum(fit.ColumnWidths()), Room, 1e-6);
    ExpectEveryRunFits(table, fit, 3);
    // The column of the long captions is the widest, the numbers' the narrowest.
    EXPECT_GT(fit.ColumnWidths()[1], fit.ColumnWidths()[2]);
}

TEST(TableFit, AWideTableIsSetSmallerOrInColumnGroupsUntilEveryNumberFits)
{
    // The numbers as long as a double's shortest exact form gets in that
    // section: seventeen digits, a point and a sign; then the widest caption
    // the windows show: fifteen digits and an exponent of four.
    struct Case {
        const char* number;
        std::size_t groups;
    } cases[] = {{"1692.3076923076926", 2},
                 {"13636.363636363637", 2},
                 {"-136363.63636363637", 2},
                 {"-1,23456789012345E-4932", 2}};
    qreal previous = TableFit::UsualPointSize + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const ReportTable table = ReportSamples::SalaryTable(QString::fromLatin1(c.number));
        const auto groups = TableFit::ColumnGroups(table, Body(), Room, 2);
        ASSERT_EQ(groups.size(), c.groups);
        QList<int> seen;
        qreal smallest = TableFit::UsualPointSize;
        for (const QList<int>& group : groups) {
            // Each group repeats the row headings, then the next columns in order.
            ASSERT_GE(group.size(), 3);
            EXPECT_EQ(group.mid(0, 2), (QList<int>{0, 1}));
            seen << group.mid(2);
            const ReportTable part = TableFit::Columns(table, group);
            EXPECT_EQ(part.HeadingColumns, 2);
            EXPECT_EQ(part.ColumnCount(), group.size());
            const TableFit fit(part, Body(), Room, 2);
            EXPECT_TRUE(fit.Fits());
            EXPECT_GE(fit.PointSize(), TableFit::SmallestPointSize);
            EXPECT_NEAR(Sum(fit.ColumnWidths()), Room, 1e-6);
            ExpectEveryRunFits(part, fit, 2);
            smallest = std::min(smallest, fit.PointSize());
        }
        EXPECT_EQ(seen, (QList<int>{2, 3, 4, 5, 6, 7, 8}));
        EXPECT_LE(smallest, previous) << "a longer number needs no larger type";
        previous = smallest;
    }
}

TEST(TableFit, ATableThatFitsAtTheSmallestSizeIsOneGroup)
{
    const ReportTable table = ReportSamples::SalaryTable(QStringLiteral("20455"));
    const auto groups = TableFit::ColumnGroups(table, Body(), Room, 2);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front().size(), 9);
    const TableFit fit(table, Body(), Room, 2);
    EXPECT_TRUE(fit.Fits());
    EXPECT_LT(fit.PointSize(), TableFit::UsualPointSize);
    EXPECT_GE(fit.PointSize(), TableFit::SmallestPointSize);
    ExpectEveryRunFits(table, fit, 2);
}

TEST(TableFit, AWordTooLongForThePageTakesTheSmallestSizeAndStillFillsTheRoom)
{
    ReportTable table = CostTable();
    table.Rows.push_back({"8", QString(200, QChar(u'ш')), "0"});
    const TableFit fit(table, Body(), Room, 3);
    EXPECT_FALSE(fit.Fits());
    EXPECT_EQ(fit.PointSize(), TableFit::SmallestPointSize);
    EXPECT_NEAR(Sum(fit.ColumnWidths()), Room, 1e-6);
    for (qreal width : fit.ColumnWidths()) EXPECT_GT(width, 0);
}

TEST(TableFit, ARunEndsAtABlankAndAfterAHyphenOrASlash)
{
    const QFont font = At(10, false);
    const struct {
        const char* caption;
        const char* widest;
    } cases[] = {
        {"чел-дн(Трi)", "дн(Трi)"},
        {"руб/день(Сдн)", "день(Сдн)"},
        {"Итого:  все", "Итого:"},
        {"1692.3076923076926", "1692.3076923076926"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TableFit::WidestRun(QString::fromUtf8(c.caption), font),
                         TableFit::WidestRun(QString::fromUtf8(c.widest), font))
            << c.caption;
    }
    EXPECT_GT(TableFit::WidestRun(QStringLiteral("чел-"), font),
              TableFit::WidestRun(QStringLiteral("чел"), font))
        << "the hyphen stays with the part before it";
}
