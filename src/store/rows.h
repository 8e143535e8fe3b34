#pragma once
// Rows written by their column names: the settings tables of one row, and any row whose
// columns a caller names (the society builder of the tests, the work tables). Table and
// column names always come from the program's own constants; every value is bound.

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace store {

// Column names and the values stored in them, in the order the system sets them.
using ColumnValues = QList<QPair<QString, QVariant>>;

// Adds a row when none is found, otherwise changes the first row found (the lowest rowid),
// in one transaction. Without a key the whole table is one settings row; with one, the
// row is the first whose `keyColumn` equals `keyValue`. Throws SqlError.
void storeFirstRow(QSqlDatabase db, const QString &table, const ColumnValues &values,
                   const QString &keyColumn = QString(), const QVariant &keyValue = QVariant());
// The same inside a transaction the caller holds.
void writeFirstRow(const QSqlDatabase &db, const QString &table, const ColumnValues &values,
                   const QString &keyColumn = QString(), const QVariant &keyValue = QVariant());

// Adds one row with these columns; the others take their defaults. Throws SqlError.
void insertRow(const QSqlDatabase &db, const QString &table, const ColumnValues &values);

} // namespace store
