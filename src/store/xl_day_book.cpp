/*
 * Rebuilds the work table MILK_RECEIPTS_REPORT from one session of MILK_RECEIPTS in a single
 * transaction, emptying it first so only that session's rows remain and the delete and insert land
 * together.
 */
#include "store/xl_day_book.h"

#include "services/sql.h"

namespace store {

int fillXlDayBook(QSqlDatabase db, const QDate &receiptDate, const QString &session)
{
    int copied = 0;
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        // coalesce keeps a receipt whose litres or status is Null; only a stored 0 litres or a
        // 'Deleted' status leaves a receipt out.
        copied = services::runSql(
                     db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, s_no, record_status)
            SELECT receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, s_no, record_status
            FROM MILK_RECEIPTS
            WHERE receipt_date = :date AND milk_session = :session COLLATE BINARY
              AND coalesce(ltrs, 1) <> 0 AND coalesce(record_status, '') <> 'Deleted'
            ORDER BY record_no)"),
                     {{QStringLiteral("date"), services::isoDate(receiptDate)}, {QStringLiteral("session"), session}})
                     .numRowsAffected();
    });
    return copied;
}

} // namespace store
