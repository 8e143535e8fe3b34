#pragma once
// The individual periodic report: for each producer of a range who delivered the chosen
// milk in the period, a block with his milk day by day (morning and evening of one
// kind, or buffalo and cow side by side), the day's totals and the period's totals.

#include "registers/report_steps.h"

namespace registers {

constexpr int kIndividualListRule = 95;
constexpr int kIndividualSessionPrintRule = 61;
constexpr int kIndividualBothPrintRule = 73;

Report individualReport(const QSqlDatabase &db, const RangeRequest &request, Form form);
// The same report on the legacy day book DAIRY: rows of 0 litres left out, the name
// stored with the producer's earliest row, every figure rounded to 0.1 litre and 0.01
// rupee as it is read and the totals rounded again.
Report legacyIndividualReport(const QSqlDatabase &db, const RangeRequest &request, Form form);

} // namespace registers
