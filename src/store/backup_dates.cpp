/*
 * Reads the export folder and checks or records the backup days.
 */
#include "store/backup_dates.h"

#include "services/sql.h"

namespace store {

QString exportPath(const QSqlDatabase &db)
{
    // With no row the value is invalid and toString gives an empty string.
    return services::scalar(db, QStringLiteral("SELECT file_path FROM EXPORT_PATH ORDER BY rowid LIMIT 1")).toString();
}

bool backupDayRecorded(const QSqlDatabase &db, const QString &dayText)
{
    // A valid value means a row matched; the SELECT 1 only tests that a row exists.
    return services::scalar(db, QStringLiteral("SELECT 1 FROM BACKUP_DATES WHERE backup_date = :day LIMIT 1"),
                            {{QStringLiteral("day"), dayText}})
        .isValid();
}

void recordBackupDay(const QSqlDatabase &db, const QString &dayText)
{
    services::runSql(db, QStringLiteral("INSERT INTO BACKUP_DATES (backup_date) VALUES (:day)"),
                     {{QStringLiteral("day"), dayText}});
}

} // namespace store
