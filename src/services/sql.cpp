#include "services/sql.h"

#include <QSqlError>
#include <QSqlRecord>

namespace services {
namespace {
void bindAll(QSqlQuery &query, const QVariantMap &binds)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
}
} // namespace

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlError(query.lastError().text());
    bindAll(query, binds);
    if (!query.exec())
        throw SqlError(query.lastError().text());
    return query;
}

PreparedSql::PreparedSql(const QSqlDatabase &db, const QString &sql) : query_(db)
{
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        throw SqlError(query_.lastError().text());
}

QSqlQuery &PreparedSql::run(const QVariantMap &binds)
{
    query_.finish();
    bindAll(query_, binds);
    if (!query_.exec())
        throw SqlError(query_.lastError().text());
    return query_;
}

QString isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = runSql(db, sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    return scalar(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"),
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
