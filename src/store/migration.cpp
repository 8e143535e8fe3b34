/*
 * Reads the legacy DAIRY rows and the keys that have already been migrated, writes migrated
 * receipts into MILK_RECEIPTS through one prepared insert, and provides the marker date lookup and
 * the index creation used by maintenance.
 */
#include "store/migration.h"

namespace store {

std::vector<LegacyDairyRow> legacyDairyRows(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    // The range is half-open on ISO date text. For example, To = 31/03 gives date < the ISO text
    // of 01/04, which keeps 31/03 rows that carry a time of day.
    QSqlQuery legacy = services::runSql(db, QStringLiteral(R"(
        SELECT sno, pno, date, day, tmilk, liters, lr, fat, snf, lrate, amount, pname FROM DAIRY
        WHERE date >= :from AND date < :after ORDER BY date, rowid)"),
                                        {{QStringLiteral("from"), services::isoDate(from)},
                                         {QStringLiteral("after"), services::isoDate(to.addDays(1))}});
    std::vector<LegacyDairyRow> rows;
    while (legacy.next()) {
        LegacyDairyRow r;
        // The pointers follow the SELECT's column order, so index i of the query fills the
        // matching field. All twelve columns are listed both here and in the query.
        QVariant *fields[] = {&r.sno, &r.pno, &r.date, &r.day,   &r.tmilk,  &r.liters,
                              &r.lr,  &r.fat, &r.snf,  &r.lrate, &r.amount, &r.pname};
        for (int i = 0; i < 12; ++i)
            *fields[i] = legacy.value(i);
        rows.push_back(std::move(r));
    }
    return rows;
}

QStringList migrationKeysPresent(const QSqlDatabase &db)
{
    // Only receipt types starting with C are returned, and duplicates are kept.
    QSqlQuery keys =
        services::runSql(db, QStringLiteral("SELECT receipt_type FROM MILK_RECEIPTS WHERE receipt_type LIKE 'C%'"));
    QStringList present;
    while (keys.next())
        present << keys.value(0).toString();
    return present;
}

// Weights, kg fat, kg snf and weighing litres are always written as 0, and the status is always
// 'Active'. None of these come from the MigratedReceipt.
MigratedReceipts::MigratedReceipts(const QSqlDatabase &db)
    : insert_(db, QStringLiteral(R"(
        INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type, ltrs, fat,
            lr, snf, rate, amount, record_no, receipt_type, entry_date, entry_time, kgs, kg_fat, kg_snf, s_no,
            record_status, weighing_ltrs, e_date)
        VALUES (:receipt_date, :milk_session, :producer_no, :producer_name, :milk_type, :ltrs, :fat,
            :lr, :snf, :rate, :amount, :record_no, :receipt_type, :entry_date, :entry_time, 0, 0, 0, :s_no,
            'Active', 0, :e_date))"))
{
}

void MigratedReceipts::insert(const MigratedReceipt &r)
{
    // Both dates are turned into ISO text by services::isoDate. Every other field is bound as
    // given.
    insert_.run({{QStringLiteral("receipt_date"), services::isoDate(r.receiptDate)},
                 {QStringLiteral("milk_session"), r.milkSession},
                 {QStringLiteral("producer_no"), r.producerNo},
                 {QStringLiteral("producer_name"), r.producerName},
                 {QStringLiteral("milk_type"), r.milkType},
                 {QStringLiteral("ltrs"), r.ltrs},
                 {QStringLiteral("fat"), r.fat},
                 {QStringLiteral("lr"), r.lr},
                 {QStringLiteral("snf"), r.snf},
                 {QStringLiteral("rate"), r.rate},
                 {QStringLiteral("amount"), r.amount},
                 {QStringLiteral("record_no"), r.recordNo},
                 {QStringLiteral("receipt_type"), r.receiptType},
                 {QStringLiteral("entry_date"), services::isoDate(r.entryDate)},
                 {QStringLiteral("entry_time"), r.entryTime},
                 {QStringLiteral("s_no"), r.sNo},
                 {QStringLiteral("e_date"), r.eDate}});
}

QSqlQuery datesWithMarker(const QSqlDatabase &db, double marker)
{
    // The live query is returned so the caller can step through the dates, newest first, each date
    // once.
    return services::runSql(
        db,
        QStringLiteral(
            "SELECT DISTINCT receipt_date FROM MILK_RECEIPTS WHERE s_no = :marker ORDER BY receipt_date DESC"),
        {{QStringLiteral("marker"), marker}});
}

void createIndex(const QSqlDatabase &db, const QString &name, const QString &table, const QStringList &columns)
{
    // Names cannot be bound as parameters, so the index, table and column names are placed into
    // the SQL text itself.
    services::runSql(db,
                     QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, columns.join(QStringLiteral(", "))));
}

} // namespace store
