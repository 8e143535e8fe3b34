#include "registers/individual_report.h"

#include "services/numbers.h"
#include "services/report_text.h"

#include <QMap>

namespace registers {
using services::shortText;

namespace {

// The two columns of a day line: AM and PM of one kind, or buffalo and cow.
struct Pair {
    Sums left;
    Sums right;
    double ltrs() const { return left.ltrs + right.ltrs; }
};

struct ProducerDays {
    QMap<QString, Pair> days; // by ISO date, so in date order
    Pair period;
};

QVariantMap binds(const RangeRequest &request)
{
    return {{QStringLiteral("from"), services::isoDate(request.from)},
            {QStringLiteral("to"), services::isoDate(request.to)},
            {QStringLiteral("lo"), request.producerFrom},
            {QStringLiteral("hi"), request.producerTo}};
}

// Every counted receipt of the range grouped by producer, day and column. The period
// figures are summed by the database over the whole period, not added up from the days.
QHash<double, ProducerDays> readDays(const QSqlDatabase &db, const RangeRequest &request)
{
    const bool both = request.kind == Kind::BuffaloAndCow;
    QVariantMap b = binds(request);
    QString column;
    QString where = QStringLiteral(R"(
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active')");
    if (both) {
        column = QStringLiteral("upper(milk_type)");
        b.insert(QStringLiteral("left"), QStringLiteral("B"));
        b.insert(QStringLiteral("right"), QStringLiteral("C"));
    } else {
        column = QStringLiteral("upper(milk_session)");
        where += QStringLiteral(" AND milk_type = :kind");
        b.insert(QStringLiteral("kind"), kindLetter(request.kind));
        b.insert(QStringLiteral("left"), QStringLiteral("AM"));
        b.insert(QStringLiteral("right"), QStringLiteral("PM"));
    }
    where += QStringLiteral(" AND ") + column + QStringLiteral(" IN (:left, :right)");
    QHash<double, ProducerDays> result;
    auto add = [&](Pair &pair, const QString &side, const Sums &s) {
        (side == b.value(QStringLiteral("left")).toString() ? pair.left : pair.right) = s;
    };
    QSqlQuery days = services::runSql(db,
                                      QStringLiteral("SELECT producer_no, receipt_date, ") + column +
                                          QStringLiteral(", total(ltrs), total(amount)") + where +
                                          QStringLiteral(" GROUP BY producer_no, receipt_date, ") + column,
                                      b);
    while (days.next())
        add(result[days.value(0).toDouble()].days[days.value(1).toString()], days.value(2).toString(),
            {days.value(3).toDouble(), days.value(4).toDouble()});
    QSqlQuery period = services::runSql(db,
                                        QStringLiteral("SELECT producer_no, ") + column +
                                            QStringLiteral(", total(ltrs), total(amount)") + where +
                                            QStringLiteral(" GROUP BY producer_no, ") + column,
                                        b);
    while (period.next())
        add(result[period.value(0).toDouble()].period, period.value(1).toString(),
            {period.value(2).toDouble(), period.value(3).toDouble()});
    return result;
}

} // namespace

Report individualReport(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    const bool both = request.kind == Kind::BuffaloAndCow;
    const bool print = form == Form::Print;
    Report report;
    const services::SocietyIdentity society =
        readStep(report.failedSteps, QStringLiteral("the society"),
                 services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
                 [] { return services::societyIdentity(); });
    const QList<double> producers = readStep(report.failedSteps, QStringLiteral("the producers"), QList<double>{},
                                             [&] { return rangeProducers(db, request); });
    const QHash<double, ProducerDays> days =
        readStep(report.failedSteps, QStringLiteral("the producers' figures"), QHash<double, ProducerDays>{},
                 [&] { return readDays(db, request); });
    const QHash<double, QString> names = readStep(report.failedSteps, QStringLiteral("the producers' names"),
                                                  QHash<double, QString>{}, [&] { return registerNames(db); });
    const QString line = rule(!print ? kIndividualListRule
                              : both ? kIndividualBothPrintRule
                                     : kIndividualSessionPrintRule);
    const QString k = kindLetter(request.kind);
    const QString headings = both ? QStringLiteral("Date\tLiters\tAmount\tLiters\tAmount\tTLiters\tTot Amt")
                                  : QStringLiteral("Date\tLiters\tAmount\tLiters\tAmount\tTLtrs\tTAmt");
    const QString kindLine = both ? QStringLiteral("\tB\t\tC") : tabbed({QString(), k, QString(), k, QString(), k});
    qint16 serial = 1;
    for (double p : producers) {
        const ProducerDays d = days.value(p);
        report.lines << services::reportHeading(QStringLiteral("MONTHLY REPORT OF "), society) + u' '
                     << datesLine(request.from, request.to)
                     << QStringLiteral("S No. ") + QString::number(serial) + QStringLiteral("\tPr No. ") +
                            shortText(p) + QStringLiteral(" / ") + producerName(names, p)
                     << line << headings << kindLine << line;
        for (auto it = d.days.cbegin(); it != d.days.cend(); ++it) {
            if (it.value().ltrs() == 0)
                continue;
            const QDate date = QDate::fromString(it.key(), Qt::ISODate);
            report.lines << tabbed(QStringList{date.toString(QStringLiteral("dd"))} +
                                   sideBySide(it.value().left, it.value().right));
        }
        report.lines << line;
        const bool anyLitres = both ? (d.period.left.ltrs != 0 || d.period.right.ltrs != 0) : d.period.ltrs() != 0;
        if (anyLitres) {
            const QStringList f = sideBySide(d.period.left, d.period.right);
            report.lines << (print ? QStringLiteral("Total : ") + f.first() + u'\t' + tabbed(f.mid(1))
                                   : QStringLiteral("Total : \t") + tabbed(f));
        }
        report.lines << line << QString();
        ++serial;
    }
    return report;
}

} // namespace registers
