#pragma once
// What the upload reads and marks in the local day book, MILK_RECEIPTS: the sessions
// still pending, the session's counts, litres and grid, its pending receipts and the
// 'Uploaded' mark a receipt gets once the dairy's server took it.

#include "services/sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace store {

// The dates and sessions that still hold a pending receipt with litres, oldest first:
// receipt_date, milk_session.
QSqlQuery pendingUploadDates(const QSqlDatabase &db);

// The active receipts with litres still to send, and the active receipts sent.
int pendingActiveReceipts(const QSqlDatabase &db, const QDate &date, const QString &session);
int uploadedActiveReceipts(const QSqlDatabase &db, const QDate &date, const QString &session);

// Every receipt of the session, deleted ones too.
int sessionReceipts(const QSqlDatabase &db, const QDate &date, const QString &session);

// The active receipts with litres of the session, newest first, whatever their upload
// status: receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr,
// fat, rate, amount, upload_status.
QSqlQuery uploadGridRows(const QSqlDatabase &db, const QDate &date, const QString &session);


// One pending receipt: its rowid and the named columns as stored.
struct PendingReceiptRow {
    qint64 rowId = 0;
    QVariantMap values;
};

// The session's pending receipts (deleted ones and those of 0 litres too), in
// producer-number order, with the columns named.
std::vector<PendingReceiptRow> pendingReceipts(const QSqlDatabase &db, const QDate &date, const QString &session,
                                               const QStringList &columns);

// Marks receipts of one session 'Uploaded', one by one, as the server takes them.
class UploadedMarks {
public:
    UploadedMarks(const QSqlDatabase &db, const QDate &date, const QString &session);
    void mark(qint64 rowId);

private:
    services::PreparedSql update_;
    QString date_;
    QString session_;
};

} // namespace store
