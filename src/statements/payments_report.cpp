/*
 * Builds the tab-separated text of the payment report. paymentLines reads producer names, the
 * period's payment figures for the producer range, the named recoveries and the recovery totals
 * from the store. It then writes one page per producer found in the milk amounts, in ascending
 * producer number. For each page, milkPart writes a buffalo block and a cow block as they apply,
 * each with its days, session totals and average rate. The page ends with the recoveries by name
 * and the net payable, and the ReportForm picks the rule widths and label wording.
 */
#include "statements/payments_report.h"

#include "services/numbers.h"
#include "services/report_text.h"
#include "store/statements.h"

namespace statements {
using services::fixedText;
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Amount per litre, unrounded here and formatted later by fixedText; zero litres give 0 instead of
// dividing, e.g. 0 litres and 120.00 give 0.
double ratio(double amount, double ltrs)
{
    return ltrs == 0 ? 0 : amount / ltrs;
}

// Appends one milk type's block for one producer to lines. Days and sessions are looked up by the
// key (producer, type, day, session), and a key absent from the hash yields a default-constructed
// DayValues.
void milkPart(const store::PaymentFigures &figures, const store::Period &period, double producer, const QString &type,
              ReportForm form, const QString &rule, QStringList &lines)
{
    const bool print = form == ReportForm::Print;
    lines << QStringLiteral("Date\tLiters \tFAT\tSNF\tAmount\tLiters \tFAT\tSNF\tAmount");
    lines << kTab + type + QStringLiteral("\t\t\t\t") + type + QStringLiteral("\t\t\t\t") << rule;
    // Walks every calendar day of the period inclusive; a From later than To writes no day lines
    // but still writes the totals.
    for (QDate day = period.from; day <= period.to; day = day.addDays(1)) {
        const store::DayValues am = figures.days.value({producer, type, day, QStringLiteral("AM")});
        const store::DayValues pm = figures.days.value({producer, type, day, QStringLiteral("PM")});
        // A day where neither session has litres gets no line, so only days with milk are listed.
        if (am.ltrs == 0 && pm.ltrs == 0)
            continue;
        // Only the day of the month is shown; the page heading carries the full dates.
        QString line = day.toString(QStringLiteral("dd"));
        for (const store::DayValues &v : {am, pm})
            line += kTab + fixedText(v.ltrs, 1) + kTab + fixedText(v.fat, 1) + kTab + fixedText(v.snf, 2) + kTab +
                    fixedText(v.amount, 2);
        lines << line;
    }
    // Session totals are stored under a null QDate in place of the day, one entry per session.
    const store::DayValues am = figures.sessionTotals.value({producer, type, QDate(), QStringLiteral("AM")});
    const store::DayValues pm = figures.sessionTotals.value({producer, type, QDate(), QStringLiteral("PM")});
    // Only the list form of the cow block writes a space before the colon; the buffalo block and
    // the printed form use "Total: ".
    const QString label = !print && type == u"C" ? QStringLiteral("Total : ") : QStringLiteral("Total: ");
    lines << rule;
    lines << label + kTab + fixedText(am.ltrs, 1) + QStringLiteral("\t\t\t") + fixedText(am.amount, 2) + kTab +
                 fixedText(pm.ltrs, 1) + QStringLiteral("\t\t\t") + fixedText(pm.amount, 2);
    lines << rule;
    // The average rate is taken over both sessions together: 10.0 litres for 300.00 in the morning
    // and 5.0 for 150.00 in the evening give 15.0 litres, 450.00 and a rate of 30.00.
    const double ltrs = am.ltrs + pm.ltrs;
    const double amount = am.amount + pm.amount;
    if (print)
        lines << QStringLiteral("AMPM Ltrs : ") + fixedText(ltrs, 1) + QStringLiteral("\tAvg Rate : ") +
                     fixedText(ratio(amount, ltrs), 2) + QStringLiteral("\tAMPM Amount : ") + fixedText(amount, 2);
    else
        lines << QStringLiteral("Total AMPM Ltrs : ") + fixedText(ltrs, 1) + QStringLiteral("\tAvg Rate : ") +
                     fixedText(ratio(amount, ltrs), 2) + QStringLiteral("\tTotal AMPM Amount : ") +
                     fixedText(amount, 2);
    lines << rule;
}

} // namespace

QStringList paymentLines(const QSqlDatabase &db, const PaymentsRequest &request, ReportForm form)
{
    const bool print = form == ReportForm::Print;
    // The rule is a run of dashes sized by form: 71 printed and 134 in the list; the recoveries
    // block has its own shorter rule.
    const QString rule(print ? kPaymentsPrintRule : kPaymentsListRule, QLatin1Char('-'));
    const QString recoveriesRule(print ? kRecoveriesPrintRule : kRecoveriesListRule, QLatin1Char('-'));
    const store::Period period{request.from, request.to};
    const services::SocietyIdentity society = services::societyIdentity();
    const QHash<double, QString> names = store::producerNames(db);
    // Only the payment figures are limited to the requested producer range; names cover all
    // producers, and the recoveries cover the whole period, looked up per producer below.
    const store::PaymentFigures figures = store::paymentFigures(db, period, {request.producerFrom, request.producerTo});
    const QHash<double, QList<store::NamedRecovery>> named = store::namedRecoveries(db, period);
    const QHash<double, double> recoveries = store::recoveryTotals(db, period);

    // Pages follow the producers that have a milk amount, sorted by number; a producer with
    // recoveries but no milk amount gets no page.
    QList<double> producers = figures.milkAmount.keys();
    std::sort(producers.begin(), producers.end());
    QStringList lines;
    // The serial numbers the pages 1, 2, 3 in producer order; it is not the producer number.
    int serial = 1;
    for (const double producer : producers) {
        // A producer with no stored name shows as NA.
        const QString name = names.value(producer, QStringLiteral("NA"));
        lines << QStringLiteral("S No.") + QString::number(serial++) + QStringLiteral("    PAYMENT REPORT    ") +
                     society.name + QStringLiteral(" -- Regd No :") + society.registrationNo + u' ';
        if (print)
            lines << QStringLiteral("P No.") + shortText(producer) + QStringLiteral(" / ") + name +
                         QStringLiteral(" For The Dates From ") + dateText(request.from) + QStringLiteral(" To ") +
                         dateText(request.to);
        else
            lines << QStringLiteral("P No.") + shortText(producer) + QStringLiteral(" / ") + name +
                         QStringLiteral(" For The Dates From : ") + dateText(request.from) +
                         QStringLiteral(" To Date : ") + dateText(request.to);
        lines << rule;
        // The buffalo block needs nonzero buffalo litres; the cow block needs membership in
        // cowProducers. A producer with neither gets a page with only recoveries and totals.
        if (figures.buffaloLtrs.value(producer) != 0)
            milkPart(figures, period, producer, QStringLiteral("B"), form, rule, lines);
        if (figures.cowProducers.contains(producer))
            milkPart(figures, period, producer, QStringLiteral("C"), form, rule, lines);
        lines << QStringLiteral("RECOVERIES :") << recoveriesRule;
        // Printed recovery amounts keep two places; the list uses shortText.
        for (const store::NamedRecovery &r : named.value(producer))
            lines << r.name + QStringLiteral(" : ") + (print ? fixedText(r.amount, 2) : shortText(r.amount));
        // An absent producer gives 0 recovered, so the net equals the milk amount; otherwise,
        // e.g., 1500.00 milk and 200.00 recovered give 1300.00 net.
        const double recovered = recoveries.value(producer);
        const double milk = figures.milkAmount.value(producer);
        lines << rule;
        if (print)
            lines << QStringLiteral("Total Amt:") + fixedText(milk, 2) + QStringLiteral("\tTotal Rec Amt:") +
                         fixedText(recovered, 2) + QStringLiteral("\tNet Payble Amt:") + fixedText(milk - recovered, 2);
        else
            lines << QStringLiteral("Total Recovry Amount : ") + fixedText(recovered, 2) +
                         QStringLiteral("\t\tNet Payble Amount : ") + fixedText(milk - recovered, 2);
        // A blank line closes each page; the printed form adds a second.
        lines << rule << QString();
        if (print)
            lines << QString();
    }
    return lines;
}

} // namespace statements
