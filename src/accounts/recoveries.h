#pragma once
// RECOVERIES_ENTRY: the amounts deducted from producers' milk money, one row per
// recovery saved, and LOAN_BALANCE_SHEET, the producers' balances as on a date.
//
// The fortnight statements, payment lists and bank lists sum RECOVERIES_ENTRY.amount by
// producer_no, recovery_name and a range of recovery_date, so those names and meanings
// are fixed. A recovery is never removed: it is taken back by setting its amount to 0,
// which leaves every sum unchanged and keeps the record numbers counting it.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace accounts {

const QString kRecoveriesEntry = QStringLiteral("RECOVERIES_ENTRY");
const QString kLoanBalanceSheet = QStringLiteral("LOAN_BALANCE_SHEET");

enum class RecoveryOrder {
    Entry,      // newest first
    ProducerNo, // by producer number, then type
};

// The date's recoveries not taken back (of one type, or all types when `type` is
// empty): recovery_date, producer_no, producer_name, recovery_name, amount, record_no.
// Throws SqlError.
QSqlQuery recoveryRows(const QSqlDatabase &db, const QDate &date, const QString &type, RecoveryOrder order);

struct Recovery {
    QDate date;
    double producerNo = 0;
    QString producerName; // upper case
    QString recoveryName;
    double amount = 0;
};

// Adds the recovery with the record number the count of the date's rows plus 1, taken
// in the same transaction. Returns that number. Throws SqlError.
int saveRecovery(QSqlDatabase db, const Recovery &recovery);

// Takes back the recovery of that date, producer, type and record number (its amount
// becomes 0); false when no row matches. Throws SqlError.
bool cancelRecovery(const QSqlDatabase &db, const QDate &date, double producerNo, const QString &recoveryName,
                    double recordNo);

// ---- LOAN_BALANCE_SHEET --------------------------------------------------------------

// Creates the table when it is missing.
void loanBalanceSheetTable(const QSqlDatabase &db);

// The rows of the date and type by producer: loan_date, producer_no, producer_name,
// loan_recovery_name, ob, recovered_amount, cb. Throws SqlError.
QSqlQuery loanBalanceRows(const QSqlDatabase &db, const QDate &date, const QString &type);

// Adds a producer's opening balance: nothing recovered yet, so the closing balance is
// the opening one. Throws SqlError.
void saveLoanBalance(const QSqlDatabase &db, const Recovery &balance);

} // namespace accounts
