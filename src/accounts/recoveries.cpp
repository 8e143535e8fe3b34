/*
 * Reads and writes the recovery and loan-balance tables with bound SQL, binding each date as text
 * through services::isoDate. A recovery is only ever added or has its amount set to 0. Balances
 * are added and read back by date and type.
 */
#include "accounts/recoveries.h"

#include "services/schema.h"
#include "services/sql.h"
#include "store/rows.h"

namespace accounts {

QSqlQuery recoveryRows(const QSqlDatabase &db, const QDate &date, const QString &type, RecoveryOrder order)
{
    QString sql = QStringLiteral(R"(
        SELECT recovery_date, producer_no, producer_name, recovery_name, amount, record_no
        FROM RECOVERIES_ENTRY WHERE recovery_date = :date)");
    QVariantMap binds{{QStringLiteral("date"), services::isoDate(date)}};
    // An empty type adds no condition, so the rows of every type for that date are returned.
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND recovery_name = :type");
        binds.insert(QStringLiteral("type"), type);
    }
    // Rows that were taken back have amount 0 and are left out.
    sql += QStringLiteral(" AND amount <> 0");
    // Entry order puts the highest record number first; the other order sorts by producer, then by
    // type.
    sql += order == RecoveryOrder::Entry ? QStringLiteral(" ORDER BY record_no DESC")
                                         : QStringLiteral(" ORDER BY producer_no, recovery_name");
    return services::runSql(db, sql, binds);
}

int saveRecovery(QSqlDatabase db, const Recovery &recovery)
{
    // The record number is the date's row count plus 1, counted and inserted in one transaction.
    // Taken-back rows still count, so a date with three rows, one of them at 0, gets record 4.
    int recordNo = 0;
    services::inTransaction(db, [&] {
        recordNo =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM RECOVERIES_ENTRY WHERE recovery_date = :date"),
                             {{QStringLiteral("date"), services::isoDate(recovery.date)}})
                .toInt() +
            1;
        store::insertRow(db, kRecoveriesEntry,
                         {{QStringLiteral("recovery_date"), services::isoDate(recovery.date)},
                          {QStringLiteral("producer_no"), recovery.producerNo},
                          {QStringLiteral("producer_name"), recovery.producerName},
                          {QStringLiteral("recovery_name"), recovery.recoveryName},
                          {QStringLiteral("amount"), recovery.amount},
                          {QStringLiteral("record_no"), recordNo}});
    });
    return recordNo;
}

bool cancelRecovery(const QSqlDatabase &db, const QDate &date, double producerNo, const QString &recoveryName,
                    double recordNo)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        UPDATE RECOVERIES_ENTRY SET amount = 0
        WHERE recovery_date = :date AND producer_no = :producer AND recovery_name = :name AND record_no = :record)"),
                                   {{QStringLiteral("date"), services::isoDate(date)},
                                    {QStringLiteral("producer"), producerNo},
                                    {QStringLiteral("name"), recoveryName},
                                    {QStringLiteral("record"), recordNo}});
    // True when the update touched at least one row.
    return q.numRowsAffected() > 0;
}

void loanBalanceSheetTable(const QSqlDatabase &db)
{
    services::schema::loanBalanceSheetTable(db);
}

QSqlQuery loanBalanceRows(const QSqlDatabase &db, const QDate &date, const QString &type)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT loan_date, producer_no, producer_name, loan_recovery_name, ob, recovered_amount, cb
        FROM LOAN_BALANCE_SHEET WHERE loan_date = :date AND loan_recovery_name = :type
        ORDER BY producer_no)"),
                            {{QStringLiteral("date"), services::isoDate(date)}, {QStringLiteral("type"), type}});
}

void saveLoanBalance(const QSqlDatabase &db, const Recovery &balance)
{
    store::insertRow(db, kLoanBalanceSheet,
                     {{QStringLiteral("loan_date"), services::isoDate(balance.date)},
                      {QStringLiteral("loan_recovery_name"), balance.recoveryName},
                      {QStringLiteral("producer_no"), balance.producerNo},
                      {QStringLiteral("producer_name"), balance.producerName},
                      {QStringLiteral("ob"), balance.amount},
                      {QStringLiteral("recovered_amount"), 0.0},
                      {QStringLiteral("cb"), balance.amount}});
}

} // namespace accounts
