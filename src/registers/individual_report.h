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

} // namespace registers
