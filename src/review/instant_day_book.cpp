/*
 * Turns one session's day book into tab-separated text lines. A three-line heading comes first.
 * Then buffalo ("B") receipts and cow ("C") receipts are each read in the layout's order and
 * written as a block: column heading, milk type line, rows, and a rule-framed total. A grand total
 * over both types follows when the cow block was written. Layout decides whether the entry-type
 * and scale-litres columns appear and how long the dash rule is. The two public functions are the
 * only entries, and they differ only in the Layout they pass.
 */
#include "review/instant_day_book.h"

#include "review/report_figures.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "services/report_text.h"
#include "store/work_tables.h"

namespace review {
namespace {

const QString kTab = QStringLiteral("\t");

// The society title line, the date and session line, and the rule.
QStringList headingLines(const QDate &date, const QString &session, const QString &rule)
{
    return {kTab + services::reportHeading(QStringLiteral("  DAYREPORT OF "), services::societyOrNA()) +
                QStringLiteral(" "),
            kTab + QStringLiteral("    Date : ") + date.toString(QStringLiteral("dd/MM/yyyy")) + kTab +
                QStringLiteral("Session: ") + session,
            rule};
}

using Sums = store::DayBookSums;

// Round(amount / litres, 2), ties to even; 0 when there is no amount, and when there
// are no litres to share it over.
QString averageRate(const Sums &s)
{
    // Example: amount 450 over 12 litres is 37.5, shown as "37.50". A zero amount or zero litres
    // gives "0.00" and avoids the division.
    const double amount = s.amount.toDouble();
    const double ltrs = s.ltrs.toDouble();
    if (amount == 0 || ltrs == 0)
        return services::fixedText(0, 2);
    return services::fixedText(services::roundEven(amount / ltrs, 2), 2);
}

struct Layout {
    bool sourceColumns = true; // EType and WLtrs
    ReceiptOrder order = ReceiptOrder::Producer;
    int ruleLength = kListRule;
};

QStringList dayBookLines(const QSqlDatabase &db, const QDate &date, const QString &session, const Layout &layout)
{
    const QString rule(layout.ruleLength, QLatin1Char('-'));
    QStringList lines = headingLines(date, session, rule);
    // The serial runs across both blocks, so after 3 buffalo rows the first cow row is numbered 4.
    int serial = 0;
    bool cowBlock = false;
    for (const QString &type : {QStringLiteral("B"), QStringLiteral("C")}) {
        const QList<store::DayBookReceipt> receipts = store::dayBookReceipts(db, date, session, type, layout.order);
        // Stays true when the type has no receipts, and the block's heading and totals are then
        // skipped.
        bool first = true;
        for (const store::DayBookReceipt &r : receipts) {
            if (first) {
                QStringList heading{QStringLiteral("S No"), QStringLiteral("P No"),  QStringLiteral("Liters "),
                                    QStringLiteral("LR"),   QStringLiteral("FAT"),   QStringLiteral("SNF"),
                                    QStringLiteral("Rate"), QStringLiteral("Amount")};
                if (layout.sourceColumns)
                    heading << QStringLiteral("EType") << QStringLiteral("WLtrs");
                // Column heading, then the milk type two tabs in, then the rule.
                lines << heading.join(kTab) << kTab + kTab + r.milkType.toString() << rule;
                first = false;
            }
            QStringList row{QString::number(++serial), storedFigure(r.producerNo), fixedFigure(r.ltrs, 1),
                            storedFigure(r.lr),        fixedFigure(r.fat, 1),      fixedFigure(r.snf, 2),
                            fixedFigure(r.rate, 2),    fixedFigure(r.amount, 2)};
            if (layout.sourceColumns)
                row << r.receiptType.toString() << fixedFigure(r.weighingLtrs, 1);
            lines << row.join(kTab);
        }
        if (first)
            continue;
        // Set for each block written, so after the loop it is true only when the cow block had
        // receipts; only then is the grand total added.
        cowBlock = type == u"C";
        const Sums s = store::dayBookSums(db, date, session, type);
        // Tabs place the litres in the third column, the average rate in the seventh (Rate) and
        // the amount in the eighth (Amount). With source columns, two more tabs put the scale
        // litres in the tenth (WLtrs).
        QString total = QStringLiteral("Total :") + kTab + kTab + fixedFigure(s.ltrs, 1) + QString(4, u'\t') +
                        averageRate(s) + kTab + fixedFigure(s.amount, 2);
        if (layout.sourceColumns)
            total += kTab + kTab + fixedFigure(s.weighingLtrs, 1);
        lines << rule << total << rule;
    }
    if (cowBlock) {
        // No milk type, so the sums cover both buffalo and cow.
        const Sums s = store::dayBookSums(db, date, session, std::nullopt);
        // The litres land in the second column and the amount five tabs later, in the seventh.
        QString grand = QStringLiteral("Grand Total :") + kTab + fixedFigure(s.ltrs, 1) + QString(5, u'\t') +
                        fixedFigure(s.amount, 2);
        if (layout.sourceColumns)
            grand += kTab + kTab + fixedFigure(s.weighingLtrs, 1);
        lines << grand;
    }
    return lines;
}

} // namespace

QStringList instantDayBookLines(const QSqlDatabase &db, const QDate &date, const QString &session, ReceiptOrder order,
                                int ruleLength)
{
    // Includes the source columns, with the caller's order and rule length.
    return dayBookLines(db, date, session, Layout{true, order, ruleLength});
}

QStringList olderDayReportLines(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Drops the source columns and always uses producer order and the list-width rule.
    return dayBookLines(db, date, session, Layout{false, ReceiptOrder::Producer, kListRule});
}

} // namespace review
