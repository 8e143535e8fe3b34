// "Rate Formula Verification" of the manual entry screen: every cow FAT and LR pair of
// the dated rate chart goes through the screen's pricing into RATE_CHART_REPORT.

#include "daybook/entry_screen.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/sql.h"
#include "society.h"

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
                harness::rateChartRow({.effectiveDate = QDate::fromString(QLatin1String(date), Qt::ISODate),
                                       .fat = fat,
                                       .snf = std::nullopt,
                                       .lr = lr,
                                       .rate = 30,
                                       .milkType = "C"});
    harness::rateChartRow({.fat = 7, .snf = std::nullopt, .lr = 28, .rate = 50, .milkType = "B"});
    harness::rateChartReportRow({.fat = 1, .snf = std::nullopt, .lr = 1, .rate = 1, .milkType = {}});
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
