#pragma once
// The instant day book of one session of one day: the session's active buffalo
// receipts, then its cow receipts, each block with its column heading, rows and total,
// and a grand total after the cow block. The screen RPT_DAY_BOOK_INSTANT shows it in
// its list and prints it; the older entry screen writes a narrower form into that list.

#include "store/work_tables.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace review {

using store::ReceiptOrder;

// Dashes of the rule: the list is wider than the printed page.
constexpr int kListRule = 138;
constexpr int kPrintRule = 81;

// The report's lines, tab-separated. Throws SqlError when the receipts cannot be read
// (an unreadable society only turns its name and number into "NA").
QStringList instantDayBookLines(const QSqlDatabase &db, const QDate &date, const QString &session, ReceiptOrder order,
                                int ruleLength);

// The older entry screen's day report: the same blocks without the entry source and
// scale litres columns, in producer order, always ending with the grand total.
QStringList olderDayReportLines(const QSqlDatabase &db, const QDate &date, const QString &session);

} // namespace review
