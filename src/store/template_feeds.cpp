/*
 * Refills the work tables that the templates read: SAMPLE_SALES_REPORT, RECOVERIES_REPORT,
 * MILK_RECEIPTS_REPORT, PAYMENTS_REPORT and RECEIPTS_ENTRY_FO_DUMMY, from the receipts, sample
 * sales and recovery entries. Every filler first deletes the rows of its table. The private write
 * functions run inside the caller's transaction, and each public function wraps its work in one
 * services::inTransaction call. The day-by-day copies prepare a single INSERT and run it once per
 * day through eachDay, which reports the progress.
 */
#include "store/template_feeds.h"

#include "services/sql.h"
#include "store/statements.h"

namespace store {
using services::isoDate;
using services::runSql;

namespace {

QVariantMap periodBinds(const Period &period)
{
    // The queries compare these bounds with the stored dates using >= and <=, so both the first
    // and the last day of the period are included.
    return {{QStringLiteral("from"), isoDate(period.from)}, {QStringLiteral("to"), isoDate(period.to)}};
}

// The receipt's columns that the templates read, copied unchanged beside the day.
const QString kCopyColumns = QStringLiteral(
    "receipt_date, milk_session, producer_no, producer_name, milk_type, ltrs, fat, lr, snf, rate, amount, record_no");

// Runs `day` for every day from `from` to `to`, both included, reporting each.
template <typename Day> void eachDay(const QDate &from, const QDate &to, const DaysDone &progress, Day &&day)
{
    // Counts the days handled so far. A range of the 1st to the 3rd calls day three times and
    // progress with 1, 2, then 3. When from is after to, neither is called.
    int done = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        day(d);
        if (progress)
            progress(++done);
    }
}

// The fillers below inside the caller's transaction.
void writePeriodSampleSales(const QSqlDatabase &db, const Period &period)
{
    // Emptying the table first means the rows it holds after the insert are this period's only.
    runSql(db, QStringLiteral("DELETE FROM SAMPLE_SALES_REPORT"));
    // The codes are the statements' own; a milk type the sales screen never stores
    // keeps its text.
    runSql(db, QStringLiteral(R"(
        INSERT INTO SAMPLE_SALES_REPORT (from_date, to_date, milk_session, milk_type, ltrs, amount)
        SELECT :from, :to, milk_session,
               CASE WHEN milk_type = 'BUFFALO' COLLATE BINARY THEN 'B'
                    WHEN milk_type = 'COW' COLLATE BINARY THEN 'C'
                    ELSE milk_type END,
               total(ltrs), total(amount)
        FROM SAMPLE_SALES
        WHERE receipt_date >= :from AND receipt_date <= :to
        GROUP BY milk_session, milk_type
        ORDER BY milk_session, milk_type)"),
           periodBinds(period));
}

void writePeriodRecoveries(const QSqlDatabase &db, const Period &period)
{
    // Emptying the table first means that only this period's names remain after the insert.
    runSql(db, QStringLiteral("DELETE FROM RECOVERIES_REPORT"));
    // Grouped by the stored name itself, so a name with an apostrophe sums like any other.
    runSql(db, QStringLiteral(R"(
        INSERT INTO RECOVERIES_REPORT (from_date, to_date, recovery_name, amount)
        SELECT :from, :to, recovery_name, total(amount)
        FROM RECOVERIES_ENTRY
        WHERE recovery_date >= :from AND recovery_date <= :to
        GROUP BY recovery_name
        ORDER BY recovery_name)"),
           periodBinds(period));
}

} // namespace

void fillPeriodSampleSales(QSqlDatabase db, const Period &period)
{
    // The delete and the insert share one transaction.
    services::inTransaction(db, [&] { writePeriodSampleSales(db, period); });
}

void fillPeriodRecoveries(QSqlDatabase db, const Period &period)
{
    // The delete and the insert share one transaction.
    services::inTransaction(db, [&] { writePeriodRecoveries(db, period); });
}

void fillStatementWorkTables(QSqlDatabase db, const Period &period)
{
    // The statement lines, the sample sales and the recoveries are written in this order, all
    // inside one transaction.
    services::inTransaction(db, [&] {
        writeStatementLines(db, period);
        writePeriodSampleSales(db, period);
        writePeriodRecoveries(db, period);
    });
}

void copyDayBook(QSqlDatabase db, const QDate &from, const QDate &to, DayBookSessions sessions,
                 const DaysDone &progress)
{
    QVariantMap binds;
    QString sessionFilter;
    // With Both the query gets no session condition. Otherwise it compares milk_session with "AM"
    // or "PM".
    if (sessions != DayBookSessions::Both) {
        sessionFilter = QStringLiteral(" AND milk_session = :session");
        binds.insert(QStringLiteral("session"),
                     sessions == DayBookSessions::AM ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    services::inTransaction(db, [&] {
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        // Prepared once and run for each day. %1 is the shared column list, and %2 is the session
        // condition, which is empty for Both. The bound :day both selects the receipts and is
        // written as their receipt_date.
        services::PreparedSql copy(db, QStringLiteral(R"(
                INSERT INTO MILK_RECEIPTS_REPORT (%1, s_no, record_status)
                SELECT :day, milk_session, producer_no, producer_name, milk_type, ltrs, fat, lr, snf, rate, amount,
                       record_no, s_no, record_status
                FROM MILK_RECEIPTS WHERE receipt_date = :day%2 ORDER BY record_no)")
                                           .arg(kCopyColumns, sessionFilter));
        eachDay(from, to, progress, [&](const QDate &day) {
            // Starts each day from a copy of binds, so the session value set above is kept for
            // every run.
            QVariantMap b = binds;
            b.insert(QStringLiteral("day"), isoDate(day));
            copy.run(b);
        });
        // Taken out only after every day has been copied. Only the status 'Deleted' is removed, so
        // a receipt with any other status stays.
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE ltrs = 0"));
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE record_status = 'Deleted'"));
    });
}

void copyDeletedReceipts(QSqlDatabase db, const QDate &from, const QDate &to, const DaysDone &progress)
{
    services::inTransaction(db, [&] {
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        // Copies every receipt of a day, active ones included, whose producer, session and milk
        // type have at least one receipt that is not 'Active' on that day. For example, if
        // producer 12 has an Active and a Deleted AM 'B' receipt, both are copied, while his AM
        // 'C' receipts that are all Active are not.
        services::PreparedSql copy(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (%1, record_status)
            SELECT :day, r.milk_session, r.producer_no, r.producer_name, r.milk_type, r.ltrs, r.fat, r.lr, r.snf,
                   r.rate, r.amount, r.record_no, r.record_status
            FROM MILK_RECEIPTS r
            WHERE r.receipt_date = :day
              AND EXISTS (SELECT 1 FROM MILK_RECEIPTS x
                          WHERE x.receipt_date = :day AND x.milk_session = r.milk_session
                            AND x.milk_type = r.milk_type AND x.producer_no = r.producer_no
                            AND x.record_status <> 'Active')
            ORDER BY r.milk_session, r.milk_type, r.producer_no, r.record_no)")
                                           .arg(kCopyColumns));
        eachDay(from, to, progress, [&](const QDate &day) { copy.run({{QStringLiteral("day"), isoDate(day)}}); });
    });
}

void fillIndividualPayments(QSqlDatabase db, const Period &period, const PaymentsRange &range, const DaysDone &progress)
{
    services::inTransaction(db, [&] {
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        services::PreparedSql copy(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (%1, record_status)
            SELECT :day, milk_session, producer_no, producer_name, milk_type, ltrs, fat, lr, snf, rate, amount,
                   record_no, record_status
            FROM MILK_RECEIPTS WHERE receipt_date = :day ORDER BY record_no)")
                                           .arg(kCopyColumns));
        // Unlike copyDayBook, every session of each day is copied.
        eachDay(period.from, period.to, progress, [&](const QDate &day) {
            copy.run({{QStringLiteral("day"), isoDate(day)}});
        });
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE ltrs = 0"));
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE record_status = 'Deleted'"));
        // The range is applied after the copy and both ends are kept. With from 5 and to 10,
        // producers 5 through 10 remain.
        if (range.limited) {
            runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE producer_no < :from"),
                   {{QStringLiteral("from"), range.from}});
            runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT WHERE producer_no > :to"),
                   {{QStringLiteral("to"), range.to}});
        }

        runSql(db, QStringLiteral("DELETE FROM RECOVERIES_REPORT"));
        // Tests whether any recovery entry falls in the period by checking if the scalar comes
        // back valid.
        const bool anyRecovery = services::scalar(db, QStringLiteral(R"(
            SELECT 1 FROM RECOVERIES_ENTRY WHERE recovery_date >= :from AND recovery_date <= :to LIMIT 1)"),
                                                  periodBinds(period))
                                     .isValid();
        // Crosses each producer left in MILK_RECEIPTS_REPORT with each recovery name used in the
        // period, and coalesce writes 0 where a producer has none. With producers 3 and 7, names A
        // and B, and only 3 owing 50 on A, the rows are (3,A,50), (3,B,0), (7,A,0) and (7,B,0). A
        // producer with recoveries but no kept receipts gets no row.
        if (anyRecovery) {
            // Every name used by anybody in the period, for every producer; the names are
            // matched as stored, so one with an apostrophe is summed like any other.
            runSql(db, QStringLiteral(R"(
                INSERT INTO RECOVERIES_REPORT (producer_no, recovery_name, amount)
                SELECT p.producer_no, n.recovery_name,
                       coalesce((SELECT sum(e.amount) FROM RECOVERIES_ENTRY e
                                 WHERE e.recovery_date >= :from AND e.recovery_date <= :to
                                   AND e.producer_no = p.producer_no AND e.recovery_name = n.recovery_name), 0)
                FROM (SELECT DISTINCT producer_no FROM MILK_RECEIPTS_REPORT) p,
                     (SELECT DISTINCT recovery_name FROM RECOVERIES_ENTRY
                      WHERE recovery_date >= :from AND recovery_date <= :to) n
                ORDER BY p.producer_no, n.recovery_name)"),
                   periodBinds(period));
        } else {
            // The first MASTER_RECOVERIES row by rowid, or "NA" when there is none. It gives each
            // producer one row with 0 so that PAYMENTS_REPORT below still lists him.
            const QVariant first = services::scalar(
                db, QStringLiteral("SELECT recovery_name FROM MASTER_RECOVERIES ORDER BY rowid LIMIT 1"));
            runSql(db, QStringLiteral(R"(
                INSERT INTO RECOVERIES_REPORT (producer_no, recovery_name, amount)
                SELECT DISTINCT producer_no, :name, 0 FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"),
                   {{QStringLiteral("name"), first.isValid() ? first.toString() : QStringLiteral("NA")}});
        }

        runSql(db, QStringLiteral("DELETE FROM PAYMENTS_REPORT"));
        // Producers are taken from RECOVERIES_REPORT, and both branches above wrote rows for every
        // producer with kept receipts. total() returns 0 for an empty set, so 1200 of milk less
        // recoveries of 150 and 0 gives 1050.
        runSql(db, QStringLiteral(R"(
            INSERT INTO PAYMENTS_REPORT (producer_no, net_amount)
            SELECT p.producer_no,
                   (SELECT total(m.amount) FROM MILK_RECEIPTS_REPORT m WHERE m.producer_no = p.producer_no)
                 - (SELECT total(r.amount) FROM RECOVERIES_REPORT r WHERE r.producer_no = p.producer_no)
            FROM (SELECT DISTINCT producer_no FROM RECOVERIES_REPORT) p
            ORDER BY p.producer_no)"));
    });
}

void fillMilkCentreConsolidation(QSqlDatabase db, const QDate &from, const QDate &to, const DaysDone &progress)
{
    services::inTransaction(db, [&] {
        // Emptied once before the loop. Each day's rows are then appended.
        runSql(db, QStringLiteral("DELETE FROM RECEIPTS_ENTRY_FO_DUMMY"));
        eachDay(from, to, progress, [&](const QDate &day) { addMilkCentreDay(db, day); });
    });
}

void addMilkCentreDay(const QSqlDatabase &db, const QDate &day)
{
    // FAT and SNF are averaged over the litres, as the centre's milk is tested in bulk; a
    // receipt without litres brought no milk to the centre.
    runSql(db, QStringLiteral(R"(
        INSERT INTO RECEIPTS_ENTRY_FO_DUMMY (receipt_date, milk_session, milk_type, producers, ltrs, fat, snf, amount)
        SELECT :day, milk_session, milk_type, count(DISTINCT producer_no), total(ltrs),
               CASE WHEN total(ltrs) = 0 THEN 0 ELSE total(fat * ltrs) / total(ltrs) END,
               CASE WHEN total(ltrs) = 0 THEN 0 ELSE total(snf * ltrs) / total(ltrs) END,
               total(amount)
        FROM MILK_RECEIPTS
        WHERE receipt_date = :day AND record_status = 'Active' AND ltrs <> 0
        GROUP BY milk_session, milk_type
        ORDER BY milk_session, milk_type)"),
           {{QStringLiteral("day"), isoDate(day)}});
}

} // namespace store
