#include "services/backup.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/full_disk.h"
#include "services/messages.h"
#include "services/page_copy.h"
#include "services/program_folder.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "store/settings_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryFile>
#include <atomic>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace services {
namespace {

// The copy must be on the disk before it replaces the last good one.
bool syncToDisk(const QString &path)
{
#ifdef Q_OS_WIN
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return _commit(file.handle()) == 0;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

BackupCopy copyTo(const QString &target)
{
    BackupCopy copy{target, {}};
    if (const auto error = copyDatabase(mainDatabaseFile(), target))
        copy.error = *error;
    return copy;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

std::optional<QString> copyDatabase(const QString &source, const QString &target)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(source).isFile())
        return QStringLiteral("The database %1 does not exist.").arg(shown(source));
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The folder %1 does not exist.").arg(shown(folder));
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return QStringLiteral("%1 is the database itself.").arg(shown(target));

    // A copy that fails for want of room says so: the operator frees space rather than
    // looking for a fault in the database or the folder. The free space is read once the
    // unfinished copy is gone, since that copy took up whatever room there was.
    QString temp;
    const auto failed = [&](const QString &text) -> std::optional<QString> {
        const bool full = diskHasNoRoom(folder);
        if (!temp.isEmpty())
            QFile::remove(temp);
        if (!full)
            return text;
        return QStringLiteral("The disk holding %1 is full: the copy did not fit (%2 free there). The earlier copy "
                              "is kept as it was.\n(%3)")
            .arg(shown(folder), freeSpaceText(freeDiskBytes(folder)), text);
    };

    // A unique empty file beside the target reserves the name, is its owner's alone, and
    // keeps the final rename on one disk.
    {
        QTemporaryFile reserve(QDir(folder).filePath(targetInfo.fileName() + QStringLiteral(".XXXXXX.tmp")));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return failed(QStringLiteral("%1 cannot be written: %2").arg(shown(folder), reserve.errorString()));
        temp = reserve.fileName();
    }

    // SQLite's online backup copies the pages as they stand in one read transaction: the
    // database as of one moment, taken while the program holds it open, and checked.
    if (const auto error = pageCopyDatabase(source, temp))
        return failed(*error);
    if (!syncToDisk(temp))
        return failed(QStringLiteral("%1 cannot be written to the disk.").arg(shown(temp)));

    // Journal files left beside an older copy belong to that copy, never to this one.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(suffix));
    if (!replaceFile(temp, target))
        return failed(QStringLiteral("%1 cannot be replaced.").arg(shown(target)));
#ifndef Q_OS_WIN
    syncToDisk(folder);
#endif
    return std::nullopt;
}

QString mainDatabaseFile()
{
    const QString name = mainDb().databaseName();
    return name.isEmpty() ? programPath(QStringLiteral("DATA/Quelm.db")) : name;
}

QString exportFolder()
{
    // An unreadable folder setting means no dated copy, as an empty one does.
    QString folder;
    ignoringFailure("reading the export folder", [&] { folder = store::exportPath(mainDb()).trimmed(); });
    return folder;
}

QString secondBackupFolder()
{
    return siteSettings()->value(kSecondBackupKey).toString().trimmed();
}

QString datedBackupName(const QDate &day)
{
    return day.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".db");
}

ClosingBackupResult takeClosingBackup()
{
    ClosingBackupResult result;
    if (!forceShortDateFormat()) {
        result.shortDateFailed = true;
        return result;
    }
    // Without the main database open there is nothing of this run to keep.
    if (!mainDb().isOpen())
        return result;
    result.copies << copyTo(programPath(kRollingBackupName));

    const QDate day = today();
    const QString dayText = day.toString(QStringLiteral("ddMMyyyy"));
    const QSqlDatabase db = mainDb();
    // The day is recorded before its copies are made, so a copy that fails is not
    // retried at every later close of the same day; the failure is reported instead.
    // When the record cannot be read or written the daily copies are made all the same:
    // a copy too many costs nothing, a missing one may cost the society's data.
    try {
        if (store::backupDayRecorded(db, dayText))
            return result;
        store::recordBackupDay(db, dayText);
    } catch (const SqlError &e) {
        result.bookkeepingError =
            e.diskFull ? diskFullText(QStringLiteral("the day was not recorded"), e.message) : e.message;
    }
    result.firstCloseOfDay = true;

    if (const QString second = secondBackupFolder(); !second.isEmpty())
        result.copies << copyTo(QDir(second).filePath(kSecondBackupName));
    // An empty export folder means no dated copy, never one at the root of a drive.
    if (const QString folder = exportFolder(); !folder.isEmpty())
        result.copies << copyTo(QDir(folder).filePath(datedBackupName(day)));
    return result;
}

void closingBackup()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const ClosingBackupResult result = takeClosingBackup();
    QGuiApplication::restoreOverrideCursor();
    if (result.shortDateFailed) {
        plain(kRegionalSettingsFailedNotice);
        return;
    }
    QStringList failures;
    if (!result.bookkeepingError.isEmpty())
        failures << QStringLiteral("BACKUP_DATES: ") + result.bookkeepingError;
    for (const BackupCopy &copy : result.copies)
        if (!copy.error.isEmpty())
            failures << shown(copy.target) + QStringLiteral(": ") + copy.error;
    if (!failures.isEmpty())
        critical(kBackupFailed + failures.join(u'\n'));
}

} // namespace services
