/*
 * Builds the excess rate report as tab-separated text lines: a heading block, one row per producer
 * from store::producerTypeSums, and a total row from store::periodTypeSums. Rows and total both
 * get their figures from excessFigures, with the rates taken from the number at the start of each
 * typed text. The view and print forms differ only in the width of the rules and the signature
 * block the print adds.
 */
#include "statements/excess_rate_report.h"

#include "services/numbers.h"
#include "services/report_text.h"
#include "store/statements.h"

namespace statements {
namespace {

const QString kTab = QStringLiteral("\t");

QString figureColumns(double ltrs, const ExcessFigures &f)
{
    using services::shortText;
    return QStringList{shortText(ltrs), shortText(f.cAmt), shortText(f.dAmt), shortText(f.diffAmt)}.join(kTab);
}

} // namespace

// D Amt scales the rounded C Amt. Take amount 1234.567, dairy rate 40 and centre rate 38: C Amt is
// 1234.57, D Amt is 40×1234.57/38 = 1299.547… → 1299.55, and Diff is −64.98.
ExcessFigures excessFigures(double amount, double dairyRate, double centerRate)
{
    ExcessFigures f;
    f.cAmt = services::roundEven(amount, 2);
    if (centerRate != 0)
        f.dAmt = services::roundEven(dairyRate * f.cAmt / centerRate, 2);
    f.diffAmt = services::roundEven(f.cAmt - f.dAmt, 2);
    return f;
}

QStringList excessRateLines(const QSqlDatabase &db, const ExcessRateRequest &request, ReportForm form)
{
    // 142 dashes for the on-screen list, 89 for the printed page.
    const QString rule(form == ReportForm::View ? 142 : 89, QLatin1Char('-'));
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QStringList lines{
        services::reportHeading(QStringLiteral("EXCESS RATE DIFFERENCE AMOUNT REPORT "), services::societyOrNA()) +
            u' ',
        QStringLiteral("For The Dates From : ") + request.from.toString(dateFormat) + QStringLiteral(" To Date : ") +
            request.to.toString(dateFormat),
        rule,
        QStringLiteral("S No\tPR No\tPR Name\t\tLiters\tC Amt\tD Amt\tDiff Amt"),
        QStringLiteral("\t\t\t\t") + request.milkType + QStringLiteral("\t@") + request.centerRateText +
            QStringLiteral("\t@") + request.dairyRateText,
        rule};
    const double dairyRate = services::leadingNumber(request.dairyRateText);
    const double centerRate = services::leadingNumber(request.centerRateText);
    const store::Period period{request.from, request.to};
    int serial = 0;
    for (const store::ProducerTypeSums &p : store::producerTypeSums(db, period, request.milkType)) {
        // Serials count from 1, and names are cut to their first 15 characters.
        lines << QString::number(++serial) + kTab + services::shortText(p.producerNo) + kTab + p.name.left(15) + kTab +
                     figureColumns(p.ltrs, excessFigures(p.amount, dairyRate, centerRate));
    }
    // The total is summed again over the period and its figures are rounded from that sum. It can
    // therefore differ by rounding from adding up the rows' figures.
    const store::TypeSums total = store::periodTypeSums(db, period, request.milkType);
    lines << rule
          << QStringLiteral("Total :\t\t\t\t") +
                 figureColumns(total.ltrs, excessFigures(total.amount, dairyRate, centerRate));
    if (form == ReportForm::Print)
        lines << rule << services::signatureBlock(4, 3);
    return lines;
}

} // namespace statements
