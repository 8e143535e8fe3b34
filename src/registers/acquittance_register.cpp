#include "registers/acquittance_register.h"

#include "services/numbers.h"
#include "services/report_text.h"

#include <QMap>

namespace registers {
using services::fixedText;
using services::shortText;

namespace {

QVariantMap periodBinds(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("from"), services::isoDate(from)}, {QStringLiteral("to"), services::isoDate(to)}};
}

// Each producer's recoveries of the period.
QHash<double, double> periodRecoveries(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, total(amount) FROM RECOVERIES_ENTRY
        WHERE recovery_date >= :from AND recovery_date <= :to GROUP BY producer_no)"),
                                   periodBinds(from, to));
    QHash<double, double> recoveries;
    while (q.next())
        recoveries.insert(q.value(0).toDouble(), q.value(1).toDouble());
    return recoveries;
}

struct ProducerFigures {
    Sums milk;
    bool withLitres = false; // an active receipt of the period with litres
};

// Per producer of the range with an active receipt (in number order), his litres and
// amount; their sums are the register's totals, so lines and totals cover the same
// producers.
QMap<double, ProducerFigures> readFigures(const QSqlDatabase &db, const RangeRequest &request)
{
    QVariantMap b = periodBinds(request.from, request.to);
    b.insert(QStringLiteral("lo"), request.producerFrom);
    b.insert(QStringLiteral("hi"), request.producerTo);
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, total(ltrs), total(amount), max(ltrs <> 0) FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active'
        GROUP BY producer_no)"),
                                   b);
    QMap<double, ProducerFigures> figures;
    while (q.next())
        figures.insert(q.value(0).toDouble(),
                       {{q.value(1).toDouble(), q.value(2).toDouble()}, q.value(3).toInt() != 0});
    return figures;
}

} // namespace

Report acquittanceRegister(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString line = rule(print ? kAcquittancePrintRule : kAcquittanceListRule);
    const services::SocietyIdentity society =
        readStep(report.failedSteps, QStringLiteral("the society"),
                 services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
                 [] { return services::societyIdentity(); });
    report.lines << services::reportHeading(QStringLiteral("AQUDANCE REPORT OF "), society) + u' '
                 << datesLine(request.from, request.to) << line
                 << (print ? QStringLiteral("S No\tP No\tP Name\t\tLiters\tAmount\tRec\tNet Amt\t\t  Signature")
                           : QStringLiteral("S No\tP No\tP Name\t\tLiters\tAmount\tRec\tNet Amt\tSignature"))
                 << line;
    const auto figures = readStep(report.failedSteps, QStringLiteral("the producers' figures"),
                                  QMap<double, ProducerFigures>{}, [&] { return readFigures(db, request); });
    const QHash<double, double> recoveryOf =
        readStep(report.failedSteps, QStringLiteral("the recoveries"), QHash<double, double>{},
                 [&] { return periodRecoveries(db, request.from, request.to); });
    const QHash<double, QString> names = readStep(report.failedSteps, QStringLiteral("the producers' names"),
                                                  QHash<double, QString>{}, [&] { return registerNames(db); });
    int serial = 1;
    double recoveries = 0;
    Sums total;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        const ProducerFigures &f = it.value();
        total += f.milk;
        // The list leaves out a producer whose receipts carry no litres; the print,
        // which producers sign, keeps him.
        if (!print && !f.withLitres)
            continue;
        report.lines << tabbed({QString::number(serial), shortText(it.key()),
                                producerName(names, it.key()).left(print ? 14 : 12), fixedText(f.milk.ltrs, 1),
                                fixedText(f.milk.amount, 2), fixedText(recoveryOf.value(it.key()), 2),
                                fixedText(f.milk.amount - recoveryOf.value(it.key()), 2), QString()});
        if (print)
            report.lines << QString() << line << QString();
        else
            report.lines << line;
        recoveries += recoveryOf.value(it.key());
        ++serial;
    }
    const QStringList totals{fixedText(total.ltrs, 1), fixedText(total.amount, 2), fixedText(recoveries, 2),
                             fixedText(total.amount - recoveries, 2)};
    if (print)
        report.lines << QStringLiteral("Grand Totals       :\t\t") + tabbed(totals) << line
                     << services::signatureBlock(4, 3);
    else
        report.lines << QStringLiteral("Grand Total Ltrs And Amount :\t") + tabbed(totals) + QStringLiteral("\t\t")
                     << line;
    return report;
}

void fillAcquittanceRows(QSqlDatabase db, const QDate &from, const QDate &to)
{
    struct Row {
        QString name;
        Sums sums;
        int recordNo = 0;
    };
    // One pass over the period: per producer, name, session and milk type, the active
    // sums and whether any of the rows is active.
    QSqlQuery groups = services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, milk_session, milk_type,
               total(CASE WHEN record_status = 'Active' THEN ltrs END),
               total(CASE WHEN record_status = 'Active' THEN amount END),
               max(record_status = 'Active')
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
        GROUP BY producer_no, producer_name, milk_session, milk_type
        ORDER BY producer_no, producer_name, milk_session, milk_type)"),
                                        periodBinds(from, to));
    // The producers as listed (number and name of active receipts, in order) and, per
    // producer, the sessions and milk types of all his receipts with their sums.
    QList<std::pair<double, QString>> listed;
    QMap<double, QMap<std::pair<QString, QString>, Sums>> pairs;
    while (groups.next()) {
        const double producer = groups.value(0).toDouble();
        const QString name = groups.value(1).toString();
        if (groups.value(6).toInt() != 0 && (listed.isEmpty() || listed.last() != std::pair{producer, name}))
            listed.append({producer, name});
        pairs[producer][{groups.value(2).toString(), groups.value(3).toString()}] +=
            Sums{groups.value(4).toDouble(), groups.value(5).toDouble()};
    }
    const QHash<double, double> recoveries = periodRecoveries(db, from, to);

    // Keyed by producer, session and milk type: a producer whose receipts carry two
    // names is listed twice, and the second listing rewrites his rows with the second
    // name and new numbers.
    QMap<std::tuple<double, QString, QString>, Row> rows;
    QHash<double, int> lastRecord;
    int recordNo = 0;
    for (const auto &[producer, name] : listed) {
        const auto &ofProducer = pairs[producer];
        for (auto it = ofProducer.cbegin(); it != ofProducer.cend(); ++it) {
            rows[{producer, it.key().first, it.key().second}] = Row{name, it.value(), ++recordNo};
            lastRecord[producer] = recordNo;
        }
    }
    // A producer's net (his amount less his recoveries) stands on his last row, beside
    // the recoveries it takes off, so the register's subtotal of the producer is his net.
    QHash<double, double> net;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        net[std::get<0>(it.key())] += it.value().sums.amount;
    QList<std::tuple<double, QString, QString>> keys = rows.keys();
    std::sort(keys.begin(), keys.end(),
              [&](const auto &a, const auto &c) { return rows.value(a).recordNo < rows.value(c).recordNo; });

    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM AQUDANCE_REPORT"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO AQUDANCE_REPORT (producer_no, producer_name, milk_session, milk_type, ltrs, amount, record_no,
                                         recovery_amount, net_amount, from_date, to_date)
            VALUES (:p, :name, :session, :type, :ltrs, :amount, :no, :recovery, :net, :from, :to))"));
        for (const auto &key : keys) {
            const Row &row = rows[key];
            const double producer = std::get<0>(key);
            // The recoveries go on the producer's row with the highest record number, so
            // the register counts them once.
            const bool last = row.recordNo == lastRecord.value(producer);
            const QVariant recovery =
                last && recoveries.contains(producer) ? QVariant(recoveries.value(producer)) : QVariant();
            const QVariant netAmount = last ? QVariant(net.value(producer) - recoveries.value(producer)) : QVariant();
            insert.run({{QStringLiteral("p"), producer},
                        {QStringLiteral("name"), row.name},
                        {QStringLiteral("session"), std::get<1>(key)},
                        {QStringLiteral("type"), std::get<2>(key)},
                        {QStringLiteral("ltrs"), row.sums.ltrs},
                        {QStringLiteral("amount"), row.sums.amount},
                        {QStringLiteral("no"), row.recordNo},
                        {QStringLiteral("recovery"), recovery},
                        {QStringLiteral("net"), netAmount},
                        {QStringLiteral("from"), services::isoDate(from)},
                        {QStringLiteral("to"), services::isoDate(to)}});
        }
    });
}

} // namespace registers
