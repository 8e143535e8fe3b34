/*
 * Builds the reports read from the earlier program's tables and marks the rows of the yearly
 * report. legacyStatement adds up DAIRY per producer in single precision, and takes the grand
 * total from a separate database sum rounded by services::roundEven. nomineeList lists the
 * JANASREE rows, and cell turns each stored value into text. markYearlyRows runs two updates of
 * DAIRY_REPORT in one services::inTransaction call. Every read goes through readStep, so a failed
 * read leaves its fallback and adds its name to failedSteps.
 */
#include "registers/legacy_reports.h"

#include "services/numbers.h"
#include "services/report_text.h"

namespace registers {
using services::fixedText;

namespace {

// The heading read shared by both reports. If it fails, "NA" is shown for both parts.
services::SocietyIdentity society(QStringList &failed)
{
    return readStep(failed, QStringLiteral("the society"),
                    services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
                    [] { return services::societyIdentity(); });
}

// The rows of the statement's period, kind and producer range; legacy dates may carry a
// time of day, so the period ends before the day after To.
QString statementWhere(const LegacyStatementRequest &request, QVariantMap &binds)
{
    binds.insert(QStringLiteral("from"), services::isoDate(request.from));
    // A To of 31 March binds 1 April. A row dated 31 March with a time of day then still counts,
    // because its text sorts below the next day.
    binds.insert(QStringLiteral("after"), services::isoDate(request.to.addDays(1)));
    QString where = QStringLiteral(" FROM DAIRY WHERE date >= :from AND date < :after");
    if (request.kind != Kind::BuffaloAndCow) {
        where += QStringLiteral(" AND tmilk = :kind");
        binds.insert(QStringLiteral("kind"), kindLetter(request.kind));
    }
    // A To of 0 drops the producer filter altogether, whatever From holds. lo and hi are bound
    // only when the filter is used.
    if (request.producerTo != 0) {
        where += QStringLiteral(" AND pno >= :lo AND pno <= :hi");
        binds.insert(QStringLiteral("lo"), request.producerFrom);
        binds.insert(QStringLiteral("hi"), request.producerTo);
    }
    return where;
}

struct StatementLine {
    double producer = 0;
    QString name;
    float ltrs = 0; // added up row by row in single precision
    float amount = 0;
};

// Rows are ordered by pno, date and rowid, so each producer's rows come together, and a new line
// starts whenever the number changes. Rows of 0 litres are dropped.
QList<StatementLine> statementLines(const QSqlDatabase &db, const LegacyStatementRequest &request)
{
    QVariantMap binds;
    const QString where = statementWhere(request, binds);
    QSqlQuery q = services::runSql(db,
                                   QStringLiteral("SELECT pno, pname, liters, amount") + where +
                                       QStringLiteral(" AND liters <> 0 ORDER BY pno, date, rowid"),
                                   binds);
    QList<StatementLine> lines;
    QString lastName;
    while (q.next()) {
        // Producers are told apart by their whole number, whatever its size.
        const double producer = q.value(0).toDouble();
        // Only the first 14 characters of a name are kept.
        lastName = q.value(1).toString().left(14);
        if (lines.isEmpty() || lines.last().producer != producer)
            lines << StatementLine{producer, lastName};
        lines.last().ltrs += q.value(2).toFloat();
        lines.last().amount += q.value(3).toFloat();
    }
    // The statement has always closed with the last row read: the last producer goes by
    // the name on his last row, every other by the name on his first.
    if (!lines.isEmpty())
        lines.last().name = lastName;
    return lines;
}

Sums statementTotal(const QSqlDatabase &db, const LegacyStatementRequest &request)
{
    QVariantMap binds;
    const QString where = statementWhere(request, binds);
    // Unlike statementLines, this query has no liters <> 0 condition, so it sums every row of the
    // period, kind and range. When no row matches, SQLite's sum is NULL and reads as 0.
    QSqlQuery q = services::runSql(db, QStringLiteral("SELECT sum(liters), sum(amount)") + where, binds);
    // When there is no result row, both sums are 0.
    if (!q.next())
        return {};
    return {services::roundEven(q.value(0).toDouble(), 1), services::roundEven(q.value(1).toDouble(), 2)};
}

// A value of the legacy tables as text: dates as dd/MM/yyyy, numbers in their shortest
// form, nothing for a null.
QString cell(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    // A value is treated as a date only when its first ten characters form an ISO date and it ends
    // there or goes on with a space or T. A date stored with a time therefore still shows as a
    // date.
    if (date.isValid() && (text.size() == 10 || text.at(10) == u' ' || text.at(10) == u'T'))
        return dateText(date);
    // Stored text stays as stored ("007" is not the number 7).
    const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
    // Only double and integer values are reformatted by shortText. Text, including text that looks
    // like a number, is kept as stored.
    return number ? services::shortText(value.toDouble()) : text;
}

} // namespace

Report legacyStatement(const QSqlDatabase &db, const LegacyStatementRequest &request, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const services::SocietyIdentity s = society(report.failedSteps);
    const QList<StatementLine> lines = readStep(report.failedSteps, QStringLiteral("the producers' figures"),
                                                QList<StatementLine>{}, [&] { return statementLines(db, request); });
    const Sums total = readStep(report.failedSteps, QStringLiteral("the grand total"), Sums{},
                                [&] { return statementTotal(db, request); });
    const QString line = rule(print ? kLegacyStatementPrintRule : kLegacyStatementListRule);
    report.lines << services::reportHeading(QStringLiteral("PERIODIC STATEMENT REPORT OF "), s) + u' '
                 << QStringLiteral("\tFrom ") + dateText(request.from) + QStringLiteral(" To ") + dateText(request.to)
                 << line << QStringLiteral("Sno\tP No\tP Name \t\tLiters\tAmount")
                 << QStringLiteral("\t\t\t\t") + kindCode(request.kind) << line;
    qint16 serial = 1;
    for (const StatementLine &l : lines) {
        // The empty fourth field fills the second tab after P Name. Litres and amount are cut from
        // the float sums to 0.1 and 0.01.
        report.lines << tabbed({QString::number(serial), services::shortText(l.producer), l.name, QString(),
                                fixedText(l.ltrs, 1), fixedText(l.amount, 2)});
        ++serial;
    }
    // The printed total line has one tab fewer than the list form.
    report.lines << line
                 << (print ? QStringLiteral("Total  :\t\t\t") : QStringLiteral("Total  :\t\t\t\t")) +
                        fixedText(total.ltrs, 1) + u'\t' + fixedText(total.amount, 2)
                 << line;
    return report;
}

void markYearlyRows(QSqlDatabase db, const QDate &from, const QDate &to)
{
    services::inTransaction(db, [&] {
        // This first update sets every row to the other flag and stamps society 1 and the period
        // as dd/MM/yyyy text. It must run first: run after the second update, it would overwrite
        // the shown flags.
        services::runSql(db,
                         QStringLiteral("UPDATE DAIRY_REPORT SET flag = :other, society = 1, from_date = :from, "
                                        "to_date = :to"),
                         {{QStringLiteral("other"), kYearlyOtherFlag},
                          {QStringLiteral("from"), dateText(from)},
                          {QStringLiteral("to"), dateText(to)}});
        // Legacy dates may carry a time of day: the period ends before the day after To.
        services::runSql(db,
                         QStringLiteral("UPDATE DAIRY_REPORT SET flag = :shown "
                                        "WHERE receipt_date >= :from AND receipt_date < :after AND liters <> 0"),
                         {{QStringLiteral("shown"), kYearlyShownFlag},
                          {QStringLiteral("from"), services::isoDate(from)},
                          {QStringLiteral("after"), services::isoDate(to.addDays(1))}});
    });
}

Report nomineeList(const QSqlDatabase &db, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const services::SocietyIdentity s = society(report.failedSteps);
    const QString line = rule(print ? kNomineePrintRule : kNomineeListRule);
    report.lines << u'\t' + services::reportHeading(QStringLiteral("  JANASREEE REPORT OF "), s) + u' ' << line
                 << (print ? QStringLiteral("S No\tP No\tP Name\t\tAge\tNominee\t\tRelation")
                           : QStringLiteral("S No\tP No\tP Name\tAge\tF Name\tNominee\tRelation\tDate"))
                 << line;
    // The rows are built inside readStep. If the query fails, the list has no rows but still has
    // its headings and closing rule.
    const QStringList rows = readStep(report.failedSteps, QStringLiteral("the nominees"), QStringList{}, [&] {
        QSqlQuery q = services::runSql(
            db, QStringLiteral("SELECT pno, pname, age, fname, nominee, relation, date FROM JANASREE ORDER BY pno"));
        QStringList out;
        int serial = 1;
        while (q.next()) {
            QStringList f{QString::number(serial++)};
            if (print)
                f << cell(q.value(0)) << cell(q.value(1)).left(14) + u'\t' << cell(q.value(2))
                  << cell(q.value(4)).left(14) + u'\t' << cell(q.value(5));
            else
                for (int c = 0; c < 7; ++c)
                    f << cell(q.value(c));
            out << tabbed(f);
        }
        return out;
    });
    report.lines << rows << line;
    return report;
}

} // namespace registers
