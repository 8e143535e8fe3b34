#pragma once
// The upload of the day book to the dairy's server, one receipt date and session at a
// time. The pending receipts of the session (deleted ones and those of 0 litres too)
// are copied into the server's MILK_RECEIPTS with the centre's codes and the society's
// name, and each copied receipt is marked 'Uploaded' right after the server took it. A
// receipt the server already holds for the same date, session, centre codes and
// record number is not sent again, so no receipt reaches the server twice, however
// often an interrupted upload is tried again. When the server's row is ours in every
// column we send, an earlier upload sent it and was cut short before the mark: the
// receipt is marked now. When it differs, the receipt stays 'Pending' and the end of
// the upload says so, for the society to settle with the dairy.

#include "store/upload.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace settings {

// ---- what the screens show -----------------------------------------------------------

// The dates and sessions that still hold a pending receipt with litres, oldest first:
// the columns receipt_date and milk_session.
QSqlQuery pendingUploadDates(const QSqlDatabase &db);

struct UploadCounts {
    int pending = 0;  // active receipts with litres still to send
    int uploaded = 0; // active receipts sent
};
UploadCounts uploadCounts(const QSqlDatabase &db, const QDate &date, const QString &session);

// The active receipts with litres of the session, newest first, whatever their upload
// status, in the columns of the upload screen's grid.
QSqlQuery uploadGridRows(const QSqlDatabase &db, const QDate &date, const QString &session);

// The litres of the session's active receipts of one milk type ("B" or "C"); nothing
// when there is no such receipt.
std::optional<double> sessionLitres(const QSqlDatabase &db, const QDate &date, const QString &session,
                                    const QString &milkType);

// ---- the upload ----------------------------------------------------------------------

const QString kSelectSession = QStringLiteral("Select Session");
const QString kNoSociety = QStringLiteral("Enter Society Details In Master - Society");
const QString kServerFailed = QStringLiteral("Check Internet Connection And Try Or Contact Admin.");
const QString kConfirmUpload = QStringLiteral("Confirm Upload ?");
const QString kInvalidSession = QStringLiteral("Invalid Session");
const QString kNoCentre = QStringLiteral("Enter BCC Details And Try");
const QString kNoPending = QStringLiteral("No Pending Records Available.");
const QString kUploaded = QStringLiteral("Successfully Uploaded To Server");
// The count, the date (dd/MM/yyyy), the session and the lowest record number of the
// receipts whose server row differs from ours.
const QString kDifferFromServer =
    QStringLiteral("%1 receipts differ from the dairy's server and were not marked: first %2 %3 record %4");

// The centre's codes, first row of BCC.
struct CentreCodes {
    double bccCode = 0;
    double societyCode = 0;
};

// One local receipt as the upload reads it (the columns of the server row that come
// from the day book) and the row that identifies it locally.
// values: producer_no, producer_name, ... e_date, as stored.
using PendingReceipt = store::PendingReceiptRow;

// The 28 values of the server row for a receipt, keyed by the server's column names.
// Dates and times travel as date-times (a time-only value on the day 1899-12-30);
// producer, record and serial numbers and the codes as whole numbers where they are
// whole. A stored value that is not what its column holds throws SqlError.
QVariantMap serverRow(const PendingReceipt &receipt, const CentreCodes &codes, const QString &societyName,
                      const QDate &date, const QString &session);

// The server's column names in the order of the insert.
const QStringList &serverColumns();

enum class UploadStop {
    Done,
    SelectSession,
    NoSociety,
    ServerFailed, // any failure once the server is involved, the connection included
    NotConfirmed,
    InvalidSession,
    NoCentre,
    NoPending,
    LocalFailed, // the day book could not be read before the server was asked
};

struct UploadResult {
    UploadStop stop = UploadStop::Done;
    QString message;         // the system's text for the stop; empty for NotConfirmed. When
                             // done with receipts that differ, it says so on a second line.
    QString reason;          // what really failed, fit for the log (the login masked)
    int sent = 0;            // receipts the server took and the day book marked
    int heldAsSent = 0;      // receipts the server held as we send them: marked, not sent
    int differing = 0;       // receipts the server held otherwise: left 'Pending'
    QVariant firstDiffering; // the lowest record number of those
};

struct UploadSteps {
    std::function<bool()> confirm;            // "Confirm Upload ?": true on Yes
    std::function<void(int maximum)> started; // the progress runs from 0 to maximum, at 1 now
    std::function<void(int done)> progressed; // after each pending receipt
};

// Uploads the pending receipts of the date and session, in producer-number order, each
// on its own: one question and at most one insert on the server, then the local mark
// (also for a receipt the server holds as sent).
// The connection "upload" is open only within this call.
UploadResult uploadReceipts(QSqlDatabase local, const QDate &date, const QString &session, const UploadSteps &steps);

} // namespace settings
