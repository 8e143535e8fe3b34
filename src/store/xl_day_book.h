#pragma once
// "XL Style Day Book": a session's day book copied into the work table
// MILK_RECEIPTS_REPORT, which the DAY_BOOK template reads.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace store {

// Empties the work table and copies into it every receipt of the date and session that
// has litres and is not deleted, by record number: date, session, producer, name, milk
// type, litres, FAT, LR, SNF, rate, amount, record number, s_no and status. The session
// matches as written ("am" is not "AM"). All of it lands or none (SqlError). Returns the
// number of rows copied.
int fillXlDayBook(QSqlDatabase db, const QDate &receiptDate, const QString &session);

} // namespace store
