// "Rate Formula Verification" of the manual entry screen: every cow FAT and LR pair of
// the dated rate chart goes through the screen's pricing into RATE_CHART_REPORT.

#include "daybook/entry_screen.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class RateVerificationTest : public QObject {
    Q_OBJECT
private slots:
    void everyCowPairIsStoredAndTheReportFileLeftEmpty();
};

void RateVerificationTest::everyCowPairIsStoredAndTheReportFileLeftEmpty()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    sandbox.setClock(QDateTime(QDate(2026, 12, 12), QTime(6, 5)));
    const auto db = services::mainDb();
    // Two charts repeat the pairs; buffalo rows are left out of the check.
    for (const char *date : {"2026-11-01", "2026-12-01"})
        for (double fat : {3.5, 4.0, 4.5})
            for (double lr : {26.0, 28.0, 30.0})
                services::runSql(db,
                                 QStringLiteral("INSERT INTO RATE_CHART (effective_date, FAT, lr, Rate, milk_type) "
                                                "VALUES (:d, :f, :l, 30, 'C')"),
                                 {{"d", QLatin1String(date)}, {"f", fat}, {"l", lr}});
    services::runSql(db, QStringLiteral("INSERT INTO RATE_CHART (FAT, lr, Rate, milk_type) VALUES (7, 28, 50, 'B')"));
    services::runSql(db, QStringLiteral("INSERT INTO RATE_CHART_REPORT (FAT, lr, Rate) VALUES (1, 1, 1)"));
    {
        services::ReportTextFile file;
        file.writeLine(QStringLiteral("an earlier report"));
        QVERIFY(!file.close());
    }

    daybook::EntryScreen screen;
    screen.load();
    screen.show();
    auto *command5 = screen.findChild<QPushButton *>(QStringLiteral("Command5"));
    QVERIFY(command5->isEnabled());
    QTest::mouseClick(command5, Qt::LeftButton);

    QSqlQuery q = services::runSql(
        db, QStringLiteral("SELECT FAT || '/' || lr || '/' || Rate FROM RATE_CHART_REPORT ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    // No producer on the screen: the pricing leaves no rate, and every row gets 0.
    QCOMPARE(rows, (QStringList{"3.5/26.0/0.0", "3.5/28.0/0.0", "3.5/30.0/0.0", "4.0/26.0/0.0", "4.0/28.0/0.0",
                                "4.0/30.0/0.0", "4.5/26.0/0.0", "4.5/28.0/0.0", "4.5/30.0/0.0"}));
    QCOMPARE(screen.findChild<QLineEdit *>(QStringLiteral("txtFat"))->text(), QStringLiteral("4.5"));
    QCOMPARE(screen.findChild<QLineEdit *>(QStringLiteral("txtLR"))->text(), QStringLiteral("30"));
    QCOMPARE(services::readReportBytes(), QByteArray());
    QCOMPARE(sandbox.messageTexts(), QStringList{});
}

QTEST_MAIN(RateVerificationTest)
#include "tst_rate_verification.moc"
