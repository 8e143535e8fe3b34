#pragma once
// The reports on the tables the earlier program left behind: the periodic statement of
// the legacy day book DAIRY, the welfare scheme's yearly table DAIRY_REPORT and the
// insurance scheme's nominee list JANASREE.

#include "registers/report_steps.h"

namespace registers {

constexpr int kLegacyStatementListRule = 111;
constexpr int kLegacyStatementPrintRule = 66;

// A period of DAIRY, one milk kind or both, and a producer range; a To number of 0
// takes every producer.
struct LegacyStatementRequest {
    QDate from;
    QDate to;
    double producerFrom = 0;
    double producerTo = 0;
    Kind kind = Kind::Buffalo;
};

// One line per producer with his litres and amount of the period (rows of 0 litres left
// out, the sums added up in single precision), then the grand total of the period read
// with the rows of 0 litres (halves to even, then written with one and two decimals).
Report legacyStatement(const QSqlDatabase &db, const LegacyStatementRequest &request, Form form);

// The welfare scheme's yearly table made ready for the template OLD_YEARLY: every row
// carries the period (from_date, to_date as dd/MM/yyyy), society 1 and flag 17, and the
// rows of the period that hold litres carry flag 8, the flag the template shows. A row
// of 0 litres is kept with flag 17, so it never shows. Lands whole or not at all; throws
// SqlError.
constexpr int kYearlyShownFlag = 8;
constexpr int kYearlyOtherFlag = 17;
void markYearlyRows(QSqlDatabase db, const QDate &from, const QDate &to);

constexpr int kNomineeListRule = 127;
constexpr int kNomineePrintRule = 76;
// The insurance scheme's nominees in producer-number order: the whole list for the
// screen (Form::View) or its shorter printed form.
Report nomineeList(const QSqlDatabase &db, Form form);

} // namespace registers
