#pragma once
// The legacy day book DAIRY and what its copy into MILK_RECEIPTS reads and writes: the
// legacy rows of a date range, the migration keys already copied, the migrated receipts
// themselves and the maintenance indexes.

#include "services/sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace store {

// One DAIRY row as stored.
struct LegacyDairyRow {
    QVariant sno, pno, date, day, tmilk, liters, lr, fat, snf, lrate, amount, pname;
};

// The DAIRY rows dated From to To (both included), in date order. Legacy dates may
// carry a time of day: the range ends before the day after To. Throws SqlError.
std::vector<LegacyDairyRow> legacyDairyRows(const QSqlDatabase &db, const QDate &from, const QDate &to);

// The receipt types of the day book that may be migration keys (those starting "C").
// Throws SqlError.
QStringList migrationKeysPresent(const QSqlDatabase &db);

// A migrated receipt as it is added to the day book.
struct MigratedReceipt {
    QDate receiptDate;
    QString milkSession;
    QVariant producerNo, producerName, milkType, ltrs, fat, lr, snf, rate, amount;
    int recordNo = 0;
    QString receiptType; // the migration key
    QDate entryDate;
    QString entryTime;
    double sNo = 0;
    QString eDate;
};

// Adds migrated receipts one by one, the statement prepared once.
class MigratedReceipts {
public:
    explicit MigratedReceipts(const QSqlDatabase &db);
    void insert(const MigratedReceipt &receipt);

private:
    services::PreparedSql insert_;
};

// The days holding receipts whose s_no is `marker`, newest first: receipt_date.
QSqlQuery datesWithMarker(const QSqlDatabase &db, double marker);

// Creates the index `name` on the table's columns, not unique; refused (SqlError) when
// it exists. Names of the program's own tables and columns, never typed by a user.
void createIndex(const QSqlDatabase &db, const QString &name, const QString &table, const QStringList &columns);

} // namespace store
