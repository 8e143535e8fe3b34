/*
 * Reads the voters and the producer register and turns them into report lines. voters walks the
 * period's receipts from the day book or the legacy DAIRY, sorted by producer. It folds each
 * producer's rows into one Voter with a count of distinct days and single-precision litres, keeps
 * those that meet both limits, and adds sex and caste from PRODUCERS. voterList formats the voters
 * for the list or for print, while fillVoterRows and voterRows carry them through
 * MILK_RECEIPTS_REPORT for the grid. producersList writes PRODUCERS out in either order, filtered
 * by the member flag. Failed reads are recorded in the report's failedSteps and do not stop the
 * report.
 */
#include "registers/member_lists.h"

#include "services/numbers.h"
#include "services/report_text.h"

#include <QSet>

namespace registers {
using services::shortText;

namespace {

// Both also gives M here, but both callers add the flag condition only for Members or NonMembers.
QString memberFlag(Membership m)
{
    return m == Membership::NonMembers ? QStringLiteral("N") : QStringLiteral("M");
}

// If the society cannot be read, the heading uses NA for both parts and the step is recorded as
// failed. A space is appended to the heading.
QString headingWith(const QString &title, QStringList &failed)
{
    const services::SocietyIdentity society = readStep(
        failed, QStringLiteral("the society"), services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
        [] { return services::societyIdentity(); });
    return services::reportHeading(title, society) + u' ';
}

} // namespace

QList<Voter> voters(const QSqlDatabase &db, const VoterRequest &request)
{
    QVariantMap binds{{QStringLiteral("from"), services::isoDate(request.from)}};
    QString sql;
    // Legacy dates may carry a time of day: the period ends before the day after To.
    if (request.legacy) {
        // For example, a To on the 31st gives an after of the 1st of the next month, so a row
        // stamped on the 31st in the afternoon is still counted.
        binds.insert(QStringLiteral("after"), services::isoDate(request.to.addDays(1)));
        sql = QStringLiteral(R"(SELECT date, pno, pname, liters FROM DAIRY
            WHERE date >= :from AND date < :after)");
    } else {
        // The day book compares dates up to To inclusive and counts only Active receipts.
        binds.insert(QStringLiteral("to"), services::isoDate(request.to));
        sql = QStringLiteral(R"(SELECT receipt_date, producer_no, producer_name, ltrs FROM MILK_RECEIPTS
            WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active')");
    }
    if (request.membership != Membership::Both) {
        // The member flag each receipt carries: DAIRY.cat, MILK_RECEIPTS.society_name.
        sql += request.legacy ? QStringLiteral(" AND cat = :flag") : QStringLiteral(" AND society_name = :flag");
        binds.insert(QStringLiteral("flag"), memberFlag(request.membership));
    }
    // The grouping loop below needs the rows sorted by producer, because it closes a voter
    // whenever the producer number changes. The rowid keeps the order of equal rows fixed.
    sql += request.legacy ? QStringLiteral(" ORDER BY pno, date, rowid")
                          : QStringLiteral(" ORDER BY producer_no, receipt_date, rowid");
    QSqlQuery q = services::runSql(db, sql, binds);

    const std::optional<double> minDays = services::wholeNumber(request.daysText);
    const std::optional<double> minLitres = services::wholeNumber(request.litresText);
    // Both limits must be numbers to take effect. If either is not, every producer qualifies.
    const bool limited = minDays && minLitres;

    QHash<double, std::pair<QString, QString>> identity;
    // If a producer number appears more than once, the first row by rowid supplies sex and caste.
    QSqlQuery p = services::runSql(db, QStringLiteral("SELECT pno, sex, caste FROM PRODUCERS ORDER BY rowid"));
    while (p.next())
        if (!identity.contains(p.value(0).toDouble()))
            identity.insert(p.value(0).toDouble(), {p.value(1).toString(), p.value(2).toString()});

    QList<Voter> list;
    std::optional<Voter> current;
    QSet<QString> dates;
    auto close = [&] {
        if (!current)
            return;
        current->days = int(dates.size());
        // Both limits are inclusive. For example, with 10 days and 50 litres, a producer with 12
        // days and 48.5 litres is dropped, and one with 10 days and 50 litres is kept. A producer
        // missing from PRODUCERS gets NA for sex and caste.
        if (!limited || (current->days >= *minDays && current->ltrs >= *minLitres)) {
            const auto id = identity.value(current->producer, {QStringLiteral("NA"), QStringLiteral("NA")});
            current->sex = id.first;
            current->caste = id.second;
            list << *current;
        }
        current.reset();
        dates.clear();
    };
    while (q.next()) {
        const double producer = q.value(1).toDouble();
        if (current && current->producer != producer)
            close();
        // The name comes from the producer's first row in the sorted order.
        if (!current)
            current = Voter{producer, q.value(2).toString()};
        // A day counts by its date alone, whatever times of it the rows carry.
        dates.insert(q.value(0).toString().left(10));
        current->ltrs += q.value(3).toFloat();
    }
    // Closes the last producer. With no rows there is no current voter, and the list stays empty.
    close();
    return list;
}

QStringList voterViewHead(const VoterRequest &request)
{
    return {QStringLiteral("\tFrom ") + request.fromText + QStringLiteral(" To ") + request.toText,
            rule(kVoterListRule), QStringLiteral("Sno\tP No\tP Name \t\tSex\tCaste\tDays\tLiters"),
            rule(kVoterListRule)};
}

Report voterList(const QSqlDatabase &db, const VoterRequest &request, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString heading = headingWith(QStringLiteral("VOTER LIST REPORT OF "), report.failedSteps);
    const QString line = rule(print ? kVoterPrintRule : kVoterListRule);
    // Only the view form indents the heading with a tab. The print form uses the narrower rule.
    report.lines << (print ? heading : u'\t' + heading)
                 << QStringLiteral("\tFrom ") + request.fromText + QStringLiteral(" To ") + request.toText << line
                 << QStringLiteral("Sno\tP No\tP Name \t\tSex\tCaste\tDays\tLiters") << line;
    // If the receipts cannot be read, the list is empty and the step is recorded. The heading and
    // the rules are still produced.
    const QList<Voter> list = readStep(report.failedSteps, QStringLiteral("the receipts"), QList<Voter>{},
                                       [&] { return voters(db, request); });
    int n = 0;
    // The serial counts only the voters that are listed. The name is cut to 13 characters and the
    // litres are shown with one decimal.
    for (const Voter &v : list)
        report.lines << tabbed({QString::number(++n), shortText(v.producer), v.name.left(13), v.sex, v.caste,
                                QString::number(v.days), services::fixedText(v.ltrs, 1)});
    report.lines << line;
    return report;
}

void fillVoterRows(QSqlDatabase db, const QList<Voter> &list)
{
    // The delete and all the inserts run in one transaction. An empty list therefore leaves the
    // table empty, as the screen's View does before its checks.
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (producer_no, producer_name, milk_session, milk_type, ltrs, fat)
            VALUES (:p, :name, :sex, :caste, :ltrs, :days))"));
        for (const Voter &v : list)
            insert.run({{QStringLiteral("p"), v.producer},
                        {QStringLiteral("name"), v.name},
                        {QStringLiteral("sex"), v.sex},
                        {QStringLiteral("caste"), v.caste},
                        {QStringLiteral("ltrs"), services::roundEven(v.ltrs, 1)},
                        {QStringLiteral("days"), v.days}});
    });
}

QSqlQuery voterRows(const QSqlDatabase &db)
{
    // fat, which holds the days, is read before ltrs, matching the grid's Days then Ltrs columns.
    return services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, milk_session, milk_type, fat, ltrs FROM MILK_RECEIPTS_REPORT
        ORDER BY producer_no, rowid)"));
}

Report producersList(const QSqlDatabase &db, Membership membership, ProducerOrder order, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString heading = headingWith(QStringLiteral("PRODUCERS LIST REPORT OF "), report.failedSteps);
    const QString line = rule(print ? kProducersPrintRule : kProducersListRule);
    report.lines << u'\t' + heading << line
                 << (print ? QStringLiteral("Sno\tDOJ\t\tP No\tP Name \t\t\tSex Age Cas M/N")
                           : QStringLiteral("Sno\tDOJ\t\tP No\tP Name \t\t\tSex\tAge\tCaste\tM/NM"))
                 << line;
    QString sql = QStringLiteral("SELECT doj, pno, pname, sex, age, caste, cat FROM PRODUCERS");
    QVariantMap binds;
    const QString by = order == ProducerOrder::ByProducer ? QStringLiteral("pno") : QStringLiteral("doj");
    if (membership == Membership::Both) {
        // With Both, the register is grouped by its cat flag first and then follows the chosen
        // order inside each group.
        sql += QStringLiteral(" ORDER BY cat, ") + by;
    } else {
        sql += QStringLiteral(" WHERE cat = :flag ORDER BY ") + by;
        binds.insert(QStringLiteral("flag"), memberFlag(membership));
    }
    sql += QStringLiteral(", rowid");
    readStep(report.failedSteps, QStringLiteral("the producers"), 0, [&] {
        QSqlQuery q = services::runSql(db, sql, binds);
        int n = 0;
        while (q.next()) {
            // The first ten characters are read as an ISO date. A missing or unreadable joining
            // date leaves the column blank.
            const QDate doj = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
            const QString dojText = doj.isValid() ? dateText(doj) : QString();
            const QString sex = q.value(3).toString();
            // A null age leaves the column blank rather than showing 0.
            const QString age = q.value(4).isNull() ? QString() : shortText(q.value(4).toDouble());
            const QString head = tabbed({QString::number(++n), dojText, shortText(q.value(1).toDouble()),
                                         q.value(2).toString().left(13)}) +
                                 QStringLiteral("\t\t");
            if (print) {
                // The print form shortens MALE and FEMALE to M and F and keeps any other value as
                // stored. It separates the last columns with fixed spaces instead of tabs.
                const QString letter = sex == QLatin1String("MALE")     ? QStringLiteral("M")
                                       : sex == QLatin1String("FEMALE") ? QStringLiteral("F")
                                                                        : sex;
                report.lines << head + letter + QStringLiteral("   ") + age + QStringLiteral("  ") +
                                    q.value(5).toString() + QStringLiteral("  ") + q.value(6).toString();
            } else {
                report.lines << head + tabbed({sex, age, q.value(5).toString(), q.value(6).toString()});
            }
        }
        // The count is returned only to satisfy readStep. The lines were already added, and a
        // failure records the step.
        return n;
    });
    return report;
}

} // namespace registers
