/*
 * Turns the rows of the legacy DAIRY table into receipts and stores those whose migration key is
 * not yet in the day book. copyLegacyDayBook reads the rows of the range and the present keys
 * first. It then walks the rows in batches of kBatchRows, each inside services::inTransaction,
 * building each receipt with migrated() and its key with migrationKey(). Keys are compared
 * case-folded through keyText, both against the stored set and against the batch's own keys, so
 * two legacy rows with the same key add one receipt. The index helpers only name and create the
 * maintenance indexes.
 */
#include "settings/migration.h"

#include "services/numbers.h"
#include "services/sql.h"
#include "store/migration.h"
#include "store/receipts.h"

#include <QSet>
#include <vector>

namespace settings {
namespace {

using services::SqlError;

// Rows stored per transaction: few enough that a stop loses little work, many enough
// that a year of legacy rows does not wait on a disk flush per receipt.
constexpr int kBatchRows = 500;

using LegacyRow = store::LegacyDairyRow;

QString keyText(const QString &key)
{
    // Keys are compared as the day book compares text: without regard to case.
    return key.toCaseFolded();
}

store::MigratedReceipt migrated(const LegacyRow &r, const QDate &date, const QString &key, int recordNo,
                                const QDateTime &now)
{
    store::MigratedReceipt m;
    m.receiptDate = date;
    m.milkSession = migratedSession(r.day.toString());
    m.producerNo = r.pno;
    m.producerName = r.pname;
    m.milkType = r.tmilk;
    m.ltrs = r.liters;
    m.fat = r.fat;
    m.lr = r.lr;
    m.snf = r.snf;
    m.rate = r.lrate;
    m.amount = r.amount;
    m.recordNo = recordNo;
    m.receiptType = key;
    m.entryDate = now.date();
    m.entryTime = store::isoTime(now.time());
    m.sNo = kMigratedMarker;
    // Every receipt carries its date as text, as the entry screens write it.
    m.eDate = date.toString(QStringLiteral("dd/MM/yyyy"));
    return m;
}

} // namespace

QString migrationKey(const QVariant &pno, const QDate &date, const QString &day, const QString &tmilk)
{
    QString number;
    if (!pno.isNull()) {
        bool isNumber = false;
        const double value = pno.toDouble(&isNumber);
        // A number goes through services::shortText and other text is kept as it is. A null
        // producer number leaves the number part empty, so the key goes straight from "C" to the
        // date.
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
        rows = store::legacyDairyRows(db, from, to);
        // The keys already in the day book, read once: looking each one up would read the
        // whole day book for every legacy row.
        for (const QString &key : store::migrationKeysPresent(db))
            present.insert(keyText(key));
    } catch (const SqlError &e) {
        result.error = e.message;
        return result;
    }
    result.read = int(rows.size());
    // With no rows the maximum is 1, not 0, so the receiver is never given an empty range.
    if (steps.started)
        steps.started(qMax(1, result.read));

    // Record numbers advance for every legacy row read, copied or skipped. For example, 1200 rows
    // take 5000 to 6199 and run as batches 0-499, 500-999 and 1000-1199.
    int recordNo = kFirstMigratedRecordNo;
    size_t next = 0;
    while (next < rows.size()) {
        const size_t end = qMin(rows.size(), next + kBatchRows);
        int copiedInBatch = 0;
        QSet<QString> keysInBatch;
        try {
            services::inTransaction(db, [&] {
                store::MigratedReceipts receipts(db);
                for (size_t i = next; i < end; ++i, ++recordNo) {
                    const LegacyRow &r = rows[i];
                    const QString dateText = r.date.toString();
                    // Only the first ten characters are parsed as an ISO date. A stored date with
                    // a time part, such as 2015-06-05T00:00:00, gives 5 June 2015; any other form
                    // ends the copy.
                    const QDate date = QDate::fromString(dateText.left(10), Qt::ISODate);
                    if (!date.isValid())
                        throw SqlError(QStringLiteral("The legacy row %1 has no valid date (\"%2\").")
                                           .arg(r.sno.toString(), dateText));
                    const QString key = migrationKey(r.pno, date, r.day.toString(), r.tmilk.toString());
                    const QString folded = keyText(key);
                    const bool alreadyThere = present.contains(folded) || keysInBatch.contains(folded);
                    if (!alreadyThere) {
                        receipts.insert(migrated(r, date, key, recordNo, now));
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
        // The batch's keys join the present set only after its transaction returned. A failed
        // batch adds none of them, and its count is never added to copied.
        present.unite(keysInBatch);
        next = end;
    }
    return result;
}

QSqlQuery migratedDates(const QSqlDatabase &db)
{
    return store::datesWithMarker(db, kMigratedMarker);
}

QString maintenanceIndexName(const MaintenanceIndex &index)
{
    // For kReceiptsIndex this gives Uidx_Products_MILK_RECEIPTS.
    return QStringLiteral("Uidx_Products_") + index.table;
}

void createMaintenanceIndex(const QSqlDatabase &db, const MaintenanceIndex &index)
{
    store::createIndex(db, maintenanceIndexName(index), index.table, index.columns);
}

} // namespace settings
