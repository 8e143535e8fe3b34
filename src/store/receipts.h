#pragma once
// The day book: MILK_RECEIPTS, one row per delivery, and MILK_RECEIPTS_LOG, the audit copy
// written with it. A receipt is never edited or removed: a correction is a soft delete
// and a new receipt.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace store {

// Dates in the day book are ISO text; these are the texts of the fixed values.
QString isoTime(const QTime &time); // a time-only value: day 1899-12-30
const QString kNeverDeletedDate = QStringLiteral("1900-01-01");
const QString kNeverDeletedTime = QStringLiteral("1900-01-01 00:00:00");

// Record numbers count every row of the day, both sessions, deleted ones too, so a
// number is never given twice within a day: the next one follows the day's highest.
int nextRecordNo(const QSqlDatabase &db, const QDate &receiptDate);

// A receipt as an entry screen saves it; numbers are already checked.
struct NewReceipt {
    QDate receiptDate;
    QString session; // "AM" / "PM"
    double producerNo = 0;
    QString producerName;
    QString milkType; // "B" / "C"
    double ltrs = 0, fat = 0, lr = 0, snf = 0, rate = 0, amount = 0;
    QString receiptType; // the screen's entry source code, "MNL" for the manual screen
    double kgs = 0, kgFat = 0, kgSnf = 0;
    QString memberFlag; // stored in society_name: "M" / "N"; empty leaves it unwritten
    double weighingLtrs = 0;
    bool weighingLtrsUnset = false; // the column gets no value
    bool pending = true; // writes session_date and upload_status 'Pending'
    // Writes session_date also for a receipt that is not queued for the upload.
    bool datedSession = false;
};

// Numbers the receipt and stores it with its audit row in one transaction: all of it
// lands or none does (SqlError). Returns the record number given. e_date is always the
// receipt date as dd/MM/yyyy, pending or not, since the day book requires it of every row.
int saveReceipt(QSqlDatabase db, const NewReceipt &receipt, const QDateTime &now);

// What identifies the receipt a screen chose for deletion.
struct ReceiptMatch {
    QDate receiptDate;
    QString session, milkType;
    double producerNo = 0, ltrs = 0, lr = 0, fat = 0, recordNo = 0;
};

// Marks the active receipt that matches as deleted, with the date and time of the
// delete; false when there is none (a deleted receipt keeps its first deletion).
bool softDelete(const QSqlDatabase &db, const ReceiptMatch &match, const QDateTime &now);

// The same for the receipt of that date with that record number, whatever its session,
// producer or quality: a day's record numbers are never given twice.
bool softDeleteRecord(const QSqlDatabase &db, const QDate &receiptDate, double recordNo, const QDateTime &now);

// The columns of a receipt list, in the order the entry screens' lists show them.
const QString kReceiptListColumns = QStringLiteral(
    "receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr, fat, rate, amount, record_no, "
    "receipt_type");

// How an entry screen orders its list of a session's receipts.
enum class ReceiptListOrder {
    LatestFirst, // record_no DESC
    ByProducer,  // producer_no, milk_type
};

// The active receipts with litres of the date, of one session or (no session) of the
// whole day, as kReceiptListColumns. Throws SqlError.
QSqlQuery receiptList(const QSqlDatabase &db, const QDate &receiptDate, const std::optional<QString> &session,
                      ReceiptListOrder order);

// How many active receipts with litres the session has: the sample number shown.
int sessionReceiptCount(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

// The litres of one milk type ("B"/"C") taken in the session; nothing when the session
// has no active receipt of that type.
std::optional<double> sessionLitres(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                    const QString &milkType);

} // namespace store
