/*
 * Runs SQL on Qt connections in three ways: one-off queries (runSql, scalar), a caller-owned
 * PreparedSql, and kept statements cached by connection name and statement text. Each failure is
 * thrown as an SqlError from databaseError, which adds the SQLite code and disk-full flag when the
 * driver exposes a SQLite handle. dropKeptStatements clears the cache together with the kept
 * SQLite state. The date helpers write ISO or slashed text digit by digit for four-digit years.
 * tableExists and columnExists answer schema questions through scalar.
 */
#include "services/sql.h"

#include "services/kept_sqlite.h"

#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <unordered_map>
#include <memory>
#include <sqlite3.h>

namespace services {
namespace {
// Keys work with or without the leading colon, so "name" and ":name" both bind :name.
void bindAll(QSqlQuery &query, const QVariantMap &binds)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
}

struct KeptStatement {
    // QPointer becomes null once the driver is destroyed, so an entry from a closed connection no
    // longer matches db.driver() and gets prepared again.
    QPointer<QSqlDriver> driver; // the connection it was prepared on
    std::unique_ptr<QSqlQuery> query;
};

// By connection, then by statement text.
std::unordered_map<QString, std::unordered_map<QString, KeptStatement>> &keptStatements()
{
    static std::unordered_map<QString, std::unordered_map<QString, KeptStatement>> kept;
    return kept;
}

// The kept statement of this text on this connection, ready to run with `binds`.
QSqlQuery &kept(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    // operator[] creates an empty entry the first time a connection name or statement text is
    // seen, and that entry starts with no query.
    auto &ofConnection = keptStatements()[db.connectionName()];
    KeptStatement &entry = ofConnection[sql];
    // Prepares when the entry is new or when the connection name now belongs to a different
    // driver, for example after a reopen under the same name.
    if (!entry.query || entry.driver != db.driver()) {
        entry.query.reset();
        auto query = std::make_unique<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            const SqlError error = databaseError(query->lastError(), db.driver());
            // A text that fails to prepare leaves no entry behind, so the next call tries
            // preparing it afresh.
            ofConnection.erase(sql);
            throw error;
        }
        entry.driver = db.driver();
        entry.query = std::move(query);
    }
    QSqlQuery &query = *entry.query;
    bindAll(query, binds);
    if (!query.exec()) {
        const SqlError error = databaseError(query.lastError(), db.driver());
        // finish releases the statement after a failed run, so the cached query can run again on a
        // later call.
        query.finish();
        throw error;
    }
    return query;
}
} // namespace

SqlError databaseError(const QSqlError &error, const QSqlDriver *driver)
{
    SqlError failure(error.text());
    if (sqlite3 *handle = sqliteHandle(driver)) {
        // A failed COMMIT comes without a code of its own; the connection still holds it.
        bool coded = false;
        // The driver's native code is used when it parses as a number. Otherwise the connection's
        // extended code supplies it, as after a failed COMMIT.
        failure.code = error.nativeErrorCode().toInt(&coded);
        if (!coded)
            failure.code = sqlite3_extended_errcode(handle);
        failure.diskFull = isDiskFullOn(handle, failure.code);
    }
    return failure;
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw databaseError(query.lastError(), db.driver());
    bindAll(query, binds);
    if (!query.exec())
        throw databaseError(query.lastError(), db.driver());
    return query;
}

PreparedSql::PreparedSql(const QSqlDatabase &db, const QString &sql) : query_(db)
{
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        throw databaseError(query_.lastError(), query_.driver());
}

QSqlQuery &PreparedSql::run(const QVariantMap &binds)
{
    // Ends the previous run's result set first, so the same prepared statement can run again with
    // new binds.
    query_.finish();
    bindAll(query_, binds);
    if (!query_.exec())
        throw databaseError(query_.lastError(), query_.driver());
    return query_;
}

void runKept(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    // Finishing right after the run resets the kept statement, so it holds no open result between
    // calls.
    kept(db, sql, binds).finish();
}

std::optional<QVariantList> keptRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery &query = kept(db, sql, binds);
    std::optional<QVariantList> row;
    // No row gives nullopt, while a row gives every column value in column order.
    if (query.next()) {
        row.emplace();
        const int columns = query.record().count();
        for (int i = 0; i < columns; ++i)
            row->append(query.value(i));
    }
    query.finish();
    return row;
}

QVariant keptScalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery &query = kept(db, sql, binds);
    const QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

void dropKeptStatements()
{
    keptStatements().clear();
    dropKeptSqlite();
}

namespace {
// A date's digits put down directly (every receipt writes several dates); nothing for a
// date whose year is not of four digits, which goes through QDate::toString.
std::optional<QString> fourDigitYearDate(const QDate &date, bool isoOrder)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return std::nullopt;
    // n % 10 keeps only the last digit. For 2024-03-07, y is 2,0,2,4, so the ISO text is
    // "2024-03-07" and the slashed text is "07/03/2024".
    const auto digit = [](int n) { return char16_t(u'0' + n % 10); };
    const char16_t y[] = {digit(year / 1000), digit(year / 100), digit(year / 10), digit(year)};
    const char16_t iso[] = {y[0],      y[1], y[2], y[3], u'-', digit(month / 10), digit(month), u'-', digit(day / 10),
                            digit(day)};
    const char16_t slashed[] = {
        digit(day / 10), digit(day), u'/', digit(month / 10), digit(month), u'/', y[0], y[1], y[2], y[3]};
    // Both arrays hold exactly 10 UTF-16 units, read as QChar.
    return QString(reinterpret_cast<const QChar *>(isoOrder ? iso : slashed), 10);
}
} // namespace

QString isoDate(const QDate &date)
{
    std::optional<QString> text = fourDigitYearDate(date, true);
    return text ? *std::move(text) : date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString slashDate(const QDate &date)
{
    std::optional<QString> text = fourDigitYearDate(date, false);
    return text ? *std::move(text) : date.toString(QStringLiteral("dd/MM/yyyy"));
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = runSql(db, sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    // The name compares case-insensitively, and an invalid QVariant from scalar (no row) means the
    // table is absent.
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"),
                  {{QStringLiteral("name"), table}})
        .isValid();
}

bool columnExists(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return scalar(db, QStringLiteral("SELECT 1 FROM pragma_table_info(:table) WHERE name = :column COLLATE NOCASE"),
                  {{QStringLiteral("table"), table}, {QStringLiteral("column"), column}})
        .isValid();
}

} // namespace services
