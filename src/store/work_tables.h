#pragma once
// MILK_RECEIPTS_REPORT, the work table of the day book review screens, and the reads of
// the day book that those screens make: the double entries of a session copied into the
// work table, its rows as the verification grids list them, the soft delete offered
// there, and the active receipts and sums of the instant day book.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace store {

const QString kMilkReceiptsReport = QStringLiteral("MILK_RECEIPTS_REPORT");

// Empties the work table. Throws SqlError.
void emptyMilkReceiptsReport(const QSqlDatabase &db);

// Adds to the work table every active receipt of each producer who has two or more
// active receipts of one milk type ("B" or "C") in that session, by milk type, producer
// and record number. Returns the number of rows copied. Throws SqlError.
int copyDoubleEntries(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

// The work table's rows of one milk type as the verification grids list them: record
// number, date, producer, name, type, session, litres, LR, FAT, rate, amount and the
// record number again, by producer and record number. Throws SqlError.
QSqlQuery doubleEntryRows(const QSqlDatabase &db, const QString &milkType);

// What identifies the receipt of a verification grid's row.
struct ListedReceipt {
    QDate receiptDate;
    QString session, milkType;
    double recordNo = 0;
};

enum class SoftDeleteResult {
    Deleted,
    // The receipt was deleted earlier; it keeps the date and time of its first deletion.
    AlreadyDeleted,
    NotFound,
};

// Marks the first receipt that matches as deleted with the date and time of the delete,
// and removes its copies from the work table, in one transaction (SqlError leaves both
// unchanged).
SoftDeleteResult softDeleteListedReceipt(QSqlDatabase db, const ListedReceipt &receipt, const QDateTime &now);

// ---- The instant day book ----------------------------------------------------------

enum class ReceiptOrder { Producer, Entry };

// One active receipt as the day book lists it; a Null figure stays Null.
struct DayBookReceipt {
    QVariant milkType, producerNo, ltrs, lr, fat, snf, rate, amount, receiptType, weighingLtrs;
};

// The active receipts of one milk type in the session, by producer or by entry (record
// number). Throws SqlError.
QList<DayBookReceipt> dayBookReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                      const QString &milkType, ReceiptOrder order);

// The same of one milk type, or (none given) of buffalo and cow, in one reading: the
// buffalo receipts first, each type's in the order asked. Throws SqlError.
QList<DayBookReceipt> dayBookSessionReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                             const std::optional<QString> &milkType, ReceiptOrder order);

// Sums of the session's active receipts; Null when there are none.
struct DayBookSums {
    QVariant ltrs, amount, weighingLtrs;
};

// Of one milk type, or of both without one. Throws SqlError.
DayBookSums dayBookSums(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                        const std::optional<QString> &milkType);

// ---- The day's receipts and the deletion of a session ------------------------------

// Adds to the work table, without emptying it, every active receipt of the session,
// buffalo before cow, by producer and record number. The session matches as written:
// "am" is not "AM". Returns the number of rows copied. Throws
// SqlError.
int copySessionReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

// Which producers of a day the AM-PM comparison lists.
enum class DayProducers {
    All,
    // Those without an active receipt in the morning or without one in the evening, of
    // any milk type; a session other than exactly "AM" or "PM" counts for neither.
    MissingASession,
};

// Adds to the work table every active receipt of the day of those producers, by
// producer and record number. Returns the number of rows copied. Throws SqlError.
int copyDayReceipts(const QSqlDatabase &db, const QDate &receiptDate, DayProducers producers);

// Every row of the work table as the verification grids list them, by producer and in
// the order the rows were copied. Throws SqlError.
QSqlQuery workTableRows(const QSqlDatabase &db);

// The figures that the multiple-entry search matches besides the record number.
struct ReceiptFigures {
    double producerNo = 0, ltrs = 0, lr = 0, fat = 0;
};

// As softDeleteListedReceipt, the receipt matched also by its producer, litres, LR and
// FAT.
SoftDeleteResult softDeleteListedReceipt(QSqlDatabase db, const ListedReceipt &receipt, const ReceiptFigures &figures,
                                         const QDateTime &now);

// Marks every active receipt of that milk type in the session as deleted with the date
// and time of the delete and removes their copies from the work table, in one
// transaction: all of them or none (SqlError). The session matches as written. Returns
// the number of receipts marked.
int softDeleteSession(QSqlDatabase db, const QDate &receiptDate, const QString &session, const QString &milkType,
                      const QDateTime &now);

// The figures behind a milk type's total line of the day book report: the sums of the
// session's active receipts of that type and their count. A sum is Null when no receipt
// counts.
struct DayBookTypeTotals {
    QVariant ltrs, amount, kgs, kgFat, kgSnf, lr;
    qint64 count = 0;
};
// Both types' totals and the litres and amount of the whole session, whatever the type.
struct DayBookSessionTotals {
    DayBookTypeTotals buffalo, cow;
    QVariant ltrs, amount;
};

// The one reading of the session behind the day book report: its active receipts as
// dayBookSessionReceipts chooses them, each handed to `take` as the table gives them,
// and `order`, the places (counted from 0 in the order taken) of the receipts in the
// order dayBookSessionReceipts lists them; with the session's totals summed over the
// same rows as the database's sum() adds them up. A session has thousands of receipts:
// the report keeps its own short lines of them, not the receipts. Throws SqlError.
struct DayBookSessionReading {
    std::vector<qsizetype> order;
    DayBookSessionTotals totals;
};
DayBookSessionReading readDayBookSession(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                         const std::optional<QString> &milkType, ReceiptOrder order,
                                         const std::function<void(const DayBookReceipt &)> &take);

// ---- The spreadsheet-style day book ------------------------------------------------

// Refills the work table with the session's receipts as the DAY_BOOK template lays them
// out: every receipt of the date and session but those of 0 litres and the deleted
// ones, with their serial and status columns. Lands whole or not at all; returns the
// number of rows copied. Throws SqlError.
int refillXlDayBook(QSqlDatabase db, const QDate &receiptDate, const QString &session);

} // namespace store
