// The copy of the legacy day book DAIRY into the day book and the maintenance indexes,
// driven through the screen DATA_VERIFICATION_NEW.

#include "app/main_menu.h"
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "settings/migration.h"
#include "settings/migration_screen.h"
#include "settings/register_migration.h"
#include "ui/grid.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A fixed clock for the sandbox; the copy stamps entry_date with its date "2024-03-05" and puts
// its time into entry_time, as the expected values in copyTakesTheRangeOnceWithItsKeysAndNumbers
// show.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 15, 30));

// Runs an SQL file from the fixtures folder under QUELM_TEST_DIR on the main database. If the file
// cannot be opened, QVERIFY2 records the failure and returns from this helper only.
void runFixture(const QString &name)
{
    QFile f(QDir(qEnvironmentVariable("QUELM_TEST_DIR")).filePath(QStringLiteral("fixtures/") + name));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    services::runSql(services::mainDb(), QString::fromUtf8(f.readAll()));
}

// The day book as the start-up leaves it: e_date is required of every receipt.
void openDayBook(harness::Sandbox &sandbox)
{
    sandbox.openDatabases();
    sandbox.setClock(kNow);
    // The clock is set before the start-up schema runs and before any copy stamps times from it.
    services::schema::startupGroup1(services::mainDb());
}

// Lists each receipt as its 13 columns joined with "|", in record_no order. record_no and
// producer_no are cast to INTEGER so that they print as "5000" instead of "5000.0", the form the
// stored values take (see recordNumbersRunAcrossTheDays).
QStringList migratedRows()
{
    QSqlQuery q = services::runSql(services::mainDb(), QStringLiteral(R"(
        SELECT CAST(record_no AS INTEGER), receipt_date, milk_session, CAST(producer_no AS INTEGER), producer_name,
               milk_type, ltrs, fat, lr, snf, rate, amount, receipt_type
        FROM MILK_RECEIPTS ORDER BY record_no)"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // The count of 13 must match the columns in the SELECT above.
        for (int i = 0; i < 13; ++i)
            cells << q.value(i).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// Owns one shown MigrationScreen. The QPointer turns null if the screen is destroyed first, and
// deleting a null pointer does nothing, so the destructor works either way.
struct Screen {
    QPointer<settings::MigrationScreen> screen = new settings::MigrationScreen;
    Screen() { screen->show(); }
    ~Screen() { delete screen; }
    // findChild returns nullptr when no child has that name, so callers get null for a wrong name.
    template <class W> W *get(const char *name) { return screen->findChild<W *>(QLatin1String(name)); }
    ui::Grid *grid() { return get<ui::Grid>("flgEntryGrid"); }
    // Sets the From and To dates and then clicks Command2, the button that starts the copy.
    void copy(const QDate &from, const QDate &to)
    {
        get<QDateEdit>("dtpFromDate")->setDate(from);
        get<QDateEdit>("dtpToDate")->setDate(to);
        QTest::mouseClick(get<QPushButton>("Command2"), Qt::LeftButton);
    }
    // Reads column 1 of every grid row except row 0, which holds the "Receipt Date" header.
    QStringList days()
    {
        QStringList texts;
        for (int row = 1; row < grid()->rows(); ++row)
            texts << grid()->textMatrix(row, 1);
        return texts;
    }
};

} // namespace

class MigrationTest : public QObject {
    Q_OBJECT
private slots:
    void key_data();
    void key();
    void session_data();
    void session();
    void copyTakesTheRangeOnceWithItsKeysAndNumbers();
    void eachRunNumbersFrom5000();
    void recordNumbersRunAcrossTheDays();
    void copyThatStopsSaysSo_data();
    void copyThatStopsSaysSo();
    void indexButtons_data();
    void indexButtons();
    void openedFromTheMenu();
    void exitForcesTheShortDate();
};

// Each key is "C" + producer number + date as ddMMyyyy + day + milk type. For example, 17, 5 June
// 2015, "A", "B" gives "C17" + "05062015" + "AB". A producer number of 17.0 prints as "17", and a
// null one adds nothing, giving "C02012015AB".
void MigrationTest::key_data()
{
    QTest::addColumn<QVariant>("pno");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("tmilk");
    QTest::addColumn<QString>("key");
    QTest::newRow("producer 17, buffalo, morning") << QVariant(17.0) << QDate(2015, 6, 5) << "A"
                                                   << "B"
                                                   << "C1705062015AB";
    QTest::newRow("cow, evening") << QVariant(210.0) << QDate(2015, 12, 31) << "P"
                                  << "C"
                                  << "C21031122015PC";
    QTest::newRow("no producer number") << QVariant() << QDate(2015, 1, 2) << "A"
                                        << "B"
                                        << "C02012015AB";
}

void MigrationTest::key()
{
    QFETCH(QVariant, pno);
    QFETCH(QDate, date);
    QFETCH(QString, day);
    QFETCH(QString, tmilk);
    QFETCH(QString, key);
    QCOMPARE(settings::migrationKey(pno, date, day, tmilk), key);
}

// Only an upper-case "A" or "P" maps to a session; any other letter, a lower-case one or an empty
// string gives "N".
void MigrationTest::session_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("session");
    QTest::newRow("A is the morning") << "A"
                                      << "AM";
    QTest::newRow("P is the evening") << "P"
                                      << "PM";
    QTest::newRow("M is neither") << "M"
                                  << "N";
    QTest::newRow("a small a is neither") << "a"
                                          << "N";
    QTest::newRow("none") << ""
                          << "N";
}

void MigrationTest::session()
{
    QFETCH(QString, day);
    QFETCH(QString, session);
    QCOMPARE(settings::migratedSession(day), session);
}

void MigrationTest::copyTakesTheRangeOnceWithItsKeysAndNumbers()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    // e_date is NOT NULL after start-up, so the copy must fill it for every receipt or the insert
    // fails.
    QVERIFY(services::scalar(
                services::mainDb(),
                QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('MILK_RECEIPTS') WHERE name = 'e_date'"))
                .toBool());
    runFixture(QStringLiteral("dairy_legacy.sql"));

    Screen s;
    // Before any copy, the grid shows one empty data row.
    QCOMPARE(s.days(), QStringList{QString()});
    QCOMPARE(s.grid()->textMatrix(0, 1), QStringLiteral("Receipt Date"));
    s.copy(QDate(2015, 6, 5), QDate(2015, 6, 7));
    // No message at all is expected from a successful copy.
    QCOMPARE(sandbox.messages.size(), 0);
    const QStringList expected = {
        "5000|2015-06-05|AM|17|RAMU|B|10.5|7.2|28|8.9|45.5|477.75|C1705062015AB",
        "5001|2015-06-05|PM|21|SITA|C|4|4.1|27|8.5|30|120|C2105062015PC",
        "5003|2015-06-06|N|33|GOPI|B|6|6.8|29|9|44|264|C3306062015MB",
        "5004|2015-06-07|PM|40|LAKSHMI|C|3|4|26|8.4|29|87|C4007062015PC",
    };
    QCOMPARE(migratedRows(), expected);
    // What the copy writes besides the legacy values, and what it leaves empty.
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral(R"(
        SELECT group_concat(DISTINCT CAST(s_no AS INTEGER) || '|' || entry_date || '|' || entry_time || '|' || kgs || '|'
               || kg_fat || '|' || kg_snf || '|' || weighing_ltrs || '|' || record_status || '|'
               || coalesce(society_name, '-') || coalesce(upload_status, '-') || coalesce(deleted_date, '-')
               || coalesce(deleted_time, '-') || coalesce(session_date, '-'))
        FROM MILK_RECEIPTS)"))
                 .toString(),
             QStringLiteral("12345678|2024-03-05|1899-12-30 10:15:30|0.0|0.0|0.0|0.0|Active|-----"));
    // e_date is written as dd/MM/yyyy, while receipt_date stays in ISO form.
    QCOMPARE(services::scalar(
                 services::mainDb(),
                 QStringLiteral(
                     "SELECT group_concat(e_date, ' ') FROM (SELECT e_date FROM MILK_RECEIPTS ORDER BY record_no)"))
                 .toString(),
             QStringLiteral("05/06/2015 05/06/2015 06/06/2015 07/06/2015"));
    // The days list is newest first, one entry per copied day.
    QCOMPARE(s.days(), QStringList({"07/06/2015", "06/06/2015", "05/06/2015"}));
    QCOMPARE(s.get<QProgressBar>("ProgressBar1")->value(), 5);

    // A second run over the same range adds nothing.
    s.copy(QDate(2015, 6, 5), QDate(2015, 6, 7));
    QCOMPARE(migratedRows(), expected);
    QCOMPARE(sandbox.messages.size(), 0);
}

void MigrationTest::eachRunNumbersFrom5000()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    runFixture(QStringLiteral("dairy_legacy.sql"));
    Screen s;
    // Every run starts numbering again at 5000: the two single-day runs give 5000 and 5001 for 5
    // June, then 5000 again for 8 June.
    s.copy(QDate(2015, 6, 5), QDate(2015, 6, 5));
    s.copy(QDate(2015, 6, 8), QDate(2015, 6, 8));
    QCOMPARE(services::scalar(
                 services::mainDb(),
                 QStringLiteral(
                     "SELECT group_concat(CAST(record_no AS INTEGER) || '@' || receipt_date, ' ') FROM MILK_RECEIPTS"))
                 .toString(),
             QStringLiteral("5000@2015-06-05 5001@2015-06-05 5000@2015-06-08"));
    // A From date after the To date selects nothing.
    s.copy(QDate(2015, 6, 7), QDate(2015, 6, 6));
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toInt(), 3);
    // With a reversed range nothing is copied, and the progress bar's maximum is 1, not 0.
    QCOMPARE(s.get<QProgressBar>("ProgressBar1")->maximum(), 1);
}

void MigrationTest::recordNumbersRunAcrossTheDays()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    // Three days of 200 legacy receipts each, more than one batch of the copy.
    services::runSql(services::mainDb(), QStringLiteral(R"(
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599)
        INSERT INTO DAIRY (sno, pno, date, day, tmilk, liters, lr, fat, snf, lrate, amount, pname)
        SELECT i, i % 100 + 1, date('2015-06-05', '+' || (i / 200) || ' days'),
               CASE WHEN i % 200 < 100 THEN 'A' ELSE 'P' END, 'B', 5, 28, 7, 9, 40, 200, 'P' || i FROM n)"));
    Screen s;
    s.copy(QDate(2015, 6, 5), QDate(2015, 6, 7));
    QCOMPARE(sandbox.messages.size(), 0);
    // The 600 receipts are numbered 5000 to 5599 without a gap across both day boundaries. P250 (i
    // = 250, the second day) gets 5000 + 250 = 5250.
    QCOMPARE(services::scalar(
                 services::mainDb(),
                 QStringLiteral("SELECT count(*) || ' ' || min(record_no) || '-' || max(record_no) FROM MILK_RECEIPTS"))
                 .toString(),
             QStringLiteral("600 5000.0-5599.0"));
    QCOMPARE(services::scalar(
                 services::mainDb(),
                 QStringLiteral("SELECT CAST(record_no AS INTEGER) FROM MILK_RECEIPTS WHERE producer_name = 'P250'"))
                 .toInt(),
             5250);
    QCOMPARE(s.days(), QStringList({"07/06/2015", "06/06/2015", "05/06/2015"}));
}

void MigrationTest::copyThatStopsSaysSo_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kept");
    // Each message is "Copy Data Stopped: ", then the driver's error text, a newline, then the
    // count of receipts copied.
    QTest::newRow("no DAIRY table") << "DROP TABLE DAIRY"
                                    << "Copy Data Stopped: no such table: DAIRY Unable to execute statement\n"
                                       "0 Receipts Were Copied; Copy Data Again For The Rest."
                                    << 0;
    // The trigger refuses producer 33, the third receipt in range, and kept is still 0, so the
    // receipts written before it are not kept either.
    QTest::newRow("a receipt the day book refuses")
        << "CREATE TRIGGER refuse BEFORE INSERT ON MILK_RECEIPTS WHEN NEW.producer_no = 33 "
           "BEGIN SELECT RAISE(ABORT, 'receipt refused'); END"
        << "Copy Data Stopped: receipt refused Unable to fetch row\n0 Receipts Were Copied; Copy Data Again For The "
           "Rest."
        << 0;
}

void MigrationTest::copyThatStopsSaysSo()
{
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    QFETCH(int, kept);
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    runFixture(QStringLiteral("dairy_legacy.sql"));
    services::runSql(services::mainDb(), breakage);
    Screen s;
    s.copy(QDate(2015, 6, 5), QDate(2015, 6, 7));
    QCOMPARE(sandbox.messageTexts(), QStringList{message});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toInt(), kept);
}

// Each button should build an index named "Uidx_Products_" + table over the listed columns, in
// that order.
void MigrationTest::indexButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::newRow("Create Index - 1") << "Command4"
                                      << "MILK_RECEIPTS"
                                      << "receipt_date,milk_session";
    QTest::newRow("Create Index - 2") << "Command8"
                                      << "MILK_RECEIPTS_LOG"
                                      << "receipt_date,milk_session";
    QTest::newRow("Index For Table Dairy") << "Command7"
                                           << "DAIRY"
                                           << "date,day";
}

void MigrationTest::indexButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, columns);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    Screen s;
    // The Latin-1 buffer lives until the end of the full expression, which is long enough because
    // get turns it into a QLatin1String within the call.
    auto *b = s.get<QPushButton>(button.toLatin1().constData());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Successfully Indexed.")});
    QCOMPARE(services::scalar(services::mainDb(),
                              QStringLiteral("SELECT group_concat(name) FROM pragma_index_info(:i)"),
                              {{QStringLiteral("i"), QStringLiteral("Uidx_Products_") + table}})
                 .toString(),
             columns);
    // A second click on the same button must report the failure as a Critical message containing
    // "already exists", not pass silently.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(sandbox.messages.size(), 2);
    QCOMPARE(sandbox.messages.last().icon, services::MessageIcon::Critical);
    QVERIFY2(sandbox.messages.last().text.contains(QStringLiteral("already exists")),
             qPrintable(sandbox.messages.last().text));
}

void MigrationTest::openedFromTheMenu()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // The screens are registered before the menu is built, so triggering mnuCopyData can open
    // DATA_VERIFICATION_NEW, which is then found through ui::openScreen.
    settings::registerMigrationScreens();
    QMenuBar bar;
    app::buildMainMenu(&bar);
    QAction *item = bar.findChild<QAction *>(QStringLiteral("mnuCopyData"));
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QWidget *screen = ui::openScreen(QStringLiteral("DATA_VERIFICATION_NEW"));
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("DATA VERIFICATION"));
    // Four of the screen's buttons must be both hidden and disabled.
    for (const char *hidden : {"Command1", "Command3", "Command5", "Command6"}) {
        auto *b = screen->findChild<QPushButton *>(QLatin1String(hidden));
        QVERIFY(b && !b->isVisible() && !b->isEnabled());
    }
    delete screen;
}

void MigrationTest::exitForcesTheShortDate()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    Screen s;
    // A setter returning false makes Exit show "Regional Settings Failed." and keep the screen
    // open. After an empty function is set, the second Exit closes the screen, either deleting it
    // or hiding it.
    services::setShortDateSetter([] { return false; });
    QTest::mouseClick(s.get<QPushButton>("cmdExit"), Qt::LeftButton);
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Regional Settings Failed.")});
    QVERIFY(s.screen && s.screen->isVisible());
    services::setShortDateSetter({});
    QTest::mouseClick(s.get<QPushButton>("cmdExit"), Qt::LeftButton);
    QVERIFY(!s.screen || !s.screen->isVisible());
}

QTEST_MAIN(MigrationTest)
#include "tst_migration.moc"
