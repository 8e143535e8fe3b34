/*
 * Reads and edits the local day book MILK_RECEIPTS and its work table MILK_RECEIPTS_REPORT through
 * services::runSql, with named binds built by sessionBinds. The copy functions insert chosen
 * active receipts into the work table, and the row readers then list them. softDeleteMatching
 * serves both soft deletes of a listed receipt, while softDeleteSession marks a whole milk type at
 * once; each of these removes the receipts' work table copies in the same transaction. The instant
 * day book is read either with one SQL statement per type (dayBookReceipts) or in one pass by
 * readDayBookSession, which sums the totals and sorts the positions itself and feeds
 * dayBookSessionReceipts.
 */
#include "store/work_tables.h"

#include "services/kept_sqlite.h"
#include "services/sql.h"
#include "store/receipts.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace store {
namespace {

// The date goes in as ISO text through services::isoDate, under the names :d and :s that every
// session query here uses.
QVariantMap sessionBinds(const QDate &receiptDate, const QString &session)
{
    return {{QStringLiteral("d"), services::isoDate(receiptDate)}, {QStringLiteral("s"), session}};
}

} // namespace

void emptyMilkReceiptsReport(const QSqlDatabase &db)
{
    services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
}

int copyDoubleEntries(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    // The inner query picks each producer and type pair that has more than one active B or C
    // receipt in the session, and the join then copies every active receipt of those pairs.
    // Example: producer 7 with two active B receipts and one active C receipt gets both B rows
    // copied and not the C row.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        INSERT INTO MILK_RECEIPTS_REPORT (receipt_date, producer_no, producer_name, milk_type, milk_session,
            ltrs, lr, fat, rate, amount, record_no)
        SELECT r.receipt_date, r.producer_no, r.producer_name, r.milk_type, r.milk_session,
            r.ltrs, r.lr, r.fat, r.rate, r.amount, r.record_no
        FROM MILK_RECEIPTS r
        JOIN (SELECT producer_no, milk_type FROM MILK_RECEIPTS
              WHERE receipt_date = :d AND milk_session = :s AND milk_type IN ('B', 'C')
                AND record_status = 'Active'
              GROUP BY producer_no, milk_type HAVING count(*) > 1) twice
          ON twice.producer_no = r.producer_no AND twice.milk_type = r.milk_type
        WHERE r.receipt_date = :d AND r.milk_session = :s AND r.record_status = 'Active'
        ORDER BY r.milk_type, r.producer_no, r.record_no)"),
                                   sessionBinds(receiptDate, session));
    // numRowsAffected of the INSERT is the number of rows copied into the work table.
    return q.numRowsAffected();
}

QSqlQuery doubleEntryRows(const QSqlDatabase &db, const QString &milkType)
{
    // Only the work table is read, filtered by milk type alone, so the result holds whatever the
    // copy functions put there.
    return services::runSql(db, QStringLiteral(R"(
        SELECT record_no, receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr, fat,
               rate, amount, record_no
        FROM MILK_RECEIPTS_REPORT WHERE milk_type = :t ORDER BY producer_no, record_no ASC)"),
                            {{QStringLiteral("t"), milkType}});
}

namespace {

// The soft delete of the first receipt that matches the listed one and, where given, the
// further condition over its figures (a fixed text; its values bound in `extraBinds`).
SoftDeleteResult softDeleteMatching(QSqlDatabase db, const ListedReceipt &receipt, const QString &extraCondition,
                                    const QVariantMap &extraBinds, const QDateTime &now)
{
    // match holds the receipt's keys alone, and lookup holds those plus the extra figures. The
    // work table delete at the end uses match, so copies are removed by date, session, type and
    // record number whatever the figures are.
    QVariantMap match = sessionBinds(receipt.receiptDate, receipt.session);
    match.insert(QStringLiteral("t"), receipt.milkType);
    match.insert(QStringLiteral("r"), receipt.recordNo);
    QVariantMap lookup = match;
    lookup.insert(extraBinds);
    // extraCondition is pasted straight after the last key, so it must begin with its own AND, as
    // the figure-matching overload's text does.
    const QString where =
        QStringLiteral("receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_no = :r") +
        extraCondition;
    SoftDeleteResult result = SoftDeleteResult::NotFound;
    // Reading the status, marking the receipt and clearing the work table run in one transaction,
    // so an SqlError in any step leaves both tables as they were.
    services::inTransaction(db, [&] {
        // ORDER BY rowid LIMIT 1 picks the first stored of several matching rows. The UPDATE below
        // picks its rowid with the same text and binds, so the row whose status was read is the
        // row that gets marked. Example: if rows 10 and 12 both match, only row 10 is read and
        // marked.
        const QVariant status = services::scalar(db,
                                                 QStringLiteral("SELECT record_status FROM MILK_RECEIPTS WHERE ") +
                                                     where + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                                 lookup);
        // With no matching row the result stays NotFound and neither table is touched.
        if (!status.isValid())
            return;
        result = SoftDeleteResult::AlreadyDeleted;
        // The status compares without regard to case, so a 'deleted' row also counts as already
        // deleted and keeps its first deletion date and time.
        if (status.toString().compare(QStringLiteral("Deleted"), Qt::CaseInsensitive) != 0) {
            QVariantMap binds = lookup;
            binds.insert(QStringLiteral("today"), services::isoDate(now.date()));
            binds.insert(QStringLiteral("now"), store::isoTime(now.time()));
            services::runSql(db,
                             QStringLiteral(R"(
                UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = :today, deleted_time = :now
                WHERE rowid = (SELECT rowid FROM MILK_RECEIPTS WHERE )") +
                                 where + QStringLiteral(" ORDER BY rowid LIMIT 1)"),
                             binds);
            result = SoftDeleteResult::Deleted;
        }
        // This is reached for Deleted and AlreadyDeleted alike, so the grid's copy is removed in
        // both cases.
        services::runSql(db, QStringLiteral(R"(
            DELETE FROM MILK_RECEIPTS_REPORT
            WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_no = :r)"),
                         match);
    });
    return result;
}

} // namespace

SoftDeleteResult softDeleteListedReceipt(QSqlDatabase db, const ListedReceipt &receipt, const QDateTime &now)
{
    // With no extra condition, the date, session, type and record number alone pick the receipt.
    return softDeleteMatching(db, receipt, QString(), {}, now);
}

namespace {
// The column indexes follow the SELECT of dayBookReceipts, milk_type through weighing_ltrs, in the
// struct's field order.
QList<DayBookReceipt> dayBookRows(QSqlQuery q)
{
    QList<DayBookReceipt> receipts;
    while (q.next())
        receipts.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                         q.value(8), q.value(9)});
    return receipts;
}
} // namespace

namespace {

// The sums behind a milk type's total line.
struct TypeSums {
    // Each SqlSum adds up one column over the receipts of its type.
    services::SqlSum ltrs, amount, kgs, kgFat, kgSnf, lr;
    qint64 count = 0;

    DayBookTypeTotals totals() const
    {
        return {ltrs.value(), amount.value(), kgs.value(), kgFat.value(), kgSnf.value(), lr.value(), count};
    }
};

} // namespace

DayBookSessionReading readDayBookSession(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                         const std::optional<QString> &milkType, ReceiptOrder order,
                                         const std::function<void(const DayBookReceipt &)> &take)
{
    // Every active receipt of the session is read once, whatever its type: the totals
    // need them all. Each value is taken as the driver would give it without going
    // through its cached rows, and the receipts are put in order here, by the keys and
    // the comparison SQLite's ORDER BY milk_type, producer_no (or record_no), record_no
    // would use, which costs a fraction of its sorter. The types compare as the column
    // does (without regard to case), so each type's receipts come together, buffalo
    // first.
    const QByteArray buffalo = milkType.value_or(QStringLiteral("B")).toUtf8();
    // When a type is given, buffalo and cow are both that type, so the filter below lets only that
    // type through; when none is given they are "B" and "C".
    const QByteArray cow = milkType.value_or(QStringLiteral("C")).toUtf8();
    // The totals always compare against B and C whatever type is asked for, so both total lines
    // are filled even when only one type is listed.
    const QByteArray buffaloTotals = QByteArrayLiteral("B"), cowTotals = QByteArrayLiteral("C");
    // Bound texts are borrowed until the statement is done with: the day outlives it.
    const QString day = services::isoDate(receiptDate);
    services::KeptSqlite rows(db, R"(
        SELECT milk_type, producer_no, ltrs, lr, fat, snf, rate, amount, receipt_type, weighing_ltrs, record_no,
               kgs, kg_fat, kg_snf
        FROM MILK_RECEIPTS
        WHERE receipt_date = ?1 AND milk_session = ?2 AND record_status = 'Active')");
    // ?1 and ?2 bind the day and the session; session is the caller's reference and also outlives
    // the statement.
    rows.text(1, day).text(2, session);
    // keys[i] belongs to the i-th receipt handed to take, because one key is pushed for each taken
    // receipt and for no other row.
    struct Keys {
        bool cow;
        services::SqlOrderKey first, record;
    };
    std::vector<Keys> keys;
    TypeSums buffaloSums, cowSums;
    services::SqlSum ltrs, amount;
    // One receipt object is reused across rows, so take must copy whatever it keeps: the reference
    // it gets is overwritten on the next row.
    DayBookReceipt receipt;
    while (rows.nextRow()) {
        // The litres and amount of every active row, of any type, make up the session's own
        // totals.
        rows.addTo(ltrs, 2);
        rows.addTo(amount, 7);
        // A row whose type is neither B nor C, in any case, counts only toward the session totals.
        TypeSums *sums = rows.textEqualsNoCase(0, buffaloTotals) ? &buffaloSums
                         : rows.textEqualsNoCase(0, cowTotals)   ? &cowSums
                                                                 : nullptr;
        if (sums) {
            rows.addTo(sums->ltrs, 2);
            rows.addTo(sums->amount, 7);
            rows.addTo(sums->kgs, 11);
            rows.addTo(sums->kgFat, 12);
            rows.addTo(sums->kgSnf, 13);
            rows.addTo(sums->lr, 3);
            ++sums->count;
        }
        // Rows outside the chosen type or types are summed above but are never taken or sorted.
        if (!rows.textEqualsNoCase(0, buffalo) && !rows.textEqualsNoCase(0, cow))
            continue;
        receipt = {rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4),
                   rows.value(5), rows.value(6), rows.value(7), rows.value(8), rows.value(9)};
        take(receipt);
        // Only a type of "C", in any case, counts as cow; every other taken type sorts with
        // buffalo, in front.
        const bool isCow = receipt.milkType.toString().compare(u"C", Qt::CaseInsensitive) == 0;
        services::SqlOrderKey record = rows.orderKey(10);
        // In entry order the first key is the record number itself, so the record key only repeats
        // it.
        services::SqlOrderKey first = order == ReceiptOrder::Producer ? rows.orderKey(1) : record;
        keys.push_back({isCow, std::move(first), std::move(record)});
    }
    DayBookSessionReading reading;
    reading.order.resize(keys.size());
    // order starts as 0 to n-1, the positions in take order, and is then sorted in place. Example
    // in producer order: the taken receipts C p5, B p9, B p2 give the order 2, 1, 0, which is the
    // buffalo receipts by producer and then the cow receipt.
    std::iota(reading.order.begin(), reading.order.end(), 0);
    // Receipts equal in every key keep the order the table gives them.
    std::stable_sort(reading.order.begin(), reading.order.end(), [&keys](qsizetype i, qsizetype j) {
        const Keys &a = keys[size_t(i)], &b = keys[size_t(j)];
        // This is true exactly when a is buffalo and b is cow, so non-cow receipts sort before cow
        // receipts.
        if (a.cow != b.cow)
            return b.cow;
        // compareOrderKeys gives a negative, zero or positive result; zero falls through to the
        // record number.
        if (const int first = services::compareOrderKeys(a.first, b.first))
            return first < 0;
        return services::compareOrderKeys(a.record, b.record) < 0;
    });
    // The totals come from the same rows that were read for the receipts, so the list and the
    // totals of one reading agree.
    reading.totals = {buffaloSums.totals(), cowSums.totals(), ltrs.value(), amount.value()};
    return reading;
}

QList<DayBookReceipt> dayBookSessionReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                             const std::optional<QString> &milkType, ReceiptOrder order)
{
    QList<DayBookReceipt> read;
    const DayBookSessionReading reading =
        readDayBookSession(db, receiptDate, session, milkType, order, [&read](const DayBookReceipt &r) { read << r; });
    QList<DayBookReceipt> receipts;
    receipts.reserve(read.size());
    for (const qsizetype i : reading.order)
        receipts.append(std::move(read[i]));
    return receipts;
}

QList<DayBookReceipt> dayBookReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                      const QString &milkType, ReceiptOrder order)
{
    QVariantMap binds = sessionBinds(receiptDate, session);
    binds.insert(QStringLiteral("t"), milkType);
    // Two fixed statements: the order is never pasted into the text.
    const QString select = QStringLiteral(R"(
        SELECT milk_type, producer_no, ltrs, lr, fat, snf, rate, amount, receipt_type, weighing_ltrs
        FROM MILK_RECEIPTS
        WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_status = 'Active')");
    // Entry order sorts by record_no alone; the repeated key changes nothing.
    QSqlQuery q =
        services::runSql(db,
                         select + (order == ReceiptOrder::Producer ? QStringLiteral(" ORDER BY producer_no, record_no")
                                                                   : QStringLiteral(" ORDER BY record_no, record_no")),
                         binds);
    return dayBookRows(std::move(q));
}

DayBookSums dayBookSums(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                        const std::optional<QString> &milkType)
{
    QVariantMap binds = sessionBinds(receiptDate, session);
    QString sql = QStringLiteral(R"(
        SELECT sum(ltrs), sum(amount), sum(weighing_ltrs) FROM MILK_RECEIPTS
        WHERE receipt_date = :d AND milk_session = :s AND record_status = 'Active')");
    if (milkType) {
        sql += QStringLiteral(" AND milk_type = :t");
        binds.insert(QStringLiteral("t"), *milkType);
    }
    QSqlQuery q = services::runSql(db, sql, binds);
    // An aggregate with no GROUP BY gives one row even when there are no receipts, with its sums
    // Null; the empty result covers a query that gives no row at all.
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2)};
}

namespace {

// The eleven columns of a receipt copy, into the work table from MILK_RECEIPTS r.
const QString kCopyReceipts = QStringLiteral(R"(
    INSERT INTO MILK_RECEIPTS_REPORT (receipt_date, producer_no, producer_name, milk_type, milk_session,
        ltrs, lr, fat, rate, amount, record_no)
    SELECT r.receipt_date, r.producer_no, r.producer_name, r.milk_type, r.milk_session,
        r.ltrs, r.lr, r.fat, r.rate, r.amount, r.record_no
    FROM MILK_RECEIPTS r )");

} // namespace

int copySessionReceipts(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    // COLLATE BINARY makes the session match exactly, case included, and sorting by milk_type puts
    // B before C, the only two types copied.
    return services::runSql(db, kCopyReceipts + QStringLiteral(R"(
        WHERE r.receipt_date = :d AND r.milk_session = :s COLLATE BINARY AND r.milk_type IN ('B', 'C')
          AND r.record_status = 'Active'
        ORDER BY r.milk_type, r.producer_no, r.record_no)"),
                            sessionBinds(receiptDate, session))
        .numRowsAffected();
}

int copyDayReceipts(const QSqlDatabase &db, const QDate &receiptDate, DayProducers producers)
{
    // A session is a session only when it is exactly "AM" or "PM", whatever the table's
    // case-blind comparison would take.
    const QString bothSessions = QStringLiteral(R"(
        AND r.producer_no NOT IN (
            SELECT producer_no FROM MILK_RECEIPTS WHERE receipt_date = :d AND record_status = 'Active'
                AND milk_session = 'AM' COLLATE BINARY
            INTERSECT
            SELECT producer_no FROM MILK_RECEIPTS WHERE receipt_date = :d AND record_status = 'Active'
                AND milk_session = 'PM' COLLATE BINARY))");
    // kCopyReceipts ends with a space, which keeps 'r' apart from the WHERE pasted right after it.
    // Only :d is bound, so every session of the day is copied.
    return services::runSql(db,
                            kCopyReceipts + QStringLiteral("WHERE r.receipt_date = :d AND r.record_status = 'Active'") +
                                (producers == DayProducers::MissingASession ? bothSessions : QString()) +
                                QStringLiteral(" ORDER BY r.producer_no, r.record_no"),
                            {{QStringLiteral("d"), services::isoDate(receiptDate)}})
        .numRowsAffected();
}

QSqlQuery workTableRows(const QSqlDatabase &db)
{
    // rowid breaks ties within a producer, so each producer's rows keep the order in which they
    // were inserted.
    return services::runSql(db, QStringLiteral(R"(
        SELECT record_no, receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr, fat,
               rate, amount, record_no
        FROM MILK_RECEIPTS_REPORT ORDER BY producer_no ASC, rowid)"));
}

SoftDeleteResult softDeleteListedReceipt(QSqlDatabase db, const ListedReceipt &receipt, const ReceiptFigures &figures,
                                         const QDateTime &now)
{
    // The figures come back from the grid's text, which keeps 15 significant digits: a
    // difference below a millionth is the same figure.
    return softDeleteMatching(db, receipt, QStringLiteral(R"(
            AND producer_no = :p AND abs(ltrs - :l) < 0.000001 AND abs(lr - :lr) < 0.000001
            AND abs(fat - :f) < 0.000001)"),
                              {{QStringLiteral("p"), figures.producerNo},
                               {QStringLiteral("l"), figures.ltrs},
                               {QStringLiteral("lr"), figures.lr},
                               {QStringLiteral("f"), figures.fat}},
                              now);
}

int softDeleteSession(QSqlDatabase db, const QDate &receiptDate, const QString &session, const QString &milkType,
                      const QDateTime &now)
{
    QVariantMap match = sessionBinds(receiptDate, session);
    match.insert(QStringLiteral("t"), milkType);
    int marked = 0;
    services::inTransaction(db, [&] {
        // The work table is cleared first because its subquery finds the receipts by their Active
        // status. The UPDATE below takes that status away, so if it ran first nothing would be
        // removed here.
        services::runSql(db, QStringLiteral(R"(
            DELETE FROM MILK_RECEIPTS_REPORT
            WHERE receipt_date = :d AND milk_session = :s COLLATE BINARY AND milk_type = :t
              AND record_no IN (SELECT record_no FROM MILK_RECEIPTS
                                WHERE receipt_date = :d AND milk_session = :s COLLATE BINARY AND milk_type = :t
                                  AND record_status = 'Active'))"),
                         match);
        QVariantMap binds = match;
        binds.insert(QStringLiteral("today"), services::isoDate(now.date()));
        binds.insert(QStringLiteral("now"), store::isoTime(now.time()));
        // marked counts the rows the UPDATE changed; receipts already deleted are not marked
        // again.
        marked = services::runSql(db, QStringLiteral(R"(
            UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = :today, deleted_time = :now
            WHERE receipt_date = :d AND milk_session = :s COLLATE BINARY AND milk_type = :t AND record_status = 'Active')"),
                                  binds)
                     .numRowsAffected();
    });
    return marked;
}

int refillXlDayBook(QSqlDatabase db, const QDate &receiptDate, const QString &session)
{
    int copied = 0;
    // Emptying and copying commit together, so an SqlError leaves the earlier work table in place.
    services::inTransaction(db, [&] {
        emptyMilkReceiptsReport(db);
        // A receipt without litres or status is neither a 0-litre nor a deleted one.
        copied = services::runSql(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, s_no, record_status)
            SELECT receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, s_no, record_status
            FROM MILK_RECEIPTS
            WHERE receipt_date = :d AND milk_session = :s
              AND (ltrs IS NULL OR ltrs <> 0) AND (record_status IS NULL OR record_status <> 'Deleted')
            ORDER BY record_no)"),
                                  sessionBinds(receiptDate, session))
                     .numRowsAffected();
    });
    return copied;
}

} // namespace store
