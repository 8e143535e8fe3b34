// The day book store: record numbers, the save of a receipt with its audit row, and the
// soft delete.

#include "store/receipts.h"
#include "daybook/penalty_pricing.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"

#include <QFile>
#include <QTest>

namespace {

// Every save is given this one fixed moment, so the stored entry date and time can be compared
// exactly.
const QDateTime kNow(QDate(2026, 12, 12), QTime(6, 15, 30));

// Builds a receipt with fixed figures and no record number, because saveReceipt assigns the number
// and returns it. Only the date, the session and the producer vary from call to call.
store::NewReceipt receipt(const QDate &date, const QString &session, double producer = 12)
{
    store::NewReceipt r;
    r.receiptDate = date;
    r.session = session;
    r.producerNo = producer;
    r.producerName = QStringLiteral("RAMAIAH");
    r.milkType = QStringLiteral("B");
    r.ltrs = 10.5;
    r.fat = 6;
    r.lr = 30;
    r.snf = 9.12;
    r.rate = 41.5;
    r.amount = 435.75;
    r.receiptType = QStringLiteral("MNL");
    r.kgs = 11;
    r.kgFat = 0.66;
    r.kgSnf = 1;
    r.memberFlag = QStringLiteral("M");
    return r;
}

int count(const QString &table)
{
    return services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// Only the first startup group runs here. The test of closing the files runs the second group
// itself.
void openUpgraded(harness::Sandbox &sandbox)
{
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
}

// Every column of every row of the table, each value as SQLite quotes it (so that a
// number stored as text, or an empty text stored for a NULL, shows).
QStringList storedRows(const QString &table)
{
    QStringList columns;
    QSqlQuery info = services::runSql(services::mainDb(), QStringLiteral("SELECT name FROM pragma_table_info(:t)"),
                                      {{QStringLiteral("t"), table}});
    // Each column becomes an SQL expression such as 'ltrs=' || quote(ltrs). Numbers come out bare,
    // texts in single quotes, and NULL as the word NULL.
    while (info.next())
        columns << QStringLiteral("'%1=' || quote(%1)").arg(info.value(0).toString());
    // The per-column expressions are joined with a space between them, so each stored row comes
    // back as one text, for example "ltrs=10.5 milk_session='AM'".
    QSqlQuery rows = services::runSql(
        services::mainDb(),
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QStringLiteral(" || ' ' || ")), table));
    QStringList found;
    while (rows.next())
        found << rows.value(0).toString();
    return found;
}

} // namespace

class ReceiptsTest : public QObject {
    Q_OBJECT
private slots:
    void recordNumbersRunOverTheWholeDay();
    void saveStoresTheReceiptAndItsAuditRow();
    void aFailedSaveStoresNeitherRow();
    void closingAfterASaveReleasesTheFiles();
    void aReceiptNotPendingStillHasItsEDate();
    void softDeleteTouchesOnlyTheActiveMatch();
    void theSocietyBuilderStoresWhatASaveStores_data();
    void theSocietyBuilderStoresWhatASaveStores();
};

// Thirty morning receipts take numbers 1 to 30, so the evening one gets 31: numbering runs over
// the whole day, not per session. Deleting producer 100's receipt, record 1, still leaves 32 as
// the next number.
void ReceiptsTest::recordNumbersRunOverTheWholeDay()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    const QDate day(2026, 12, 12);
    auto db = services::mainDb();
    // A day with no receipts starts numbering at 1.
    QCOMPARE(store::nextRecordNo(db, day), 1);
    for (int i = 0; i < 30; ++i)
        store::saveReceipt(db, receipt(day, QStringLiteral("AM"), 100 + i), kNow);
    // The first PM receipt after thirty AM receipts.
    QCOMPARE(store::saveReceipt(db, receipt(day, QStringLiteral("PM")), kNow), 31);
    // Another day starts again at 1.
    QCOMPARE(store::saveReceipt(db, receipt(day.addDays(-1), QStringLiteral("PM")), kNow), 1);
    // Deleted receipts keep their numbers.
    store::softDelete(db, {day, QStringLiteral("AM"), QStringLiteral("B"), 100, 10.5, 30, 6, 1}, kNow);
    QCOMPARE(store::nextRecordNo(db, day), 32);
}

void ReceiptsTest::saveStoresTheReceiptAndItsAuditRow()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    const QDate day(2024, 3, 5);
    store::saveReceipt(services::mainDb(), receipt(day, QStringLiteral("AM")), kNow);
    QSqlQuery row = services::runSql(services::mainDb(), QStringLiteral(
        "SELECT receipt_date, ltrs, amount, record_no, entry_date, entry_time, deleted_date, record_status, "
        "session_date, e_date, upload_status, s_no, society_name, kgs FROM MILK_RECEIPTS"));
    QVERIFY(row.next());
    // Values are compared as text, so a stored 1 matches 1.0, which prints as "1". The member flag
    // "M" is expected in society_name. The time of entry is expected on a fixed base day, and a
    // receipt that is not deleted carries a placeholder deleted date. The session date and e_date
    // are in day/month/year order.
    const QVariantList expected = {"2024-03-05", 10.5, 435.75, 1.0, "2026-12-12", "1899-12-30 06:15:30", "1900-01-01",
                                   "Active", "05/03/2024", "05/03/2024", "Pending", 1.0, "M", 11.0};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(row.value(i).toString(), expected.at(i).toString());
    // The audit row repeats the saved litres and fat as its edited values and carries the same
    // record number. A receipt that is not deleted gets the placeholder date and time as
    // deleted_time.
    QSqlQuery log = services::runSql(services::mainDb(), QStringLiteral(
        "SELECT edited_ltrs, fat, edited_fat, record_no, receipt_type, deleted_time FROM MILK_RECEIPTS_LOG"));
    QVERIFY(log.next());
    QCOMPARE(log.value(0).toDouble(), 10.5);
    QCOMPARE(log.value(2).toDouble(), 6.0);
    QCOMPARE(log.value(3).toInt(), 1);
    QCOMPARE(log.value(4).toString(), QStringLiteral("MNL"));
    QCOMPARE(log.value(5).toString(), QStringLiteral("1900-01-01 00:00:00"));
}

void ReceiptsTest::aFailedSaveStoresNeitherRow()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    // The audit table refuses the row: the receipt must not stay without it.
    services::runSql(services::mainDb(), QStringLiteral(
        "CREATE TRIGGER refuse_log BEFORE INSERT ON MILK_RECEIPTS_LOG BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger's abort reaches the caller as an SqlError thrown from saveReceipt.
    QVERIFY_THROWS_EXCEPTION(services::SqlError,
                             store::saveReceipt(services::mainDb(), receipt(QDate(2026, 12, 12), QStringLiteral("AM")), kNow));
    // Both tables are empty after the failure, so the receipt row already inserted is undone
    // together with the refused audit row.
    QCOMPARE(count(QStringLiteral("MILK_RECEIPTS")), 0);
    QCOMPARE(count(QStringLiteral("MILK_RECEIPTS_LOG")), 0);
}

void ReceiptsTest::closingAfterASaveReleasesTheFiles()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    services::schema::startupGroup2(services::mainDb());
    const QDate day(2026, 12, 12);
    // These harness calls store the rate settings and the SNF penalty figures, so the two reads
    // below find something to return.
    harness::rateSettings();
    harness::snfPenalty();
    // A save and the pricing reads keep their statements prepared for the next receipt.
    QVERIFY(daybook::readRateSettings(services::mainDb()));
    // snfPenaltyLookup returns a callable, which is asked here about buffalo milk at an SNF of
    // 9.1.
    QVERIFY(daybook::snfPenaltyLookup(services::snfDb())(QLatin1Char('B'), 9.1));
    QCOMPARE(store::saveReceipt(services::mainDb(), receipt(day, QStringLiteral("AM")), kNow), 1);
    services::closeDatabases();
    // A database still held open by a statement would keep its write-ahead log.
    for (const QString &file : {QStringLiteral("DATA/Quelm.db-wal"), QStringLiteral("DATA/SNF.db-wal")})
        QVERIFY2(!QFile::exists(sandbox.path(file)), qPrintable(file));
    // Opened again, the statements are prepared on the new connection.
    sandbox.openDatabases();
    // Numbering goes on at 2 after reopening, so the first receipt was kept in the database file
    // across the close.
    QCOMPARE(store::saveReceipt(services::mainDb(), receipt(day, QStringLiteral("PM")), kNow), 2);
    QCOMPARE(count(QStringLiteral("MILK_RECEIPTS_LOG")), 2);
}

void ReceiptsTest::aReceiptNotPendingStillHasItsEDate()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    // e_date is required of every row once the day book is upgraded; a receipt that is
    // not queued for upload must not be lost to it.
    auto r = receipt(QDate(2024, 3, 5), QStringLiteral("PM"));
    // With pending off, the member flag cleared and the type set to ERR, the session date, upload
    // status and society_name come back as NULL. The e_date still holds the receipt date.
    r.pending = false;
    r.memberFlag.clear();
    r.receiptType = QStringLiteral("ERR");
    store::saveReceipt(services::mainDb(), r, kNow);
    QSqlQuery row = services::runSql(services::mainDb(), QStringLiteral(
        "SELECT e_date, session_date, upload_status, society_name FROM MILK_RECEIPTS"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("05/03/2024"));
    QVERIFY(row.value(1).isNull());
    QVERIFY(row.value(2).isNull());
    QVERIFY(row.value(3).isNull());
}

void ReceiptsTest::softDeleteTouchesOnlyTheActiveMatch()
{
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    auto db = services::mainDb();
    const QDate day(2026, 12, 12);
    store::saveReceipt(db, receipt(day, QStringLiteral("AM")), kNow);
    // The match's fields follow the receipt built above: producer 12, 10.5 litres, LR 30 and fat
    // 6.
    const store::ReceiptMatch match{day, QStringLiteral("AM"), QStringLiteral("B"), 12, 10.5, 30, 6, 1};

    auto wrongFat = match;
    wrongFat.fat = 6.1;
    // Fat 6.1 against a stored 6 matches nothing, so the receipt stays active and the call returns
    // false.
    QVERIFY(!store::softDelete(db, wrongFat, kNow));
    QVERIFY(store::softDelete(db, match, kNow));
    // A second delete finds nothing: the first deletion's date and time stay.
    QVERIFY(!store::softDelete(db, match, kNow.addSecs(3600)));
    QSqlQuery row = services::runSql(db, QStringLiteral("SELECT record_status, deleted_date, deleted_time FROM MILK_RECEIPTS"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("Deleted"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("2026-12-12"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("1899-12-30 06:15:30"));
    // Still one audit row, the one written by the save, so a soft delete adds no row to the log.
    QCOMPARE(count(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
}

void ReceiptsTest::theSocietyBuilderStoresWhatASaveStores_data()
{
    // clang-format off
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("memberFlag");
    QTest::addColumn<double>("weighingLtrs");
    QTest::addColumn<bool>("pending");
    // One row carries a member flag, weighing litres and an upload queue entry. The other leaves
    // all three empty, so both branches of each field are compared.
    QTest::newRow("a member's pending buffalo receipt") << "AM" << "B" << "M" << 10.5 << true;
    QTest::newRow("cow milk in the evening, no member flag, not pending") << "PM" << "C" << "" << 0.0 << false;
    // clang-format on
}

void ReceiptsTest::theSocietyBuilderStoresWhatASaveStores()
{
    QFETCH(QString, session);
    QFETCH(QString, type);
    QFETCH(QString, memberFlag);
    QFETCH(double, weighingLtrs);
    QFETCH(bool, pending);
    harness::Sandbox sandbox;
    openUpgraded(sandbox);
    // The clock is set to the same moment the saves are given, so the harness builder, which takes
    // no time, can stamp matching entry values.
    sandbox.setClock(kNow);
    const QDate day(2024, 3, 5);
    auto saved = receipt(day, session);
    saved.milkType = type;
    saved.memberFlag = memberFlag;
    saved.weighingLtrs = weighingLtrs;
    saved.pending = pending;
    // Two of the day, so that the record numbers are counted too.
    for (int i = 0; i < 2; ++i)
        store::saveReceipt(services::mainDb(), saved, kNow);
    const QStringList savedReceipts = storedRows(QStringLiteral("MILK_RECEIPTS"));
    const QStringList savedLog = storedRows(QStringLiteral("MILK_RECEIPTS_LOG"));
    QCOMPARE(savedReceipts.size(), 2);
    // Emptying both tables makes the day's numbering start again at 1, so the builder's two
    // receipts should return 1 and 2.
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM MILK_RECEIPTS"));
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM MILK_RECEIPTS_LOG"));

    for (int i = 0; i < 2; ++i)
        QCOMPARE(harness::receipt({.date = day,
                                   .session = session,
                                   .producer = saved.producerNo,
                                   .producerName = saved.producerName,
                                   .milkType = type,
                                   .ltrs = saved.ltrs,
                                   .fat = saved.fat,
                                   .lr = saved.lr,
                                   .snf = saved.snf,
                                   .rate = saved.rate,
                                   .amount = saved.amount,
                                   .receiptType = saved.receiptType,
                                   .kgs = saved.kgs,
                                   .kgFat = saved.kgFat,
                                   .kgSnf = saved.kgSnf,
                                   .memberFlag = memberFlag,
                                   .weighingLtrs = weighingLtrs,
                                   .pending = pending}),
                 i + 1);
    // The snapshots quote every column, so a value stored as text instead of a number, or empty
    // instead of NULL, fails the comparison.
    QCOMPARE(storedRows(QStringLiteral("MILK_RECEIPTS")), savedReceipts);
    QCOMPARE(storedRows(QStringLiteral("MILK_RECEIPTS_LOG")), savedLog);
}

QTEST_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
