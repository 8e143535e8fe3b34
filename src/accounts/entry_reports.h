#pragma once
// The text reports over the day's account entries: the expenses and the producers'
// recoveries summed up over a period in three arrangements (by name, by date, by name
// and date), and the recoveries statement, one statement a producer.

#include "accounts/loan_reports.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace accounts {

enum class EntryBook { Expences, Recoveries };
enum class Arrangement { ByName, ByDate, ByNameAndDate };

// SUMMERY OF EXPENCES or SUMMERY OF RECOVERIES for From to To (From not later than To).
// Every read goes on without its rows when it fails; a failing sum counts 0.
QStringList entrySummary(const QSqlDatabase &db, EntryBook book, Arrangement arrangement, const QDate &from,
                         const QDate &to, ReportForm form);

// The recoveries of each producer with recoveries in the period, type by type, and his
// total.
QStringList recoveriesStatement(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form);

} // namespace accounts
