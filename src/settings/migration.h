#pragma once
// The copy of the legacy day book DAIRY into MILK_RECEIPTS, so that the day book,
// statements and reports see the receipts of the earlier program, and the indexes the
// maintenance buttons add. A migrated receipt carries its migration key in
// receipt_type, which makes the copy repeatable: a key already present is not copied
// again. It also carries the marker in s_no and a record number from 5000 upwards.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace settings {

// s_no of every migrated receipt: the digits 1 to 8 in order. Entry screens write 1.
constexpr double kMigratedMarker = 12345678;
// The record numbers of one copy run from here, one per legacy row read.
constexpr int kFirstMigratedRecordNo = 5000;

// "C", the producer number, the date as DDMMYYYY, the day letter and the milk type,
// run together: "C17" "05062015" "A" "B" for producer 17's buffalo milk on the morning of
// 5 June 2015.
QString migrationKey(const QVariant &pno, const QDate &date, const QString &day, const QString &tmilk);

// "AM" for the day letter "A", "PM" for "P", "N" for anything else.
QString migratedSession(const QString &day);

struct CopySteps {
    std::function<void(int maximum)> started;  // the number of legacy rows read (1 when none)
    std::function<void(int done)> progressed;  // after each legacy row
};

struct CopyResult {
    int read = 0;    // legacy rows of the range
    int copied = 0;  // receipts added and kept
    std::optional<QString> error; // why the copy stopped, when it did
};

// Copies the DAIRY rows dated From to To (both included), in date order, that are not
// yet in the day book. The receipts go in batches, each in one transaction: a copy that
// stops keeps every batch stored before the error, and a later run skips them by their
// keys.
CopyResult copyLegacyDayBook(QSqlDatabase db, const QDate &from, const QDate &to, const QDateTime &now,
                             const CopySteps &steps = {});

// The days holding migrated receipts, newest first (the column receipt_date).
QSqlQuery migratedDates(const QSqlDatabase &db);

// The maintenance indexes: "Uidx_Products" on the table's columns, not unique. Index
// names are per database here, so each table's index carries the table's name after
// it, as the launcher's do. Refused (SqlError) when the index exists.
struct MaintenanceIndex {
    QString table;
    QStringList columns;
};
const MaintenanceIndex kReceiptsIndex{QStringLiteral("MILK_RECEIPTS"),
                                      {QStringLiteral("receipt_date"), QStringLiteral("milk_session")}};
const MaintenanceIndex kReceiptsLogIndex{QStringLiteral("MILK_RECEIPTS_LOG"),
                                         {QStringLiteral("receipt_date"), QStringLiteral("milk_session")}};
const MaintenanceIndex kDairyIndex{QStringLiteral("DAIRY"), {QStringLiteral("date"), QStringLiteral("day")}};
QString maintenanceIndexName(const MaintenanceIndex &index);
void createMaintenanceIndex(const QSqlDatabase &db, const MaintenanceIndex &index);

} // namespace settings
