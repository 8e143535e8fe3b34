/*
 * Builds the individual periodic report from either the day book or the legacy day book. A Book
 * value names the table, columns and conditions, so one set of functions serves both. bookReport
 * reads four things through readStep: the society, the producer list, the day and period sums, and
 * the names. When a read fails, readStep gives back the stated fallback (an empty value, or "NA"
 * for the society), and bookReport still writes one block per producer. readDays sorts the
 * receipts into two columns for each day and for the period. The columns are the sessions for one
 * kind of milk, or buffalo and cow for both. For the legacy book, readSums rounds each figure as
 * it is read, and totalOf rounds the totals again.
 */
#include "registers/individual_report.h"

#include "services/numbers.h"
#include "services/report_text.h"

#include <QMap>

namespace registers {
using services::shortText;

namespace {

// The two columns of a day line: AM and PM of one kind, or buffalo and cow.
struct Pair {
    // The left column takes rows whose column value equals the bound "left" value: the book's AM
    // value, or B for buffalo. Every other row that passes the IN filter goes to the right column.
    Sums left;
    Sums right;
};

// One producer's figures. period comes from its own query, not from adding up days.
struct ProducerDays {
    QMap<QString, Pair> days; // by ISO date, so in date order
    Pair period;
};

// Where the receipts of a report come from: the day book, or the legacy day book of the
// earlier program, whose rows have no status (a row of 0 litres is left out instead),
// whose sessions are 'A' and 'P', and whose dates may carry a time of day.
struct Book {
    // Each string is pasted into SQL. day, session and kind may be expressions, counted is a whole
    // condition, and am and pm are the session values bound for the two columns.
    QString table, producer, day, session, kind, ltrs, amount, counted, am, pm;
    bool legacy = false;
};

// In the day book, only rows whose record_status is Active are counted.
const Book kDayBook{QStringLiteral("MILK_RECEIPTS"),
                    QStringLiteral("producer_no"),
                    QStringLiteral("receipt_date"),
                    QStringLiteral("upper(milk_session)"),
                    QStringLiteral("milk_type"),
                    QStringLiteral("ltrs"),
                    QStringLiteral("amount"),
                    QStringLiteral("record_status = 'Active'"),
                    QStringLiteral("AM"),
                    QStringLiteral("PM")};
// The legacy day takes the first ten characters of date, so a date stored with a time of day is
// compared and grouped by its date alone.
const Book kLegacyBook{QStringLiteral("DAIRY"),
                       QStringLiteral("pno"),
                       QStringLiteral("substr(date, 1, 10)"),
                       QStringLiteral("upper(day)"),
                       QStringLiteral("tmilk"),
                       QStringLiteral("liters"),
                       QStringLiteral("amount"),
                       QStringLiteral("liters <> 0"),
                       QStringLiteral("A"),
                       QStringLiteral("P"),
                       true};

// The counted rows of the request's period and producer range: " FROM ... WHERE ...".
QString rangeWhere(const Book &book)
{
    // The ranges include both ends. Dates are ISO text, which sorts in date order, so the text
    // comparison keeps the period.
    return QStringLiteral(" FROM ") + book.table + QStringLiteral(" WHERE ") + book.day +
           QStringLiteral(" >= :from AND ") + book.day + QStringLiteral(" <= :to AND ") + book.producer +
           QStringLiteral(" >= :lo AND ") + book.producer + QStringLiteral(" <= :hi AND ") + book.counted;
}

// Both producer bounds are bound just as given, so the range is taken literally here.
QVariantMap binds(const RangeRequest &request)
{
    return {{QStringLiteral("from"), services::isoDate(request.from)},
            {QStringLiteral("to"), services::isoDate(request.to)},
            {QStringLiteral("lo"), request.producerFrom},
            {QStringLiteral("hi"), request.producerTo}};
}

// Legacy figures are rounded as soon as they are read: litres to 0.1, amounts to 0.01.
Sums readSums(const Book &book, const QVariant &ltrs, const QVariant &amount)
{
    // Day book figures pass through unchanged. Legacy figures are cut by fixedText, so 12.34
    // litres becomes "12.3" and then 12.3, and an amount of 45.678 becomes 45.68.
    if (!book.legacy)
        return {ltrs.toDouble(), amount.toDouble()};
    return {services::fixedText(ltrs.toDouble(), 1).toDouble(), services::fixedText(amount.toDouble(), 2).toDouble()};
}

// Every counted receipt of the range grouped by producer, day and column. The period
// figures are summed by the database over the whole period, not added up from the days.
QHash<double, ProducerDays> readDays(const QSqlDatabase &db, const RangeRequest &request, const Book &book)
{
    // For both kinds, the column is the uppercased milk kind with B and C. For one kind, it is the
    // session, with a filter on that kind.
    const bool both = request.kind == Kind::BuffaloAndCow;
    QVariantMap b = binds(request);
    QString column;
    QString where = rangeWhere(book);
    if (both) {
        column = QStringLiteral("upper(") + book.kind + u')';
        b.insert(QStringLiteral("left"), QStringLiteral("B"));
        b.insert(QStringLiteral("right"), QStringLiteral("C"));
    } else {
        column = book.session;
        where += QStringLiteral(" AND ") + book.kind + QStringLiteral(" = :kind");
        b.insert(QStringLiteral("kind"), kindLetter(request.kind));
        b.insert(QStringLiteral("left"), book.am);
        b.insert(QStringLiteral("right"), book.pm);
    }
    where += QStringLiteral(" AND ") + column + QStringLiteral(" IN (:left, :right)");
    QHash<double, ProducerDays> result;
    // add assigns rather than adds, because the GROUP BY gives at most one row per producer, day
    // and column value.
    auto add = [&](Pair &pair, const QString &side, const Sums &s) {
        (side == b.value(QStringLiteral("left")).toString() ? pair.left : pair.right) = s;
    };
    // SQLite's total() gives a float, and 0.0 when nothing matches, never NULL.
    const QString sums =
        QStringLiteral(", total(") + book.ltrs + QStringLiteral("), total(") + book.amount + QStringLiteral(")");
    QSqlQuery days =
        services::runSql(db,
                         QStringLiteral("SELECT ") + book.producer + QStringLiteral(", ") + book.day +
                             QStringLiteral(", ") + column + sums + where + QStringLiteral(" GROUP BY ") +
                             book.producer + QStringLiteral(", ") + book.day + QStringLiteral(", ") + column,
                         b);
    // result[] creates the producer's entry on first sight. Producers are keyed by their number
    // read as a double.
    while (days.next())
        add(result[days.value(0).toDouble()].days[days.value(1).toString()], days.value(2).toString(),
            readSums(book, days.value(3), days.value(4)));
    // This query has the same filter but groups without the day. The period sums therefore come
    // from the database, and a legacy period figure is rounded once from that sum.
    QSqlQuery period =
        services::runSql(db,
                         QStringLiteral("SELECT ") + book.producer + QStringLiteral(", ") + column + sums + where +
                             QStringLiteral(" GROUP BY ") + book.producer + QStringLiteral(", ") + column,
                         b);
    while (period.next())
        add(result[period.value(0).toDouble()].period, period.value(1).toString(),
            readSums(book, period.value(2), period.value(3)));
    return result;
}

// The producers of the range with a counted receipt of the request's kind (of either
// kind for both), whatever the session, in number order.
QList<double> bookProducers(const QSqlDatabase &db, const RangeRequest &request, const Book &book)
{
    // The day book uses rangeProducers. The legacy book runs its own DISTINCT query with the same
    // range filter.
    if (!book.legacy)
        return rangeProducers(db, request);
    QVariantMap b = binds(request);
    QString sql = QStringLiteral("SELECT DISTINCT ") + book.producer + rangeWhere(book);
    if (request.kind != Kind::BuffaloAndCow) {
        sql += QStringLiteral(" AND ") + book.kind + QStringLiteral(" = :kind");
        b.insert(QStringLiteral("kind"), kindLetter(request.kind));
    }
    // ORDER BY 1 sorts by producer number, and the serial numbers of the blocks follow this order.
    QSqlQuery q = services::runSql(db, sql + QStringLiteral(" ORDER BY 1"), b);
    QList<double> producers;
    while (q.next())
        producers << q.value(0).toDouble();
    return producers;
}

// A legacy block is named by the name stored with the producer's earliest row.
QHash<double, QString> legacyNames(const QSqlDatabase &db)
{
    QHash<double, QString> names;
    // Rows come earliest first (date, then rowid), so the first name stored for each pno is kept
    // and later ones are skipped.
    QSqlQuery q = services::runSql(db, QStringLiteral("SELECT pno, pname FROM DAIRY ORDER BY date, rowid"));
    while (q.next())
        if (!names.contains(q.value(0).toDouble()))
            names.insert(q.value(0).toDouble(), q.value(1).toString());
    return names;
}

// The day's or period's two columns added; a legacy total is rounded again.
Sums totalOf(const Book &book, const Pair &pair)
{
    // The right column is added into a copy of the left, then passed through readSums. A legacy
    // sum is therefore cut back to 0.1 litre and 0.01 rupee.
    Sums s = pair.left;
    s += pair.right;
    return readSums(book, s.ltrs, s.amount);
}

QStringList figures(const Book &book, const Pair &pair)
{
    // Entries 4 and 5 of sideBySide's list are overwritten with the total from totalOf, so the
    // total columns carry its rounding.
    QStringList f = sideBySide(pair.left, pair.right);
    const Sums total = totalOf(book, pair);
    f[4] = services::shortText(total.ltrs);
    f[5] = services::shortText(total.amount);
    return f;
}

// Declared here so that the two public entry points below can call it before its definition.
Report bookReport(const QSqlDatabase &db, const RangeRequest &request, Form form, const Book &book);

} // namespace

Report individualReport(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    return bookReport(db, request, form, kDayBook);
}

// The two entry points differ only in the Book they pass.
Report legacyIndividualReport(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    return bookReport(db, request, form, kLegacyBook);
}

namespace {

Report bookReport(const QSqlDatabase &db, const RangeRequest &request, Form form, const Book &book)
{
    const bool both = request.kind == Kind::BuffaloAndCow;
    const bool print = form == Form::Print;
    Report report;
    // Each step that fails adds its name to report.failedSteps and leaves its fallback, so the
    // report is still built.
    const services::SocietyIdentity society =
        readStep(report.failedSteps, QStringLiteral("the society"),
                 services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
                 [] { return services::societyIdentity(); });
    const QList<double> producers = readStep(report.failedSteps, QStringLiteral("the producers"), QList<double>{},
                                             [&] { return bookProducers(db, request, book); });
    const QHash<double, ProducerDays> days =
        readStep(report.failedSteps, QStringLiteral("the producers' figures"), QHash<double, ProducerDays>{},
                 [&] { return readDays(db, request, book); });
    const QHash<double, QString> names =
        readStep(report.failedSteps, QStringLiteral("the producers' names"), QHash<double, QString>{},
                 [&] { return book.legacy ? legacyNames(db) : registerNames(db); });
    // The rule width depends on the form. The printed form also depends on whether one kind or
    // both are shown.
    const QString line = rule(!print ? kIndividualListRule
                              : both ? kIndividualBothPrintRule
                                     : kIndividualSessionPrintRule);
    const QString k = kindLetter(request.kind);
    const QString headings = both ? QStringLiteral("Date\tLiters\tAmount\tLiters\tAmount\tTLiters\tTot Amt")
                                  : QStringLiteral("Date\tLiters\tAmount\tLiters\tAmount\tTLtrs\tTAmt");
    // For both kinds, B and C head the two column pairs. For one kind, its letter is repeated over
    // each pair.
    const QString kindLine = both ? QStringLiteral("\tB\t\tC") : tabbed({QString(), k, QString(), k, QString(), k});
    qint16 serial = 1;
    for (double p : producers) {
        // A producer with no figures (for example, when the figures step failed) gets an empty
        // ProducerDays. His block then has headings but no day lines and no total.
        const ProducerDays d = days.value(p);
        report.lines << services::reportHeading(QStringLiteral("MONTHLY REPORT OF "), society) + u' '
                     << datesLine(request.from, request.to)
                     << QStringLiteral("S No. ") + QString::number(serial) + QStringLiteral("\tPr No. ") +
                            shortText(p) + QStringLiteral(" / ") + producerName(names, p)
                     << line << headings << kindLine << line;
        for (auto it = d.days.cbegin(); it != d.days.cend(); ++it) {
            // Days whose total of litres is 0 are left out.
            if (totalOf(book, it.value()).ltrs == 0)
                continue;
            // Only the day of the month is printed, so in a period that spans months the day
            // numbers repeat.
            const QDate date = QDate::fromString(it.key(), Qt::ISODate);
            report.lines << tabbed(QStringList{date.toString(QStringLiteral("dd"))} + figures(book, it.value()));
        }
        report.lines << line;
        // For both kinds, each column's litres are checked on its own. For one kind, the rounded
        // total is checked.
        const bool anyLitres =
            both ? (d.period.left.ltrs != 0 || d.period.right.ltrs != 0) : totalOf(book, d.period).ltrs != 0;
        if (anyLitres) {
            const QStringList f = figures(book, d.period);
            // The printed form puts the first figure straight after "Total : ". The list form adds
            // a tab first, so its figures stand one column further right.
            report.lines << (print ? QStringLiteral("Total : ") + f.first() + u'\t' + tabbed(f.mid(1))
                                   : QStringLiteral("Total : \t") + tabbed(f));
        }
        // A blank line separates one producer's block from the next.
        report.lines << line << QString();
        ++serial;
    }
    return report;
}

} // namespace

} // namespace registers
