#pragma once
// FINANCE and FINANCE_RECOVERIES: the loans lent to producers and the instalments paid
// back. A loan keeps the total paid back and its balance; an instalment belongs to the
// loan of the same loan_date and producer_no. Neither is ever removed: a loan is taken
// back by setting its three amounts to 0, and its instalments stay.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace accounts {

const QString kFinance = QStringLiteral("FINANCE");
const QString kFinanceRecoveries = QStringLiteral("FINANCE_RECOVERIES");
const QString kActiveLoan = QStringLiteral("Active");

// Creates both tables when they are missing.
void loanTables(const QSqlDatabase &db);

// The loans grid: loan_date, producer_no, producer_name, loan_amount, recovered_amount,
// balance_amount, record_no; every loan (newest date first) or one date's. Throws SqlError.
QSqlQuery allLoans(const QSqlDatabase &db);
QSqlQuery loansOf(const QSqlDatabase &db, const QDate &loanDate);

// The instalments grid for a recovery date, newest first: recovery_date, producer_no,
// producer_name, loan_date, loan_amount, recovered_amount, record_no. Throws SqlError.
QSqlQuery instalmentsOf(const QSqlDatabase &db, const QDate &recoveryDate);

// A loan as chosen in the loans grid: its date and that date's record number.
struct LoanKey {
    QDate date;
    double recordNo = 0;
};

// An instalment as chosen in the instalments grid.
struct InstalmentKey {
    QDate recoveryDate;
    double recordNo = 0;
};

// Adds a loan with nothing recovered and the whole amount as its balance, numbered the
// count of the date's loans plus 1. A producer has at most one loan a date: a second is
// refused with "Loan Alreay Entered On The Same Date For The Producer No :" and the
// number. Throws SqlError.
std::optional<QString> saveLoan(QSqlDatabase db, const QDate &date, double producerNo, const QString &producerName,
                                double amount);

// Changes the chosen loan's amount (and name) when it is the producer's; its recovered
// total and balance are worked out again from its instalments. False when no such loan.
// Throws SqlError.
bool modifyLoan(QSqlDatabase db, const LoanKey &loan, double producerNo, const QString &producerName, double amount);

// Takes the chosen loan back: its three amounts become 0. False when there is no such
// loan. Throws SqlError.
bool cancelLoan(const QSqlDatabase &db, const LoanKey &loan);

// The dates of the producer's active loans up to the recovery date. Throws SqlError.
QList<QDate> activeLoanDates(const QSqlDatabase &db, double producerNo, const QDate &upTo);

struct LoanAmounts {
    double loanAmount = 0;
    double balanceAmount = 0;
};
// The producer's active loan of that date, or nothing. Throws SqlError.
std::optional<LoanAmounts> activeLoan(const QSqlDatabase &db, const QDate &loanDate, double producerNo);

struct Instalment {
    QDate loanDate;
    double producerNo = 0;
    QString producerName;
    QDate recoveryDate;
    double amount = 0;
};

// Takes an instalment against the producer's active loan of that date, numbered the
// count of the recovery date's instalments plus 1, and works the loan's totals out
// again. False when the producer has no active loan of that date. Throws SqlError.
bool saveInstalment(QSqlDatabase db, const Instalment &instalment);

// Changes the chosen instalment's amount and works its loan's totals out again. False
// when there is no such instalment. Throws SqlError.
bool modifyInstalment(QSqlDatabase db, const InstalmentKey &key, double amount);

} // namespace accounts
