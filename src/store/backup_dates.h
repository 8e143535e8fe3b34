#pragma once
// BACKUP_DATES, the days whose daily copies were made, and EXPORT_PATH, the folder of the
// dated copy, as the closing backup reads them.

#include <QSqlDatabase>
#include <QString>

namespace store {

// The first EXPORT_PATH row's file_path as stored; empty without a row. Throws SqlError.
QString exportPath(const QSqlDatabase &db);

// Whether BACKUP_DATES holds the day (its ddMMyyyy text). Throws SqlError.
bool backupDayRecorded(const QSqlDatabase &db, const QString &dayText);

// Records the day in BACKUP_DATES. Throws SqlError.
void recordBackupDay(const QSqlDatabase &db, const QString &dayText);

} // namespace store
