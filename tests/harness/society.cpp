/*
 * Writes fixture rows straight into the program's tables through store::insertRow, one helper per
 * kind of record, each taking a plain struct. Unset optional numbers and invalid dates become
 * NULL. receipt() is the only helper that writes two tables, MILK_RECEIPTS and its log, inside one
 * transaction, and the only one that fills in missing values: the date, the entry stamp and the
 * record number. snfPenalty writes to snfDb; every other helper writes to mainDb.
 */
#include "society.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/sql.h"
#include "store/producers.h"
#include "store/rows.h"

#include <QVariant>

namespace harness {
namespace {

// An unset optional becomes a null QVariant, so the column is stored as NULL rather than 0.
QVariant orNull(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const QDate &date)
{
    // An invalid, default-built QDate becomes NULL; a valid one is written through
    // services::isoDate.
    return date.isValid() ? QVariant(services::isoDate(date)) : QVariant();
}

// A time of day is stored on the day 1899-12-30, as the day book keeps it.
QString timeOfDay(const QTime &time)
{
    // For example, 07:05:09 is stored as the fixed day prefix followed by "07:05:09"; milliseconds
    // are dropped.
    return QStringLiteral("1899-12-30 ") + time.toString(QStringLiteral("HH:mm:ss"));
}

// Record numbers count every row of the day, deleted ones too, as a save numbers them.
double nextRecordNo(const QSqlDatabase &db, const QDate &date)
{
    // With three rows already on the date, deleted ones included, this gives 4.
    return services::scalar(db, QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE receipt_date = :d"),
                            {{QStringLiteral("d"), services::isoDate(date)}})
               .toDouble() +
           1;
}

// RATE_CHART and RATE_CHART_REPORT have the same columns.
void chartRow(const QString &table, const RateChartRow &r)
{
    // effective_date and snf may be NULL; FAT, lr, Rate and milk_type are always written.
    store::insertRow(services::mainDb(), table,
                     {{QStringLiteral("effective_date"), orNull(r.effectiveDate)},
                      {QStringLiteral("FAT"), r.fat},
                      {QStringLiteral("snf"), orNull(r.snf)},
                      {QStringLiteral("lr"), r.lr},
                      {QStringLiteral("Rate"), r.rate},
                      {QStringLiteral("milk_type"), r.milkType}});
}

} // namespace

// The columns are written out here rather than through the day book's save, so that a test
// can store what a save never would (a deleted row, a given record number); the day book
// tests compare a built receipt with a saved one column by column.
int receipt(const Receipt &r)
{
    // An unset date means services::today() and an unset entry stamp means services::now().
    const QDate date = r.date.isValid() ? r.date : services::today();
    const QDateTime entered = r.entered.isValid() ? r.entered : services::now();
    // Day/month/year with leading zeros and a four-digit year; used for e_date always, and for
    // session_date only on pending receipts.
    const QString dayText = date.toString(QStringLiteral("dd/MM/yyyy"));
    // The log row always gets these not-deleted values, while the receipt row takes r.deletedDate
    // and r.deletedTime as given.
    const QString never = QStringLiteral("1900-01-01");
    const QString neverTime = QStringLiteral("1900-01-01 00:00:00");
    double recordNo = 0;
    QSqlDatabase db = services::mainDb();
    services::inTransaction(db, [&] {
        // A given record number is used as is, even one already taken on that day; otherwise it is
        // counted inside the transaction, so the count and the inserts go together.
        recordNo = r.recordNo ? *r.recordNo : nextRecordNo(db, date);
        // society_name holds memberFlag and is NULL when that is empty; s_no is always 1;
        // session_date and upload_status are set only when the receipt is pending.
        store::insertRow(
            db, QStringLiteral("MILK_RECEIPTS"),
            {{QStringLiteral("receipt_date"), services::isoDate(date)},
             {QStringLiteral("milk_session"), r.session},
             {QStringLiteral("producer_no"), r.producer},
             {QStringLiteral("producer_name"), r.producerName},
             {QStringLiteral("milk_type"), r.milkType},
             {QStringLiteral("ltrs"), r.ltrs},
             {QStringLiteral("fat"), r.fat},
             {QStringLiteral("lr"), r.lr},
             {QStringLiteral("snf"), r.snf},
             {QStringLiteral("rate"), r.rate},
             {QStringLiteral("amount"), r.amount},
             {QStringLiteral("record_no"), recordNo},
             {QStringLiteral("receipt_type"), r.receiptType},
             {QStringLiteral("entry_date"), services::isoDate(entered.date())},
             {QStringLiteral("entry_time"), timeOfDay(entered.time())},
             {QStringLiteral("deleted_date"), r.deletedDate},
             {QStringLiteral("deleted_time"), r.deletedTime},
             {QStringLiteral("kgs"), r.kgs},
             {QStringLiteral("kg_fat"), r.kgFat},
             {QStringLiteral("kg_snf"), r.kgSnf},
             {QStringLiteral("society_name"), r.memberFlag.isEmpty() ? QVariant() : QVariant(r.memberFlag)},
             {QStringLiteral("s_no"), 1},
             {QStringLiteral("record_status"), r.recordStatus},
             {QStringLiteral("weighing_ltrs"), r.weighingLtrs},
             {QStringLiteral("session_date"), r.pending ? QVariant(dayText) : QVariant()},
             {QStringLiteral("e_date"), dayText},
             {QStringLiteral("upload_status"), r.pending ? QVariant(QStringLiteral("Pending")) : QVariant()}});
        // The log row stands for an unedited receipt: edited_ltrs repeats ltrs and edited_fat
        // repeats fat.
        store::insertRow(db, QStringLiteral("MILK_RECEIPTS_LOG"),
                         {{QStringLiteral("receipt_date"), services::isoDate(date)},
                          {QStringLiteral("milk_session"), r.session},
                          {QStringLiteral("producer_no"), r.producer},
                          {QStringLiteral("producer_name"), r.producerName},
                          {QStringLiteral("milk_type"), r.milkType},
                          {QStringLiteral("weighing_ltrs"), r.weighingLtrs},
                          {QStringLiteral("edited_ltrs"), r.ltrs},
                          {QStringLiteral("fat"), r.fat},
                          {QStringLiteral("edited_fat"), r.fat},
                          {QStringLiteral("lr"), r.lr},
                          {QStringLiteral("snf"), r.snf},
                          {QStringLiteral("rate"), r.rate},
                          {QStringLiteral("amount"), r.amount},
                          {QStringLiteral("record_no"), recordNo},
                          {QStringLiteral("entry_date"), services::isoDate(entered.date())},
                          {QStringLiteral("entry_time"), timeOfDay(entered.time())},
                          {QStringLiteral("deleted_date"), never},
                          {QStringLiteral("deleted_time"), neverTime},
                          {QStringLiteral("receipt_type"), r.receiptType}});
    });
    // The number is counted as a double and truncated on return.
    return int(recordNo);
}

// A single insert with no transaction; record_no is taken as given and never counted, and an
// invalid date means today.
void reportReceipt(const ReportReceipt &r)
{
    store::insertRow(
        services::mainDb(), QStringLiteral("MILK_RECEIPTS_REPORT"),
        {{QStringLiteral("receipt_date"), services::isoDate(r.date.isValid() ? r.date : services::today())},
         {QStringLiteral("producer_no"), r.producer},
         {QStringLiteral("producer_name"), r.producerName},
         {QStringLiteral("milk_type"), r.milkType},
         {QStringLiteral("milk_session"), r.session},
         {QStringLiteral("ltrs"), r.ltrs},
         {QStringLiteral("lr"), r.lr},
         {QStringLiteral("fat"), r.fat},
         {QStringLiteral("snf"), r.snf},
         {QStringLiteral("rate"), r.rate},
         {QStringLiteral("amount"), r.amount},
         {QStringLiteral("record_no"), r.recordNo},
         {QStringLiteral("record_status"), r.recordStatus},
         {QStringLiteral("flag"), r.flag}});
}

void producer(const Producer &p)
{
    // age, doj, shares, amount and society may each be NULL.
    store::insertRow(services::mainDb(), store::kProducers,
                     {{QStringLiteral("pno"), p.pno},
                      {QStringLiteral("pname"), p.pname},
                      {QStringLiteral("fname"), p.fname},
                      {QStringLiteral("age"), orNull(p.age)},
                      {QStringLiteral("doj"), orNull(p.doj)},
                      {QStringLiteral("sex"), p.sex},
                      {QStringLiteral("cat"), p.cat},
                      {QStringLiteral("shares"), orNull(p.shares)},
                      {QStringLiteral("amount"), orNull(p.amount)},
                      {QStringLiteral("society"), orNull(p.society)}});
}

void society(const Society &s)
{
    // Each call adds a row; none replaces an earlier society.
    store::insertRow(services::mainDb(), QStringLiteral("SOCIETY_MASTER"),
                     {{QStringLiteral("society_name"), s.name}, {QStringLiteral("registration_no"), s.registrationNo}});
}

void bcc(const Bcc &b)
{
    // Written with its society code as given; no society row is checked for.
    store::insertRow(services::mainDb(), QStringLiteral("BCC"),
                     {{QStringLiteral("bcc_code"), b.code},
                      {QStringLiteral("bcc_name"), b.name},
                      {QStringLiteral("society_code"), b.societyCode}});
}

void rateSettings(const RateSettings &s)
{
    // One row holds the SNF, the rates for buffalo and cow, and their excess-fat rates.
    store::insertRow(services::mainDb(), QStringLiteral("RATE_CHART_OLD_MODEL"),
                     {{QStringLiteral("snf"), s.snf},
                      {QStringLiteral("buffalo_rate"), s.buffaloRate},
                      {QStringLiteral("cow_rate"), s.cowRate},
                      {QStringLiteral("buffalo_excess_fat_rate"), s.buffaloExcessFatRate},
                      {QStringLiteral("cow_excess_fat_rate"), s.cowExcessFatRate}});
}

void snfPenalty(const SnfPenalty &p)
{
    // Goes to the SNF database rather than the main one; penality is NULL when unset.
    store::insertRow(services::snfDb(), QStringLiteral("SNF_PENALITIES"),
                     {{QStringLiteral("milk_type"), p.milkType},
                      {QStringLiteral("snf"), p.snf},
                      {QStringLiteral("penality"), orNull(p.penality)}});
}

void rateChartRow(const RateChartRow &r)
{
    chartRow(QStringLiteral("RATE_CHART"), r);
}

void rateChartReportRow(const RateChartRow &r)
{
    chartRow(QStringLiteral("RATE_CHART_REPORT"), r);
}

void portSetting(const PortSetting &p)
{
    // Each call adds a row, so two settings for one port leave two rows.
    store::insertRow(services::mainDb(), QStringLiteral("PORT_SETTINGS"),
                     {{QStringLiteral("port_number"), p.port},
                      {QStringLiteral("device_name"), p.device},
                      {QStringLiteral("speed"), p.speed}});
}

void masterExpence(const MasterExpence &e)
{
    store::insertRow(services::mainDb(), QStringLiteral("MASTER_EXPENCES"),
                     {{QStringLiteral("expence_code"), e.code}, {QStringLiteral("expence_name"), e.name}});
}

void weighingModel(const QString &deviceName)
{
    // Like the other single-column settings below, each call adds another row and leaves earlier
    // ones in place.
    store::insertRow(services::mainDb(), QStringLiteral("WEIGHING_MODEL"),
                     {{QStringLiteral("device_name"), deviceName}});
}

void exportPath(const QString &filePath)
{
    store::insertRow(services::mainDb(), QStringLiteral("EXPORT_PATH"), {{QStringLiteral("file_path"), filePath}});
}

void printer(const QString &printerModel)
{
    store::insertRow(services::mainDb(), QStringLiteral("PRINTER"), {{QStringLiteral("printer_model"), printerModel}});
}

void paiseAfter10Fat(double paisePerPoint)
{
    // Written as given, with no conversion.
    store::insertRow(services::mainDb(), QStringLiteral("PAISE_AFTER_10_FAT"),
                     {{QStringLiteral("paise_per_point"), paisePerPoint}});
}

} // namespace harness
