/*
 * Builds the statement report's text. statementLines writes the society heading and period, reads
 * names and per-type producer sums, and calls typeBlock for buffalo, cow or both by milk choice.
 * One serial runs across the blocks. When both types are chosen, a summary of the two totals and
 * their grand total follows, and the printed form ends with a signature block. Every rate shown
 * comes from averageRate.
 */
#include "statements/statement_report.h"

#include "services/numbers.h"
#include "services/report_text.h"
#include "store/statements.h"

namespace statements {
using services::fixedText;
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");

// Litres and amount of one type block, kept by statementLines for the summary.
struct Totals {
    double ltrs = 0;
    double amount = 0;
};

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// One milk type's block: its heading, a line per producer and its total. The serial
// runs on from the block before.
Totals typeBlock(const QList<store::ProducerSums> &producers, ReportForm form, const QString &type,
                 const QHash<double, QString> &names, int &serial, QStringList &lines)
{
    const bool print = form == ReportForm::Print;
    const QString rule(print ? kStatementPrintRule : kStatementListRule, QLatin1Char('-'));
    // The printed form puts two tabs before the rate column and the list one, in the heading and
    // in every row alike.
    const QString rateGap = print ? QStringLiteral("\t\t") : kTab;
    lines << QStringLiteral("S No\tP No\tP Name\t\tLiters ") + rateGap + QStringLiteral("Rate\tAmount");
    lines << QStringLiteral("\t\t\t\t") + type << rule;
    // The total takes every producer of the range, also one whose receipts all carry 0
    // litres and who has no line of his own.
    store::ProducerSums total;
    for (const store::ProducerSums &p : producers) {
        total.ltrs += p.ltrs;
        total.amount += p.amount;
        // A producer with no litres still adds to the total but gets no line and takes no serial
        // number.
        if (!p.anyLitres)
            continue;
        QString name = names.value(p.producerNo, QStringLiteral("NA"));
        // Printed names are cut to 15 characters to fit the narrower page.
        if (print)
            name = name.left(15);
        lines << QString::number(serial) + kTab + shortText(p.producerNo) + kTab + name + kTab + fixedText(p.ltrs, 1) +
                     rateGap + fixedText(averageRate(p.ltrs, p.amount), 2) + kTab + fixedText(p.amount, 2);
        ++serial;
    }
    lines << rule;
    // The total's rate is recomputed from total litres and amount, not averaged from the rows:
    // 10.0 litres for 300.00 and 30.0 for 1200.00 give 40.0 litres, 1500.00 and 37.50.
    lines << QStringLiteral("Total\t\t\t\t") + fixedText(total.ltrs, 1) + rateGap +
                 fixedText(averageRate(total.ltrs, total.amount), 2) + kTab + fixedText(total.amount, 2);
    lines << rule;
    return {total.ltrs, total.amount};
}

} // namespace

double averageRate(double ltrs, double amount)
{
    // Either figure at zero gives 0; otherwise, e.g., 3.0 litres for 100.00 gives 33.33.
    if (amount == 0 || ltrs == 0)
        return 0;
    return services::roundEven(amount / ltrs, 2);
}

QStringList statementLines(const QSqlDatabase &db, const StatementRequest &request, ReportForm form)
{
    const bool print = form == ReportForm::Print;
    const services::SocietyIdentity society = services::societyIdentity();
    QStringList lines;
    lines << kTab + services::reportHeading(QStringLiteral("STATEMENT REPORT OF "), society) + u' ';
    lines << QStringLiteral("              For The Dates From : ") + dateText(request.from) +
                 QStringLiteral(" To Date : ") + dateText(request.to);
    lines << QString(print ? kStatementPrintRule : kStatementListRule, QLatin1Char('-'));

    const QHash<double, QString> names = store::producerNames(db);
    std::optional<store::ProducerRange> range;
    // A To of 0 leaves the range empty, so every producer is read; any other To limits the read to
    // From through To.
    if (request.producerTo != 0)
        range = store::ProducerRange{request.producerFrom, request.producerTo};
    const auto sums = store::producerSumsByType(db, {request.from, request.to}, range);
    int serial = 1;
    Totals buffalo, cow;
    // Buffalo comes first unless only cow is chosen, and cow follows unless only buffalo is; a
    // type not chosen keeps its Totals at 0.
    if (request.milk != MilkChoice::Cow)
        buffalo = typeBlock(sums.value(QStringLiteral("B")), form, QStringLiteral("B"), names, serial, lines);
    if (request.milk != MilkChoice::Buffalo)
        cow = typeBlock(sums.value(QStringLiteral("C")), form, QStringLiteral("C"), names, serial, lines);
    // Only the both-types choice gets the summary; its rule is 88 dashes in the list and the same
    // 78 as the blocks in print.
    if (request.milk == MilkChoice::BuffaloAndCow) {
        const QString rule(print ? kStatementPrintRule : kStatementSummaryListRule, QLatin1Char('-'));
        lines << QString() << QStringLiteral("\t\t\tLiters \t\tAmount") << rule;
        lines << QStringLiteral("Buffalo Milk:\t\t") + fixedText(buffalo.ltrs, 1) + QStringLiteral("\t\t") +
                     fixedText(buffalo.amount, 2);
        lines << QStringLiteral("Cow Milk    :\t\t") + fixedText(cow.ltrs, 1) + QStringLiteral("\t\t") +
                     fixedText(cow.amount, 2);
        lines << rule;
        lines << QStringLiteral("Grand Totoal:\t\t") + fixedText(buffalo.ltrs + cow.ltrs, 1) + QStringLiteral("\t\t") +
                     fixedText(buffalo.amount + cow.amount, 2);
        lines << rule;
    }
    // Only the printed form ends with the signature block.
    if (print)
        lines << services::signatureBlock(4, 3);
    return lines;
}

} // namespace statements
