// A receipt reported as saved survives the program being killed at any moment, and no
// receipt is ever left without its audit row.

#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <csignal>

class SaveDurabilityTest : public QObject {
    Q_OBJECT
private slots:
    void killedMidSaveLosesNothingReported();
};

void SaveDurabilityTest::killedMidSaveLosesNothingReported()
{
    harness::Sandbox sandbox;
    const QString helper = qEnvironmentVariable("QUELM_TEST_BIN") + QStringLiteral("/helper_save_loop");
    // The program folder exists before the first kill: a first start cut short before its
    // database file was made is another case (the start-up refuses such a folder).
    sandbox.openDatabases();
    services::closeDatabases();
    QSet<int> reported;
    for (int round = 0; round < 6; ++round) {
        QProcess loop;
        loop.setProgram(helper);
        loop.setProcessChannelMode(QProcess::SeparateChannels);
        loop.start();
        QVERIFY2(loop.waitForStarted(), qPrintable(loop.errorString()));
        // The kill lands among the saves, however long the start takes (a slower build,
        // a busy machine): the first one is reported before the wait begins.
        QVERIFY2(loop.waitForReadyRead(), loop.readAllStandardError().constData());
        QTest::qWait(50 + int(QRandomGenerator::global()->bounded(250)));
        ::kill(pid_t(loop.processId()), SIGKILL);
        QVERIFY(loop.waitForFinished(5000));
        for (const QByteArray &line : loop.readAllStandardOutput().split('\n'))
            if (line.startsWith("saved "))
                reported.insert(line.mid(6).toInt());
        QVERIFY2(!loop.readAllStandardError().contains("cannot"), "the helper could not open the databases");

        sandbox.openDatabases();
        const auto db = services::mainDb();
        QCOMPARE(services::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QSet<int> stored;
        QSqlQuery rows = services::runSql(db, QStringLiteral("SELECT record_no FROM MILK_RECEIPTS"));
        while (rows.next())
            stored.insert(rows.value(0).toInt());
        QVERIFY2(stored.contains(reported), "a receipt reported as saved is missing");
        QCOMPARE(services::scalar(db, QStringLiteral(
                     "SELECT count(*) FROM MILK_RECEIPTS r WHERE NOT EXISTS (SELECT 1 FROM MILK_RECEIPTS_LOG l "
                     "WHERE l.receipt_date = r.receipt_date AND l.record_no = r.record_no)")).toInt(), 0);
        QCOMPARE(services::scalar(db, QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_LOG")).toInt(), stored.size());
        // Numbers stay unique across the kills.
        QCOMPARE(services::scalar(db, QStringLiteral("SELECT count(DISTINCT record_no) FROM MILK_RECEIPTS")).toInt(), stored.size());
        services::closeDatabases();
    }
    QVERIFY(!reported.isEmpty());
}

QTEST_MAIN(SaveDurabilityTest)
#include "tst_save_durability.moc"
