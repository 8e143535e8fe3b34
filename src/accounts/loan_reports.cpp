/*
 * Builds the loans screen's two text reports as lists of lines. Each report starts with frame's
 * heading block and lists the period's distinct dates with daysOf. For each day it adds that day's
 * rows, a rule, a day total, and a blank line plus a rule, and it ends with foot's grand total and
 * signature block. Every query runs through reading, so a failed read drops its rows or leaves its
 * sum at 0.00 while the report still completes. Columns are laid out with tab characters, and View
 * and Print differ in rule length and, for loans, in name truncation.
 */
#include "accounts/loan_reports.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"

#include <functional>

namespace accounts {
namespace {

const QString kTab = QStringLiteral("\t");

// A run of n tab characters that pushes a total label across to the amount columns, e.g. tabs(5)
// after "Day Total :".
QString tabs(int n)
{
    return QString(n, QLatin1Char('\t'));
}

// Every amount is printed with two decimals through services::fixedText, so a missing sum reads
// 0.00.
QString money(double value)
{
    return services::fixedText(value, 2);
}

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Stored dates are ISO text. They are parsed and reprinted as dd/MM/yyyy, and text that is not ISO
// gives an invalid QDate, which prints as an empty string.
QString shortDate(const QVariant &isoText)
{
    return shortDate(QDate::fromString(isoText.toString(), Qt::ISODate));
}

// Each read of these reports goes on without its rows when it fails, as the reports
// always did: the lines show no rows or 0.00.
void reading(const char *what, const std::function<void()> &read)
{
    services::ignoringFailure(what, read);
}

// Binds :from and :to as ISO text, so the SQL range tests compare text, which sorts in date order
// for the yyyy-MM-dd form.
QVariantMap period(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("from"), services::isoDate(from)}, {QStringLiteral("to"), services::isoDate(to)}};
}

// Five lines: the heading with the society name and a trailing space, the period line, a rule, the
// column heads and a closing rule.
QStringList frame(const QString &title, const QDate &from, const QDate &to, const QString &rule, const QString &heads)
{
    return {services::reportHeading(title, services::societyOrNA()) + u' ',
            QStringLiteral("For The Dates From : ") + shortDate(from) + QStringLiteral(" To Date : ") + shortDate(to),
            rule, heads, rule};
}

// The grand total line, a rule, then the lines of services::signatureBlock(4, 3).
QStringList foot(const QString &grandTotal, const QString &rule)
{
    QStringList lines{grandTotal, rule};
    lines << services::signatureBlock(4, 3);
    return lines;
}

// The stored dates the query lists for the period, in its order.
QStringList daysOf(const QSqlDatabase &db, const char *what, const QString &sql, const QDate &from, const QDate &to)
{
    QStringList days;
    // A failure part way through keeps the dates already read, so the report covers only those
    // days.
    reading(what, [&] {
        QSqlQuery q = services::runSql(db, sql, period(from, to));
        while (q.next())
            days << q.value(0).toString();
    });
    return days;
}

// Reads only the first row's three columns. When the query yields no row or fails, all three stay
// 0, so with sums of 1500, 400 and 1100 the text is "1500.00\t400.00\t1100.00", and otherwise it
// is three 0.00 values.
QString threeSums(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    double loan = 0, recovered = 0, balance = 0;
    reading("loan totals", [&] {
        QSqlQuery q = services::runSql(db, sql, binds);
        if (q.next()) {
            loan = q.value(0).toDouble();
            recovered = q.value(1).toDouble();
            balance = q.value(2).toDouble();
        }
    });
    return money(loan) + kTab + money(recovered) + kTab + money(balance);
}

} // namespace

QStringList loansReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form)
{
    // The rule is 123 dashes on screen and 83 on paper.
    const QString rule(form == ReportForm::View ? 123 : 83, QLatin1Char('-'));
    QStringList lines = frame(QStringLiteral("SUMMERY OF LOANS "), from, to, rule,
                              QStringLiteral("Date\t\tPR No\tP Name \t\t\tLoanAmt\tRecAmt\tBalance"));
    // Only dates holding a non-zero loan amount open a day section, in ascending order.
    const QStringList days = daysOf(db, "loan dates", QStringLiteral(R"(
            SELECT DISTINCT loan_date FROM FINANCE
            WHERE loan_date >= :from AND loan_date <= :to AND loan_amount <> 0 ORDER BY loan_date)"),
                                    from, to);
    for (const QString &day : days) {
        const QVariantMap binds{{QStringLiteral("date"), day}};
        reading("loans of a day", [&] {
            QSqlQuery q = services::runSql(db, QStringLiteral(R"(
                SELECT producer_no, producer_name, loan_amount, recovered_amount, balance_amount
                FROM FINANCE WHERE loan_date = :date ORDER BY producer_no)"),
                                           binds);
            while (q.next()) {
                QString name = q.value(1).toString();
                // On screen the name is cut to 15 characters to keep the columns aligned; the
                // printed form keeps it whole.
                if (form == ReportForm::View)
                    name = name.left(15);
                lines << shortDate(day) + kTab + services::shortText(q.value(0).toDouble()) + kTab + name + tabs(2) +
                             money(q.value(2).toDouble()) + kTab + money(q.value(3).toDouble()) + kTab +
                             money(q.value(4).toDouble());
            }
        });
        lines << rule;
        // The GROUP BY yields no row when the day has no loans, and threeSums then prints zeros.
        lines << QStringLiteral("Day Total :") + tabs(5) +
                     threeSums(db, QStringLiteral(R"(
                           SELECT sum(loan_amount), sum(recovered_amount), sum(balance_amount)
                           FROM FINANCE WHERE loan_date = :date GROUP BY loan_date)"),
                               binds);
        lines << QString() << rule;
    }
    const QString grand = QStringLiteral("Grand Total :") + tabs(5) +
                          threeSums(db, QStringLiteral(R"(
                                SELECT sum(loan_amount), sum(recovered_amount), sum(balance_amount)
                                FROM FINANCE WHERE loan_date >= :from AND loan_date <= :to)"),
                                    period(from, to));
    return lines + foot(grand, rule);
}

QStringList loanRecoveriesReport(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form)
{
    // The recoveries report uses its own lengths: 134 dashes on screen and 74 printed.
    const QString rule(form == ReportForm::View ? 134 : 74, QLatin1Char('-'));
    QStringList lines = frame(QStringLiteral("SUMMERY OF LOAN RECOVERIES "), from, to, rule,
                              QStringLiteral("Rec Dt\t\tLoan Dt\t\tPR No\tPName \t\t\tRec Amt"));
    // Days come from the instalments' recovery_date, not the loan date, and only days with a
    // non-zero recovered amount count.
    const QStringList days = daysOf(db, "recovery dates", QStringLiteral(R"(
            SELECT DISTINCT recovery_date FROM FINANCE_RECOVERIES
            WHERE recovery_date >= :from AND recovery_date <= :to AND recovered_amount <> 0 ORDER BY recovery_date)"),
                                    from, to);
    // Reads one sum through services::scalar. A failed read leaves 0, and a NULL sum converts to 0
    // as well.
    const auto sumOf = [&db](const QString &sql, const QVariantMap &binds) {
        double sum = 0;
        reading("recovery totals", [&] { sum = services::scalar(db, sql, binds).toDouble(); });
        return money(sum);
    };
    for (const QString &day : days) {
        const QVariantMap binds{{QStringLiteral("date"), day}};
        reading("recoveries of a day", [&] {
            QSqlQuery q = services::runSql(db, QStringLiteral(R"(
                SELECT loan_date, producer_no, producer_name, recovered_amount
                FROM FINANCE_RECOVERIES WHERE recovery_date = :date ORDER BY loan_date)"),
                                           binds);
            // Unlike the loans report, names are always cut to 15 characters here, whatever the
            // form. Within a day, rows follow loan date order.
            while (q.next())
                lines << shortDate(day) + kTab + shortDate(q.value(0)) + kTab +
                             services::shortText(q.value(1).toDouble()) + kTab + q.value(2).toString().left(15) +
                             tabs(2) + money(q.value(3).toDouble());
        });
        lines << rule;
        lines << QStringLiteral("Total :") + tabs(8) +
                     sumOf(QStringLiteral(R"(
                           SELECT sum(recovered_amount) FROM FINANCE_RECOVERIES
                           WHERE recovery_date = :date GROUP BY recovery_date)"),
                           binds);
        lines << QString() << rule;
    }
    // "Grand Total :" is longer than "Total :", so it takes one tab less (7 against 8) to land
    // under the amount column.
    const QString grand = QStringLiteral("Grand Total :") + tabs(7) +
                          sumOf(QStringLiteral(R"(
                                SELECT sum(recovered_amount) FROM FINANCE_RECOVERIES
                                WHERE recovery_date >= :from AND recovery_date <= :to)"),
                                period(from, to));
    return lines + foot(grand, rule);
}

} // namespace accounts
