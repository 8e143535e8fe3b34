#pragma once
// The day book report of one session of one day (RPT_DAY_BOOK_NEW): the wide report of
// every active receipt with its quality, entry source and scale litres, a total line
// per milk type with the average LR, FAT, SNF and rate, and the grand total; and the
// mini day book, the narrow form of the same session for the slip printer.

#include "store/work_tables.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace review {

// The screen's milk choice: "B", "C" or "B And Cow".
enum class DayBookMilk { Buffalo, Cow, BuffaloAndCow };

// The list is wider than the printed page, so its rules are longer.
enum class DayBookForm { View, Print };

struct DayBookRequest {
    QDate date;
    QString session;
    DayBookMilk milk = DayBookMilk::BuffaloAndCow;
};

// The wide report's lines, tab-separated. The printed form ends with the signature
// block. Throws SqlError when the receipts cannot be read (an unreadable society only
// turns its name and number into "NA").
QStringList dayBookReportLines(const QSqlDatabase &db, const DayBookRequest &request, store::ReceiptOrder order,
                               DayBookForm form);

// How many lines of the wide report come before the column heading: the View empties
// the report text file after writing these into the list.
constexpr int kDayBookHeadingLines = 3;

// The mini day book's lines, in producer order.
QStringList miniDayBookLines(const QSqlDatabase &db, const DayBookRequest &request, DayBookForm form);

} // namespace review
