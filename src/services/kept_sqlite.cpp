#include "services/kept_sqlite.h"

#include "services/sql.h"

#include <QByteArray>
#include <QPointer>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <unordered_map>

namespace services {
namespace {

// The statements kept on one connection, with the driver and handle they were prepared
// on: a connection opened again gets its statements prepared again.
struct KeptConnection {
    QPointer<QSqlDriver> driver;
    sqlite3 *handle = nullptr;
    std::unordered_map<const char *, sqlite3_stmt *> statements;

    void finalize()
    {
        for (const auto &[sql, statement] : statements)
            sqlite3_finalize(statement);
        statements.clear();
    }
};

std::unordered_map<QString, KeptConnection> &keptConnections()
{
    static std::unordered_map<QString, KeptConnection> kept;
    return kept;
}

sqlite3 *openHandle(const QSqlDatabase &db)
{
    QSqlDriver *driver = db.driver();
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The driver's text of a failed statement: SQLite's message, then what failed.
QString driverError(sqlite3 *handle, const char *what)
{
    return QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))) + u' ' + QLatin1String(what);
}

} // namespace

KeptSqlite::KeptSqlite(const QSqlDatabase &db, const char *sql)
{
    sqlite3 *handle = openHandle(db);
    if (!handle)
        throw SqlError(QStringLiteral("The database %1 is not open.").arg(db.connectionName()));
    KeptConnection &connection = keptConnections()[db.connectionName()];
    if (connection.driver != db.driver() || connection.handle != handle) {
        connection.finalize();
        connection.driver = db.driver();
        connection.handle = handle;
    }
    sqlite3_stmt *&statement = connection.statements[sql];
    if (!statement && sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        const QString error = driverError(handle, "Unable to execute statement");
        connection.statements.erase(sql);
        throw SqlError(error);
    }
    statement_ = statement;
    handle_ = handle;
}

KeptSqlite::~KeptSqlite()
{
    // A kept statement never holds the database open, nor a text it borrowed.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

KeptSqlite &KeptSqlite::text(int at, const QString &value)
{
    if (value.isNull())
        return null(at);
    if (const int status =
            sqlite3_bind_text16(statement_, at, value.utf16(), int(value.size() * sizeof(QChar)), SQLITE_STATIC);
        status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::number(int at, double value)
{
    if (const int status = sqlite3_bind_double(statement_, at, value); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::integer(int at, int value)
{
    if (const int status = sqlite3_bind_int(statement_, at, value); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::null(int at)
{
    if (const int status = sqlite3_bind_null(statement_, at); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

void KeptSqlite::run()
{
    const int status = sqlite3_step(statement_);
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        fail("Unable to fetch row");
    sqlite3_reset(statement_);
}

bool KeptSqlite::firstRow()
{
    const int status = sqlite3_step(statement_);
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        fail("Unable to fetch row");
    return status == SQLITE_ROW;
}

bool KeptSqlite::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

double KeptSqlite::number(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_NULL:
        return 0;
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column))
            .toDouble();
    default: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement_, column));
        return QString(text, sqlite3_column_bytes16(statement_, column) / qsizetype(sizeof(QChar))).toDouble();
    }
    }
}

void KeptSqlite::fail(const char *what)
{
    const QString error = driverError(handle_, what);
    sqlite3_reset(statement_);
    throw SqlError(error);
}

void rollbackKept(const QSqlDatabase &db)
{
    sqlite3 *handle = openHandle(db);
    if (!handle || sqlite3_get_autocommit(handle))
        return;
    // As a failed rollback of the driver's: nothing more can be done with it here.
    sqlite3_stmt *rollback = nullptr;
    if (sqlite3_prepare_v2(handle, "ROLLBACK", -1, &rollback, nullptr) == SQLITE_OK)
        sqlite3_step(rollback);
    sqlite3_finalize(rollback);
}

void dropKeptSqlite()
{
    for (auto &[name, connection] : keptConnections())
        connection.finalize();
    keptConnections().clear();
}

} // namespace services
