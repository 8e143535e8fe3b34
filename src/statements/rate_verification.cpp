/*
 * Builds the rate verification report's text: a heading for the chosen data, then a buffalo block
 * and a cow block. Each block lists the stored FAT, LR, SNF (new data only) and rate of every
 * combination the store returns for that milk type and period.
 */
#include "statements/rate_verification.h"

#include "review/report_figures.h"
#include "services/report_text.h"
#include "store/statements.h"

namespace statements {

QStringList rateVerificationLines(const QSqlDatabase &db, const QDate &from, const QDate &to, RateData data,
                                  ReportForm form)
{
    // The view's rule is 111 dashes wide, the print's 75.
    const QString rule(form == ReportForm::View ? 111 : 75, QLatin1Char('-'));
    const QString tab = QStringLiteral("\t");
    const bool fresh = data == RateData::New;
    const services::SocietyIdentity society = services::societyOrNA();
    QStringList lines;
    // Only the new data heading carries the period's dates; the old data heading names the society
    // alone.
    if (fresh) {
        const QString dateFormat = QStringLiteral("dd/MM/yyyy");
        lines << services::reportHeading(QStringLiteral("RATE VERIFICATION REPORT OF "), society) + u' '
              << QStringLiteral("FOR THE DATES FROM ") + from.toString(dateFormat) + QStringLiteral(" TO ") +
                     to.toString(dateFormat);
    } else {
        lines << services::reportHeading(QStringLiteral("FAT / LR / RATE VERIFICATION REPORT OF "), society) + u' ';
    }
    lines << rule;
    const store::Period period{from, to};
    // Blocks come in a fixed order, buffalo then cow, each with its own column heading and rule.
    for (const QString &type : {QStringLiteral("B"), QStringLiteral("C")}) {
        lines << type + (fresh ? QStringLiteral("\tFAT\tLR\tSNF\tRate") : QStringLiteral("\tFAT\tLR\tRate")) << rule;
        // New data reads receiptRateCombinations, old data legacyRateCombinations; rows are
        // written in the order the store returns them.
        const QList<store::RateCombination> rows =
            fresh ? store::receiptRateCombinations(db, period, type) : store::legacyRateCombinations(db, period, type);
        for (const store::RateCombination &r : rows) {
            // Lines start with a tab so the figures sit under the heading's columns that follow
            // the type letter.
            QString line = tab + review::storedFigure(r.fat) + tab + review::storedFigure(r.lr);
            if (fresh)
                line += tab + review::storedFigure(r.snf);
            lines << line + tab + review::storedFigure(r.rate);
        }
        // A rule parts the two blocks; only the printed file closes with one.
        if (type == u"B")
            lines << rule;
    }
    if (form == ReportForm::Print)
        lines << rule;
    return lines;
}

} // namespace statements
