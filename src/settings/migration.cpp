#include "settings/migration.h"

#include "store/receipts.h"
#include "services/numbers.h"
#include "services/sql.h"

#include <QSet>
#include <vector>

namespace settings {
namespace {

using services::SqlError;

// Rows stored per transaction: few enough that a stop loses little work, many enough
// that a year of legacy rows does not wait on a disk flush per receipt.
constexpr int kBatchRows = 500;

struct LegacyRow {
    QVariant sno, pno, date, day, tmilk, liters, lr, fat, snf, lrate, amount, pname;
};

QString keyText(const QString &key)
{
    // Keys are compared as the day book compares text: without regard to case.
    return key.toCaseFolded();
}

void insertMigrated(const QSqlDatabase &db, const LegacyRow &r, const QDate &date, const QString &key, int recordNo,
                    const QDateTime &now)
{
    services::runSql(db, QStringLiteral(R"(
        INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type, ltrs, fat,
            lr, snf, rate, amount, record_no, receipt_type, entry_date, entry_time, kgs, kg_fat, kg_snf, s_no,
            record_status, weighing_ltrs, e_date)
        VALUES (:receipt_date, :milk_session, :producer_no, :producer_name, :milk_type, :ltrs, :fat,
            :lr, :snf, :rate, :amount, :record_no, :receipt_type, :entry_date, :entry_time, 0, 0, 0, :s_no,
            'Active', 0, :e_date))"),
                     {{QStringLiteral("receipt_date"), services::isoDate(date)},
                      {QStringLiteral("milk_session"), migratedSession(r.day.toString())},
                      {QStringLiteral("producer_no"), r.pno},
                      {QStringLiteral("producer_name"), r.pname},
                      {QStringLiteral("milk_type"), r.tmilk},
                      {QStringLiteral("ltrs"), r.liters},
                      {QStringLiteral("fat"), r.fat},
                      {QStringLiteral("lr"), r.lr},
                      {QStringLiteral("snf"), r.snf},
                      {QStringLiteral("rate"), r.lrate},
                      {QStringLiteral("amount"), r.amount},
                      {QStringLiteral("record_no"), recordNo},
                      {QStringLiteral("receipt_type"), key},
                      {QStringLiteral("entry_date"), services::isoDate(now.date())},
                      {QStringLiteral("entry_time"), store::isoTime(now.time())},
                      {QStringLiteral("s_no"), kMigratedMarker},
                      // Every receipt carries its date as text, as the entry screens write it.
                      {QStringLiteral("e_date"), date.toString(QStringLiteral("dd/MM/yyyy"))}});
}

} // namespace

QString migrationKey(const QVariant &pno, const QDate &date, const QString &day, const QString &tmilk)
{
    QString number;
    if (!pno.isNull()) {
        bool isNumber = false;
        const double value = pno.toDouble(&isNumber);
        number = isNumber ? services::shortText(value) : pno.toString();
    }
    return u'C' + number + date.toString(QStringLiteral("ddMMyyyy")) + day + tmilk;
}

QString migratedSession(const QString &day)
{
    if (day == u"A")
        return QStringLiteral("AM");
    if (day == u"P")
        return QStringLiteral("PM");
    return QStringLiteral("N");
}

CopyResult copyLegacyDayBook(QSqlDatabase db, const QDate &from, const QDate &to, const QDateTime &now,
                             const CopySteps &steps)
{
    CopyResult result;
    std::vector<LegacyRow> rows;
    QSet<QString> present;
    try {
        // Legacy dates may carry a time of day: the range ends before the day after To.
        QSqlQuery legacy = services::runSql(db, QStringLiteral(R"(
            SELECT sno, pno, date, day, tmilk, liters, lr, fat, snf, lrate, amount, pname FROM DAIRY
            WHERE date >= :from AND date < :after ORDER BY date, rowid)"),
                                            {{QStringLiteral("from"), services::isoDate(from)},
                                             {QStringLiteral("after"), services::isoDate(to.addDays(1))}});
        while (legacy.next()) {
            LegacyRow r;
            QVariant *fields[] = {&r.sno, &r.pno, &r.date, &r.day,   &r.tmilk,  &r.liters,
                                  &r.lr,  &r.fat, &r.snf,  &r.lrate, &r.amount, &r.pname};
            for (int i = 0; i < 12; ++i)
                *fields[i] = legacy.value(i);
            rows.push_back(std::move(r));
        }
        // The keys already in the day book, read once: looking each one up would read the
        // whole day book for every legacy row.
        QSqlQuery keys =
            services::runSql(db, QStringLiteral("SELECT receipt_type FROM MILK_RECEIPTS WHERE receipt_type LIKE 'C%'"));
        while (keys.next())
            present.insert(keyText(keys.value(0).toString()));
    } catch (const SqlError &e) {
        result.error = e.message;
        return result;
    }
    result.read = int(rows.size());
    if (steps.started)
        steps.started(qMax(1, result.read));

    int recordNo = kFirstMigratedRecordNo;
    size_t next = 0;
    while (next < rows.size()) {
        const size_t end = qMin(rows.size(), next + kBatchRows);
        int copiedInBatch = 0;
        QSet<QString> keysInBatch;
        try {
            services::inTransaction(db, [&] {
                for (size_t i = next; i < end; ++i, ++recordNo) {
                    const LegacyRow &r = rows[i];
                    const QString dateText = r.date.toString();
                    const QDate date = QDate::fromString(dateText.left(10), Qt::ISODate);
                    if (!date.isValid())
                        throw SqlError(QStringLiteral("The legacy row %1 has no valid date (\"%2\").")
                                           .arg(r.sno.toString(), dateText));
                    const QString key = migrationKey(r.pno, date, r.day.toString(), r.tmilk.toString());
                    const QString folded = keyText(key);
                    const bool alreadyThere = present.contains(folded) || keysInBatch.contains(folded);
                    if (!alreadyThere) {
                        insertMigrated(db, r, date, key, recordNo, now);
                        keysInBatch.insert(folded);
                        ++copiedInBatch;
                    }
                    if (steps.progressed)
                        steps.progressed(int(i + 1));
                }
            });
        } catch (const SqlError &e) {
            result.error = e.message;
            return result;
        }
        result.copied += copiedInBatch;
        present.unite(keysInBatch);
        next = end;
    }
    return result;
}

QSqlQuery migratedDates(const QSqlDatabase &db)
{
    return services::runSql(
        db,
        QStringLiteral(
            "SELECT DISTINCT receipt_date FROM MILK_RECEIPTS WHERE s_no = :marker ORDER BY receipt_date DESC"),
        {{QStringLiteral("marker"), kMigratedMarker}});
}

QString maintenanceIndexName(const MaintenanceIndex &index)
{
    return QStringLiteral("Uidx_Products_") + index.table;
}

void createMaintenanceIndex(const QSqlDatabase &db, const MaintenanceIndex &index)
{
    // Names of the program's own tables and columns, never typed by a user.
    services::runSql(db, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                             .arg(maintenanceIndexName(index), index.table, index.columns.join(QStringLiteral(", "))));
}

} // namespace settings
