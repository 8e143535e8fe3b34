// A producer's bank details are one row per producer: a save changes his first row (the
// lowest rowid among his rows) and adds one only when he has none; other producers' rows
// stay as they are.

#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "store/producers.h"
#include "store/rows.h"

#include <QTest>

class ProducersStoreTest : public QObject {
    Q_OBJECT
private slots:
    void bankDetailsFirstRow_data();
    void bankDetailsFirstRow();
};

namespace {

// The stored rows as "pno:bank", in rowid order.
QStringList storedBanks()
{
    QSqlQuery q = services::runSql(
        services::mainDb(), QStringLiteral("SELECT pno, bank_name FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toString());
    return rows;
}

} // namespace

void ProducersStoreTest::bankDetailsFirstRow_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("no rows: his row is added") << QStringList{} << QStringList{"7:NEW"};
    QTest::newRow("another producer's row stays") << QStringList{"8:SBI"} << QStringList{"8:SBI", "7:NEW"};
    QTest::newRow("his row is changed") << QStringList{"8:SBI", "7:OLD"} << QStringList{"8:SBI", "7:NEW"};
    QTest::newRow("two rows of his: the lowest rowid is changed")
        << QStringList{"7:FIRST", "8:SBI", "7:SECOND"} << QStringList{"7:NEW", "8:SBI", "7:SECOND"};
}

void ProducersStoreTest::bankDetailsFirstRow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    store::ensureIfscColumn(services::mainDb());
    for (const QString &row : before) {
        const QStringList parts = row.split(u':');
        store::insertRow(services::mainDb(), store::kProducersAdditionalDetails,
                         {{QStringLiteral("pno"), parts.at(0).toDouble()}, {QStringLiteral("bank_name"), parts.at(1)}});
    }
    store::storeBankDetails(services::mainDb(), 7, QStringLiteral("RAMU"),
                            {QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NEW"), QStringLiteral("1"),
                             QStringLiteral("9"), QStringLiteral("NA")});
    QCOMPARE(storedBanks(), after);
}

QTEST_GUILESS_MAIN(ProducersStoreTest)
#include "tst_producers_store.moc"
