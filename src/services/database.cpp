#include "services/database.h"

#include "services/full_disk.h"
#include "services/program_folder.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace services {
namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What the operator reads when a database cannot be used because the disk holding it is
// full: nothing is wrong with the file, and restoring an older copy would throw away
// every receipt since that copy.
QString diskFullAtStart(const QString &folder, const QString &engineText, bool firstStart)
{
    const QString kept = firstStart ? QStringLiteral("No database was made.")
                                    : QStringLiteral("The databases are whole: nothing stored in them was changed.");
    return QStringLiteral("The disk holding %1 is full (%2 free).\n"
                          "%3 Free some space on that disk and start Quelm again.\n\n%4")
        .arg(shownPath(folder), freeSpaceText(freeDiskBytes(folder)), kept, engineText);
}

// The same for the database file that could not be used.
QString diskFullAtStartOf(const QString &file, const QString &engineText, bool firstStart)
{
    return diskFullAtStart(QFileInfo(file).absolutePath(), shownPath(file) + QStringLiteral(": ") + engineText,
                           firstStart);
}

// Why the file is damaged, or nothing when it is not: its header is not a database's, or
// SQLite's quick check of it fails. Only such a file is called damaged.
std::optional<QString> damage(const QSqlDatabase &db, const QString &file)
{
    QFile header(file);
    if (header.open(QIODevice::ReadOnly) && header.size() > 0 && !header.read(16).startsWith("SQLite format 3"))
        return QStringLiteral("it is not a database file");
    try {
        const QString check = scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
        if (check != u"ok")
            return QStringLiteral("its check says: %1").arg(check);
    } catch (const SqlError &e) {
        const int code = e.code & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            return QStringLiteral("its check fails: %1").arg(e.message);
    }
    return std::nullopt;
}

// The message for a database that opened but cannot be used: a full disk, a damaged
// file, or another failure told in the engine's words.
QString unusable(const QSqlDatabase &db, const QString &file, const SqlError &error, bool firstStart)
{
    if (error.diskFull)
        return diskFullAtStartOf(file, error.message, firstStart);
    if (const auto why = damage(db, file))
        return QStringLiteral("The database %1 is damaged: %2.\n"
                              "Quelm cannot start with it. Restore the file from a backup and start Quelm again.\n\n%3")
            .arg(shownPath(file), *why, error.message);
    return QStringLiteral("The database %1 cannot be read: %2").arg(shownPath(file), error.message);
}

std::optional<QString> openOne(const QString &connection, const QString &path, bool mayCreate)
{
    if (!mayCreate && !QFileInfo::exists(path))
        return QStringLiteral("The database %1 is missing. Quelm cannot start without it.").arg(shownPath(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        if (isDiskFullFailure(error.nativeErrorCode().toInt(), path))
            return diskFullAtStartOf(path, error.text(), mayCreate);
        return QStringLiteral("The database %1 cannot be opened: %2").arg(shownPath(path), error.text());
    }
    try {
        // Reading the catalogue proves the file is a database that can be used.
        runSql(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        runSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        runSql(db, QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const SqlError &e) {
        return unusable(db, path, e, mayCreate);
    }
    return std::nullopt;
}

} // namespace

QSqlDatabase mainDb()
{
    return QSqlDatabase::database(kMainConnection, false);
}

QSqlDatabase snfDb()
{
    return QSqlDatabase::database(kSnfConnection, false);
}

std::optional<QString> openDatabases()
{
    const QString dataDir = programPath(QStringLiteral("DATA"));
    const bool firstStart = !QFileInfo(dataDir).isDir();
    // The society's data is for the user who runs the program alone, whatever the umask,
    // like quelm.ini.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (firstStart && !(QDir().mkpath(dataDir) && QFile::setPermissions(dataDir, ownerOnly | QFile::ExeOwner))) {
        const QString message = QStringLiteral("The folder %1 cannot be created.").arg(shownPath(dataDir));
        return diskHasNoRoom(dataDir) ? diskFullAtStart(programFolder(), message, true) : message;
    }

    // A first start that fails leaves no DATA/ behind, so the next start is a first start
    // again and never one that finds a database missing.
    const auto failed = [&](const QString &message) {
        if (firstStart) {
            closeDatabases();
            QDir(dataDir).removeRecursively();
        }
        return message;
    };
    for (const auto &[connection, file] : {std::pair{kMainConnection, QStringLiteral("Quelm.db")},
                                          std::pair{kSnfConnection, QStringLiteral("SNF.db")}}) {
        const QString path = QDir(dataDir).filePath(file);
        if (auto error = openOne(connection, path, firstStart))
            return failed(*error);
        if (firstStart)
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                if (QFileInfo::exists(path + suffix))
                    QFile::setPermissions(path + suffix, ownerOnly);
    }
    try {
        schema::createShippedTables(mainDb(), snfDb());
    } catch (const SqlError &e) {
        if (e.diskFull)
            return failed(diskFullAtStart(dataDir, e.message, firstStart));
        return failed(QStringLiteral("The database schema cannot be created: %1").arg(e.message));
    }
    return std::nullopt;
}

void closeDatabases()
{
    dropKeptStatements();
    for (const QString &name : {kMainConnection, kSnfConnection}) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace services
