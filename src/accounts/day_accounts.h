#pragma once
// EXPENCES_ENTRY and INCOMES_ENTRY: the society's expenses and incomes by date and type.
// Any number of expenses of one type may fall on a date, and a delete removes one; an
// income has at most one line per date and type, which a later save changes.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace accounts {

const QString kExpencesEntry = QStringLiteral("EXPENCES_ENTRY");
const QString kIncomesEntry = QStringLiteral("INCOMES_ENTRY");

// The date's expenses by record number: expence_date, expence_name, amount, record_no,
// and last the row's own id, which tells apart two rows of one type and number kept
// from before numbers were unique. Throws SqlError.
QSqlQuery expenseRows(const QSqlDatabase &db, const QDate &date);

// Adds an expense numbered one above the date's highest number, so that a number is
// never given twice while a row of the date still holds it. Returns the number.
// Throws SqlError.
int saveExpense(QSqlDatabase db, const QDate &date, const QString &type, double amount);

// Removes the one expense of that date with that row id; false when there is none.
// Throws SqlError.
bool deleteExpense(const QSqlDatabase &db, const QDate &date, qint64 rowId);

// The date's incomes by type: income_date, income_name, amount. Throws SqlError.
QSqlQuery incomeRows(const QSqlDatabase &db, const QDate &date);

// Adds the date's income of that type, or changes the one there is; either way its
// record number becomes the date's count of rows plus 1. Throws SqlError.
void saveIncome(QSqlDatabase db, const QDate &date, const QString &type, double amount);

} // namespace accounts
