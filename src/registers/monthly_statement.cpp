#include "registers/monthly_statement.h"

#include "services/numbers.h"
#include "services/report_text.h"

#include <QMap>

namespace registers {
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");

QVariantMap rangeBinds(const RangeRequest &request)
{
    return {{QStringLiteral("from"), services::isoDate(request.from)},
            {QStringLiteral("to"), services::isoDate(request.to)},
            {QStringLiteral("lo"), request.producerFrom},
            {QStringLiteral("hi"), request.producerTo}};
}

// Per producer (in number order) and milk type, the sums over the period. One pass over
// the period gives the producers of the list, their figures and the totals alike, so
// lines and totals always cover the same receipts.
using KindSums = QMap<double, QHash<QString, Sums>>;
KindSums sumsByProducer(const QSqlDatabase &db, const RangeRequest &request)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, upper(milk_type), total(ltrs), total(amount) FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active'
        GROUP BY producer_no, upper(milk_type))"),
                                   rangeBinds(request));
    KindSums sums;
    while (q.next())
        sums[q.value(0).toDouble()][q.value(1).toString()] = {q.value(2).toDouble(), q.value(3).toDouble()};
    return sums;
}

// The range's totals of one milk type: the sums of the producers' sums.
Sums kindTotal(const KindSums &sums, const QString &letter)
{
    Sums total;
    for (const auto &kinds : sums)
        total += kinds.value(letter);
    return total;
}

// The producers listed: those with receipts of the kind, or of any kind for both.
QList<double> listedProducers(const KindSums &sums, Kind kind)
{
    QList<double> producers;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (kind == Kind::BuffaloAndCow || it.value().contains(kindLetter(kind)))
            producers << it.key();
    return producers;
}

QString headingLine(const QString &title, QStringList &failed)
{
    const services::SocietyIdentity society = readStep(
        failed, QStringLiteral("the society"), services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
        [] { return services::societyIdentity(); });
    return services::reportHeading(title, society) + u' ';
}

struct Common {
    QList<double> producers;
    KindSums sums;
    QHash<double, QString> names;
};

Common readCommon(const QSqlDatabase &db, const RangeRequest &request, Report &report)
{
    Common c;
    c.sums = readStep(report.failedSteps, QStringLiteral("the producers' figures"), KindSums{},
                      [&] { return sumsByProducer(db, request); });
    c.producers = listedProducers(c.sums, request.kind);
    c.names = readStep(report.failedSteps, QStringLiteral("the producers' names"), QHash<double, QString>{},
                       [&] { return registerNames(db); });
    return c;
}

void singleKind(const QSqlDatabase &db, const RangeRequest &request, Form form, Report &report)
{
    const bool print = form == Form::Print;
    const QString line = rule(print ? kMonthlyPrintRule : kMonthlyListRule);
    report.lines << line << QStringLiteral("S No\tP No\tP Name\t\t\tLiters\tAmount")
                 << QStringLiteral("\t\t\t\t\t") + kindLetter(request.kind) << line;
    const Common c = readCommon(db, request, report);
    const QString letter = kindLetter(request.kind);
    int serial = 1;
    for (double p : c.producers) {
        const Sums s = c.sums.value(p).value(letter);
        report.lines << tabbed({QString::number(serial), shortText(p), producerName(c.names, p).left(print ? 14 : 15),
                                QString(), shortText(s.ltrs), shortText(s.amount)});
        ++serial;
    }
    const Sums total = kindTotal(c.sums, letter);
    report.lines << line
                 << QStringLiteral("Grand Total Ltrs & Amount    :\t\t") + shortText(total.ltrs) + kTab +
                        shortText(total.amount)
                 << line;
    if (print)
        report.lines << services::signatureBlock(4, 3);
}

void bothKinds(const QSqlDatabase &db, const RangeRequest &request, Form form, Report &report)
{
    const bool print = form == Form::Print;
    const QString line = rule(print ? kMonthlyBothPrintRule : kMonthlyBothListRule);
    report.lines << line << QStringLiteral("S No\tPr No\tPr Name\t\tLtrs\tAmt\tLtrs\tAmt\tTLtrs\tTAmt")
                 << QStringLiteral("\t\t\t\tB\t\tC") << line;
    const Common c = readCommon(db, request, report);
    // The serial counts every producer of the list, also one whose line is left out.
    int serial = 0;
    for (double p : c.producers) {
        ++serial;
        const Sums b = c.sums.value(p).value(QStringLiteral("B"));
        const Sums cw = c.sums.value(p).value(QStringLiteral("C"));
        if (b.ltrs + cw.ltrs == 0)
            continue;
        report.lines << tabbed(
            QStringList{QString::number(serial), shortText(p), producerName(c.names, p).left(print ? 14 : 13)} +
            sideBySide(b, cw));
    }
    report.lines << line;
    const Sums b = kindTotal(c.sums, QStringLiteral("B"));
    const Sums cw = kindTotal(c.sums, QStringLiteral("C"));
    if (b.ltrs != 0 || cw.ltrs != 0)
        report.lines << (print ? QStringLiteral("Total : \t\t\t") : QStringLiteral("Total : \t\t\t\t")) +
                            tabbed(sideBySide(b, cw));
    if (print)
        report.lines << line << services::signatureBlock(4, 3);
}

} // namespace

Report monthlyStatement(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    Report report;
    report.lines << headingLine(QStringLiteral("MONTHLY REPORT OF "), report.failedSteps)
                 << datesLine(request.from, request.to);
    if (request.kind == Kind::BuffaloAndCow)
        bothKinds(db, request, form, report);
    else
        singleKind(db, request, form, report);
    return report;
}

void fillBothKindsRows(QSqlDatabase db, const RangeRequest &request)
{
    RangeRequest both = request;
    both.kind = Kind::BuffaloAndCow;
    const KindSums sums = sumsByProducer(db, both);
    const QList<double> producers = sums.keys();
    const QHash<double, QString> names = registerNames(db);
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (producer_no, producer_name, ltrs, fat, lr, snf, rate)
            VALUES (:p, :name, :bl, :cl, :ba, :ca, :total))"));
        for (double p : producers) {
            const Sums b = sums.value(p).value(QStringLiteral("B"));
            const Sums c = sums.value(p).value(QStringLiteral("C"));
            insert.run({{QStringLiteral("p"), p},
                        {QStringLiteral("name"), producerName(names, p)},
                        {QStringLiteral("bl"), b.ltrs},
                        {QStringLiteral("cl"), c.ltrs},
                        {QStringLiteral("ba"), b.amount},
                        {QStringLiteral("ca"), c.amount},
                        {QStringLiteral("total"), b.amount + c.amount}});
        }
    });
}

QSqlQuery bothKindsRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, ltrs, fat, lr, snf, rate FROM MILK_RECEIPTS_REPORT
        ORDER BY producer_name, rowid)"));
}

std::optional<MonthDates> monthDates(const QDate &from)
{
    if (!from.isValid() || from.day() != 1)
        return std::nullopt;
    // The month's own length, from the calendar (February has 28 days in 1900 and 2100).
    return MonthDates{QDate(from.year(), from.month(), from.daysInMonth()), from.addDays(14)};
}

namespace {

struct HalfSums {
    Sums first;
    Sums second;
};

QVariantMap fortnightBinds(const RangeRequest &request, const QDate &mid)
{
    QVariantMap binds = rangeBinds(request);
    binds.insert(QStringLiteral("mid"), services::isoDate(mid));
    binds.insert(QStringLiteral("next"), services::isoDate(mid.addDays(1)));
    return binds;
}

QString kindCondition(const RangeRequest &request, QVariantMap &binds)
{
    if (request.kind == Kind::BuffaloAndCow)
        return {};
    binds.insert(QStringLiteral("kind"), kindLetter(request.kind));
    return QStringLiteral(" AND milk_type = :kind");
}

// Per producer (in number order), the sums of the two fortnight periods; the producers
// are those of the list, and their sums make the totals.
QMap<double, HalfSums> halvesByProducer(const QSqlDatabase &db, const RangeRequest &request, const QDate &mid)
{
    QVariantMap binds = fortnightBinds(request, mid);
    const QString kind = kindCondition(request, binds);
    QSqlQuery q = services::runSql(db,
                                   QStringLiteral(R"(
        SELECT producer_no,
               total(CASE WHEN receipt_date <= :mid THEN ltrs END), total(CASE WHEN receipt_date <= :mid THEN amount END),
               total(CASE WHEN receipt_date >= :next THEN ltrs END), total(CASE WHEN receipt_date >= :next THEN amount END)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active')") +
                                       kind + QStringLiteral(" GROUP BY producer_no"),
                                   binds);
    QMap<double, HalfSums> sums;
    while (q.next())
        sums.insert(q.value(0).toDouble(),
                    {{q.value(1).toDouble(), q.value(2).toDouble()}, {q.value(3).toDouble(), q.value(4).toDouble()}});
    return sums;
}

} // namespace

Report fortnightStatement(const QSqlDatabase &db, const RangeRequest &request, const QDate &mid, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString line = rule(print ? kFortnightPrintRule : kFortnightListRule);
    const QString dd = QStringLiteral("dd");
    const QString gap = print ? kTab : QStringLiteral("\t\t");
    const QString k = kindCode(request.kind);
    report.lines << headingLine(QStringLiteral("MONTHLY REPORT (FN BFC) OF  "), report.failedSteps)
                 << datesLine(request.from, request.to) << line
                 << QStringLiteral("\t\t\t\t") + request.from.toString(dd) + QStringLiteral(" To ") + mid.toString(dd) +
                        gap + mid.addDays(1).toString(dd) + QStringLiteral(" To ") + request.to.toString(dd) + gap +
                        request.from.toString(dd) + QStringLiteral(" To ") + request.to.toString(dd)
                 << QStringLiteral("S No\tP No\tP Name\t\tLiters\tAmount\tLiters\tAmount\tTLtrs\tTAmt")
                 << QStringLiteral("\t\t\t\t") + k + QStringLiteral("\t\t") + k + QStringLiteral("\t\t") + k << line;
    const QMap<double, HalfSums> sums =
        readStep(report.failedSteps, QStringLiteral("the producers' figures"), QMap<double, HalfSums>{},
                 [&] { return halvesByProducer(db, request, mid); });
    const QHash<double, QString> names = readStep(report.failedSteps, QStringLiteral("the producers' names"),
                                                  QHash<double, QString>{}, [&] { return registerNames(db); });
    int serial = 1;
    HalfSums total;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        report.lines << tabbed(
            QStringList{QString::number(serial), shortText(it.key()), producerName(names, it.key()).left(13)} +
            sideBySide(it->first, it->second));
        total.first += it->first;
        total.second += it->second;
        ++serial;
    }
    report.lines << line
                 << (print ? QStringLiteral("Total : \t\t\t") : QStringLiteral("Total : \t\t\t\t")) +
                        tabbed(sideBySide(total.first, total.second))
                 << line;
    if (print)
        report.lines << services::signatureBlock(4, 3);
    return report;
}

} // namespace registers
