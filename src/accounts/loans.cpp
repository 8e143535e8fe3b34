/*
 * Keeps loans in FINANCE and instalments in FINANCE_RECOVERIES, returning grid queries and keeping
 * each loan's recovered and balance amounts in step with its instalments. The writes that read
 * before they write run their steps inside services::inTransaction. modifyLoan, saveInstalment and
 * modifyInstalment finish with recomputeLoan, which works the totals out again in SQL. A loan is
 * matched to its instalments by loan_date and producer_no, and record_no numbers the rows within a
 * date. Dates always travel as ISO text through iso, and cancelLoan zeroes amounts rather than
 * deleting rows.
 */
#include "accounts/loans.h"

#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"
#include "store/rows.h"

namespace accounts {
namespace {

// The column order is shared by both loan grids: 0 date, 1 producer_no, 2 name, 3 loan, 4
// recovered, 5 balance, 6 record_no.
const QString kLoanColumns = QStringLiteral("SELECT loan_date, producer_no, producer_name, loan_amount, "
                                            "recovered_amount, balance_amount, record_no FROM FINANCE");

QString iso(const QDate &date)
{
    return services::isoDate(date);
}

// The loan's recovered total is the sum of its instalments, and its balance what is
// stored as lent less that sum, so neither depends on what a screen shows.
void recomputeLoan(const QSqlDatabase &db, const QDate &loanDate, double producerNo)
{
    // SQLite's total() gives 0.0 rather than NULL when a loan has no instalments, so such a loan
    // gets recovered 0 and a balance equal to loan_amount. For example, a loan of 1000 with
    // instalments of 200 and 300 becomes recovered 500 and balance 500. Only rows of that date and
    // producer change.
    services::runSql(db, QStringLiteral(R"(
        UPDATE FINANCE SET
            recovered_amount = (SELECT total(recovered_amount) FROM FINANCE_RECOVERIES r
                                WHERE r.loan_date = FINANCE.loan_date AND r.producer_no = FINANCE.producer_no),
            balance_amount = loan_amount - (SELECT total(recovered_amount) FROM FINANCE_RECOVERIES r
                                WHERE r.loan_date = FINANCE.loan_date AND r.producer_no = FINANCE.producer_no)
        WHERE loan_date = :date AND producer_no = :producer)"),
                     {{QStringLiteral("date"), iso(loanDate)}, {QStringLiteral("producer"), producerNo}});
}

} // namespace

void loanTables(const QSqlDatabase &db)
{
    services::schema::loanTables(db);
}

QSqlQuery allLoans(const QSqlDatabase &db)
{
    // Sorted newest date first, with producers ascending within a date.
    return services::runSql(db, kLoanColumns + QStringLiteral(" ORDER BY loan_date DESC, producer_no ASC"));
}

QSqlQuery loansOf(const QSqlDatabase &db, const QDate &loanDate)
{
    return services::runSql(db, kLoanColumns + QStringLiteral(" WHERE loan_date = :date ORDER BY producer_no ASC"),
                            {{QStringLiteral("date"), iso(loanDate)}});
}

QSqlQuery instalmentsOf(const QSqlDatabase &db, const QDate &recoveryDate)
{
    // Newest record first within the recovery date.
    return services::runSql(db, QStringLiteral(R"(
        SELECT recovery_date, producer_no, producer_name, loan_date, loan_amount, recovered_amount, record_no
        FROM FINANCE_RECOVERIES WHERE recovery_date = :date ORDER BY record_no DESC)"),
                            {{QStringLiteral("date"), iso(recoveryDate)}});
}

std::optional<QString> saveLoan(QSqlDatabase db, const QDate &date, double producerNo, const QString &producerName,
                                double amount)
{
    std::optional<QString> refusal;
    services::inTransaction(db, [&] {
        const QVariantMap day{{QStringLiteral("date"), iso(date)}};
        // The count is taken before the insert and the new row gets n + 1. With 3 rows already on
        // that date, the new loan is record 4, and cancelled rows still count because they stay.
        const int n =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM FINANCE WHERE loan_date = :date"), day).toInt();
        // A producer with a row on that date makes the SELECT 1 yield a valid value. That sets the
        // refusal and returns from the lambda before any insert, so the caller gets the message
        // and nothing is added.
        if (services::scalar(
                db, QStringLiteral("SELECT 1 FROM FINANCE WHERE loan_date = :date AND producer_no = :producer"),
                {{QStringLiteral("date"), iso(date)}, {QStringLiteral("producer"), producerNo}})
                .isValid()) {
            refusal = QStringLiteral("Loan Alreay Entered On The Same Date For The Producer No :") +
                      services::shortText(producerNo);
            return;
        }
        // A new loan starts with nothing recovered, its whole amount as balance, and status
        // Active, so activeLoan and activeLoanDates can find it.
        store::insertRow(db, kFinance,
                         {{QStringLiteral("loan_date"), iso(date)},
                          {QStringLiteral("producer_no"), producerNo},
                          {QStringLiteral("producer_name"), producerName},
                          {QStringLiteral("loan_amount"), amount},
                          {QStringLiteral("record_no"), n + 1},
                          {QStringLiteral("recovered_amount"), 0.0},
                          {QStringLiteral("balance_amount"), amount},
                          {QStringLiteral("status"), kActiveLoan}});
    });
    return refusal;
}

bool modifyLoan(QSqlDatabase db, const LoanKey &loan, double producerNo, const QString &producerName, double amount)
{
    bool found = false;
    services::inTransaction(db, [&] {
        // The WHERE includes the producer, so a chosen row that belongs to another producer
        // matches nothing and found stays false.
        QSqlQuery q = services::runSql(db, QStringLiteral(R"(
            UPDATE FINANCE SET producer_name = :name, loan_amount = :amount
            WHERE loan_date = :date AND producer_no = :producer AND record_no = :record)"),
                                       {{QStringLiteral("name"), producerName},
                                        {QStringLiteral("amount"), amount},
                                        {QStringLiteral("date"), iso(loan.date)},
                                        {QStringLiteral("producer"), producerNo},
                                        {QStringLiteral("record"), loan.recordNo}});
        found = q.numRowsAffected() > 0;
        // The loan amount may have changed, so the balance is derived again from the instalments;
        // without this it would keep the old amount's figure.
        if (found)
            recomputeLoan(db, loan.date, producerNo);
    });
    return found;
}

bool cancelLoan(const QSqlDatabase &db, const LoanKey &loan)
{
    // Matches by date and record number only. All three amounts become 0, while status and the
    // instalments are left as they are.
    QSqlQuery q =
        services::runSql(db, QStringLiteral(R"(
        UPDATE FINANCE SET loan_amount = 0, recovered_amount = 0, balance_amount = 0
        WHERE loan_date = :date AND record_no = :record)"),
                         {{QStringLiteral("date"), iso(loan.date)}, {QStringLiteral("record"), loan.recordNo}});
    return q.numRowsAffected() > 0;
}

QList<QDate> activeLoanDates(const QSqlDatabase &db, double producerNo, const QDate &upTo)
{
    // upTo is inclusive, dates are ascending, and only rows with status Active are listed.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT loan_date FROM FINANCE
        WHERE loan_date <= :upTo AND producer_no = :producer AND status = :active ORDER BY loan_date)"),
                                   {{QStringLiteral("upTo"), iso(upTo)},
                                    {QStringLiteral("producer"), producerNo},
                                    {QStringLiteral("active"), kActiveLoan}});
    QList<QDate> dates;
    while (q.next())
        dates << QDate::fromString(q.value(0).toString(), Qt::ISODate);
    return dates;
}

std::optional<LoanAmounts> activeLoan(const QSqlDatabase &db, const QDate &loanDate, double producerNo)
{
    // If several rows match, ORDER BY rowid LIMIT 1 takes the earliest stored one.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT loan_amount, balance_amount FROM FINANCE
        WHERE loan_date = :date AND producer_no = :producer AND status = :active ORDER BY rowid LIMIT 1)"),
                                   {{QStringLiteral("date"), iso(loanDate)},
                                    {QStringLiteral("producer"), producerNo},
                                    {QStringLiteral("active"), kActiveLoan}});
    if (!q.next())
        return std::nullopt;
    return LoanAmounts{q.value(0).toDouble(), q.value(1).toDouble()};
}

bool saveInstalment(QSqlDatabase db, const Instalment &instalment)
{
    bool saved = false;
    services::inTransaction(db, [&] {
        // Without an active loan the lambda returns early, saved stays false and no instalment is
        // stored.
        const auto loan = activeLoan(db, instalment.loanDate, instalment.producerNo);
        if (!loan)
            return;
        // Instalments are numbered within their recovery date, counted before the insert, so the
        // first of a day is 1.
        const int n =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM FINANCE_RECOVERIES WHERE recovery_date = :date"),
                             {{QStringLiteral("date"), iso(instalment.recoveryDate)}})
                .toInt();
        // The loan's amount at this moment is copied onto the instalment row.
        store::insertRow(db, kFinanceRecoveries,
                         {{QStringLiteral("loan_date"), iso(instalment.loanDate)},
                          {QStringLiteral("producer_no"), instalment.producerNo},
                          {QStringLiteral("producer_name"), instalment.producerName},
                          {QStringLiteral("loan_amount"), loan->loanAmount},
                          {QStringLiteral("recovery_date"), iso(instalment.recoveryDate)},
                          {QStringLiteral("recovered_amount"), instalment.amount},
                          {QStringLiteral("record_no"), n + 1}});
        // This runs after the insert so the new instalment is included in the loan's recovered
        // total and balance.
        recomputeLoan(db, instalment.loanDate, instalment.producerNo);
        saved = true;
    });
    return saved;
}

bool modifyInstalment(QSqlDatabase db, const InstalmentKey &key, double amount)
{
    bool found = false;
    services::inTransaction(db, [&] {
        // The rowid is kept so the later UPDATE changes exactly this row even if other rows share
        // its date and record number.
        QSqlQuery q = services::runSql(
            db, QStringLiteral(R"(
            SELECT rowid, loan_date, producer_no FROM FINANCE_RECOVERIES
            WHERE recovery_date = :date AND record_no = :record ORDER BY rowid LIMIT 1)"),
            {{QStringLiteral("date"), iso(key.recoveryDate)}, {QStringLiteral("record"), key.recordNo}});
        if (!q.next())
            return;
        const QVariant row = q.value(0);
        const QDate loanDate = QDate::fromString(q.value(1).toString(), Qt::ISODate);
        const double producerNo = q.value(2).toDouble();
        // Releases the SELECT's result before the UPDATE and recompute run on the same connection.
        q.finish();
        services::runSql(db,
                         QStringLiteral("UPDATE FINANCE_RECOVERIES SET recovered_amount = :amount WHERE rowid = :row"),
                         {{QStringLiteral("amount"), amount}, {QStringLiteral("row"), row}});
        // The loan is found through the instalment's own stored loan_date and producer_no, not
        // through the key.
        recomputeLoan(db, loanDate, producerNo);
        found = true;
    });
    return found;
}

} // namespace accounts
