// The day book review's work table and reads in the store: the soft delete offered on a
// verification grid's row, and the sums of a session's active receipts.

#include "review/work_table.h"
#include "store/receipts.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "store/rows.h"
#include "store/work_tables.h"

#include <QTest>

// Registering the two enums lets them be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(store::SoftDeleteResult)
Q_DECLARE_METATYPE(store::ReceiptOrder)

namespace {

const QDate kDay(2026, 12, 12);
const QDateTime kMorning(kDay, QTime(6, 5, 0));
// A delete made at this time stamps the next day. That tells a fresh deletion apart from record
// 4's deletion made in the fixture.
const QDateTime kNextMorning(kDay.addDays(1), QTime(7, 0, 0));

// One receipt of the fixture. It is active unless deleted is set.
struct Delivery {
    const char *session;
    double producer;
    const char *type;
    double ltrs, amount;
    bool deleted = false;
};

// Records 1 and 2: producer 12's two buffalo receipts of the morning; 3: producer 15's
// cow; 4: producer 20's cow, deleted; 5: producer 12 again in the evening.
const Delivery kDeliveries[] = {
    {"AM", 12, "B", 2, 100},       {"AM", 12, "B", 2, 100}, {"AM", 15, "C", 3, 150},
    {"AM", 20, "C", 4, 200, true}, {"PM", 12, "B", 5, 250},
};

// Saves the deliveries in array order, so their record numbers run 1 to 5. Each receipt marked
// deleted is soft-deleted by its number straight after its save.
void fillFixture()
{
    const QSqlDatabase db = services::mainDb();
    services::schema::startupGroup1(db);
    services::schema::startupGroup2(db);
    for (const Delivery &d : kDeliveries) {
        store::NewReceipt r;
        r.receiptDate = kDay;
        r.session = QLatin1String(d.session);
        r.producerNo = d.producer;
        r.producerName = QStringLiteral("P%1").arg(d.producer);
        r.milkType = QLatin1String(d.type);
        r.ltrs = d.ltrs;
        r.fat = 7;
        r.lr = 28;
        r.rate = 50;
        r.amount = d.amount;
        r.receiptType = QStringLiteral("MNL");
        const int no = store::saveReceipt(db, r, kMorning);
        if (d.deleted)
            QVERIFY(store::softDeleteRecord(db, kDay, no, kMorning));
    }
    // The work table as a collection made before record 4 was deleted left it.
    QCOMPARE(review::collectDoubleEntries(db, kDay, QStringLiteral("AM")), 2);
    // Adds record 4 to the work table by hand, so the tests see a copy of a receipt that is
    // already deleted.
    store::insertRow(db, store::kMilkReceiptsReport,
                     {{QStringLiteral("receipt_date"), services::isoDate(kDay)},
                      {QStringLiteral("milk_session"), QStringLiteral("AM")},
                      {QStringLiteral("milk_type"), QStringLiteral("C")},
                      {QStringLiteral("producer_no"), 20},
                      {QStringLiteral("record_no"), 4}});
}

// Gives "status deleted_date" for one record of the day, for example "Active 1900-01-01" for a
// receipt never deleted.
QString status(int recordNo)
{
    return services::scalar(services::mainDb(),
                            QStringLiteral("SELECT record_status || ' ' || deleted_date FROM MILK_RECEIPTS "
                                           "WHERE receipt_date = :d AND record_no = :r"),
                            {{QStringLiteral("d"), services::isoDate(kDay)}, {QStringLiteral("r"), recordNo}})
        .toString();
}

// Record numbers now in the work table, smallest first.
QList<int> workTableRecords()
{
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("SELECT record_no FROM MILK_RECEIPTS_REPORT ORDER BY record_no"));
    QList<int> records;
    while (q.next())
        records << q.value(0).toInt();
    return records;
}

} // namespace

class WorkTablesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void softDelete_data();
    void softDelete();
    void sums_data();
    void sums();
    void sessionReceiptsInOneReading_data();
    void sessionReceiptsInOneReading();
    void sessionTotalsInTheSameReading_data();
    void sessionTotalsInTheSameReading();

private:
    std::unique_ptr<harness::Sandbox> sandbox_;
};

// Runs before every data row, so each one works on its own fresh fixture and clock.
void WorkTablesTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    sandbox_->setClock(kMorning);
    fillFixture();
}

void WorkTablesTest::cleanup()
{
    sandbox_.reset();
}

void WorkTablesTest::softDelete_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<store::SoftDeleteResult>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("workTable");
    // Record 1 is active, so it is marked deleted with the next day's date, and its work table
    // copy goes, leaving 2 and 4.
    QTest::newRow("an active double entry is deleted today and leaves the work table")
        << "AM"
        << "B" << 1 << store::SoftDeleteResult::Deleted << "Deleted 2026-12-13" << QList<int>{2, 4};
    // Record 4 keeps the date it got in the fixture. Its copy is still removed from the work
    // table, leaving 1 and 2.
    QTest::newRow("a receipt deleted earlier keeps its first deletion; its copy goes")
        << "AM"
        << "C" << 4 << store::SoftDeleteResult::AlreadyDeleted << "Deleted 2026-12-12" << QList<int>{1, 2};
    // Record 1 is buffalo, so asking for cow changes neither its status nor the work table.
    QTest::newRow("another milk type is no match")
        << "AM"
        << "C" << 1 << store::SoftDeleteResult::NotFound << "Active 1900-01-01" << QList<int>{1, 2, 4};
    QTest::newRow("another session is no match")
        << "PM"
        << "B" << 1 << store::SoftDeleteResult::NotFound << "Active 1900-01-01" << QList<int>{1, 2, 4};
}

void WorkTablesTest::softDelete()
{
    QFETCH(QString, session);
    QFETCH(QString, type);
    QFETCH(int, recordNo);
    QFETCH(store::SoftDeleteResult, result);
    QFETCH(QString, status);
    QFETCH(QList<int>, workTable);
    // The listed receipt is identified by the day, session, milk type and record number, the
    // number passed as a double.
    QCOMPARE(store::softDeleteListedReceipt(services::mainDb(), {kDay, session, type, double(recordNo)}, kNextMorning),
             result);
    // The leading scope reaches the helper, because the fetched QString named status hides it
    // inside this function.
    QCOMPARE(::status(recordNo), status);
    QCOMPARE(workTableRecords(), workTable);
}

void WorkTablesTest::sums_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("type"); // empty: both types
    QTest::addColumn<QVariant>("ltrs");
    QTest::addColumn<QVariant>("amount");
    // Records 1 and 2 give 2 + 2 = 4 litres and 100 + 100 = 200 in amount.
    QTest::newRow("the morning's buffalo") << "AM"
                                           << "B" << QVariant(4.0) << QVariant(200.0);
    QTest::newRow("the morning's cow leaves the deleted receipt out") << "AM"
                                                                      << "C" << QVariant(3.0) << QVariant(150.0);
    QTest::newRow("both types of the morning") << "AM"
                                               << "" << QVariant(7.0) << QVariant(350.0);
    // No active cow receipt in the evening, so both sums must be SQL NULL, not zero.
    QTest::newRow("an evening without cow sums to nothing") << "PM"
                                                            << "C" << QVariant() << QVariant();
}

void WorkTablesTest::sums()
{
    QFETCH(QString, session);
    QFETCH(QString, type);
    QFETCH(QVariant, ltrs);
    QFETCH(QVariant, amount);
    const store::DayBookSums sums = store::dayBookSums(services::mainDb(), kDay, session,
                                                       type.isEmpty() ? std::nullopt : std::optional<QString>(type));
    // An invalid expected value means the read must come back null. Any valid one is compared as a
    // number.
    for (const auto &[found, expected] : {std::pair{sums.ltrs, ltrs}, std::pair{sums.amount, amount}}) {
        if (expected.isValid())
            QCOMPARE(found.toDouble(), expected.toDouble());
        else
            QVERIFY(found.isNull());
    }
}

void WorkTablesTest::sessionReceiptsInOneReading_data()
{
    QTest::addColumn<store::ReceiptOrder>("order");
    QTest::newRow("by producer") << store::ReceiptOrder::Producer;
    QTest::newRow("by entry") << store::ReceiptOrder::Entry;
}

void WorkTablesTest::sessionReceiptsInOneReading()
{
    QFETCH(store::ReceiptOrder, order);
    // After these changes the morning holds records 1, 2 and 3, the deleted record 4, and record 5
    // as record 0.5, now a cow receipt.
    const QSqlDatabase db = services::mainDb();
    // Figures as older day books left them: a lower-case type, a producer number that is
    // missing, one stored as text, and record numbers out of entry order.
    for (const char *sql : {"UPDATE MILK_RECEIPTS SET milk_type = 'b', producer_no = 3 WHERE record_no = 2",
                            "UPDATE MILK_RECEIPTS SET producer_no = NULL WHERE record_no = 3",
                            "UPDATE MILK_RECEIPTS SET producer_no = '7A' WHERE record_no = 1",
                            "UPDATE MILK_RECEIPTS SET producer_no = 9, record_no = 0.5 WHERE record_no = 5"})
        services::runSql(db, QString::fromLatin1(sql));
    // Record 5 now has record number 0.5, so this statement matches it by that number.
    services::runSql(
        db, QStringLiteral("UPDATE MILK_RECEIPTS SET milk_session = 'AM', milk_type = 'C' WHERE record_no = 0.5"));
    const auto shown = [](const QList<store::DayBookReceipt> &receipts) {
        QStringList rows;
        for (const store::DayBookReceipt &r : receipts) {
            QStringList values;
            // Each value is shown with its variant type name and a null marker. A value read as
            // another type, or null instead of empty, therefore shows as a difference.
            for (const QVariant &v : {r.milkType, r.producerNo, r.ltrs, r.lr, r.fat, r.snf, r.rate, r.amount,
                                      r.receiptType, r.weighingLtrs})
                values << QString::fromLatin1(v.typeName()) + u'=' + v.toString() +
                              QLatin1String(v.isNull() ? "(null)" : "");
            rows << values.join(u' ');
        }
        return rows;
    };
    // The same receipts, in the same order and with the same values, as reading each type
    // on its own gives them.
    const QStringList perType =
        shown(store::dayBookReceipts(db, kDay, QStringLiteral("AM"), QStringLiteral("B"), order) +
              store::dayBookReceipts(db, kDay, QStringLiteral("AM"), QStringLiteral("C"), order));
    // Four receipts in all, so the comparisons below are not between empty lists.
    QCOMPARE(perType.size(), 4);
    // With no type given, the one reading must equal the buffalo list followed by the cow list,
    // each in the asked order.
    QCOMPARE(shown(store::dayBookSessionReceipts(db, kDay, QStringLiteral("AM"), std::nullopt, order)), perType);
    // With a type given, the session read must agree with the single-type read.
    QCOMPARE(shown(store::dayBookSessionReceipts(db, kDay, QStringLiteral("AM"), QStringLiteral("C"), order)),
             shown(store::dayBookReceipts(db, kDay, QStringLiteral("AM"), QStringLiteral("C"), order)));
}

void WorkTablesTest::sessionTotalsInTheSameReading_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("type");
    // Sets kilograms, kilograms of fat and kilograms of SNF from the litres, and an LR of 27.5, on
    // every receipt.
    const QString kilograms = QStringLiteral(
        "UPDATE MILK_RECEIPTS SET kgs = ltrs * 1.031, kg_fat = ltrs * 0.0721, kg_snf = ltrs * 0.0927, lr = 27.5");
    QTest::newRow("as saved") << QStringList{kilograms} << QString();
    // The expected sums below are not filtered by the asked type, so the totals must still cover
    // both types when only cow is asked.
    QTest::newRow("one type asked") << QStringList{kilograms} << QStringLiteral("C");
    // Record 2 ('b') falls outside the buffalo sums, which test milk_type = 'B'. Record 3 ('X')
    // falls outside both types but counts in the overall litres: buffalo gives 2 litres, cow is
    // null with count 0, and the total is 4.1.
    QTest::newRow("a lower-case type and a type of neither kind")
        << QStringList{kilograms, QStringLiteral("UPDATE MILK_RECEIPTS SET milk_type = 'b' WHERE record_no = 2"),
                       QStringLiteral("UPDATE MILK_RECEIPTS SET milk_type = 'X', ltrs = 0.1 WHERE record_no = 3")}
        << QString();
    // The sum of kgs skips NULLs, so buffalo kgs total 1.5 from record 1 alone, and the cow kgs
    // and the LR sums come out null.
    QTest::newRow("figures left Null")
        << QStringList{QStringLiteral("UPDATE MILK_RECEIPTS SET kgs = 1.5 WHERE record_no = 1"),
                       QStringLiteral("UPDATE MILK_RECEIPTS SET kgs = NULL, lr = NULL WHERE record_no <> 1")}
        << QString();
    // With every cow receipt gone, the cow totals must be null with a count of 0.
    QTest::newRow("no receipt of a type")
        << QStringList{QStringLiteral("DELETE FROM MILK_RECEIPTS WHERE milk_type = 'C'")} << QString();
}

// The totals the day book report takes from its one reading are the sums the database
// gives over the same receipts.
void WorkTablesTest::sessionTotalsInTheSameReading()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, type);
    const QSqlDatabase db = services::mainDb();
    for (const QString &sql : changes)
        services::runSql(db, sql);
    const auto shown = [](const QVariant &v) {
        // Printing with 17 significant digits makes any rounding difference between the totals and
        // the database sums visible.
        return QString::fromLatin1(v.typeName()) + u'=' + QString::number(v.toDouble(), 'g', 17) +
               QLatin1String(v.isNull() ? "(null)" : "");
    };
    const auto perType = [&](const store::DayBookTypeTotals &t) {
        return QStringList{shown(t.ltrs), shown(t.amount),         shown(t.kgs), shown(t.kgFat), shown(t.kgSnf),
                           shown(t.lr),   QString::number(t.count)};
    };
    // Counts the callback's calls, so that every receipt of the reading is checked to be passed to
    // it.
    int taken = 0;
    const store::DayBookSessionReading reading =
        store::readDayBookSession(db, kDay, QStringLiteral("AM"), type.isEmpty() ? std::nullopt : std::optional(type),
                                  store::ReceiptOrder::Producer, [&taken](const store::DayBookReceipt &) { ++taken; });
    QCOMPARE(qsizetype(reading.order.size()), qsizetype(taken));
    QStringList found = perType(reading.totals.buffalo) + perType(reading.totals.cow);
    found << shown(reading.totals.ltrs) << shown(reading.totals.amount);

    // The same receipts the reading covers: the morning's active rows of the day, with buffalo and
    // cow selected by exact type.
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT sum(ltrs) FILTER (WHERE milk_type = 'B'), sum(amount) FILTER (WHERE milk_type = 'B'),
               sum(kgs) FILTER (WHERE milk_type = 'B'), sum(kg_fat) FILTER (WHERE milk_type = 'B'),
               sum(kg_snf) FILTER (WHERE milk_type = 'B'), sum(lr) FILTER (WHERE milk_type = 'B'),
               count(*) FILTER (WHERE milk_type = 'B'),
               sum(ltrs) FILTER (WHERE milk_type = 'C'), sum(amount) FILTER (WHERE milk_type = 'C'),
               sum(kgs) FILTER (WHERE milk_type = 'C'), sum(kg_fat) FILTER (WHERE milk_type = 'C'),
               sum(kg_snf) FILTER (WHERE milk_type = 'C'), sum(lr) FILTER (WHERE milk_type = 'C'),
               count(*) FILTER (WHERE milk_type = 'C'),
               sum(ltrs), sum(amount)
        FROM MILK_RECEIPTS WHERE receipt_date = :d AND milk_session = 'AM' AND record_status = 'Active')"),
                                   {{QStringLiteral("d"), services::isoDate(kDay)}});
    QVERIFY(q.next());
    QStringList expected;
    // Columns 6 and 13 are the counts. They are compared as plain numbers, like t.count, and every
    // other column goes through shown.
    for (int column = 0; column < 16; ++column)
        expected << (column == 6 || column == 13 ? q.value(column).toString() : shown(q.value(column)));
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(WorkTablesTest)
#include "tst_work_tables.moc"
