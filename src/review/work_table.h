#pragma once
// MILK_RECEIPTS_REPORT, the work table of the day book review screens: emptied and
// refilled just before a screen shows it, so its rows mean something only until the
// next refill by any screen. Also the soft delete of one receipt that the verification
// screens offer on a double-click.

#include "store/work_tables.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace review {

// CollectMultipleEntries: refills the work table with every active receipt of each
// producer who has two or more active receipts of one milk type in the session. A
// producer who brought one buffalo and one cow delivery is no double entry. A session
// other than exactly "AM" or "PM" matches nothing and leaves the table empty. The refill
// lands whole or not at all (SqlError). Returns the number of rows copied.
int collectDoubleEntries(QSqlDatabase db, const QDate &receiptDate, const QString &session);

// Empties the work table.
void emptyWorkTable(const QSqlDatabase &db);

using store::SoftDeleteResult;

// SoftDeleteReceipt: marks the receipt of that date, session, milk type and record
// number as deleted with the date and time of the delete, and removes its copies from
// the work table, in one transaction (SqlError leaves both unchanged).
SoftDeleteResult softDeleteReceipt(QSqlDatabase db, const QDate &receiptDate, const QString &session,
                                   const QString &milkType, double recordNo, const QDateTime &now);

} // namespace review
