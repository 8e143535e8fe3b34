#pragma once
// The cash book report of a fortnight: the saved centre figures, expenses and recoveries,
// the net amount, the excess amount, the dairy's pass order and centre values, and the
// four lists of lines by type. It reads only what the cash book saved.

#include "accounts/loan_reports.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace accounts {

// The list (View) or the printed report (Print). The view stops at the first failing
// read (SqlError); the print goes on with 0 for what it could not read.
QStringList cashBookReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form);

} // namespace accounts
