#pragma once
// The two text reports of the loans screen over a period: the summary of loans, day by
// day with each day's totals and the period's, and the summary of loan recoveries. The
// screen's list and the printed report differ only in the rule's length and in how much
// of a producer's name a loan line shows.

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace accounts {

enum class ReportForm { View, Print };

// SUMMERY OF LOANS for the loans dated From to To. A failing read gives no rows and
// 0.00 sums, as a report that goes on. `From` is not later than `To`.
QStringList loansReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form);

// SUMMERY OF LOAN RECOVERIES for the instalments dated From to To.
QStringList loanRecoveriesReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form);

} // namespace accounts
