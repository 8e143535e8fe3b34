/*
 * Builds a tab-separated text report of one kind's sales over a date range. For each milk type it
 * writes a section with one line per day giving AM, PM and total litres, rate and amount, then a
 * totals line built from SUM queries. The Section class writes one milk type at a time. For both
 * milk types it writes a buffalo section and a cow section, then a grand line. OnFailure decides
 * whether a failing read counts as no data or ends the section. The print form adds a closing rule
 * and a signature block.
 */
#include "sales/sales_report.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"

namespace sales {
namespace {

// Each line is its nine columns joined by tabs, in the order of the header line: Date, the AM
// three, the PM three, TotLtrs, TotAmt.
const QString kTab = QStringLiteral("\t");

QString ltrsText(double value)
{
    // Litres show one decimal and money two.
    return services::fixedText(value, 1);
}

QString moneyText(double value)
{
    return services::fixedText(value, 2);
}

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

struct SessionFigures {
    double ltrs = 0;
    double amount = 0;
};

struct SectionTotals {
    SessionFigures am;
    SessionFigures pm;
};

// A totals line leaves the two rate columns empty, because summed figures have no single rate.
QString figuresLine(const QString &label, const SectionTotals &t)
{
    return QStringList{label,
                       ltrsText(t.am.ltrs),
                       QString(),
                       moneyText(t.am.amount),
                       ltrsText(t.pm.ltrs),
                       QString(),
                       moneyText(t.pm.amount),
                       ltrsText(t.am.ltrs + t.pm.ltrs),
                       moneyText(t.am.amount + t.pm.amount)}
        .join(kTab);
}

// How a failing read is taken: in a one-milk-type report it reads as no rows; in the
// report of both it ends the section, the report going on after it.
enum class OnFailure { ReadsEmpty, EndsSection };

class Section {
public:
    // request_ is a reference, so a Section must not outlive the request it is given; salesReport
    // keeps both within one call.
    Section(const QSqlDatabase &db, const SalesReportRequest &request, OnFailure onFailure)
        : db_(db), request_(request), onFailure_(onFailure)
    {
    }

    // Lines from the section marker to the totals line into `lines`, the section's
    // totals into `totals`; false when a failure ended the section early.
    bool write(const QString &milkType, const QString &rule, QStringList &lines, SectionTotals &totals)
    {
        // The milk type's first letter, B or C, sits over the AM, PM and total litres columns
        // (positions 1, 4 and 7).
        const QString letter = milkType.left(1);
        lines << QStringList{QString(), letter, QString(), QString(), letter, QString(), QString(), letter}.join(kTab)
              << rule;
        try {
            // The range includes both ends; a `from` later than `to` writes no day lines. Each day
            // costs two queries.
            for (QDate day = request_.from; day <= request_.to; day = day.addDays(1)) {
                const Sale am = sale(day, QStringLiteral("AM"), milkType);
                const Sale pm = sale(day, QStringLiteral("PM"), milkType);
                // A session with no sale keeps the zeros of a default Sale, so every day in the
                // range gets a line.
                lines << QStringList{day.toString(QStringLiteral("dd")),
                                     ltrsText(am.ltrs),
                                     moneyText(am.rate),
                                     moneyText(am.amount),
                                     ltrsText(pm.ltrs),
                                     moneyText(pm.rate),
                                     moneyText(pm.amount),
                                     ltrsText(am.ltrs + pm.ltrs),
                                     moneyText(am.amount + pm.amount)}
                             .join(kTab);
            }
            lines << rule;
            // The totals come from SUM queries over the range, not from adding up the day lines
            // already written.
            totals.am = sums(QStringLiteral("AM"), milkType);
            totals.pm = sums(QStringLiteral("PM"), milkType);
            lines << figuresLine(QStringLiteral("Total :"), totals);
        } catch (const services::SqlError &) {
            // Only the report of both milk types lets a failure through to here.
            return false;
        }
        return true;
    }

private:
    template <typename Read> void reading(Read &&read)
    {
        // EndsSection lets a SqlError reach write's catch; ReadsEmpty hands the read to
        // ignoringFailure, which leaves the defaults, zeros, in place.
        if (onFailure_ == OnFailure::EndsSection)
            read();
        else
            services::ignoringFailure("a sales report figure", std::forward<Read>(read));
    }

    Sale sale(const QDate &day, const QString &session, const QString &milkType)
    {
        Sale found;
        reading([&] {
            QSqlQuery q = services::runSql(db_,
                                           QStringLiteral("SELECT ltrs, rate, amount FROM %1 WHERE receipt_date = :day "
                                                          "AND milk_session = :session AND milk_type = :type")
                                               .arg(salesTable(request_.kind)),
                                           {{QStringLiteral("day"), services::isoDate(day)},
                                            {QStringLiteral("session"), session},
                                            {QStringLiteral("type"), milkType}});
            if (q.next()) {
                found.ltrs = q.value(0).toDouble();
                found.rate = q.value(1).toDouble();
                found.amount = q.value(2).toDouble();
            }
        });
        return found;
    }

    SessionFigures sums(const QString &session, const QString &milkType)
    {
        SessionFigures figures;
        reading([&] {
            QSqlQuery q = services::runSql(
                db_,
                QStringLiteral(
                    "SELECT sum(ltrs), sum(amount) FROM %1 WHERE receipt_date >= :from AND receipt_date <= :to "
                    "AND milk_session = :session AND milk_type = :type GROUP BY milk_type")
                    .arg(salesTable(request_.kind)),
                {{QStringLiteral("from"), services::isoDate(request_.from)},
                 {QStringLiteral("to"), services::isoDate(request_.to)},
                 {QStringLiteral("session"), session},
                 {QStringLiteral("type"), milkType}});
            // With GROUP BY, a session with no sales returns no row, so its figures stay 0.
            if (q.next()) {
                figures.ltrs = q.value(0).toDouble();
                figures.amount = q.value(1).toDouble();
            }
        });
        return figures;
    }

    // db_ holds its own QSqlDatabase handle; the request is held only by reference.
    QSqlDatabase db_;
    const SalesReportRequest &request_;
    OnFailure onFailure_;
};

} // namespace

QString salesReportTitle(SaleKind kind)
{
    return kind == SaleKind::Local ? QStringLiteral("LOCAL SALES REPORT    ")
                                   : QStringLiteral("SAMPLE SALES REPORT    ");
}

QStringList salesReport(const QSqlDatabase &db, const SalesReportRequest &request, ReportForm form)
{
    const bool both = request.milk == MilkChoice::Both;
    // The view rule is 142 dashes; the print rule is 82 dashes for both milk types and 78 for one.
    const int ruleLength = form == ReportForm::View ? 142 : (both ? 82 : 78);
    const QString rule(ruleLength, QLatin1Char('-'));
    QStringList lines{services::reportHeading(salesReportTitle(request.kind), services::societyOrNA()) + u' ',
                      QStringLiteral("For The Dates From : ") + shortDate(request.from) +
                          QStringLiteral(" To Date : ") + shortDate(request.to),
                      rule,
                      QStringList{QStringLiteral("Date"), QStringLiteral("AMLtrs"), QStringLiteral("AMRate"),
                                  QStringLiteral("AMAmt"), QStringLiteral("PMLtrs"), QStringLiteral("PMRate"),
                                  QStringLiteral("PMAmt"), QStringLiteral("TotLtrs"), QStringLiteral("TotAmt")}
                          .join(kTab)};
    if (!both) {
        Section section(db, request, OnFailure::ReadsEmpty);
        SectionTotals totals;
        // A single section reads failures as empty, so write has no failure to report here and its
        // result and totals go unused.
        section.write(request.milk == MilkChoice::Buffalo ? kBuffalo : kCow, rule, lines, totals);
    } else {
        Section section(db, request, OnFailure::EndsSection);
        SectionTotals buffalo;
        SectionTotals cow;
        // A failing buffalo section goes on with the cow section; a failing cow section
        // leaves out the grand line.
        section.write(kBuffalo, rule, lines, buffalo);
        // A rule separates the buffalo section from the cow section, written even when the buffalo
        // section ended early.
        lines << rule;
        if (section.write(kCow, rule, lines, cow)) {
            // The grand line adds whatever the buffalo totals hold, which stay 0 wherever a
            // buffalo failure came before them was read.
            const SectionTotals grand{{buffalo.am.ltrs + cow.am.ltrs, buffalo.am.amount + cow.am.amount},
                                      {buffalo.pm.ltrs + cow.pm.ltrs, buffalo.pm.amount + cow.pm.amount}};
            lines << rule << figuresLine(QStringLiteral("Grand :"), grand);
        }
    }
    if (form == ReportForm::Print) {
        lines << rule;
        // The first argument to signatureBlock depends on whether both milk types were reported.
        lines << services::signatureBlock(both ? 2 : 4, 3);
    }
    return lines;
}

} // namespace sales
