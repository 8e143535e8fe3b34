#pragma once
// The refills of the work table that the review screens make for a session or a day, and
// the deletion of a whole session's buffalo or cow milk.

#include "store/work_tables.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace review {

// Receipts carry only these two sessions; any other text, "am" included, is none.
bool isMilkSession(const QString &session);

// "View Day Book": refills the work table with the session's active buffalo receipts
// and then its cow receipts. A session that is no milk session leaves the table empty.
// The refill lands whole or not at all (SqlError). Returns the number of rows copied.
int collectSessionReceipts(QSqlDatabase db, const QDate &receiptDate, const QString &session);

using store::DayProducers;

// "AM - PM DAY BOOK" and "NON AM OR PM DAY BOOK": refills the work table with the day's
// active receipts of every producer, or of those who did not deliver in both sessions.
// The refill lands whole or not at all (SqlError). Returns the number of rows copied.
int collectDayReceipts(QSqlDatabase db, const QDate &receiptDate, DayProducers producers);

// "Delete Buffalo Milk" and "Delete Cow Milk": marks every active receipt of the milk
// type in the session as deleted, all of them or none (SqlError). A session that is no
// milk session marks nothing. Returns the number of receipts marked.
int deleteSessionMilk(QSqlDatabase db, const QDate &receiptDate, const QString &session, const QString &milkType,
                      const QDateTime &now);

} // namespace review
