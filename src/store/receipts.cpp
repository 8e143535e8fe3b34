#include "store/receipts.h"

#include "services/sql.h"

namespace store {

QString isoTime(const QTime &time)
{
    return QStringLiteral("1899-12-30 ") + time.toString(QStringLiteral("HH:mm:ss"));
}

int nextRecordNo(const QSqlDatabase &db, const QDate &receiptDate)
{
    // The day's highest number, found in the (receipt_date, record_no) index, costs the
    // same however many receipts the day holds; with the day's numbers running from 1 it
    // is the day's count, and where an older day book left gaps it still never repeats one.
    const QVariant highest =
        services::keptScalar(db, QStringLiteral("SELECT max(record_no) FROM MILK_RECEIPTS WHERE receipt_date = :date"),
                             {{QStringLiteral("date"), services::isoDate(receiptDate)}});
    return (highest.isNull() ? 0 : int(highest.toDouble())) + 1;
}

int saveReceipt(QSqlDatabase db, const NewReceipt &r, const QDateTime &now)
{
    int recordNo = 0;
    services::inKeptTransaction(db, [&] {
        recordNo = nextRecordNo(db, r.receiptDate);
        const QString sessionDate = r.receiptDate.toString(QStringLiteral("dd/MM/yyyy"));
        const QVariant pendingText = r.pending || r.datedSession ? QVariant(sessionDate) : QVariant();
        const QVariant memberFlag = r.memberFlag.isEmpty() ? QVariant() : QVariant(r.memberFlag);
        // The audit row carries the receipt's own values; only the receipt has the rest.
        const QVariantMap shared{{QStringLiteral("receipt_date"), services::isoDate(r.receiptDate)},
                                 {QStringLiteral("milk_session"), r.session},
                                 {QStringLiteral("producer_no"), r.producerNo},
                                 {QStringLiteral("producer_name"), r.producerName},
                                 {QStringLiteral("milk_type"), r.milkType},
                                 {QStringLiteral("weighing_ltrs"),
                                  r.weighingLtrsUnset ? QVariant() : QVariant(r.weighingLtrs)},
                                 {QStringLiteral("ltrs"), r.ltrs},
                                 {QStringLiteral("fat"), r.fat},
                                 {QStringLiteral("lr"), r.lr},
                                 {QStringLiteral("snf"), r.snf},
                                 {QStringLiteral("rate"), r.rate},
                                 {QStringLiteral("amount"), r.amount},
                                 {QStringLiteral("record_no"), recordNo},
                                 {QStringLiteral("entry_date"), services::isoDate(now.date())},
                                 {QStringLiteral("entry_time"), isoTime(now.time())},
                                 {QStringLiteral("deleted_date"), kNeverDeletedDate},
                                 {QStringLiteral("deleted_time"), kNeverDeletedTime},
                                 {QStringLiteral("receipt_type"), r.receiptType}};
        QVariantMap receipt = shared;
        receipt.insert(
            {{QStringLiteral("kgs"), r.kgs},
             {QStringLiteral("kg_fat"), r.kgFat},
             {QStringLiteral("kg_snf"), r.kgSnf},
             {QStringLiteral("society_name"), memberFlag},
             {QStringLiteral("session_date"), pendingText},
             {QStringLiteral("e_date"), sessionDate},
             {QStringLiteral("upload_status"), r.pending ? QVariant(QStringLiteral("Pending")) : QVariant()}});
        services::runKept(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, entry_date, entry_time, deleted_date,
                deleted_time, receipt_type, kgs, kg_fat, kg_snf, s_no, weighing_ltrs, society_name,
                session_date, e_date, upload_status)
            VALUES (:receipt_date, :milk_session, :producer_no, :producer_name, :milk_type,
                :ltrs, :fat, :lr, :snf, :rate, :amount, :record_no, :entry_date, :entry_time, :deleted_date,
                :deleted_time, :receipt_type, :kgs, :kg_fat, :kg_snf, 1, :weighing_ltrs, :society_name,
                :session_date, :e_date, :upload_status))"),
                          receipt);
        services::runKept(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_LOG (receipt_date, milk_session, producer_no, producer_name, milk_type,
                weighing_ltrs, edited_ltrs, fat, edited_fat, lr, snf, rate, amount, record_no, entry_date,
                entry_time, deleted_date, deleted_time, receipt_type)
            VALUES (:receipt_date, :milk_session, :producer_no, :producer_name, :milk_type,
                :weighing_ltrs, :ltrs, :fat, :fat, :lr, :snf, :rate, :amount, :record_no, :entry_date,
                :entry_time, :deleted_date, :deleted_time, :receipt_type))"),
                          shared);
    });
    return recordNo;
}

bool softDelete(const QSqlDatabase &db, const ReceiptMatch &m, const QDateTime &now)
{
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
    QVariantMap binds{{QStringLiteral("date"), services::isoDate(receiptDate)}};
    QString sql = QStringLiteral("SELECT ") + kReceiptListColumns +
                  QStringLiteral(" FROM MILK_RECEIPTS WHERE receipt_date = :date ");
    if (session) {
        sql += QStringLiteral("AND milk_session = :session ");
        binds.insert(QStringLiteral("session"), *session);
    }
    sql += QStringLiteral("AND ltrs <> 0 AND record_status = 'Active' ORDER BY ");
    sql += order == ReceiptListOrder::ByProducer ? QStringLiteral("producer_no, milk_type")
                                                 : QStringLiteral("record_no DESC");
    return services::runSql(db, sql, binds);
}

int sessionReceiptCount(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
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
    const QVariant sum = services::scalar(db, QStringLiteral(R"(
        SELECT sum(ltrs) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND milk_type = :type AND record_status = 'Active')"),
                                          {{QStringLiteral("date"), services::isoDate(receiptDate)},
                                           {QStringLiteral("session"), session},
                                           {QStringLiteral("type"), milkType}});
    if (!sum.isValid() || sum.isNull())
        return std::nullopt;
    return sum.toDouble();
}

} // namespace store
