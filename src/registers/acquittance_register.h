#pragma once
// The acquittance register: the list producers sign when the society pays them, one
// line per producer with his milk amount of the period, his recoveries and the net,
// and an empty signature column. Also the work table AQUDANCE_REPORT that the
// register's template reads.

#include "registers/report_steps.h"

#include <functional>

namespace registers {

constexpr int kAcquittanceListRule = 123;
constexpr int kAcquittancePrintRule = 100;

// The register of the producers in the range; the list shows only producers with
// litres, the print every producer with an active receipt.
Report acquittanceRegister(const QSqlDatabase &db, const RangeRequest &request, Form form);

// AQUDANCE_REPORT refilled for the period: one row per producer, session and milk type
// that occur in it (deleted receipts too, with their active sums), numbered in the
// order written; the producer's recoveries of the period and his net (amount less
// recoveries) on his row with the highest number; the period in every row. Lands whole
// or not at all (SqlError).
void fillAcquittanceRows(QSqlDatabase db, const QDate &from, const QDate &to);

} // namespace registers
