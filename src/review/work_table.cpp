/*
 * Fills the review work table MILK_RECEIPTS_REPORT from MILK_RECEIPTS, and soft-deletes one
 * receipt. Each function that writes runs its statements inside services::inTransaction, so the
 * emptying and the refill land together, and so do the marking and the trimming. The soft delete
 * marks only the first matching receipt by rowid. It then drops every work-table copy that has the
 * same date, session, milk type and record number.
 */
#include "review/work_table.h"

#include "store/receipts.h"
#include "services/sql.h"

namespace review {

// Removes every row with no filter. collectDoubleEntries calls it inside its own transaction, just
// before the refill.
void emptyWorkTable(const QSqlDatabase &db)
{
    services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
}

int collectDoubleEntries(QSqlDatabase db, const QDate &receiptDate, const QString &session)
{
    // Only the two sessions are receipts' sessions; anything else finds nothing, even
    // where the table's case-blind comparison would match "am".
    const bool known = session == u"AM" || session == u"PM";
    int copied = 0;
    services::inTransaction(db, [&] {
        // The table is emptied before the session check, so an unknown session still leaves it
        // empty instead of holding rows from the previous refill.
        emptyWorkTable(db);
        if (!known)
            return;
        // The inner query finds the producer and milk type pairs that have more than one active B
        // or C receipt. The join then copies every active row of those pairs, so the outer query
        // needs no milk type filter of its own. Example: a producer with two B receipts and one C
        // receipt gets both B rows copied and the C row left out.
        QSqlQuery q =
            services::runSql(db, QStringLiteral(R"(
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
                             {{QStringLiteral("d"), services::isoDate(receiptDate)}, {QStringLiteral("s"), session}});
        // This is the INSERT's affected-row count; it stays 0 when the session was unknown.
        copied = q.numRowsAffected();
    });
    return copied;
}

SoftDeleteResult softDeleteReceipt(QSqlDatabase db, const QDate &receiptDate, const QString &session,
                                   const QString &milkType, double recordNo, const QDateTime &now)
{
    const QVariantMap match{{QStringLiteral("d"), services::isoDate(receiptDate)},
                            {QStringLiteral("s"), session},
                            {QStringLiteral("t"), milkType},
                            {QStringLiteral("r"), recordNo}};
    SoftDeleteResult result = SoftDeleteResult::NotFound;
    services::inTransaction(db, [&] {
        const QVariant status = services::scalar(db, QStringLiteral(R"(
            SELECT record_status FROM MILK_RECEIPTS
            WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_no = :r
            ORDER BY rowid LIMIT 1)"),
                                                 match);
        // When no receipt matches, the result is NotFound and the work table is left untouched.
        if (!status.isValid())
            return;
        result = SoftDeleteResult::AlreadyDeleted;
        // The test ignores case, so a stored "deleted" also counts as already deleted.
        if (status.toString().compare(QStringLiteral("Deleted"), Qt::CaseInsensitive) != 0) {
            QVariantMap binds = match;
            binds.insert(QStringLiteral("today"), services::isoDate(now.date()));
            binds.insert(QStringLiteral("now"), store::isoTime(now.time()));
            // This picks the same first row by rowid that the lookup above read, so the status
            // that was checked is the one changed even when several receipts share the key.
            services::runSql(db, QStringLiteral(R"(
                UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = :today, deleted_time = :now
                WHERE rowid = (SELECT rowid FROM MILK_RECEIPTS
                               WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_no = :r
                               ORDER BY rowid LIMIT 1))"),
                             binds);
            result = SoftDeleteResult::Deleted;
        }
        // This also runs for AlreadyDeleted, and it has no rowid limit, so every copy of the key
        // leaves the work table.
        services::runSql(db, QStringLiteral(R"(
            DELETE FROM MILK_RECEIPTS_REPORT
            WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t AND record_no = :r)"),
                         match);
    });
    return result;
}

} // namespace review
