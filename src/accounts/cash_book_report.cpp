/*
 * Builds the fortnight cash book report as a list of text lines from what the cash book screens
 * saved, without recomputing anything from the day book. A local Reader runs each database read:
 * in View form a failing read stops the report, while in Print form the failure goes to
 * services::ignoringFailure and the figure keeps its starting value. The report reads the saved
 * centre row, the four list totals and the pass order. It derives the milk, sample, net and centre
 * sums, then lays out the lines, with separate widths and tab spacing for View and Print.
 */
#include "accounts/cash_book_report.h"

#include "accounts/cash_book.h"
#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"

#include <functional>

namespace accounts {
namespace {

const QString kTab = QStringLiteral("\t");

// Litres appear with one decimal place.
QString one(double v)
{
    return services::fixedText(v, 1);
}

// Amounts appear with two decimal places.
QString two(double v)
{
    return services::fixedText(v, 2);
}

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The centre figures are taken as the report shows them: litres to one decimal, amounts
// to two, and every later figure from those.
double shown(double v, int decimals)
{
    // Formats with fixedText and parses the text back, so each later sum works from the value as
    // printed. For example, the T line adds the shown B and C figures.
    return services::fixedText(v, decimals).toDouble();
}

// Runs each read of the report under the form's failure rule and gathers list totals and list
// lines for one fortnight.
class Reader {
public:
    Reader(const QSqlDatabase &db, ReportForm form) : db_(db), form_(form) {}

    // In View, an exception from `work` leaves the report. In Print, ignoringFailure receives it,
    // labelled with `what`.
    void read(const char *what, const std::function<void()> &work)
    {
        if (form_ == ReportForm::View)
            work();
        else
            services::ignoringFailure(what, work);
    }

    // The WHERE clause fixes fn_date, so the GROUP BY yields at most one row. With no lines the
    // sum stays 0, and lines taken back at amount 0 add nothing.
    double total(const CashBookList &list, const QDate &from)
    {
        double sum = 0;
        read("a cash book total", [&] {
            QSqlQuery q = services::runSql(
                db_,
                QStringLiteral("SELECT sum(amount) FROM %1 WHERE fn_date = :from GROUP BY fn_date").arg(list.table),
                {{QStringLiteral("from"), services::isoDate(from)}});
            if (q.next())
                sum = q.value(0).toDouble();
        });
        return sum;
    }

    // Lists only lines whose amount is not 0, ordered by name, each as tab, name, " : ", tab,
    // amount.
    QStringList lines(const CashBookList &list, const QDate &from)
    {
        QStringList out;
        read("a cash book list", [&] {
            QSqlQuery q = services::runSql(db_,
                                           QStringLiteral("SELECT %1, amount FROM %2 WHERE fn_date = :from AND amount "
                                                          "<> 0 ORDER BY %1")
                                               .arg(list.nameColumn, list.table),
                                           {{QStringLiteral("from"), services::isoDate(from)}});
            while (q.next())
                out << kTab + q.value(0).toString() + QStringLiteral(" : ") + kTab +
                           services::shortText(q.value(1).toDouble());
        });
        return out;
    }

private:
    QSqlDatabase db_;
    ReportForm form_;
};

} // namespace

QStringList cashBookReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form)
{
    const bool view = form == ReportForm::View;
    // View rules are 106 dashes and print rules 73; every list section closes with a 72-dash rule
    // in both forms.
    const QString mainRule(view ? 106 : 73, QLatin1Char('-'));
    const QString headRule(view ? 35 : 47, QLatin1Char('-'));
    const QString closeRule(72, QLatin1Char('-'));
    Reader reader(db, form);

    // "NA" stays when the society read fails in Print.
    services::SocietyIdentity society{QStringLiteral("NA"), QStringLiteral("NA")};
    reader.read("the society", [&] { society = services::societyIdentity(); });

    // The nine columns in SELECT order; all stay 0 when the fortnight has no saved row.
    double c[9] = {};
    reader.read("the centre transactions", [&] {
        QSqlQuery q = services::runSql(
            db,
            QStringLiteral("SELECT bm_ltrs, bm_amount, cm_ltrs, cm_amount, sample_bm_ltrs, sample_bm_amount, "
                           "sample_cm_ltrs, sample_cm_amount, excess_amount FROM CASH_BOOK_CENTER_TRANSACTIONS "
                           "WHERE fn_from_date = :from AND fn_to_date = :to"),
            {{QStringLiteral("from"), services::isoDate(from)}, {QStringLiteral("to"), services::isoDate(to)}});
        if (q.next()) {
            for (int i = 0; i < 9; ++i)
                c[i] = q.value(i).toDouble();
        }
    });
    const double bmLtrs = shown(c[0], 1), bmAmount = shown(c[1], 2), cmLtrs = shown(c[2], 1), cmAmount = shown(c[3], 2);
    const double sbLtrs = shown(c[4], 1), sbAmount = shown(c[5], 2), scLtrs = shown(c[6], 1), scAmount = shown(c[7], 2);
    const double excess = shown(c[8], 2);
    // List totals come from the lines saved for the fortnight's from date only.
    const double expences = reader.total(centreExpences(), from);
    const double recoveries = reader.total(centreRecoveries(), from);
    // Both values stay 0 when no pass order was saved.
    PassOrder passOrder;
    reader.read("the pass order", [&] {
        if (const auto saved = savedPassOrder(db, from, to))
            passOrder = *saved;
    });
    const double arrears = reader.total(dairyArrears(), from);
    const double dairyRec = reader.total(dairyRecoveries(), from);

    const double milkLtrs = bmLtrs + cmLtrs;
    const double milkAmount = bmAmount + cmAmount;
    const double sampleLtrs = sbLtrs + scLtrs;
    const double sampleAmount = sbAmount + scAmount;
    // Example: milk 1000 plus expenses 50, minus samples 200 and recoveries 30, gives a net of
    // 820.
    const double net = milkAmount + expences - (sampleAmount + recoveries);
    // Example: centre value 500 plus arrears 20, minus dairy recoveries 10, gives 510.
    const double centreResult = passOrder.centreValue + arrears - dairyRec;
    // View puts two tabs between a row's milk amount and its sample litres, Print puts one.
    const QString afterAmount = view ? kTab + kTab : kTab;

    QStringList lines;
    lines << kTab + services::reportHeading(QStringLiteral("CASH BOOK REPORT OF "), society) + u' ';
    lines << (view ? QStringLiteral("               ") : kTab) + QStringLiteral("For The Dates From : ") +
                 shortDate(from) + QStringLiteral(" To Date : ") + shortDate(to);
    lines << mainRule;
    lines << kTab + QStringLiteral("Ltrs") + kTab + QStringLiteral("Amount") + kTab + kTab + QStringLiteral("SLtrs") +
                 kTab + QStringLiteral("Amount");
    lines << mainRule;
    lines << QStringLiteral("B : ") + kTab + one(bmLtrs) + kTab + two(bmAmount) + afterAmount + one(sbLtrs) + kTab +
                 two(sbAmount);
    lines << QStringLiteral("C : ") + kTab + one(cmLtrs) + kTab + two(cmAmount) + afterAmount + one(scLtrs) + kTab +
                 two(scAmount);
    lines << mainRule;
    lines << QStringLiteral("T :") + kTab + one(milkLtrs) + kTab + two(milkAmount) + afterAmount + one(sampleLtrs) +
                 kTab + two(sampleAmount);
    lines << mainRule;
    lines << QStringLiteral("Expences :") + kTab + two(expences) + kTab + kTab + QStringLiteral("Rec:") + kTab +
                 two(recoveries);
    lines << mainRule;
    // The two forms differ only in the tabs and spaces around "Amt+Rec".
    if (view)
        lines << QStringLiteral("Amt+Expences:") + kTab + two(milkAmount + expences) + kTab + kTab +
                     QStringLiteral("Amt+Rec:") + kTab + two(sampleAmount + recoveries) + kTab +
                     QStringLiteral(" Net:  ") + two(net);
    else
        lines << QStringLiteral("Amt+Expences:") + kTab + two(milkAmount + expences) + kTab +
                     QStringLiteral("Amt+Rec: ") + two(sampleAmount + recoveries) + kTab + QStringLiteral(" Net:  ") +
                     two(net);
    lines << mainRule;
    lines << QStringLiteral("Excess Rate Amount: ") + (view ? kTab : kTab + kTab) + two(excess);
    lines << mainRule;
    lines << (view ? QStringLiteral("Dairy Pass Order Value : ") : QStringLiteral("Dairy Pass Order Value: ")) + kTab +
                 two(passOrder.passOrderValue);
    lines << mainRule;
    // Writes out the centre result as a sum, for example "500.00 + 20.00 - 10.00 = ".
    const QString centreSum = two(passOrder.centreValue) + QStringLiteral(" + ") + two(arrears) +
                              QStringLiteral(" - ") + two(dairyRec) + QStringLiteral(" = ");
    if (view)
        lines << QStringLiteral("Center Amt + Arrears - Rec :   ") + centreSum + kTab + two(centreResult);
    else
        lines << QStringLiteral("Center Amt + Arrears - Rec:") + kTab + centreSum + two(centreResult);
    lines << mainRule;

    // The four sections, in report order, with the totals already read above.
    const struct {
        const CashBookList &list;
        const char *viewTitle;
        const char *printTitle;
        double total;
    } sections[] = {
        {centreExpences(), "Center Expences", "Center Expences Total   : ", expences},
        {centreRecoveries(), "Center Recoveries", "Center Recoveries Total : ", recoveries},
        {dairyArrears(), "Dairy Arrears", "Dairy Arrears Total     : ", arrears},
        {dairyRecoveries(), "Dairy Recoveries", "Dairy Recoveries Total  : ", dairyRec},
    };
    for (const auto &section : sections) {
        // View shows a bare title; Print puts the section total on the title line.
        lines << (view ? QLatin1String(section.viewTitle)
                       : QLatin1String(section.printTitle) + kTab + two(section.total));
        lines << headRule;
        lines << reader.lines(section.list, from);
        lines << closeRule;
    }
    // Adds one more tab after "Paid Secretary" wherever the block has it followed by three tabs.
    lines << services::signatureBlock(2, 3).replaceInStrings(QStringLiteral("Paid Secretary\t\t\t"),
                                                             QStringLiteral("Paid Secretary\t\t\t\t"));
    return lines;
}

} // namespace accounts
