/*
 * Builds the centre register in two forms. centreRegister makes text lines for one milk type.
 * fillCentreRegisterRows refills DAIRY_INVOICE_REPORT for a report template. readLines groups a
 * period's receipts by date and session, with the matching sample sale beside each group, and
 * total gives the grand totals from separate sums. Every read in centreRegister goes through
 * readStep, so a failed read is recorded in failedSteps and the register goes on with an empty
 * default.
 */
#include "registers/centre_register.h"

#include "services/numbers.h"
#include "services/report_text.h"

namespace registers {
using services::fixedText;

namespace {

// Any kind other than Cow is sold as BUFFALO.
QString saleType(Kind kind)
{
    return kind == Kind::Cow ? QStringLiteral("COW") : QStringLiteral("BUFFALO");
}

// One register line: the society's sums of active receipts, and one sample sale of the same date
// and session.
struct RegisterLine {
    QDate date;
    QString session;
    Sums society;
    Sums sample;
};

QList<RegisterLine> readLines(const QSqlDatabase &db, const QDate &from, const QDate &to, Kind kind)
{
    // Deleted receipts still make a group, with zero sums, because the CASE leaves their values
    // NULL and total() over only NULLs gives 0.0. Grouping by upper(session) merges sessions that
    // differ only in case. The sample subqueries match the session value of one of the group's
    // rows. When several sales share a date and session, the lowest rowid is taken. When there is
    // none, the subquery yields NULL, which reads as 0.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT m.receipt_date, m.milk_session,
               total(CASE WHEN m.record_status = 'Active' THEN m.ltrs END),
               total(CASE WHEN m.record_status = 'Active' THEN m.amount END),
               (SELECT s.ltrs FROM SAMPLE_SALES s WHERE s.receipt_date = m.receipt_date
                  AND s.milk_session = m.milk_session AND s.milk_type = :sale ORDER BY s.rowid LIMIT 1),
               (SELECT s.amount FROM SAMPLE_SALES s WHERE s.receipt_date = m.receipt_date
                  AND s.milk_session = m.milk_session AND s.milk_type = :sale ORDER BY s.rowid LIMIT 1)
        FROM MILK_RECEIPTS m
        WHERE m.receipt_date >= :from AND m.receipt_date <= :to AND m.milk_type = :type
        GROUP BY m.receipt_date, upper(m.milk_session) ORDER BY m.receipt_date, upper(m.milk_session))"),
                                   {{QStringLiteral("from"), services::isoDate(from)},
                                    {QStringLiteral("to"), services::isoDate(to)},
                                    {QStringLiteral("type"), kindLetter(kind)},
                                    {QStringLiteral("sale"), saleType(kind)}});
    QList<RegisterLine> lines;
    while (q.next())
        lines.append({QDate::fromString(q.value(0).toString(), Qt::ISODate),
                      q.value(1).toString(),
                      {q.value(2).toDouble(), q.value(3).toDouble()},
                      {q.value(4).toDouble(), q.value(5).toDouble()}});
    return lines;
}

// The SQL must bind :from, :to and :type and return litres, then amount. A query that yields no
// row leaves the zero Sums.
Sums total(const QSqlDatabase &db, const QString &sql, const QDate &from, const QDate &to, const QString &type)
{
    QSqlQuery q = services::runSql(db, sql,
                                   {{QStringLiteral("from"), services::isoDate(from)},
                                    {QStringLiteral("to"), services::isoDate(to)},
                                    {QStringLiteral("type"), type}});
    Sums s;
    if (q.next())
        s = {q.value(0).toDouble(), q.value(1).toDouble()};
    return s;
}

} // namespace

Report centreRegister(const QSqlDatabase &db, const QDate &from, const QDate &to, Kind kind, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString line = rule(print ? kCentrePrintRule : kCentreListRule);
    const services::SocietyIdentity society =
        readStep(report.failedSteps, QStringLiteral("the society"),
                 services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
                 [] { return services::societyIdentity(); });
    // The line under the column titles carries only the milk type's letter, two tabs in.
    report.lines << services::reportHeading(QStringLiteral("SOCIETY REGISTER REPORT    "), society) + u' '
                 << datesLine(from, to) << line
                 << (print ? QStringLiteral("Date\tSession\tSoc Liters\tSoc Amt\t\tSS Liters\tSS Amount")
                           : QStringLiteral("Date\tSession\tSocLtrs\tSoc Amt\t\tSSLtrs\tSS Amt"))
                 << QStringLiteral("\t\t") + kindLetter(kind) << line;
    // The printed register spreads its figures with two tabs between them.
    const QString gap = print ? QStringLiteral("\t\t") : QStringLiteral("\t");
    // The two tabs between the society half and the sample half are fixed. Only the gap inside
    // each half follows the form: one tab in the list, two in the print.
    auto figures = [&](const Sums &soc, const Sums &sample) {
        return fixedText(soc.ltrs, 1) + gap + fixedText(soc.amount, 2) + QStringLiteral("\t\t") +
               fixedText(sample.ltrs, 1) + gap + fixedText(sample.amount, 2);
    };
    const QList<RegisterLine> lines = readStep(report.failedSteps, QStringLiteral("the day's figures"),
                                               QList<RegisterLine>{}, [&] { return readLines(db, from, to, kind); });
    // Only the day of the month is printed, so a period that spans months repeats day numbers.
    for (const RegisterLine &l : lines)
        report.lines << l.date.toString(QStringLiteral("dd")) + u'\t' + l.session + u'\t' +
                            figures(l.society, l.sample);
    // The totals are read apart from the lines. The society total counts only active receipts of
    // the type. The sample total counts every sale of the type in the period, including days
    // without receipts, which have no line of their own. Both reads share the step label "the
    // totals".
    const Sums societyTotal = readStep(report.failedSteps, QStringLiteral("the totals"), Sums{}, [&] {
        return total(db, QStringLiteral(R"(
            SELECT total(ltrs), total(amount) FROM MILK_RECEIPTS
            WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = :type AND record_status = 'Active')"),
                     from, to, kindLetter(kind));
    });
    const Sums sampleTotal = readStep(report.failedSteps, QStringLiteral("the totals"), Sums{}, [&] {
        return total(db, QStringLiteral(R"(
            SELECT total(ltrs), total(amount) FROM SAMPLE_SALES
            WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = :type)"),
                     from, to, saleType(kind));
    });
    report.lines << line << QStringLiteral("Grand Total :\t") + figures(societyTotal, sampleTotal) << line;
    // The signature block closes only the printed Buffalo register.
    if (print && kind == Kind::Buffalo)
        report.lines << services::signatureBlock(4, 3);
    return report;
}

void fillCentreRegisterRows(QSqlDatabase db, const QDate &from, const QDate &to,
                            const std::function<void(int)> &dayDone)
{
    // The delete and every day's insert share one transaction, so the old rows go only when all
    // the new ones land.
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM DAIRY_INVOICE_REPORT"));
        // Prepared once and run for each day. Receipts are grouped by upper-cased session and milk
        // type, and deleted receipts keep their group with zero litres and amount. The sample
        // subqueries sum every sale of the date and session whose type pairs with the letter. A
        // letter other than B or C pairs with none and sums to 0. The kgs, fat and snf columns are
        // written as zero.
        services::PreparedSql day(db, QStringLiteral(R"(
            INSERT INTO DAIRY_INVOICE_REPORT (receipt_date, milk_session, milk_type, ltrs, dairy_amount, soc_ltrs,
                                              society_amount, kgs, FAT, snf, kg_fat, kg_snf, dairy_Rate)
            SELECT m.receipt_date, m.milk_session, m.milk_type,
                   total(CASE WHEN m.record_status = 'Active' THEN m.ltrs END),
                   total(CASE WHEN m.record_status = 'Active' THEN m.amount END),
                   (SELECT total(s.ltrs) FROM SAMPLE_SALES s WHERE s.receipt_date = m.receipt_date
                      AND s.milk_session = m.milk_session
                      AND s.milk_type = CASE upper(m.milk_type) WHEN 'B' THEN 'BUFFALO' WHEN 'C' THEN 'COW' END),
                   (SELECT total(s.amount) FROM SAMPLE_SALES s WHERE s.receipt_date = m.receipt_date
                      AND s.milk_session = m.milk_session
                      AND s.milk_type = CASE upper(m.milk_type) WHEN 'B' THEN 'BUFFALO' WHEN 'C' THEN 'COW' END),
                   0, 0, 0, 0, 0, 0
            FROM MILK_RECEIPTS m WHERE m.receipt_date = :day
            GROUP BY upper(m.milk_session), upper(m.milk_type) ORDER BY upper(m.milk_session), upper(m.milk_type))"));
        int done = 0;
        // Walks every calendar day from from to to inclusive; days without receipts insert
        // nothing. With from after to, nothing is inserted and the table is left empty. A
        // three-day period calls dayDone with 1, 2 and 3.
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            day.run({{QStringLiteral("day"), services::isoDate(d)}});
            // Calling an empty std::function throws, hence the test.
            if (dayDone)
                dayDone(++done);
        }
    });
}

} // namespace registers
