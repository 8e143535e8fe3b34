/*
 * Builds INSERT and UPDATE text from the caller's column names and binds each value under a
 * generated name. storeFirstRow only wraps writeFirstRow in services::inTransaction; writeFirstRow
 * looks up the lowest matching rowid and updates that row or, when none exists, inserts one, while
 * insertRow always inserts.
 */
#include "store/rows.h"

#include "services/sql.h"

#include <QStringList>

namespace store {

void storeFirstRow(QSqlDatabase db, const QString &table, const ColumnValues &values, const QString &keyColumn,
                   const QVariant &keyValue)
{
    services::inTransaction(db, [&] { writeFirstRow(db, table, values, keyColumn, keyValue); });
}

void writeFirstRow(const QSqlDatabase &db, const QString &table, const ColumnValues &values, const QString &keyColumn,
                   const QVariant &keyValue)
{
    // Table and column names come from the callers' constants; every value is bound.
    QVariantMap binds;
    QStringList columns, placeholders, assignments;
    for (int i = 0; i < values.size(); ++i) {
        // Values for snf and cow_rate give binds v0 and v1, columns "snf, cow_rate", placeholders
        // ":v0, :v1" and assignments "snf = :v0, cow_rate = :v1".
        const QString name = QStringLiteral("v%1").arg(i);
        binds.insert(name, values.at(i).second);
        columns << values.at(i).first;
        placeholders << u':' + name;
        assignments << values.at(i).first + QStringLiteral(" = :") + name;
    }
    // An empty key column drops the WHERE, so the whole table is searched.
    const QString where = keyColumn.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = :key").arg(keyColumn);
    const QVariantMap keyBind = keyColumn.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("key"), keyValue}};
    const QVariant first =
        services::scalar(db, QStringLiteral("SELECT min(rowid) FROM %1%2").arg(table, where), keyBind);
    // min(rowid) over no matching row is NULL, so this is the insert case; only the listed columns
    // are written, so a keyed caller must list the key column too for the new row to be found next
    // time.
    if (first.isNull()) {
        services::runSql(db,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                         binds);
    } else {
        // The name row cannot clash with the generated v-names.
        binds.insert(QStringLiteral("row"), first);
        services::runSql(
            db,
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = :row").arg(table, assignments.join(QStringLiteral(", "))),
            binds);
    }
}

void insertRow(const QSqlDatabase &db, const QString &table, const ColumnValues &values)
{
    // No lookup: each call adds a row, duplicates included.
    QVariantMap binds;
    QStringList columns, placeholders;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("v%1").arg(i);
        binds.insert(name, values.at(i).second);
        columns << values.at(i).first;
        placeholders << u':' + name;
    }
    services::runSql(db,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                     binds);
}

} // namespace store
