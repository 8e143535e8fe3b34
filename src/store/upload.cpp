/*
 * Serves the upload of receipts by date and session. It lists the sessions that still have pending
 * receipts, counts a session's pending, uploaded and total receipts, gives the rows for the grid,
 * and reads each pending receipt with the requested columns, keyed by its rowid. UploadedMarks
 * prepares its UPDATE once for a date and session and then marks the rowids that pendingReceipts
 * returned, one at a time.
 */
#include "store/upload.h"

namespace store {
namespace {

QVariantMap sessionBinds(const QDate &date, const QString &session)
{
    return {{QStringLiteral("date"), services::isoDate(date)}, {QStringLiteral("session"), session}};
}

int count(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    // A count query always returns one row. An invalid result would give 0 through toInt.
    return services::scalar(db, sql, binds).toInt();
}

} // namespace

QSqlQuery pendingUploadDates(const QSqlDatabase &db)
{
    // The status is not filtered, so a session that has only deleted pending receipts with litres
    // still appears.
    return services::runSql(db, QStringLiteral(R"(
        SELECT DISTINCT receipt_date, milk_session FROM MILK_RECEIPTS
        WHERE upload_status = 'Pending' AND ltrs <> 0
        ORDER BY receipt_date, milk_session)"));
}

int pendingActiveReceipts(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Counts only active receipts with litres that are still pending.
    return count(db, QStringLiteral(R"(
        SELECT count(*) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND ltrs <> 0
          AND record_status = 'Active' AND upload_status = 'Pending')"),
                 sessionBinds(date, session));
}

int uploadedActiveReceipts(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Unlike the pending count, this one has no litres condition.
    return count(db, QStringLiteral(R"(
        SELECT count(*) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session
          AND record_status = 'Active' AND upload_status = 'Uploaded')"),
                 sessionBinds(date, session));
}

int sessionReceipts(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Every receipt of the session, whatever its status, litres or upload state.
    return count(
        db, QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE receipt_date = :date AND milk_session = :session"),
        sessionBinds(date, session));
}

QSqlQuery uploadGridRows(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Active receipts with litres, newest record first.
    return services::runSql(db, QStringLiteral(R"(
        SELECT receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr, fat, rate,
               amount, upload_status
        FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND ltrs <> 0 AND record_status = 'Active'
        ORDER BY record_no DESC)"),
                            sessionBinds(date, session));
}


std::vector<PendingReceiptRow> pendingReceipts(const QSqlDatabase &db, const QDate &date, const QString &session,
                                               const QStringList &columns)
{
    // The column names are the program's own, never typed by a user.
    QSqlQuery rows = services::runSql(db,
                                      QStringLiteral(R"(
        SELECT rowid, %1 FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND upload_status = 'Pending'
        ORDER BY producer_no, rowid)")
                                          .arg(columns.join(QStringLiteral(", "))),
                                      sessionBinds(date, session));
    // Value 0 is the rowid. Each requested column follows at its position plus one and is stored
    // under its own name.
    std::vector<PendingReceiptRow> pending;
    while (rows.next()) {
        PendingReceiptRow receipt;
        receipt.rowId = rows.value(0).toLongLong();
        for (int i = 0; i < columns.size(); ++i)
            receipt.values.insert(columns.at(i), rows.value(i + 1));
        pending.push_back(std::move(receipt));
    }
    return pending;
}

// The date is bound in the same isoDate form that the other queries use.
UploadedMarks::UploadedMarks(const QSqlDatabase &db, const QDate &date, const QString &session)
    : update_(db, QStringLiteral(R"(
        UPDATE MILK_RECEIPTS SET upload_status = 'Uploaded'
        WHERE rowid = :row AND receipt_date = :date AND milk_session = :session)")),
      date_(services::isoDate(date)), session_(session)
{
}

// The UPDATE also matches the date and session given at construction, so a rowid of another
// session is left unmarked.
void UploadedMarks::mark(qint64 rowId)
{
    // Each mark is done with before the server is asked about the next receipt.
    update_
        .run({{QStringLiteral("row"), rowId}, {QStringLiteral("date"), date_}, {QStringLiteral("session"), session_}})
        .finish();
}

} // namespace store
