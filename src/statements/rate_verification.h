#pragma once
// The FAT, LR and rate verification report (RPT_FAT_LR_RATE_VERIFICATION_REPORT): for
// each milk type and FAT of a period, every distinct LR, SNF and rate charged, so that a
// FAT and LR priced twice shows twice. "New Data" reads the day book, "Old Data" the
// legacy day book DAIRY.

#include "statements/statement_report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace statements {

enum class RateData { New, Old };

// The report's lines, tab-separated; the printed form ends with a rule. A From date
// later than the To date gives the headings and two empty blocks. Throws SqlError when
// the receipts cannot be read.
QStringList rateVerificationLines(const QSqlDatabase &db, const QDate &from, const QDate &to, RateData data,
                                  ReportForm form);

} // namespace statements
