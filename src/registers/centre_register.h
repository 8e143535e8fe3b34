#pragma once
// The centre register: the society's own collection beside its sample sales, day by
// day, per session and milk type, for a period. The day book's 'B' and 'C' pair with
// the sales' "BUFFALO" and "COW". Lines are made only for the sessions and milk types
// that have a receipt of the day (a deleted one too).

#include "registers/report_steps.h"

#include <functional>

namespace registers {

constexpr int kCentreListRule = 106;
constexpr int kCentrePrintRule = 80;

// The text register of one milk type (Buffalo or Cow).
Report centreRegister(const QSqlDatabase &db, const QDate &from, const QDate &to, Kind kind, Form form);

// DAIRY_INVOICE_REPORT refilled with one row per day, session and milk type of the
// period; `dayDone` is told the count of days done. Lands whole or not at all
// (SqlError).
void fillCentreRegisterRows(QSqlDatabase db, const QDate &from, const QDate &to,
                            const std::function<void(int)> &dayDone = {});

} // namespace registers
