// What the operator meets when the disk holding the program folder is full: the start, a
// receipt, a master, a statement's work tables and the closing backups each say that the
// disk is full, store nothing half, and work again once there is room. The program folder
// stands on a small disk of its own, filled with a filler file.

#include "database_copy.h"
#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "entry_counter.h"
#include "masters/register.h"
#include "program_run.h"
#include "sandbox.h"
#include "screen_desk.h"
#include "services/backup.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "small_disk.h"
#include "society.h"
#include "statements/register_statements.h"
#include "template_reports.h"
#include "ui/handler_guard.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

using harness::rowsOf;

// Screen names handed to each ScreenDesk; the master and statement tests open SOCIETY and
// RPT_STATEMENT from this list.
const char *const kScreens[] = {"SOCIETY", "REPORT", "RPT_STATEMENT"};

using Run = harness::ProgramRun;
using harness::producersInCopy;

// The one box shown, which must be a critical one.
QString onlyCriticalBox(const harness::Sandbox &sandbox)
{
    // Any count other than one, or a single box that is not critical, returns a diagnostic text
    // instead of the box text, so the caller's check fails and its failure message lists every box
    // shown, joined by '|'.
    if (sandbox.messages.size() != 1 || sandbox.messages.first().icon != services::MessageIcon::Critical)
        return QStringLiteral("(not one critical box: %1)").arg(sandbox.messageTexts().join(u'|'));
    return sandbox.messages.first().text;
}

// "<first line>" then the database's own text on the line after it.
bool saysDiskFull(const QString &text, const QString &firstLine)
{
    // Exactly two lines are required. For example, the first line, a newline, then some database
    // error text passes; the bare first line gives one line and fails, and a third line also
    // fails.
    const QStringList lines = text.split(u'\n');
    return lines.size() == 2 && lines.first() == firstLine && !lines.last().trimmed().isEmpty();
}

QString quickCheck()
{
    return services::scalar(services::mainDb(), QStringLiteral("PRAGMA quick_check")).toString();
}

} // namespace

// A test that needs the small disk is skipped where the machine refuses to mount one.
#define SMALL_DISK_OR_SKIP(disk)                                                                                       \
    do {                                                                                                               \
        if (!(disk).isReady())                                                                                         \
            QSKIP(qPrintable((disk).errorText()));                                                                     \
    } while (false)

// Each slot builds its own sandboxed folder, so no state carries from one test to the next apart
// from the screen registrations made once in initTestCase.
class FullDiskTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aDatabaseThatCannotGrow_data();
    void aDatabaseThatCannotGrow();
    void startOnAFullDisk_data();
    void startOnAFullDisk();
    void receiptOnAFullDisk();
    void masterOnAFullDisk();
    void statementOnAFullDisk();
    void closingBackupOnAFullDisk();
};

// Runs once before every slot; the master, statement and report viewer screens must be registered
// before any ScreenDesk can open them by name.
void FullDiskTest::initTestCase()
{
    masters::registerMasterScreens();
    statements::registerStatementScreens();
    ui::registerReportViewer();
    ui::setScreenArea(nullptr);
}

// No mount needed: a database held at its size gets SQLite's own "full" from a write,
// and only that is worded as a full disk.
void FullDiskTest::aDatabaseThatCannotGrow_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("diskFull");
    // The blob needs far more pages than a database capped at its present page count can add, so
    // SQLite refuses it as full; the missing table fails with a different error that must not be
    // worded as a full disk.
    QTest::newRow("a row larger than the room left") << "INSERT INTO FILLER (bytes) VALUES (zeroblob(262144))" << true;
    QTest::newRow("a table that does not exist") << "INSERT INTO NO_SUCH_TABLE (bytes) VALUES (1)" << false;
}

void FullDiskTest::aDatabaseThatCannotGrow()
{
    QFETCH(QString, write);
    QFETCH(bool, diskFull);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    const QSqlDatabase db = services::mainDb();
    services::runSql(db, QStringLiteral("CREATE TABLE FILLER (bytes BLOB)"));
    const int pages = services::scalar(db, QStringLiteral("PRAGMA page_count")).toInt();
    // Capping max_page_count at the pages already in use makes any write that needs a new page
    // fail exactly as on a full disk.
    services::runSql(db, QStringLiteral("PRAGMA max_page_count = %1").arg(pages));

    // The failing write runs under runGuarded; the test then expects its failure as one critical
    // box in the sandbox.
    ui::runGuarded([&] { services::runSql(db, write); });
    const QString box = onlyCriticalBox(sandbox);
    // Comparing the result with diskFull checks both directions: the full case must carry the
    // full-disk wording, and the other error must not.
    QVERIFY2(saysDiskFull(box, QStringLiteral("Nothing was saved: the disk is full.")) == diskFull, qPrintable(box));
    // In both rows the failed insert leaves FILLER empty.
    QCOMPARE(services::scalar(db, QStringLiteral("SELECT count(*) FROM FILLER")).toInt(), 0);
}

void FullDiskTest::startOnAFullDisk_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("databases");
    QTest::newRow("a program folder in use") << true << "The databases are whole: nothing stored in them was changed.";
    QTest::newRow("the first start") << false << "No database was made.";
}

void FullDiskTest::startOnAFullDisk()
{
    QFETCH(bool, inUse);
    QFETCH(QString, databases);
    harness::Sandbox sandbox;
    harness::SmallDisk disk(sandbox.folder());
    SMALL_DISK_OR_SKIP(disk);
    const QString data = sandbox.path(QStringLiteral("DATA"));
    // A first successful run stores a society name so DATA already holds databases; closing them
    // lets the next run meet the full disk on an existing folder.
    if (inUse) {
        Run run;
        QVERIFY(run.started);
        harness::society({.name = QStringLiteral("SRI RAMA MPCS")});
        services::closeDatabases();
    }

    // The disk is filled only after the databases exist, so the box must report 0 bytes free for
    // the DATA path.
    disk.fill();
    {
        // The failed run is scoped so it has ended before its box is inspected and before the next
        // run begins.
        Run run;
        QVERIFY(!run.started);
    }
    const QString box = onlyCriticalBox(sandbox);
    // The second line differs by row: an in-use folder says its databases are whole, a first start
    // says none was made.
    QVERIFY2(box.startsWith(QStringLiteral("The disk holding %1 is full (0 bytes free).\n"
                                           "%2 Free some space on that disk and start Quelm again.\n")
                                .arg(QDir::toNativeSeparators(data), databases)),
             qPrintable(box));
    // A full disk must not be reported as damage.
    QVERIFY2(!box.contains(QStringLiteral("damaged")), qPrintable(box));
    // A first start cut short leaves no DATA/ to be taken for one with a missing file.
    QCOMPARE(QFileInfo::exists(data), inUse);

    // After room is freed, a fresh run must start with no box, pass quick_check and, in the in-use
    // row, still hold the society name stored earlier.
    disk.makeRoom();
    sandbox.messages.clear();
    Run again;
    QVERIFY(again.started);
    QCOMPARE(sandbox.messageTexts(), QStringList());
    QCOMPARE(quickCheck(), QStringLiteral("ok"));
    if (inUse)
        QCOMPARE(services::appState().societyName, QStringLiteral("SRI RAMA MPCS"));
}

void FullDiskTest::receiptOnAFullDisk()
{
    harness::Sandbox sandbox;
    harness::SmallDisk disk(sandbox.folder());
    SMALL_DISK_OR_SKIP(disk);
    sandbox.openDatabases();
    sandbox.setClock(harness::kMorning);
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0.36, .buffaloRate = 700, .cowRate = 300});
    harness::producer({.pno = 12, .pname = QStringLiteral("RAMAIAH"), .cat = QStringLiteral("M")});

    harness::EntryCounter<daybook::EntryScreen> counter;
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10.5"), QStringLiteral("30"), QStringLiteral("6"));
    // The six field texts are captured before the failing save so they can be compared with what
    // the screen holds after it.
    const char *const fields[] = {"txtProducerNo", "txtLtrs", "txtLR", "txtFat", "txtRate", "txtAmount"};
    QStringList typed;
    for (const char *name : fields)
        typed << counter.text(name);
    // Filling after typing means only the save meets the full disk.
    disk.fill();
    counter.save();
    const QString box = onlyCriticalBox(sandbox);
    QVERIFY2(saysDiskFull(box, QStringLiteral("The receipt was not saved: the disk is full.")), qPrintable(box));
    // Both tables stay empty, so no receipt is left without its log row or the reverse.
    QCOMPARE(harness::rows(QStringLiteral("MILK_RECEIPTS")), 0);
    QCOMPARE(harness::rows(QStringLiteral("MILK_RECEIPTS_LOG")), 0);
    QCOMPARE(quickCheck(), QStringLiteral("ok"));
    // The operator keeps what was typed.
    QStringList kept;
    for (const char *name : fields)
        kept << counter.text(name);
    QCOMPARE(kept, typed);

    // With room again the same receipt saves, once.
    disk.makeRoom();
    // The retry uses the same typed values; one row in each table and the message count still at
    // one show it saved once and raised no new box.
    counter.save();
    QCOMPARE(sandbox.messages.size(), 1);
    QCOMPARE(harness::rows(QStringLiteral("MILK_RECEIPTS")), 1);
    QCOMPARE(harness::rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
}

void FullDiskTest::masterOnAFullDisk()
{
    // The desk is passed wherever a Sandbox is expected, so its folder and messages are used the
    // same way.
    harness::ScreenDesk desk(kScreens);
    harness::SmallDisk disk(desk.folder());
    SMALL_DISK_OR_SKIP(disk);
    desk.openDatabases();
    harness::society({.name = QStringLiteral("SRI RAMA MPCS")});
    const QString stored = QStringLiteral("SELECT society_name FROM SOCIETY_MASTER");

    QWidget *screen = desk.open("SOCIETY");
    QVERIFY(screen);
    harness::setText(screen, "txtSocietyName", QStringLiteral("GANDHI NAGAR MPCS"));
    disk.fill();
    harness::click(screen, "cmdSave");
    const QString box = onlyCriticalBox(desk);
    QVERIFY2(saysDiskFull(box, QStringLiteral("Nothing was saved: the disk is full.")), qPrintable(box));
    // The stored name is still the one set before the failed save.
    QCOMPARE(rowsOf(stored), QStringList{"SRI RAMA MPCS"});

    disk.makeRoom();
    // The name is typed again and saved; the message count staying at one shows the retry raised
    // no box.
    harness::setText(screen, "txtSocietyName", QStringLiteral("GANDHI NAGAR MPCS"));
    harness::click(screen, "cmdSave");
    QCOMPARE(desk.messages.size(), 1);
    QCOMPARE(rowsOf(stored), QStringList{"GANDHI NAGAR MPCS"});
}

void FullDiskTest::statementOnAFullDisk()
{
    harness::ScreenDesk desk(kScreens);
    harness::SmallDisk disk(desk.folder());
    SMALL_DISK_OR_SKIP(disk);
    desk.openDatabases();
    QVERIFY(harness::copyShippedTemplates(desk));
    harness::createDayBookTables();
    const QDate day(2024, 3, 2);
    harness::producer({.pno = 12, .pname = QStringLiteral("RAMAIAH")});
    harness::receipt({.date = day, .producer = 12});
    // STATEMENT_ABSTRACT_REPORT is the statement's work table, read after each run.
    const QString lines = QStringLiteral("SELECT producer_no FROM STATEMENT_ABSTRACT_REPORT ORDER BY producer_no");

    QWidget *screen = desk.open("RPT_STATEMENT");
    QVERIFY(screen);
    // The range 1 to 15 March 2024 covers the receipt dated 2 March, so a run with room gives one
    // line, for producer 12.
    screen->findChild<QDateEdit *>(QStringLiteral("dtpFromDateConsolidated"))->setDate(QDate(2024, 3, 1));
    screen->findChild<QDateEdit *>(QStringLiteral("dtpToDateConsolidated"))->setDate(QDate(2024, 3, 15));
    auto *view = screen->findChild<QPushButton *>(QStringLiteral("Command1"));
    view->click();
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(rowsOf(lines), QStringList{"12"});

    // A second producer's receipt makes a new run change the work table, so a half-written run
    // would show.
    harness::receipt({.date = day, .producer = 15, .producerName = QStringLiteral("SITA")});
    disk.fill();
    view->click();
    const QString box = onlyCriticalBox(desk);
    QVERIFY2(saysDiskFull(box, QStringLiteral("Nothing was saved: the disk is full.")), qPrintable(box));
    // The work table holds the last whole run, never half of this one.
    QCOMPARE(rowsOf(lines), QStringList{"12"});

    disk.makeRoom();
    view->click();
    QCOMPARE(desk.messages.size(), 1);
    // After room returns, the rerun lists both producers; the extra parentheses keep the brace
    // list's comma from splitting the QCOMPARE arguments.
    QCOMPARE(rowsOf(lines), (QStringList{"12", "15"}));
}

void FullDiskTest::closingBackupOnAFullDisk()
{
    harness::Sandbox sandbox;
    harness::SmallDisk disk(sandbox.folder());
    SMALL_DISK_OR_SKIP(disk);
    sandbox.openDatabases();
    services::schema::startupGroup2(services::mainDb());
    sandbox.setClock(QDateTime(QDate(2026, 12, 11), QTime(18, 30)));
    const QString rolling = sandbox.path(services::kRollingBackupName);
    harness::producer({.pno = 1});
    // With room, the first closing backup leaves a rolling copy holding one producer and shows no
    // box.
    services::closingBackup();
    QCOMPARE(sandbox.messageTexts(), QStringList());
    QCOMPARE(producersInCopy(rolling), 1);

    harness::producer({.pno = 2});
    disk.fill();
    services::closingBackup();
    const QString box = onlyCriticalBox(sandbox);
    // The box must begin with this exact text, naming the copy and the folder in native
    // separators; what follows the open parenthesis is not checked.
    QVERIFY2(box.startsWith(QStringLiteral("Backup Failed.\n%1: The disk holding %2 is full: the copy did not fit (")
                                .arg(QDir::toNativeSeparators(rolling), QDir::toNativeSeparators(sandbox.folder()))),
             qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("The earlier copy is kept as it was.")), qPrintable(box));
    // The copy of the close before stays whole, with nothing beside it.
    QCOMPARE(producersInCopy(rolling), 1);
    // No .tmp file is left in the folder after the failed copy.
    QCOMPARE(QDir(sandbox.folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());

    disk.makeRoom();
    services::closingBackup();
    QCOMPARE(sandbox.messages.size(), 1);
    // With room again, the rolling copy is replaced by one that holds both producers.
    QCOMPARE(producersInCopy(rolling), 2);
}

QTEST_MAIN(FullDiskTest)
#include "tst_full_disk.moc"
