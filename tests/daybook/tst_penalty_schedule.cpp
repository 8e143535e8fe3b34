// The dairy's SNF penalty schedule loaded with script/load-penalties, as a new site does
// before its first receipt: a good file replaces the schedule and prices the milk, a file
// with a bad line changes nothing and names the line.

#include "daybook/penalty_pricing.h"
#include "sandbox.h"
#include "services/database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
// Exit code and merged output of one script run; -1 and empty output when the CSV could not be
// written.
struct Run {
    int exitCode = -1;
    QString output;
};

Run loadPenalties(const harness::Sandbox &sandbox, const QByteArray &csv)
{
    const QString file = sandbox.path(QStringLiteral("penalties.csv"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(csv);
    out.close();
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    // The script is found relative to QUELM_TEST_DIR and given the CSV path; merged channels put
    // its error text into output.
    script.start(QDir(qEnvironmentVariable("QUELM_TEST_DIR")).filePath(QStringLiteral("../../script/load-penalties")),
                 {file});
    // Waits at most 30 seconds for the script.
    script.waitForFinished(30000);
    return {script.exitCode(), QString::fromUtf8(script.readAll())};
}

// Builds a fresh lookup on each call, so every check reads the schedule as it now stands.
std::optional<double> penalty(QChar type, double snf)
{
    return daybook::snfPenaltyLookup(services::snfDb())(type, snf);
}
} // namespace

class PenaltyScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void aGoodFilePricesWithItsPenalties();
    void aBadLineLoadsNothing_data();
    void aBadLineLoadsNothing();
};

void PenaltyScheduleTest::aGoodFilePricesWithItsPenalties()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // Settings for the before and after buffalo price at FAT 6.5 and SNF 8.9.
    const daybook::RateSettings settings{0.36, 700, 300, 0, 0};
    const double before = daybook::buffaloRate("6.5", 8.9, settings, daybook::snfPenaltyLookup(services::snfDb()))
                              .value_or(QString())
                              .toDouble();
    // The heading line is skipped, and a lowercase c with spaces around the SNF is accepted, so
    // the second line loads as C 8.0.
    const Run run = loadPenalties(sandbox, "milk_type,snf,penality\nB,8.9,0.50\nc, 8.0 ,1.25\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output.trimmed(), QStringLiteral("Loaded 2 penalty lines."));
    QCOMPARE(penalty(u'B', 8.9), std::optional<double>(0.5));
    QCOMPARE(penalty(u'C', 8.0), std::optional<double>(1.25));
    QCOMPARE(penalty(u'B', 9.0), std::nullopt);
    const QString after =
        daybook::buffaloRate("6.5", 8.9, settings, daybook::snfPenaltyLookup(services::snfDb())).value_or(QString());
    // The loaded 0.5 penalty at B 8.9 lowers the same buffalo rate by exactly 0.5.
    QCOMPARE(after.toDouble(), before - 0.5);

    // A second file replaces the schedule whole.
    QCOMPARE(loadPenalties(sandbox, "milk_type,snf,penality\nC,8.1,2\n").exitCode, 0);
    // The earlier B 8.9 row is gone.
    QCOMPARE(penalty(u'B', 8.9), std::nullopt);
    QCOMPARE(penalty(u'C', 8.1), std::optional<double>(2));
}

void PenaltyScheduleTest::aBadLineLoadsNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown milk type") << QByteArray("milk_type,snf,penality\nB,8.9,0.5\nX,8.0,1\n") << "line 3";
    QTest::newRow("penalty not a number") << QByteArray("milk_type,snf,penality\nC,8.1,1x\n") << "line 2";
    QTest::newRow("SNF missing") << QByteArray("milk_type,snf,penality\nB,,0.5\n") << "line 2";
    QTest::newRow("two points") << QByteArray("milk_type,snf,penality\nB,8.9.1,0.5\n") << "line 2";
    // A file with no data lines fails too.
    QTest::newRow("heading only") << QByteArray("milk_type,snf,penality\n") << "nothing was loaded";
    QTest::newRow("SQL in a cell") << QByteArray("milk_type,snf,penality\n\"B'); DELETE FROM SNF_PENALITIES;--\",8,1\n")
                                   << "line 2";
}

void PenaltyScheduleTest::aBadLineLoadsNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, named);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // Each case starts from a loaded B 8.9 penalty of 0.5, so the test can see that a failed load
    // changes nothing.
    QCOMPARE(loadPenalties(sandbox, "milk_type,snf,penality\nB,8.9,0.50\n").exitCode, 0);
    const Run run = loadPenalties(sandbox, csv);
    QVERIFY(run.exitCode != 0);
    // The output must name the bad line, and it is printed if the check fails.
    QVERIFY2(run.output.contains(named), qPrintable(run.output));
    QCOMPARE(penalty(u'B', 8.9), std::optional<double>(0.5));
}

QTEST_MAIN(PenaltyScheduleTest)
#include "tst_penalty_schedule.moc"
