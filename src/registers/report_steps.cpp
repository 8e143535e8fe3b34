/*
 * Implements the helpers the periodic reports share: the milk kind's letter and code, the
 * incomplete-report message, date and rule text, figures side by side, and the two producer
 * lookups. rangeProducers builds its SQL from the request and adds a milk-type condition only for
 * a single kind, so a both-kinds request matches receipts of either kind. registerNames keeps the
 * first PRODUCERS row of each number, and producerName looks a number up in that map, giving "NA"
 * when it is absent.
 */
#include "registers/report_steps.h"

#include "services/numbers.h"

namespace registers {

QString kindLetter(Kind kind)
{
    // BuffaloAndCow leaves the switch and gets the empty string; so does any value outside the
    // three named ones.
    switch (kind) {
    case Kind::Buffalo:
        return QStringLiteral("B");
    case Kind::Cow:
        return QStringLiteral("C");
    case Kind::BuffaloAndCow:
        break;
    }
    return {};
}

QString kindCode(Kind kind)
{
    // Only the both-kinds case has its own code; the single kinds reuse their letters.
    return kind == Kind::BuffaloAndCow ? QStringLiteral("B&C") : kindLetter(kind);
}

QString failedStepsMessage(const QStringList &failedSteps)
{
    // removeDuplicates keeps the first place of each name, so {"Sales", "Fat", "Sales"} is listed
    // as "Sales, Fat".
    QStringList unique = failedSteps;
    unique.removeDuplicates();
    return QStringLiteral("This report is not complete: these figures could not be read and show as 0 or NA: ") +
           unique.join(QStringLiteral(", ")) + u'.';
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString datesLine(const QDate &from, const QDate &to)
{
    return QStringLiteral("For The Dates From : ") + dateText(from) + QStringLiteral(" To Date : ") + dateText(to);
}

QString rule(int dashes)
{
    return QString(dashes, QLatin1Char('-'));
}

QString tabbed(const QStringList &fields)
{
    return fields.join(u'\t');
}

QStringList sideBySide(const Sums &left, const Sums &right)
{
    using services::shortText;
    // The last two figures are the raw doubles added first and formatted afterwards, not the sum
    // of the two formatted texts.
    return {shortText(left.ltrs),
            shortText(left.amount),
            shortText(right.ltrs),
            shortText(right.amount),
            shortText(left.ltrs + right.ltrs),
            shortText(left.amount + right.amount)};
}

QList<double> rangeProducers(const QSqlDatabase &db, const RangeRequest &request)
{
    QVariantMap binds{{QStringLiteral("from"), services::isoDate(request.from)},
                      {QStringLiteral("to"), services::isoDate(request.to)},
                      {QStringLiteral("lo"), request.producerFrom},
                      {QStringLiteral("hi"), request.producerTo}};
    QString sql = QStringLiteral(R"(
        SELECT DISTINCT producer_no FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active')");
    // With both kinds the SQL has no milk_type condition and no "kind" value is bound.
    if (request.kind != Kind::BuffaloAndCow) {
        sql += QStringLiteral(" AND milk_type = :kind");
        binds.insert(QStringLiteral("kind"), kindLetter(request.kind));
    }
    QSqlQuery q = services::runSql(db, sql + QStringLiteral(" ORDER BY producer_no"), binds);
    QList<double> producers;
    while (q.next())
        producers << q.value(0).toDouble();
    return producers;
}

QHash<double, QString> registerNames(const QSqlDatabase &db)
{
    QHash<double, QString> names;
    // Rows come in rowid order and a number already in the map is skipped, so a duplicated
    // producer number keeps the name of its first row.
    QSqlQuery q = services::runSql(db, QStringLiteral("SELECT pno, pname FROM PRODUCERS ORDER BY rowid"));
    while (q.next()) {
        const double pno = q.value(0).toDouble();
        if (!names.contains(pno))
            names.insert(pno, q.value(1).toString());
    }
    return names;
}

QString producerName(const QHash<double, QString> &names, double producer)
{
    return names.value(producer, QStringLiteral("NA"));
}

} // namespace registers
