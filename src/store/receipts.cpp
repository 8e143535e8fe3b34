/*
 * Writes and queries the milk day book. saveReceipt runs inside inKeptSqliteTransaction: it takes
 * the next record number from nextRecordNo, then inserts the receipt and its audit row through
 * KeptSqlite statements that share one set of positional binds. Soft deletes stamp record_status,
 * deleted_date and deleted_time on rows still 'Active', and the lists, counts and litre sums read
 * only active rows. Dates are ISO text from services::isoDate, and times are text on the fixed day
 * that isoTime writes.
 */
#include "store/receipts.h"

#include "services/kept_sqlite.h"
#include "services/sql.h"

#include <iterator>

namespace store {

// Builds the 19 characters by hand: each field gives its tens digit and then its units digit, so
// 9:05:07 becomes the fixed day prefix followed by 09:05:07.
QString isoTime(const QTime &time)
{
    // A time that is not valid has no usable hours, so it goes through QTime::toString after the
    // same day prefix instead.
    if (!time.isValid())
        return QStringLiteral("1899-12-30 ") + time.toString(QStringLiteral("HH:mm:ss"));
    // Every receipt writes its entry time: the digits are put down directly.
    const auto digit = [](int n) { return char16_t(u'0' + n % 10); };
    const char16_t text[] = {u'1',
                             u'8',
                             u'9',
                             u'9',
                             u'-',
                             u'1',
                             u'2',
                             u'-',
                             u'3',
                             u'0',
                             u' ',
                             digit(time.hour() / 10),
                             digit(time.hour()),
                             u':',
                             digit(time.minute() / 10),
                             digit(time.minute()),
                             u':',
                             digit(time.second() / 10),
                             digit(time.second())};
    // QChar is one UTF-16 unit like char16_t, so the array is taken as it is; std::size counts the
    // 19 units and no terminator is needed.
    return QString(reinterpret_cast<const QChar *>(text), std::size(text));
}

int nextRecordNo(const QSqlDatabase &db, const QDate &receiptDate)
{
    // The day's highest number, found in the (receipt_date, record_no) index, costs the
    // same however many receipts the day holds; with the day's numbers running from 1 it
    // is the day's count, and where an older day book left gaps it still never repeats one.
    const QString day = services::isoDate(receiptDate);
    // max() over a day with no rows still returns one row, holding NULL.
    services::KeptSqlite highest(db, "SELECT max(record_no) FROM MILK_RECEIPTS WHERE receipt_date = ?1");
    highest.text(1, day);
    const bool found = highest.firstRow() && !highest.isNull(0);
    // A day holding record numbers 1 to 4 gives 5; an empty day gives 0 + 1 = 1.
    return (found ? int(highest.number(0)) : 0) + 1;
}

int saveReceipt(QSqlDatabase db, const NewReceipt &r, const QDateTime &now)
{
    int recordNo = 0;
    // The number is read in the same transaction that inserts the rows carrying it, so the number
    // and both rows land or fail together.
    services::inKeptSqliteTransaction(db, [&] {
        recordNo = nextRecordNo(db, r.receiptDate);
        const QString receiptDate = services::isoDate(r.receiptDate);
        const QString sessionDate = services::slashDate(r.receiptDate);
        const QString entryDate = services::isoDate(now.date());
        const QString entryTime = isoTime(now.time());
        // The audit row carries the receipt's own values (?1 to ?17, the scale litres in
        // ?21); only the receipt has the rest.
        const auto bindShared = [&](services::KeptSqlite &row) {
            row.text(1, receiptDate)
                .text(2, r.session)
                .number(3, r.producerNo)
                .text(4, r.producerName)
                .text(5, r.milkType)
                .number(6, r.ltrs)
                .number(7, r.fat)
                .number(8, r.lr)
                .number(9, r.snf)
                .number(10, r.rate)
                .number(11, r.amount)
                .integer(12, recordNo)
                .text(13, entryDate)
                .text(14, entryTime)
                .text(15, kNeverDeletedDate)
                .text(16, kNeverDeletedTime)
                .text(17, r.receiptType);
            // weighingLtrsUnset writes NULL in weighing_ltrs, which is different from a zero
            // reading.
            if (r.weighingLtrsUnset)
                row.null(21);
            else
                row.number(21, r.weighingLtrs);
        };
        // s_no is always the literal 1; ?18 to ?20 and ?22 to ?25 are bound only on this
        // statement.
        services::KeptSqlite receipt(db, R"(
            INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, entry_date, entry_time, deleted_date,
                deleted_time, receipt_type, kgs, kg_fat, kg_snf, s_no, weighing_ltrs, society_name,
                session_date, e_date, upload_status)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, 1,
                ?21, ?22, ?23, ?24, ?25))");
        bindShared(receipt);
        receipt.number(18, r.kgs).number(19, r.kgFat).number(20, r.kgSnf);
        // An empty flag leaves society_name NULL rather than an empty text.
        if (r.memberFlag.isEmpty())
            receipt.null(22);
        else
            receipt.text(22, r.memberFlag);
        const QString pending = QStringLiteral("Pending");
        // session_date (?23) is written for a pending receipt or one asked to be dated, otherwise
        // NULL; with pending false and datedSession true, session_date is set while upload_status
        // stays NULL.
        if (r.pending || r.datedSession)
            receipt.text(23, sessionDate);
        else
            receipt.null(23);
        // Only a pending receipt is marked 'Pending' for the upload; others get NULL.
        if (r.pending)
            receipt.text(25, pending);
        else
            receipt.null(25);
        receipt.text(24, sessionDate);
        receipt.run();
        // Positions map differently here: ?6 fills edited_ltrs, the scale reading ?21 fills
        // weighing_ltrs, and ?7 fills both fat and edited_fat, so a fresh audit row shows the
        // edited values equal to those entered.
        services::KeptSqlite log(db, R"(
            INSERT INTO MILK_RECEIPTS_LOG (receipt_date, milk_session, producer_no, producer_name, milk_type,
                weighing_ltrs, edited_ltrs, fat, edited_fat, lr, snf, rate, amount, record_no, entry_date,
                entry_time, deleted_date, deleted_time, receipt_type)
            VALUES (?1, ?2, ?3, ?4, ?5, ?21, ?6, ?7, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17))");
        // The same bind helper is reused; this statement has no ?18 to ?20 or ?22 to ?25, so the
        // receipt-only values are not bound here.
        bindShared(log);
        log.run();
    });
    return recordNo;
}

bool softDelete(const QSqlDatabase &db, const ReceiptMatch &m, const QDateTime &now)
{
    // The record_status = 'Active' condition is what makes a second delete of the same row change
    // nothing and return false.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = :today, deleted_time = :now
        WHERE receipt_date = :date AND milk_session = :session AND milk_type = :type AND producer_no = :producer
          AND ltrs = :ltrs AND lr = :lr AND fat = :fat AND record_no = :record AND record_status = 'Active')"),
                                   {{QStringLiteral("today"), services::isoDate(now.date())},
                                    {QStringLiteral("now"), isoTime(now.time())},
                                    {QStringLiteral("date"), services::isoDate(m.receiptDate)},
                                    {QStringLiteral("session"), m.session},
                                    {QStringLiteral("type"), m.milkType},
                                    {QStringLiteral("producer"), m.producerNo},
                                    {QStringLiteral("ltrs"), m.ltrs},
                                    {QStringLiteral("lr"), m.lr},
                                    {QStringLiteral("fat"), m.fat},
                                    {QStringLiteral("record"), m.recordNo}});
    // True when at least one row changed; numRowsAffected counts the rows the UPDATE touched.
    return q.numRowsAffected() > 0;
}

bool softDeleteRecord(const QSqlDatabase &db, const QDate &receiptDate, double recordNo, const QDateTime &now)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = :today, deleted_time = :now
        WHERE receipt_date = :date AND record_no = :record AND record_status = 'Active')"),
                                   {{QStringLiteral("today"), services::isoDate(now.date())},
                                    {QStringLiteral("now"), isoTime(now.time())},
                                    {QStringLiteral("date"), services::isoDate(receiptDate)},
                                    {QStringLiteral("record"), recordNo}});
    return q.numRowsAffected() > 0;
}

QSqlQuery receiptList(const QSqlDatabase &db, const QDate &receiptDate, const std::optional<QString> &session,
                      ReceiptListOrder order)
{
    // The binds grow alongside the SQL text: :session is added only when a session is given, so
    // the whole-day list binds the date alone.
    QVariantMap binds{{QStringLiteral("date"), services::isoDate(receiptDate)}};
    QString sql = QStringLiteral("SELECT ") + kReceiptListColumns +
                  QStringLiteral(" FROM MILK_RECEIPTS WHERE receipt_date = :date ");
    if (session) {
        sql += QStringLiteral("AND milk_session = :session ");
        binds.insert(QStringLiteral("session"), *session);
    }
    // Rows with zero litres are left out of every list, as they are of the session count.
    sql += QStringLiteral("AND ltrs <> 0 AND record_status = 'Active' ORDER BY ");
    // LatestFirst sorts by record_no DESC, so the last receipt numbered for the day comes first.
    sql += order == ReceiptListOrder::ByProducer ? QStringLiteral("producer_no, milk_type")
                                                 : QStringLiteral("record_no DESC");
    return services::runSql(db, sql, binds);
}

int sessionReceiptCount(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    // Same filters as receiptList for one session, so the count matches the list the screen shows.
    return services::scalar(
               db, QStringLiteral(R"(
        SELECT count(*) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND ltrs <> 0 AND record_status = 'Active')"),
               {{QStringLiteral("date"), services::isoDate(receiptDate)}, {QStringLiteral("session"), session}})
        .toInt();
}

std::optional<double> sessionLitres(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                    const QString &milkType)
{
    // No ltrs <> 0 filter here; zero-litre rows add nothing to the sum.
    const QVariant sum = services::scalar(db, QStringLiteral(R"(
        SELECT sum(ltrs) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND milk_type = :type AND record_status = 'Active')"),
                                          {{QStringLiteral("date"), services::isoDate(receiptDate)},
                                           {QStringLiteral("session"), session},
                                           {QStringLiteral("type"), milkType}});
    // sum() over no matching rows gives NULL, which becomes nothing rather than 0.
    if (!sum.isValid() || sum.isNull())
        return std::nullopt;
    return sum.toDouble();
}

} // namespace store
