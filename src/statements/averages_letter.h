#pragma once
// The statement, recoveries and averages letter (RPT_ABSTRACT_STATEMENT_REPORT): the
// covering letter to the dairy for a payment period with the buffalo and cow litres,
// amounts and averages, the fat and SNF kilograms with the average FAT and SNF, and the
// society's recoveries of the period by name.

#include "statements/statement_report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace statements {

// The letter's lines, tab-separated. A figure that cannot be read counts 0 and a society
// that cannot be read is "NA": the letter is always written whole. `societyName` is the
// name read at start-up.
QStringList averagesLetterLines(const QSqlDatabase &db, const QDate &from, const QDate &to, const QString &societyName,
                                ReportForm form);

} // namespace statements
