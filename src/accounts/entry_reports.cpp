/*
 * Builds the lines of the expense and recovery summaries and of the recoveries statement, one
 * QString per line with tabs for alignment. A Book names the table, date column and name column of
 * EXPENCES_ENTRY or RECOVERIES_ENTRY. Summary splices those names into its SQL and binds dates and
 * names as parameters. entrySummary writes the heading, runs one of Summary's three arrangements,
 * and adds the grand total plus, for print, a signature block; recoveriesStatement walks the
 * producers of RECOVERIES_ENTRY by itself. Every read goes through rows(), so a failed query shows
 * up as missing lines or a 0 total rather than an error.
 */
#include "accounts/entry_reports.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"

#include <QSqlRecord>

namespace accounts {
namespace {

const QString kTab = QStringLiteral("\t");

// Returns n tab characters, e.g. tabs(3) is three tabs; used to line columns up.
QString tabs(int n)
{
    return QString(n, QLatin1Char('\t'));
}

QString money(double v)
{
    return services::fixedText(v, 2);
}

// Only the first ten characters, the ISO date part, are parsed, so a stored value with a time
// after it still gives its day of the month. Text that does not parse gives an empty string.
QString day(const QVariant &isoDate)
{
    return QDate::fromString(isoDate.toString().left(10), Qt::ISODate).toString(QStringLiteral("dd"));
}

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Names what differs between the two books; producers is true only for recoveries, whose lines
// carry a producer number.
struct Book {
    QString table;
    QString date;
    QString name;
    bool producers;
    QString title;
};

Book bookOf(EntryBook book)
{
    if (book == EntryBook::Expences)
        return {QStringLiteral("EXPENCES_ENTRY"), QStringLiteral("expence_date"), QStringLiteral("expence_name"), false,
                QStringLiteral("SUMMERY OF EXPENCES ")};
    return {QStringLiteral("RECOVERIES_ENTRY"), QStringLiteral("recovery_date"), QStringLiteral("recovery_name"), true,
            QStringLiteral("SUMMERY OF RECOVERIES ")};
}

// The rows of a read, each as its values; none when the read fails.
QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QList<QVariantList> out;
    services::ignoringFailure("an account report's rows", [&] {
        QSqlQuery q = services::runSql(db, sql, binds);
        // The column count comes from the result's record, so every row is copied whole, whatever
        // the SELECT lists.
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns; ++i)
                row << q.value(i);
            out << row;
        }
    });
    return out;
}

// The first value of each row, in row order.
QList<QVariant> column(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QList<QVariant> out;
    for (const QVariantList &row : rows(db, sql, binds))
        out << row.value(0);
    return out;
}

// A sum read as a number; 0 without a row or when the read fails.
double sum(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    const QList<QVariant> values = column(db, sql, binds);
    // Only the first row counts; the queries that use this group by a value fixed in their WHERE,
    // so they return at most one row.
    return values.isEmpty() ? 0.0 : values.first().toDouble();
}

// Holds the database, the chosen Book, whether the lines are for viewing, and the period as ISO
// text; every query of one report shares them.
class Summary {
public:
    Summary(const QSqlDatabase &db, EntryBook book, const QDate &from, const QDate &to, ReportForm form)
        : db_(db), b_(bookOf(book)), view_(form == ReportForm::View), from_(services::isoDate(from)),
          to_(services::isoDate(to))
    {
    }

    // Column heads that match the entry lines. Expenses have no PR No column, and printed
    // recoveries in the by-date and by-name-and-date arrangements put two tabs after Date, as
    // their entry lines do.
    QString heads(Arrangement a) const
    {
        if (!b_.producers)
            return a == Arrangement::ByNameAndDate ? QStringLiteral("Date\t\tExpence Name \t\tAmount\t\t")
                                                   : QStringLiteral("Date\tExpence Name\t\tAmount\t\t");
        return QStringLiteral("Date") + tabs(a == Arrangement::ByName || view_ ? 1 : 2) +
               QStringLiteral("PR No\tRec Name \t\tAmount\t\t");
    }

    // For each name with a non-zero amount in the period, writes its non-zero lines ordered by
    // producer (recoveries only), date and amount. Then come a rule, the name's total, a blank
    // line and another rule.
    void byName(QStringList &lines, const QString &rule)
    {
        for (const QVariant &name : names()) {
            const QString order = b_.producers ? QStringLiteral("producer_no, %1, amount").arg(b_.date)
                                               : QStringLiteral("%1, amount").arg(b_.date);
            const QString select = b_.producers ? QStringLiteral("%1, amount, producer_no").arg(b_.date)
                                                : QStringLiteral("%1, amount").arg(b_.date);
            // The SELECT puts amount at index 1 and producer_no at 2; for expenses row.value(2) is
            // an invalid QVariant, which entry() does not use.
            for (const QVariantList &row :
                 rows(db_,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 = :name AND amount <> 0 ORDER BY %5")
                          .arg(select, b_.table, period(), b_.name, order),
                      binds({{QStringLiteral("name"), name}})))
                lines << entry(day(row[0]), row.value(2), name.toString(), row[1].toDouble(), 1);
            lines << rule
                  << QStringLiteral("Total :") + tabs(5) +
                         money(sum(db_,
                                   QStringLiteral("SELECT sum(amount) FROM %1 WHERE %2 AND %3 = :name GROUP BY %3")
                                       .arg(b_.table, period(), b_.name),
                                   binds({{QStringLiteral("name"), name}})))
                  << QString() << rule;
        }
    }

    // For each date with a non-zero amount, writes the entries of each name on that date, then a
    // rule, the day's total and another rule.
    void byDate(QStringList &lines, const QString &rule)
    {
        const int dayTabs = b_.producers && !view_ ? 2 : 1;
        for (const QVariant &date :
             column(db_,
                    QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 AND amount <> 0 ORDER BY %1")
                        .arg(b_.date, b_.table, period()),
                    binds())) {
            // The inner reads bind only the date, because each date already came from inside the
            // period.
            for (const QVariant &name :
                 column(db_,
                        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = :date AND amount <> 0 ORDER BY %1")
                            .arg(b_.name, b_.table, b_.date),
                        {{QStringLiteral("date"), date}}))
                entriesOf(lines, name, date, dayTabs);
            lines << rule
                  << QStringLiteral("Day Total : ") + tabs(b_.producers && !view_ ? 5 : 4) +
                         money(sum(db_,
                                   QStringLiteral("SELECT sum(amount) FROM %1 WHERE %2 = :date GROUP BY %2")
                                       .arg(b_.table, b_.date),
                                   {{QStringLiteral("date"), date}}))
                  << rule;
        }
    }

    void byNameAndDate(QStringList &lines, const QString &rule)
    {
        // Recoveries put one tab after the day when viewed and two when printed; expenses always
        // put two.
        const int dayTabs = b_.producers ? (view_ ? 1 : 2) : 2;
        for (const QVariant &name : names()) {
            const QString n = name.toString();
            for (const QVariant &date :
                 column(db_,
                        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 AND %4 = :name AND amount <> 0 ORDER BY %1")
                            .arg(b_.date, b_.table, period(), b_.name),
                        binds({{QStringLiteral("name"), name}}))) {
                entriesOf(lines, name, date, dayTabs);
                const double dayTotal =
                    sum(db_,
                        QStringLiteral("SELECT sum(amount) FROM %1 WHERE %2 = :name AND %3 = :date GROUP BY %2, %3")
                            .arg(b_.table, b_.name, b_.date),
                        {{QStringLiteral("name"), name}, {QStringLiteral("date"), date}});
                // The day-total line differs by book and form: viewed recovery totals use
                // services::shortText, while the others use money().
                lines << rule;
                if (!b_.producers)
                    lines << QStringLiteral("Day Total Of : \t") + n + tabs(3) + money(dayTotal);
                else if (view_)
                    lines << QStringLiteral("Day Total Of : \t") + n + tabs(2) + services::shortText(dayTotal);
                else
                    lines << QStringLiteral("Day Total : \t\t") + n + tabs(2) + money(dayTotal);
                lines << rule;
            }
            // The name's total over the whole period, which closes that name's block.
            const QString total =
                money(sum(db_,
                          QStringLiteral("SELECT sum(amount) FROM %1 WHERE %2 AND %3 = :name GROUP BY %3")
                              .arg(b_.table, period(), b_.name),
                          binds({{QStringLiteral("name"), name}})));
            if (!b_.producers) {
                lines << QStringLiteral("Total Of : ") + tabs(view_ ? 2 : 1) + n + tabs(3) + total << rule;
            } else if (view_) {
                lines << rule << QStringLiteral("Total Of : \t\t") + n + tabs(2) + total << rule;
            } else {
                lines << QStringLiteral("Total Of  : \t\t") + n + tabs(2) + total << rule;
            }
        }
    }

    // Uses five tabs for printed recoveries not arranged by name and for expenses by name and
    // date, and four otherwise. For example, recoveries by date get 5 tabs when printed and 4 when
    // viewed.
    QString grandTotal(Arrangement a) const
    {
        int n = 4;
        if (b_.producers ? (a != Arrangement::ByName && !view_) : a == Arrangement::ByNameAndDate)
            n = 5;
        return QStringLiteral("Grand Total :") + tabs(n) +
               money(sum(db_, QStringLiteral("SELECT sum(amount) FROM %1 WHERE %2").arg(b_.table, period()), binds()));
    }

    const Book &book() const { return b_; }

private:
    // Both ends are inclusive; the comparison is on text, which orders the same way as the dates
    // do for ISO text.
    QString period() const { return QStringLiteral("%1 >= :from AND %1 <= :to").arg(b_.date); }

    // Adds from and to to the given binds, replacing any entries that already use those keys.
    QVariantMap binds(QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("from"), from_);
        more.insert(QStringLiteral("to"), to_);
        return more;
    }

    // Names with a non-zero amount in the period, in name order; a name whose lines are all zero
    // gets no block.
    QList<QVariant> names() const
    {
        return column(db_,
                      QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 AND amount <> 0 ORDER BY %1")
                          .arg(b_.name, b_.table, period()),
                      binds());
    }

    // Lays out the day, dayTabs tabs, the producer number and a tab (recoveries only), the name,
    // two tabs and the amount.
    QString entry(const QString &dd, const QVariant &producer, const QString &name, double amount, int dayTabs) const
    {
        QString line = dd + tabs(dayTabs);
        if (b_.producers)
            line += services::shortText(producer.toDouble()) + kTab;
        return line + name + tabs(2) + money(amount);
    }

    // The non-zero lines of one name on one date. Amount comes first in the SELECT, so row[0] is
    // the amount and row.value(1) the producer.
    void entriesOf(QStringList &lines, const QVariant &name, const QVariant &date, int dayTabs) const
    {
        const QString select = b_.producers ? QStringLiteral("amount, producer_no") : QStringLiteral("amount");
        const QString order = b_.producers ? QStringLiteral("producer_no, amount") : QStringLiteral("amount");
        for (const QVariantList &row :
             rows(db_,
                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :name AND %4 = :date AND amount <> 0 ORDER BY %5")
                      .arg(select, b_.table, b_.name, b_.date, order),
                  {{QStringLiteral("name"), name}, {QStringLiteral("date"), date}}))
            lines << entry(day(date), row.value(1), name.toString(), row[0].toDouble(), dayTabs);
    }

    QSqlDatabase db_;
    Book b_;
    bool view_;
    QString from_;
    QString to_;
};

} // namespace

QStringList entrySummary(const QSqlDatabase &db, EntryBook book, Arrangement arrangement, const QDate &from,
                         const QDate &to, ReportForm form)
{
    const bool view = form == ReportForm::View;
    // Views use a 123-character rule and prints a 61-character one.
    const QString rule(view ? 123 : 61, QLatin1Char('-'));
    Summary summary(db, book, from, to, form);
    // The heading block holds the title with the society's name, the period, and the column heads
    // between two rules.
    QStringList lines{services::reportHeading(summary.book().title, services::societyOrNA()) + u' ',
                      QStringLiteral("For The Dates From : ") + shortDate(from) + QStringLiteral(" To Date : ") +
                          shortDate(to),
                      rule, summary.heads(arrangement), rule};
    switch (arrangement) {
    case Arrangement::ByName:
        summary.byName(lines, rule);
        break;
    case Arrangement::ByDate:
        summary.byDate(lines, rule);
        break;
    case Arrangement::ByNameAndDate:
        summary.byNameAndDate(lines, rule);
        break;
    }
    lines << summary.grandTotal(arrangement);
    // Only printed reports end with a rule and the signature block.
    if (!view) {
        const int empty = book == EntryBook::Expences && arrangement == Arrangement::ByDate ? 2 : 4;
        lines << rule << services::signatureBlock(empty, 3);
    }
    return lines;
}

QStringList recoveriesStatement(const QSqlDatabase &db, const QDate &from, const QDate &to, ReportForm form)
{
    const bool view = form == ReportForm::View;
    // Rules are 123 characters when viewed and 65 when printed; viewed heading lines also begin
    // with a tab.
    const QString rule(view ? 123 : 65, QLatin1Char('-'));
    const QString lead = view ? kTab : QString();
    QStringList lines{lead + services::reportHeading(QStringLiteral("RECOVERIES REPORT OF "), services::societyOrNA()) +
                          u' ',
                      lead + (view ? QStringLiteral("  ") : QString()) + QStringLiteral("For The Dates From : ") +
                          shortDate(from) + QStringLiteral(" To Date : ") + shortDate(to),
                      rule};
    const QVariantMap period{{QStringLiteral("from"), services::isoDate(from)},
                             {QStringLiteral("to"), services::isoDate(to)}};
    const QString inPeriod = QStringLiteral("recovery_date >= :from AND recovery_date <= :to");
    // Writes one block per producer with a non-zero recovery in the period, in producer number
    // order.
    for (const QVariant &producer :
         column(db,
                QStringLiteral("SELECT DISTINCT producer_no FROM RECOVERIES_ENTRY WHERE %1 AND amount <> 0 "
                               "ORDER BY producer_no")
                    .arg(inPeriod),
                period)) {
        QVariantMap binds = period;
        binds.insert(QStringLiteral("pno"), producer);
        // NA stays when PRODUCERS has no row for the number or the read fails.
        QString name = QStringLiteral("NA");
        const QList<QVariant> names = column(db, QStringLiteral("SELECT pname FROM PRODUCERS WHERE pno = :pno"),
                                             {{QStringLiteral("pno"), producer}});
        if (!names.isEmpty())
            name = names.first().toString();
        lines << QStringLiteral("P No.") + services::shortText(producer.toDouble()) + QStringLiteral(" / ") + name
              << QString() << QStringLiteral("Dt\tRec Type") + tabs(view ? 3 : 2) + QStringLiteral("Amount") << rule;
        // The producer's non-zero recoveries, ordered by type and then by date within a type.
        for (const QVariantList &row :
             rows(db,
                  QStringLiteral("SELECT recovery_date, recovery_name, amount FROM RECOVERIES_ENTRY WHERE %1 AND "
                                 "producer_no = :pno AND amount <> 0 ORDER BY recovery_name, recovery_date")
                      .arg(inPeriod),
                  binds))
            lines << day(row[0]) + kTab + row[1].toString() + tabs(2) + services::shortText(row[2].toDouble());
        const double total =
            sum(db,
                QStringLiteral("SELECT sum(amount) FROM RECOVERIES_ENTRY WHERE %1 AND producer_no = :pno "
                               "GROUP BY producer_no")
                    .arg(inPeriod),
                binds);
        // The total is written with shortText, like the lines above it.
        lines << rule << QStringLiteral("Total :") + tabs(4) + services::shortText(total) << rule;
    }
    return lines;
}

} // namespace accounts
