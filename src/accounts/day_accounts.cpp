/*
 * Reads and writes the society's expense and income lines, keyed by the date as services::isoDate
 * text. Each save works inside services::inTransaction, so the number it reads and the row it
 * writes belong to one transaction.
 */
#include "accounts/day_accounts.h"

#include "services/sql.h"
#include "store/rows.h"

namespace accounts {

QSqlQuery expenseRows(const QSqlDatabase &db, const QDate &date)
{
    // rowid breaks ties between rows that share a record number, keeping them in a fixed order.
    return services::runSql(db, QStringLiteral(R"(
        SELECT expence_date, expence_name, amount, record_no, rowid FROM EXPENCES_ENTRY
        WHERE expence_date = :date ORDER BY record_no, rowid)"),
                            {{QStringLiteral("date"), services::isoDate(date)}});
}

int saveExpense(QSqlDatabase db, const QDate &date, const QString &type, double amount)
{
    int recordNo = 0;
    services::inTransaction(db, [&] {
        // The next number is the date's highest plus 1, or 1 for a date with no rows, since
        // coalesce turns the empty max into 0. For example, rows numbered 1 and 3 give 4; if the
        // row numbered 4 is later deleted, the next save gets 4 again.
        recordNo =
            services::scalar(
                db, QStringLiteral("SELECT coalesce(max(record_no), 0) FROM EXPENCES_ENTRY WHERE expence_date = :date"),
                {{QStringLiteral("date"), services::isoDate(date)}})
                .toInt() +
            1;
        store::insertRow(db, kExpencesEntry,
                         {{QStringLiteral("expence_date"), services::isoDate(date)},
                          {QStringLiteral("expence_name"), type},
                          {QStringLiteral("amount"), amount},
                          {QStringLiteral("record_no"), recordNo}});
    });
    return recordNo;
}

bool deleteExpense(const QSqlDatabase &db, const QDate &date, qint64 rowId)
{
    // Both the row id and the date must match, so an id taken from a grid of another date removes
    // nothing.
    QSqlQuery q =
        services::runSql(db, QStringLiteral("DELETE FROM EXPENCES_ENTRY WHERE rowid = :id AND expence_date = :date"),
                         {{QStringLiteral("id"), rowId}, {QStringLiteral("date"), services::isoDate(date)}});
    return q.numRowsAffected() > 0;
}

QSqlQuery incomeRows(const QSqlDatabase &db, const QDate &date)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT income_date, income_name, amount FROM INCOMES_ENTRY
        WHERE income_date = :date ORDER BY income_name)"),
                            {{QStringLiteral("date"), services::isoDate(date)}});
}

void saveIncome(QSqlDatabase db, const QDate &date, const QString &type, double amount)
{
    services::inTransaction(db, [&] {
        const QVariantMap day{{QStringLiteral("date"), services::isoDate(date)}};
        // The number is the date's count plus 1, taken before the write, even when an existing
        // line is changed. For example, with three lines on the date, saving one of them again
        // sets its number to 4.
        const int recordNo =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM INCOMES_ENTRY WHERE income_date = :date"), day)
                .toInt() +
            1;
        // min(rowid) picks the lowest row when several share the date and type. It is NULL when
        // none does, which leads to an insert.
        const QVariant row = services::scalar(
            db,
            QStringLiteral("SELECT min(rowid) FROM INCOMES_ENTRY WHERE income_date = :date AND income_name = :type"),
            {{QStringLiteral("date"), services::isoDate(date)}, {QStringLiteral("type"), type}});
        const store::ColumnValues values{{QStringLiteral("income_date"), services::isoDate(date)},
                                         {QStringLiteral("income_name"), type},
                                         {QStringLiteral("amount"), amount},
                                         {QStringLiteral("record_no"), recordNo}};
        if (row.isNull()) {
            store::insertRow(db, kIncomesEntry, values);
            return;
        }
        services::runSql(db, QStringLiteral(R"(
            UPDATE INCOMES_ENTRY SET income_date = :date, income_name = :type, amount = :amount, record_no = :record
            WHERE rowid = :row)"),
                         {{QStringLiteral("date"), services::isoDate(date)},
                          {QStringLiteral("type"), type},
                          {QStringLiteral("amount"), amount},
                          {QStringLiteral("record"), recordNo},
                          {QStringLiteral("row"), row}});
    });
}

} // namespace accounts
