// The program's start: the splash, the start-up sequence of the main window and what it
// leaves in a fresh program folder.

#include "app/launcher.h"
#include "app/main_window.h"
#include "app/splash_screen.h"
#include "program_run.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "society.h"
#include "virtual_ports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

namespace {

// Every table, column and index of both databases, in a stable order.
QString schemaDump()
{
    // Each catalogue row becomes one line of type, name and SQL text, sorted by type then name, so
    // two dumps are equal only when the catalogue rows read are the same.
    QString dump;
    for (const QSqlDatabase &db : {services::mainDb(), services::snfDb()}) {
        QSqlQuery q = services::runSql(services::mainDb(), QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
        while (q.next())
            dump += q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString() + u'\n';
    }
    return dump;
}

// Returns a table's column names in declaration order (ordered by cid), with the table name bound
// as a parameter; a table that does not exist gives an empty list.
QStringList columns(const QString &table)
{
    QStringList names;
    QSqlQuery q = services::runSql(services::mainDb(), QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                                   {{QStringLiteral("t"), table}});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

using Run = harness::ProgramRun;

} // namespace

// Each private slot is a test that QtTest runs in turn; a slot ending in _data supplies the rows
// for the test of the same name.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesTheSchemaAndASecondChangesNothing();
    void startUpValues();
    void eDateStaysOptionalWhileRowsLackIt();
    void missingDatabaseEndsTheProgram();
    void aDamagedDatabaseIsCalledDamaged_data();
    void aDamagedDatabaseIsCalledDamaged();
    void shortDateFailureEndsTheProgram();
    void portsAreCounted();
    void escOnTheSplashTouchesNothing();
    void clickThenEnterOpensTheMainWindowOnce();
    void theWelcomeTextStaysOverTheMenus();
    void theMainWindowFillsItsScreen();
};

// The first run sits in its own block so its window and databases are gone before the second start
// reopens the same folder.
void StartupTest::firstStartCreatesTheSchemaAndASecondChangesNothing()
{
    harness::Sandbox sandbox;
    QString first;
    {
        Run run;
        QVERIFY(run.started);
        for (const char *table : {"PRINTER", "BCC", "RATE_CHART_OLD_MODEL", "BACKUP_DATES", "MASTER_ARREARS_DAIRY",
                                  "MASTER_RECOVERIES_DAIRY", "PORT_SETTINGS", "WEIGHING_MODEL", "EXPORT_PATH",
                                  "SOCIETY_MASTER", "PRODUCERS", "PRODUCERS_ADDITIONAL_DETAILS", "PAISE_AFTER_10_FAT",
                                  "RATE_CHART", "RATE_CHART_REPORT", "MILK_RECEIPTS_LOG", "MILK_RECEIPTS_REPORT", "DAIRY",
                                  "MASTER_EXPENCES", "MASTER_INCOMES", "MASTER_RECOVERIES"})
            QVERIFY2(services::tableExists(services::mainDb(), QLatin1String(table)), table);
        QVERIFY(services::tableExists(services::snfDb(), QStringLiteral("SNF_PENALITIES")));

        // The day book keeps its defined column order, the added columns last.
        QCOMPARE(columns(QStringLiteral("MILK_RECEIPTS")),
                 QStringList({"receipt_date", "milk_session", "producer_no", "producer_name", "milk_type", "ltrs", "fat",
                              "lr", "snf", "rate", "amount", "record_no", "receipt_type", "entry_date", "entry_time",
                              "deleted_date", "deleted_time", "kgs", "kg_fat", "kg_snf", "society_name", "s_no",
                              "record_status", "weighing_ltrs", "session_date", "e_date", "upload_status"}));
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('MILK_RECEIPTS') WHERE name = 'e_date'")).toInt(), 1);
        // The insert leaves out record_status, so the value read next can only come from the
        // column's default.
        services::runSql(services::mainDb(), QStringLiteral("INSERT INTO MILK_RECEIPTS (receipt_date, e_date) VALUES ('2026-12-12', '12/12/2026')"));
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT record_status FROM MILK_RECEIPTS")).toString(), QStringLiteral("Active"));
        for (const char *index : {"Uidx_Products_MILK_RECEIPTS", "Uidx_Products_MILK_RECEIPTS_LOG"})
            QVERIFY2(services::scalar(services::mainDb(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :n"),
                                      {{QStringLiteral("n"), QLatin1String(index)}}).isValid(), index);

        // group_concat over every PRINTER row gives exactly that one text only when the start
        // seeded a single row of that mode.
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT group_concat(printer_model) FROM PRINTER")).toString(), QStringLiteral("Normal"));
        QCOMPARE(services::appState().printerMode, QStringLiteral("Normal"));
        // The catalogue is captured while the first run is still open, for comparison after the
        // restart.
        first = schemaDump();
    }
    // No message box was raised by the first start.
    QVERIFY(sandbox.messages.isEmpty());

    Run again;
    QVERIFY(again.started);
    QCOMPARE(schemaDump(), first);
    // A second start must not seed another printer row; the count stays 1.
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM PRINTER")).toInt(), 1);
    QVERIFY(sandbox.messages.isEmpty());
}

// The first start runs with no stored society, then the test stores values that the second start
// must read back.
void StartupTest::startUpValues()
{
    harness::Sandbox sandbox;
    {
        Run run;
        QCOMPARE(services::appState().societyName, QStringLiteral("NA"));
        QCOMPARE(services::appState().weighingModel, QStringLiteral("Satwik"));
        QCOMPARE(run.window.statusBar()->currentMessage(),
                 QStringLiteral("Welcome To Norvale Dairy (Milk Collection Society Manager)"));
        QCOMPARE(run.window.statusBar()->objectName(), QStringLiteral("stamain"));
        // Two societies are stored; the second start is expected to show the name given first.
        harness::society({.name = "SRI RAMA MPCS"});
        harness::society({.name = "SECOND"});
        harness::weighingModel(QStringLiteral("Essae"));
    }
    Run run;
    QCOMPARE(services::appState().societyName, QStringLiteral("SRI RAMA MPCS"));
    QCOMPARE(services::appState().weighingModel, QStringLiteral("Essae"));
}

// The databases are opened before any start, so the day book holds a row without e_date when the
// program starts.
void StartupTest::eDateStaysOptionalWhileRowsLackIt()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // A day book from before the added columns, with rows.
    services::runSql(services::mainDb(), QStringLiteral("INSERT INTO MILK_RECEIPTS (receipt_date, producer_no) VALUES ('2020-01-01', 7)"));
    Run run;
    QVERIFY(run.started);
    // With a row lacking e_date, the start leaves the column nullable (0) instead of failing on
    // the NOT NULL rule, and keeps the row.
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('MILK_RECEIPTS') WHERE name = 'e_date'")).toInt(), 0);
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toInt(), 1);
    QVERIFY(sandbox.messages.isEmpty());

    // Once every row has its e_date, the next start makes the column required and keeps the rows and the index.
    services::runSql(services::mainDb(), QStringLiteral("UPDATE MILK_RECEIPTS SET e_date = '01/01/2020'"));
    // After every row is filled, the next start makes e_date required and must keep producer 7's
    // row and the unique index.
    Run later;
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('MILK_RECEIPTS') WHERE name = 'e_date'")).toInt(), 1);
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT producer_no FROM MILK_RECEIPTS")).toInt(), 7);
    QVERIFY(services::scalar(services::mainDb(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'Uidx_Products_MILK_RECEIPTS'")).isValid());
}

// Only an empty SNF file is written, so the main database is absent when the program starts.
void StartupTest::missingDatabaseEndsTheProgram()
{
    harness::Sandbox sandbox;
    QDir().mkpath(sandbox.path(QStringLiteral("DATA")));
    harness::writeFile(sandbox.path(QStringLiteral("DATA/SNF.db")), QByteArray());
    {
        Run run;
        QVERIFY(!run.started);
    }
    // One critical message names the missing main file, and the start creates no such file.
    QCOMPARE(sandbox.messages.size(), 1);
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QVERIFY(sandbox.messages.first().text.contains(QStringLiteral("Quelm.db")));
    QVERIFY(!QFileInfo::exists(sandbox.path(QStringLiteral("DATA/Quelm.db"))));

    // A file that is not a database is refused the same way, and left as it was.
    harness::writeFile(sandbox.path(QStringLiteral("DATA/Quelm.db")), "not a database at all, just text");
    // Earlier messages are cleared so the count below covers only the second start.
    sandbox.messages.clear();
    {
        Run run;
        QVERIFY(!run.started);
    }
    QCOMPARE(sandbox.messages.size(), 1);
    QVERIFY(sandbox.messages.first().text.contains(QStringLiteral("Quelm.db")));
}

// Each row gives a file offset, the bytes written there and the reason text the message must
// contain.
void StartupTest::aDamagedDatabaseIsCalledDamaged_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    // Bytes written at offset 0 replace the start of the file header.
    QTest::newRow("a header that is not a database's")
        << qint64(0) << QByteArray("Not a database!") << "it is not a database file";
    // The byte after the file header is the page type of the catalogue's first page.
    QTest::newRow("a catalogue page that fails the check") << qint64(100) << QByteArray("\xff") << "its check fails: ";
}

void StartupTest::aDamagedDatabaseIsCalledDamaged()
{
    QFETCH(qint64, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    harness::Sandbox sandbox;
    // A valid database is created and then closed, so the file can be damaged on disk and opened
    // again by the start.
    sandbox.openDatabases();
    services::closeDatabases();
    const QString file = sandbox.path(QStringLiteral("DATA/Quelm.db"));
    {
        // The QFile sits in its own block so the bytes are written and the file closed before the
        // start reads it.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        QVERIFY(damaged.seek(at));
        QCOMPARE(damaged.write(bytes), bytes.size());
    }
    {
        Run run;
        QVERIFY(!run.started);
    }
    QCOMPARE(sandbox.messages.size(), 1);
    const QString text = sandbox.messages.first().text;
    // The message must begin with the path in native separators and the row's reason, then advise
    // restoring from a backup.
    QVERIFY2(text.startsWith(QStringLiteral("The database %1 is damaged: %2").arg(QDir::toNativeSeparators(file), why)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Restore the file from a backup")), qPrintable(text));
}

void StartupTest::shortDateFailureEndsTheProgram()
{
    harness::Sandbox sandbox;
    // The short-date setter is replaced by one that reports failure, so the start must stop with a
    // single message that has no icon.
    services::setShortDateSetter([] { return false; });
    Run run;
    QVERIFY(!run.started);
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Regional Settings Failed")});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::None);
}

void StartupTest::portsAreCounted()
{
    harness::Sandbox sandbox;
    {
        // Without virtual ports the label and the stored count both read 0; the stored values are
        // compared as doubles.
        Run run;
        QCOMPARE(run.window.launcher()->findChild<QLabel *>(QStringLiteral("lblTotalAvailablePorts"))->text(),
                 QStringLiteral("No Of Serial Ports : 0"));
        QCOMPARE(services::appState().comPortCount, 0.0);
    }
    // Two virtual port pairs, numbered 2 and 5, must exist before the second start counts them.
    harness::VirtualPortPair com2(2);
    harness::VirtualPortPair com5(5);
    QVERIFY2(com2.isReady() && com5.isReady(), qPrintable(com2.errorText() + com5.errorText()));
    Run run;
    QCOMPARE(run.window.launcher()->findChild<QLabel *>(QStringLiteral("lblTotalAvailablePorts"))->text(),
             QStringLiteral("No Of Serial Ports : 2"));
    QCOMPARE(services::appState().comPortCount, 2.0);
    // The count is 2 and the last port found is 5, the higher of the two numbers.
    QCOMPARE(services::appState().lastComPortFound, 5.0);
}

void StartupTest::escOnTheSplashTouchesNothing()
{
    harness::Sandbox sandbox;
    int opened = 0;
    // The opener only counts its calls, so the test can see whether the splash tried to open the
    // main window.
    app::SplashScreen splash([&] { ++opened; return true; });
    QSignalSpy quit(&splash, &app::SplashScreen::quitRequested);
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Escape);
    QCOMPARE(quit.count(), 1);
    // The wait gives any delayed open time to run before the count is checked.
    QTest::qWait(60);
    QCOMPARE(opened, 0);
    // Esc must not create the DATA folder in the sandbox.
    QVERIFY(!QFileInfo::exists(sandbox.path(QStringLiteral("DATA"))));
}

void StartupTest::clickThenEnterOpensTheMainWindowOnce()
{
    harness::Sandbox sandbox;
    int opened = 0;
    app::SplashScreen splash([&] { ++opened; return true; });
    splash.show();
    // A click on the picture and then Return are two ways to continue; together they must open the
    // main window only once.
    QTest::mouseClick(splash.findChild<QWidget *>(QStringLiteral("Image1")), Qt::LeftButton);
    QTest::qWait(40);
    QTest::keyClick(&splash, Qt::Key_Return);
    // QTRY_COMPARE keeps polling until the first open happens.
    QTRY_COMPARE(opened, 1);
    QVERIFY(!splash.isVisible());
    // The wait lets any second, delayed open show up before the count is checked again.
    QTest::qWait(60);
    QCOMPARE(opened, 1);
}

void StartupTest::theWelcomeTextStaysOverTheMenus()
{
    harness::Sandbox sandbox;
    Run run;
    QVERIFY(run.started);
    const QString welcome = QStringLiteral("Welcome To Norvale Dairy (Milk Collection Society Manager)");
    // A menu item without a status tip, then one with a tip, then none again.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&run.window, &none);
    QCOMPARE(run.window.statusBar()->currentMessage(), welcome);
    QStatusTipEvent tip{QStringLiteral("Producers")};
    QApplication::sendEvent(&run.window, &tip);
    QCOMPARE(run.window.statusBar()->currentMessage(), QStringLiteral("Producers"));
    QApplication::sendEvent(&run.window, &none);
    QCOMPARE(run.window.statusBar()->currentMessage(), welcome);
}

void StartupTest::theMainWindowFillsItsScreen()
{
    harness::Sandbox sandbox;
    app::MainWindow window;
    // After showFullSize, the outer frame must match the screen's available area, which excludes
    // areas such as taskbars.
    window.showFullSize();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().size(), window.screen()->availableGeometry().size());
}

// QTEST_MAIN creates the application object and runs every test slot of StartupTest.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
