#include "services/database.h"

#include "services/program_folder.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace services {
namespace {

std::optional<QString> openOne(const QString &connection, const QString &path, bool mayCreate)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!mayCreate && !QFileInfo::exists(path))
        return QStringLiteral("The database %1 is missing. Quelm cannot start without it.").arg(shown);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return QStringLiteral("The database %1 cannot be opened: %2").arg(shown, db.lastError().text());
    try {
        // Reading the catalogue proves the file is a database and not damaged.
        runSql(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        runSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        runSql(db, QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const SqlError &e) {
        return QStringLiteral("The database %1 cannot be read: %2").arg(shown, e.message);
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
    if (firstStart && !(QDir().mkpath(dataDir) && QFile::setPermissions(dataDir, ownerOnly | QFile::ExeOwner)))
        return QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(dataDir));

    for (const auto &[connection, file] : {std::pair{kMainConnection, QStringLiteral("Quelm.db")},
                                          std::pair{kSnfConnection, QStringLiteral("SNF.db")}}) {
        const QString path = QDir(dataDir).filePath(file);
        if (auto error = openOne(connection, path, firstStart))
            return error;
        if (firstStart)
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                if (QFileInfo::exists(path + suffix))
                    QFile::setPermissions(path + suffix, ownerOnly);
    }
    try {
        schema::createShippedTables(mainDb(), snfDb());
    } catch (const SqlError &e) {
        return QStringLiteral("The database schema cannot be created: %1").arg(e.message);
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
