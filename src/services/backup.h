#pragma once
// Copies of the main database: the rolling copy at every close of the main window, the
// two daily copies at the first close of a day, and the copy the BACKUP screen makes on
// demand. Every copy is a consistent snapshot taken with SQLite's online backup into a
// temporary file beside the target, checked, written to disk and only then renamed
// over the target: a failed copy never leaves a half-written file where the last good
// copy was, and the open database file is never copied byte by byte.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace services {

// Copies the database file `source` to `target`, replacing it. The error text on failure
// (also when `target` is the database file itself).
std::optional<QString> copyDatabase(const QString &source, const QString &target);

// The file of the main database as the connection opened it.
QString mainDatabaseFile();

// The export folder: the first EXPORT_PATH row's file_path, trimmed; empty when there is
// no row, the row is empty or the table cannot be read.
QString exportFolder();

// The folder of the daily copy that once went to the fixed drive D:, from quelm.ini
// ([backup] second_path); empty when unset.
QString secondBackupFolder();
const QString kSecondBackupKey = QStringLiteral("backup/second_path");

// The names of the copies.
const QString kRollingBackupName = QStringLiteral("BACKUP.db");
const QString kSecondBackupName = QStringLiteral("QUELM_BACKUP.db");
// The day's dated copy in the export folder: DDMMYYYY.db.
QString datedBackupName(const QDate &day);

// The first line of every backup failure's critical box; the failures follow it.
const QString kBackupFailed = QStringLiteral("Backup Failed.\n");

struct BackupCopy {
    QString target;
    QString error; // empty when the copy was made
};

struct ClosingBackupResult {
    bool shortDateFailed = false;
    bool firstCloseOfDay = false;
    QList<BackupCopy> copies; // in the order tried
    QString bookkeepingError; // BACKUP_DATES could not be read or written
};

// The closing backup without any box: force the short date (a failure takes no copy),
// refresh the rolling copy, and on the first close of the day record the day in
// BACKUP_DATES and make the second-path and the dated copies. Each copy is tried on its
// own, so one failing copy does not skip the others.
ClosingBackupResult takeClosingBackup();

// The closing backup run by the main window after its child screens have closed; it
// shows "Regional Settings Failed" when the short date cannot be forced and names every
// copy that failed.
void closingBackup();

} // namespace services
