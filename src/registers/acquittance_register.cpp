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

struct ProducerFigures {
    Sums milk;
    double recoveries = 0;
    bool withLitres = false; // an active receipt of the period with litres
};

QMap<double, ProducerFigures> readFigures(const QSqlDatabase &db, const RangeRequest &request)
{
    QVariantMap b = periodBinds(request.from, request.to);
    b.insert(QStringLiteral("lo"), request.producerFrom);
    b.insert(QStringLiteral("hi"), request.producerTo);
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT m.producer_no, total(m.ltrs), total(m.amount), max(m.ltrs <> 0),
               coalesce((SELECT sum(e.amount) FROM RECOVERIES_ENTRY e
                         WHERE e.producer_no = m.producer_no AND e.recovery_date >= :from AND e.recovery_date <= :to), 0)
        FROM MILK_RECEIPTS m
        WHERE m.receipt_date >= :from AND m.receipt_date <= :to AND m.producer_no >= :lo AND m.producer_no <= :hi
          AND m.record_status = 'Active'
        GROUP BY m.producer_no ORDER BY m.producer_no)"),
                                   b);
    QMap<double, ProducerFigures> figures;
    while (q.next())
        figures.insert(
            q.value(0).toDouble(),
            {{q.value(1).toDouble(), q.value(2).toDouble()}, q.value(4).toDouble(), q.value(3).toInt() != 0});
    return figures;
}

Sums rangeTotal(const QSqlDatabase &db, const RangeRequest &request)
{
    QVariantMap b = periodBinds(request.from, request.to);
    b.insert(QStringLiteral("lo"), request.producerFrom);
    b.insert(QStringLiteral("hi"), request.producerTo);
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT total(ltrs), total(amount) FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active')"),
                                   b);
    Sums s;
    if (q.next())
        s = {q.value(0).toDouble(), q.value(1).toDouble()};
    return s;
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
    const QHash<double, QString> names = readStep(report.failedSteps, QStringLiteral("the producers' names"),
                                                  QHash<double, QString>{}, [&] { return registerNames(db); });
    int serial = 1;
    double recoveries = 0;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        const ProducerFigures &f = it.value();
        // The list leaves out a producer whose receipts carry no litres; the print,
        // which producers sign, keeps him.
        if (!print && !f.withLitres)
            continue;
        report.lines << tabbed({QString::number(serial), shortText(it.key()),
                                producerName(names, it.key()).left(print ? 14 : 12), fixedText(f.milk.ltrs, 1),
                                fixedText(f.milk.amount, 2), fixedText(f.recoveries, 2),
                                fixedText(f.milk.amount - f.recoveries, 2), QString()});
        if (print)
            report.lines << QString() << line << QString();
        else
            report.lines << line;
        recoveries += f.recoveries;
        ++serial;
    }
    const Sums total =
        readStep(report.failedSteps, QStringLiteral("the totals"), Sums{}, [&] { return rangeTotal(db, request); });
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
    const QVariantMap b = periodBinds(from, to);
    struct Row {
        QString name;
        Sums sums;
        int recordNo = 0;
    };
    // Keyed by producer, session and milk type: a producer whose receipts carry two
    // names is listed twice, and the second listing rewrites his rows with the second
    // name and new numbers.
    QMap<std::tuple<double, QString, QString>, Row> rows;
    QSqlQuery producers = services::runSql(db, QStringLiteral(R"(
        SELECT DISTINCT producer_no, producer_name FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
        ORDER BY producer_no, producer_name)"),
                                           b);
    QList<std::pair<double, QString>> listed;
    while (producers.next())
        listed.append({producers.value(0).toDouble(), producers.value(1).toString()});
    QHash<double, QList<std::tuple<QString, QString, Sums>>> pairs;
    QSqlQuery sums = services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, milk_session, milk_type,
               total(CASE WHEN record_status = 'Active' THEN ltrs END),
               total(CASE WHEN record_status = 'Active' THEN amount END)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
        GROUP BY producer_no, milk_session, milk_type ORDER BY producer_no, milk_session, milk_type)"),
                                      b);
    while (sums.next())
        pairs[sums.value(0).toDouble()].append(
            {sums.value(1).toString(), sums.value(2).toString(), {sums.value(3).toDouble(), sums.value(4).toDouble()}});
    int recordNo = 0;
    for (const auto &[producer, name] : listed)
        for (const auto &[session, type, s] : pairs.value(producer))
            rows[{producer, session, type}] = Row{name, s, ++recordNo};

    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM AQUDANCE_REPORT"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO AQUDANCE_REPORT (producer_no, producer_name, milk_session, milk_type, ltrs, amount, record_no,
                                         from_date, to_date)
            VALUES (:p, :name, :session, :type, :ltrs, :amount, :no, :from, :to))"));
        QList<std::tuple<double, QString, QString>> keys = rows.keys();
        std::sort(keys.begin(), keys.end(),
                  [&](const auto &a, const auto &c) { return rows.value(a).recordNo < rows.value(c).recordNo; });
        for (const auto &key : keys) {
            const Row &row = rows[key];
            insert.run({{QStringLiteral("p"), std::get<0>(key)},
                        {QStringLiteral("name"), row.name},
                        {QStringLiteral("session"), std::get<1>(key)},
                        {QStringLiteral("type"), std::get<2>(key)},
                        {QStringLiteral("ltrs"), row.sums.ltrs},
                        {QStringLiteral("amount"), row.sums.amount},
                        {QStringLiteral("no"), row.recordNo},
                        {QStringLiteral("from"), services::isoDate(from)},
                        {QStringLiteral("to"), services::isoDate(to)}});
        }
        // The recoveries go on the producer's row with the highest record number, so the
        // register counts them once whatever order the rows come back in.
        services::runSql(db, QStringLiteral(R"(
            UPDATE AQUDANCE_REPORT SET recovery_amount = (
                SELECT sum(e.amount) FROM RECOVERIES_ENTRY e
                WHERE e.producer_no = AQUDANCE_REPORT.producer_no
                  AND e.recovery_date >= :from AND e.recovery_date <= :to)
            WHERE record_no = (SELECT max(a.record_no) FROM AQUDANCE_REPORT a
                               WHERE a.producer_no = AQUDANCE_REPORT.producer_no)
              AND EXISTS (SELECT 1 FROM RECOVERIES_ENTRY e
                          WHERE e.producer_no = AQUDANCE_REPORT.producer_no
                            AND e.recovery_date >= :from AND e.recovery_date <= :to))"),
                         b);
    });
}

} // namespace registers
