#pragma once
// The dairy registers: per day and milk session of a period on which the society
// received milk of one type, the dairy's invoice beside the society's own day book
// figures, with the differences dairy minus society and a line over the whole period.
// The register report prices the dairy's milk again at a typed dairy rate; the dairy
// register shows the amounts the invoice stored.

#include "sales/sales_report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace sales {

struct DairyRegisterRequest {
    QDate from;
    QDate to;
    bool buffalo = true;
    // The register report's dairy rate as typed, read by its leading number; the dairy
    // register has none.
    QString dairyRateText;
};

// The register report's lines; From is not later than To. The print ends with the
// signature block.
QStringList dairyRegisterReport(const QSqlDatabase &db, const DairyRegisterRequest &request, ReportForm form);

// The dairy register's lines, with the invoice's stored amounts.
QStringList dairyRegister(const QSqlDatabase &db, const DairyRegisterRequest &request, ReportForm form);

} // namespace sales
