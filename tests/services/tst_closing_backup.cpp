// The copies of the main database: the online copy itself, and the closing backup with
// its rolling, second-path and dated copies and the days recorded in BACKUP_DATES.

#include "app/main_window.h"
#include "sandbox.h"
#include "services/backup.h"
#include "services/database.h"
#include "services/program_folder.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "society.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The clock each test starts from. Its date is written "11122026" (day, month, four-digit year),
// both in BACKUP_DATES and in the dated copy's file name, as the checks below expect.
const QDateTime kDay(QDate(2026, 12, 11), QTime(18, 30));

// Adds one producer row. Copies are told apart by how many producers they hold, so each close is
// preceded by one new producer.
void addProducer(int number)
{
    harness::producer({.pno = double(number), .pname = QStringLiteral("PRODUCER %1").arg(number)});
}

// Opens a copy on its own connection: "ok" from its check and how many producers it holds,
// or -1 when it is no database.
struct CopyState {
    QString check;
    int producers = -1;
};
// A path that is not a regular file, such as the folder made where the rolling copy belongs,
// returns the default state: an empty check and -1 producers.
CopyState readCopy(const QString &file)
{
    CopyState state;
    if (!QFileInfo(file).isFile())
        return state;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy_reader"));
        db.setDatabaseName(file);
        // Opened read-only, so reading a copy cannot write to it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // A failing query throws SqlError, and the fields it had not yet set keep their
            // defaults. For example, a copy without PRODUCERS keeps its check but reports -1
            // producers.
            try {
                state.check = services::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
                state.producers = services::scalar(db, QStringLiteral("SELECT count(*) FROM PRODUCERS")).toInt();
            } catch (const services::SqlError &) {
            }
            db.close();
        }
    }
    // Removing the named connection lets the next call add "copy_reader" again.
    QSqlDatabase::removeDatabase(QStringLiteral("copy_reader"));
    return state;
}

// A copy counts only when its integrity check returns exactly "ok". A passing copy with 3
// producers gives 3; a damaged or missing one gives -1 whatever it holds.
int producersIn(const QString &file)
{
    const CopyState state = readCopy(file);
    return state.check == u"ok" ? state.producers : -1;
}

// Counts the rows recorded for one day in the main database's BACKUP_DATES. The day is bound as
// :d, not spliced into the SQL text.
int backupDateRows(const QString &day)
{
    return services::scalar(services::mainDb(),
                            QStringLiteral("SELECT count(*) FROM BACKUP_DATES WHERE backup_date = :d"),
                            {{QStringLiteral("d"), day}})
        .toInt();
}

// The dated copy is expected in this folder as <day>.db, which is the name dated() builds.
void setExportPath(const QString &folder)
{
    harness::exportPath(folder);
}

// Stores the folder under kSecondBackupKey in the site settings; the second copy is expected there
// as QUELM_BACKUP.db.
void setSecondPath(const QString &folder)
{
    services::siteSettings()->setValue(services::kSecondBackupKey, folder);
}

} // namespace

// Each test gets a new sandbox with the clock at kDay and two new temporary folders, one for
// export and one for the second path. rolling(), second() and dated() give where each copy is
// expected.
class ClosingBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<QTemporaryDir> exportDir_, secondDir_;

    QString rolling() const { return sandbox_->path(QStringLiteral("BACKUP.db")); }
    QString second() const { return QDir(secondDir_->path()).filePath(QStringLiteral("QUELM_BACKUP.db")); }
    QString dated(const QString &day) const { return QDir(exportDir_->path()).filePath(day + QStringLiteral(".db")); }

private slots:
    // Order matters: the databases are opened before startupGroup2 is handed mainDb(), and the
    // clock is set before any close so that every close falls on kDay.
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        services::schema::startupGroup2(services::mainDb());
        sandbox_->setClock(kDay);
        // Replacing the previous QTemporaryDir objects deletes their folders, so no file from an
        // earlier test is counted.
        exportDir_ = std::make_unique<QTemporaryDir>();
        secondDir_ = std::make_unique<QTemporaryDir>();
    }
    // Dropping the sandbox lets the next init build a fresh one with an empty BACKUP_DATES.
    void cleanup() { sandbox_.reset(); }

    // Three closes on kDay. The rolling copy is refreshed each time (1, 2, then 3 producers),
    // while the second copy, the dated copy and the BACKUP_DATES row come from the first close
    // alone.
    void threeClosesOnOneDay()
    {
        // Given with native separators, so the export path is shown to be accepted in that form.
        setExportPath(QDir::toNativeSeparators(exportDir_->path()));
        setSecondPath(secondDir_->path());
        for (int close = 1; close <= 3; ++close) {
            addProducer(close);
            services::closingBackup();
            QCOMPARE(producersIn(rolling()), close);
        }
        QCOMPARE(backupDateRows(QStringLiteral("11122026")), 1);
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM BACKUP_DATES")).toInt(), 1);
        // The daily copies hold the state of the first close only.
        QCOMPARE(producersIn(second()), 1);
        QCOMPARE(producersIn(dated(QStringLiteral("11122026"))), 1);
        // Exactly one file per folder: no temporary or journal file is left beside the copies.
        QCOMPARE(QDir(exportDir_->path()).entryList(QDir::Files), QStringList({"11122026.db"}));
        QCOMPARE(QDir(secondDir_->path()).entryList(QDir::Files), QStringList({"QUELM_BACKUP.db"}));
        QCOMPARE(sandbox_->messageTexts(), QStringList());
    }

    // A close on 1 January 2027 records "01012027" and writes a dated copy holding both producers.
    // The 11122026 copy from the day before keeps its 1.
    void theNextDayTakesTheDailyCopiesAgain()
    {
        setExportPath(exportDir_->path());
        addProducer(1);
        services::closingBackup();
        sandbox_->setClock(QDateTime(QDate(2027, 1, 1), QTime(7, 0)));
        addProducer(2);
        services::closingBackup();
        QCOMPARE(backupDateRows(QStringLiteral("01012027")), 1);
        QCOMPARE(producersIn(dated(QStringLiteral("11122026"))), 1);
        QCOMPARE(producersIn(dated(QStringLiteral("01012027"))), 2);
    }

    // The targets column lists the copies in the order result.copies is expected to give them. A
    // blank path of three spaces is treated like an empty one: no dated copy is made.
    void copiesTakenAtClose_data()
    {
        QTest::addColumn<bool>("exportRow");
        QTest::addColumn<QString>("exportPath"); // "<dir>" stands for the export folder
        QTest::addColumn<bool>("secondSet");
        QTest::addColumn<QStringList>("targets"); // rolling, second, dated
        QTest::newRow("no export row, no second path") << false << "" << false << QStringList{"rolling"};
        QTest::newRow("empty export path makes no dated copy") << true << "" << false << QStringList{"rolling"};
        QTest::newRow("blank export path makes no dated copy")
            << true << "   " << true << QStringList{"rolling", "second"};
        QTest::newRow("second path only") << false << "" << true << QStringList{"rolling", "second"};
        QTest::newRow("all three") << true << "<dir>" << true << QStringList{"rolling", "second", "dated"};
    }
    // Reads the result of takeClosingBackup directly, where the other tests call closingBackup.
    // Each target is mapped to a short label; a target that matches none is kept as its full path,
    // so a stray copy shows up in the failing comparison.
    void copiesTakenAtClose()
    {
        QFETCH(bool, exportRow);
        QFETCH(QString, exportPath);
        QFETCH(bool, secondSet);
        QFETCH(QStringList, targets);
        // With exportRow false no export setting is written at all, which is a different case from
        // a row holding an empty path.
        if (exportRow)
            setExportPath(exportPath == u"<dir>" ? exportDir_->path() : exportPath);
        if (secondSet)
            setSecondPath(secondDir_->path());
        const QDir before = QDir::current();
        const services::ClosingBackupResult result = services::takeClosingBackup();
        QStringList made;
        for (const services::BackupCopy &copy : result.copies) {
            QVERIFY2(copy.error.isEmpty(), qPrintable(copy.error));
            if (copy.target == rolling())
                made << QStringLiteral("rolling");
            else if (copy.target == second())
                made << QStringLiteral("second");
            else if (copy.target == dated(QStringLiteral("11122026")))
                made << QStringLiteral("dated");
            else
                made << copy.target;
        }
        QCOMPARE(made, targets);
        // True here because the fresh sandbox has no BACKUP_DATES row for 11122026 yet.
        QVERIFY(result.firstCloseOfDay);
        // Nothing lands in the working folder or a drive root for an empty path.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("11122026.db"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/11122026.db")));
        // The backup must leave the process's working directory as it found it.
        QCOMPARE(QDir::current(), before);
    }

    // A short-date setter that returns false makes closingBackup show "Regional Settings Failed"
    // with no icon. It then stops before any copy is made or any day is recorded.
    void shortDateFailureTakesNoCopy()
    {
        setExportPath(exportDir_->path());
        services::setShortDateSetter([] { return false; });
        services::closingBackup();
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().text, QStringLiteral("Regional Settings Failed"));
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::None);
        QVERIFY(!QFileInfo::exists(rolling()));
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM BACKUP_DATES")).toInt(), 0);
        QVERIFY(QDir(exportDir_->path()).isEmpty());
    }

    // With the databases closed, a close does nothing: no rolling or second copy and no message.
    void noOpenDatabaseTakesNoCopy()
    {
        setSecondPath(secondDir_->path());
        services::closeDatabases();
        services::closingBackup();
        QVERIFY(!QFileInfo::exists(rolling()));
        QVERIFY(QDir(secondDir_->path()).isEmpty());
        QCOMPARE(sandbox_->messageTexts(), QStringList());
    }

    // The export folder does not exist, so the dated copy fails. The rolling and second copies are
    // still made, and one Critical box starting "Backup Failed." names the failed path with native
    // separators.
    void aFailedCopyIsReportedAndTheOthersAreMade()
    {
        const QString gone = QDir(exportDir_->path()).filePath(QStringLiteral("unplugged"));
        setExportPath(gone);
        setSecondPath(secondDir_->path());
        addProducer(7);
        services::closingBackup();
        QCOMPARE(producersIn(rolling()), 1);
        QCOMPARE(producersIn(second()), 1);
        QCOMPARE(sandbox_->messages.size(), 1);
        const services::Message box = sandbox_->messages.first();
        QCOMPARE(box.icon, services::MessageIcon::Critical);
        QVERIFY(box.text.startsWith(QStringLiteral("Backup Failed.\n")));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(gone)), qPrintable(box.text));
        // The day is recorded before its copies: a later close that day does not retry.
        services::closingBackup();
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(backupDateRows(QStringLiteral("11122026")), 1);
    }

    void aFailedRollingCopyStillTakesTheDailyCopies()
    {
        setSecondPath(secondDir_->path());
        // A folder where the rolling copy must go makes that copy fail.
        QVERIFY(QDir().mkpath(rolling()));
        addProducer(1);
        services::closingBackup();
        // The second copy is still taken, and the single box names the rolling copy's path.
        QCOMPARE(producersIn(second()), 1);
        QCOMPARE(sandbox_->messages.size(), 1);
        QVERIFY(sandbox_->messages.first().text.contains(QDir::toNativeSeparators(rolling())));
    }

    // copyDatabase returns std::nullopt on success. An existing non-database file at the target
    // and its -wal file are both gone afterwards, so the new copy is never read together with the
    // old journal.
    void copyReplacesTheOldCopyAndItsJournals()
    {
        addProducer(1);
        harness::writeFile(rolling(), "an old copy, not a database");
        harness::writeFile(rolling() + QStringLiteral("-wal"), "journal of the old copy");
        QCOMPARE(services::copyDatabase(services::mainDatabaseFile(), rolling()), std::nullopt);
        QCOMPARE(producersIn(rolling()), 1);
        QVERIFY(!QFileInfo::exists(rolling() + QStringLiteral("-wal")));
        // No temporary file is left beside the copy.
        QCOMPARE(QDir(sandbox_->folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    }

    // Fifty inserts are made on the main connection, and the copy must count all 50.
    void copyHoldsUncheckpointedWrites()
    {
        // Rows still in the write-ahead log are part of the copy.
        for (int n = 1; n <= 50; ++n)
            addProducer(n);
        QCOMPARE(services::copyDatabase(services::mainDatabaseFile(), rolling()), std::nullopt);
        QCOMPARE(producersIn(rolling()), 50);
    }

    // A transaction is open on the program's own connection with the second producer added but not
    // committed. The copy made at that moment holds 1 producer.
    void copyIsOneMomentWhileAWriteIsUnderWay()
    {
        // The program's connection is in the middle of a save: the copy holds what was
        // committed before it, never half of the save.
        addProducer(1);
        QSqlDatabase db = services::mainDb();
        QVERIFY(db.transaction());
        addProducer(2);
        QCOMPARE(services::copyDatabase(services::mainDatabaseFile(), rolling()), std::nullopt);
        // Rolling back after the copy means the second producer never exists; the copy must still
        // count exactly 1.
        QVERIFY(db.rollback());
        QCOMPARE(producersIn(rolling()), 1);
        // The copy is the society's data: for its owner alone.
        const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(!(QFileInfo(rolling()).permissions() & others));
    }

    // Targets naming the main file, directly or through DATA/../DATA, must return an error.
    // Afterwards the main database still holds its 1 producer and passes quick_check.
    void copyNeverReplacesTheDatabaseItself()
    {
        addProducer(1);
        const QString main = services::mainDatabaseFile();
        // The same file reached through "..", so comparing the two path strings alone would not
        // show they match.
        const QString viaDots = QDir(sandbox_->folder()).filePath(QStringLiteral("DATA/../DATA/Quelm.db"));
        for (const QString &target : {main, viaDots}) {
            const auto error = services::copyDatabase(main, target);
            QVERIFY(error.has_value());
        }
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM PRODUCERS")).toInt(), 1);
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("PRAGMA quick_check")).toString(),
                 QStringLiteral("ok"));
    }

    // Closing the main window takes the closing backup. The databases are closed before the window
    // starts, and the inner block destroys the window before the copies are read.
    void closingTheMainWindowTakesTheBackup()
    {
        setExportPath(exportDir_->path());
        {
            services::closeDatabases();
            app::MainWindow window;
            QVERIFY(window.start());
            // The clock is set again after start() and before the producer is added, so the close
            // is dated kDay.
            sandbox_->setClock(kDay);
            addProducer(1);
            QVERIFY(window.close());
        }
        QCOMPARE(producersIn(rolling()), 1);
        QCOMPARE(producersIn(dated(QStringLiteral("11122026"))), 1);
        QCOMPARE(backupDateRows(QStringLiteral("11122026")), 1);
    }
};

QTEST_MAIN(ClosingBackupTest)
#include "tst_closing_backup.moc"
