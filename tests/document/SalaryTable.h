// SPDX-License-Identifier: GPL-3.0-or-later
// The report's widest table: the base-salary section's nine columns, with
// the numbers of five of them given.
#pragma once

#include "document/Report.h"

namespace ReportSamples {

// Builds a sample table with one heading row, one work row and one total row, putting the caller's
// text unchanged into five cells of both rows. Tests can therefore make the table too wide just by
// passing a longer number, while the headings stay the same.
inline Document::ReportTable SalaryTable(const QString& number)
{
    Document::ReportTable table;
    table.ColumnHeadings = {QStringLiteral("№"),
                            QStringLiteral("Наименование работы"),
                            QStringLiteral("Категория инженера-программиста"),
                            QStringLiteral("Месячный оклад, руб(Ом)"),
                            QStringLiteral("Дневная ставка, руб/день(Сдн)"),
                            QStringLiteral("Трудоемкость разработки ИС, чел-дн(Трi)"),
                            QStringLiteral("Повременная заработная плата, руб(Зi)"),
                            QStringLiteral("Премиальная доплата, руб(Пi)"),
                            QStringLiteral("Основная заработная плата, руб(Зоi)")};
    table.Rows = {
        {"1", QStringLiteral("Проектирование информационного обеспечения"),
         QStringLiteral("ведущий"), number, number, "10", number, number, number},
        {"10", QStringLiteral("Итого:"), QString(), number, number, "10", number, number, number}};
    // The first two columns label a row, so when the table is split into column groups they are
    // repeated in front of each group's own columns.
    table.HeadingColumns = 2;
    return table;
}

}  // namespace ReportSamples
