// The screens BACKUP (a copy of the database into a chosen folder) and EXPORT_PATH (the
// folder of the daily dated copy), driven through their buttons in a fresh program folder.

#include "ui/screen_registry.h"
#include "database_copy.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "settings/backup_folder_dialog.h"
#include "settings/register_backup.h"
#include "society.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using harness::producersInCopy;

// Reads every file_path of EXPORT_PATH in rowid order, so the list follows insertion order and a
// test can tell the first row apart from the rows after it; an empty table gives an empty list.
QStringList exportPaths()
{
    QStringList paths;
    QSqlQuery q =
        services::runSql(services::mainDb(), QStringLiteral("SELECT file_path FROM EXPORT_PATH ORDER BY rowid"));
    while (q.next())
        paths << q.value(0).toString();
    return paths;
}

// Saves a picture of the screen's top-level window only when QUELM_SHOT_DIR is set and not empty,
// named after the given name plus ".png"; without the variable no pictures are taken and the test
// runs the same.
void shoot(QWidget *screen, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUELM_SHOT_DIR");
    if (!dir.isEmpty())
        screen->window()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class BackupScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;
    // The MDI area that shown screens go into; it is made in init, handed to ui::setScreenArea,
    // and destroyed in cleanup only after the registry has been given nullptr.
    std::unique_ptr<QMdiArea> area_;
    // What the folder chooser installed in initTestCase returns: an empty optional acts as a
    // cancelled dialog, and a value acts as a picked folder. init resets it, so no test inherits
    // another test's choice.
    std::optional<QString> chosen_;

    // Looks up a child by object name and stops the whole run with qFatal if none matches, so a
    // renamed control fails loudly here instead of causing a null dereference later.
    template <typename T> T *control(QWidget *screen, const char *name)
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Opens a screen by its registered name through ui::showScreen; a null result means the name
    // was never registered, and the run stops.
    QWidget *open(const char *screen)
    {
        QWidget *w = ui::showScreen(QString::fromLatin1(screen));
        if (!w)
            qFatal("screen %s not registered", screen);
        return w;
    }
    // Sends a real left click through QTest, so the button's clicked handling runs as it would for
    // a user, including any disabled-state checks.
    void click(QWidget *screen, const char *button)
    {
        QTest::mouseClick(control<QPushButton>(screen, button), Qt::LeftButton);
    }

private slots:
    // Runs once for the whole run. The lambda captures this and reads chosen_ each time a screen
    // asks, so a test can set the answer just before it clicks btnSelectFolder.
    void initTestCase()
    {
        settings::registerBackupScreens();
        settings::setFolderChooser([this](QWidget *) { return chosen_; });
    }
    void init()
    {
        // Each test gets a new sandbox with its own databases, schema group 2 and two producers.
        // The databases must be open before the schema and the producers are written, and copies
        // made in one test stay invisible to the next.
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        services::schema::startupGroup2(services::mainDb());
        harness::producer({.pno = 1, .pname = "LATHA"});
        harness::producer({.pno = 2, .pname = "RAMAN"});
        area_ = std::make_unique<QMdiArea>();
        area_->resize(1000, 700);
        // The area is shown so that the isVisible checks on controls reflect real visibility;
        // widgets inside a hidden parent always report false.
        area_->show();
        ui::setScreenArea(area_.get());
        chosen_.reset();
    }
    void cleanup()
    {
        // Both screens are deleted while the area and the registry's link to it still exist; only
        // after that is the area unset and destroyed, then the sandbox.
        for (const char *screen : {"BACKUP", "EXPORT_PATH"})
            delete ui::openScreen(QString::fromLatin1(screen));
        ui::setScreenArea(nullptr);
        area_.reset();
        sandbox_.reset();
    }

    // ---- BACKUP --------------------------------------------------------------------

    void backupOpensOnTheRealDatabase()
    {
        QWidget *screen = open("BACKUP");
        QCOMPARE(screen->windowTitle(), QStringLiteral("DATA BACKUP"));
        const QString source = control<QLineEdit>(screen, "txtSource")->text();
        // Both paths are compared in canonical form, so a source written with other separators or
        // through a different route still matches the open database file.
        QCOMPARE(QFileInfo(source).canonicalFilePath(),
                 QFileInfo(services::mainDb().databaseName()).canonicalFilePath());
        QCOMPARE(control<QLineEdit>(screen, "txtDestFileName")->text(), QStringLiteral("Quelm.db"));
        // The source path and the copy's file name are kept in hidden fields; the user only sees
        // the read-only folder box and the three buttons.
        QVERIFY(!control<QLineEdit>(screen, "txtSource")->isVisible());
        QVERIFY(!control<QLineEdit>(screen, "txtDestFileName")->isVisible());
        QVERIFY(control<QPlainTextEdit>(screen, "txtDestFolder")->isReadOnly());
        QCOMPARE(control<QPushButton>(screen, "btnSelectFolder")->text(),
                 QStringLiteral("First Step (Click Here To Select Destination)"));
        QCOMPARE(control<QPushButton>(screen, "btnCopyFile")->text(),
                 QStringLiteral("Second And Final Step (Click Here To Save)"));
        QCOMPARE(control<QPushButton>(screen, "cmdExit")->text(), QStringLiteral("Exit"));
        shoot(screen, QStringLiteral("BACKUP"));
    }

    void backupRefusals_data()
    {
        // Placeholders resolved in backupRefusals: "<data>" is the DATA folder, "<link>" is a
        // symbolic link to it, "<dir>" is an existing, empty "copies" folder, and "<gone>" is a
        // folder that is never created.
        QTest::addColumn<QString>("folder"); // "<data>" the DATA folder, "<none>" no choice
        QTest::addColumn<bool>("sourceGone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // Icons are carried as int in the data table and compared through int casts in
        // backupRefusals.
        const int critical = int(services::MessageIcon::Critical);
        const int exclamation = int(services::MessageIcon::Exclamation);
        QTest::newRow("no folder chosen") << "<none>" << false << "Select Destination"
                                          << "Quelm" << critical;
        QTest::newRow("the DATA folder") << "<data>" << false << "Source And Destination Must Be Different"
                                         << "Quelm" << critical;
        QTest::newRow("the DATA folder with a separator")
            << "<data>/" << false << "Source And Destination Must Be Different"
            << "Quelm" << critical;
        QTest::newRow("the DATA folder through a link")
            << "<link>" << false << "Source And Destination Must Be Different"
            << "Quelm" << critical;
        QTest::newRow("source file gone") << "<dir>" << true << "Please select source file."
                                          << "Missing Source File" << exclamation;
        QTest::newRow("folder gone") << "<gone>" << false << "Please select destination folder."
                                     << "Missing Destination Folder" << exclamation;
    }
    void backupRefusals()
    {
        QFETCH(QString, folder);
        QFETCH(bool, sourceGone);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // "copies" is created in every row because its staying empty is what proves that no file
        // was written. The link gives DATA a second path that the screen must still see through.
        const QString data = sandbox_->path(QStringLiteral("DATA"));
        QVERIFY(QDir().mkpath(sandbox_->path(QStringLiteral("copies"))));
        QFile::link(data, sandbox_->path(QStringLiteral("data_link")));
        if (folder != u"<none>") {
            folder.replace(QStringLiteral("<data>"), data);
            folder.replace(QStringLiteral("<link>"), sandbox_->path(QStringLiteral("data_link")));
            folder.replace(QStringLiteral("<dir>"), sandbox_->path(QStringLiteral("copies")));
            folder.replace(QStringLiteral("<gone>"), sandbox_->path(QStringLiteral("unplugged")));
            // Native separators match what a real dialog returns. For example, "<data>/" becomes
            // the DATA path with a trailing separator, and the screen must still treat it as the
            // source folder.
            chosen_ = QDir::toNativeSeparators(folder);
        }
        QWidget *screen = open("BACKUP");
        // The hidden source is pointed at a file that does not exist inside DATA, while the
        // destination is the valid "copies" folder, so only the missing-source check can refuse.
        if (sourceGone)
            control<QLineEdit>(screen, "txtSource")->setText(sandbox_->path(QStringLiteral("DATA/NoSuch.db")));
        click(screen, "btnSelectFolder");
        click(screen, "btnCopyFile");
        // Exactly one message is expected: the refusal, with no success message after it.
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().text, text);
        QCOMPARE(sandbox_->messages.first().title, title);
        QCOMPARE(int(sandbox_->messages.first().icon), icon);
        QCOMPARE(QDir(sandbox_->path(QStringLiteral("copies"))).entryList(QDir::Files), QStringList());
        // The integrity check and the unchanged producer count show that a refusal leaves the open
        // database untouched, including the rows where the destination is DATA itself.
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("PRAGMA quick_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM PRODUCERS")).toInt(), 2);
    }

    void backupCopiesIntoTheChosenFolder()
    {
        // The space in the folder name checks that a path containing spaces survives both steps.
        const QString folder = sandbox_->path(QStringLiteral("pen drive"));
        QVERIFY(QDir().mkpath(folder));
        chosen_ = QDir::toNativeSeparators(folder);
        QWidget *screen = open("BACKUP");
        click(screen, "btnSelectFolder");
        QCOMPARE(control<QPlainTextEdit>(screen, "txtDestFolder")->toPlainText(), *chosen_);
        click(screen, "btnCopyFile");
        // After the save, the box shows the folder followed by one separator; on Unix, ".../pen
        // drive" becomes ".../pen drive/". The success message quotes exactly this text.
        const QString shown = *chosen_ + QDir::separator();
        QCOMPARE(control<QPlainTextEdit>(screen, "txtDestFolder")->toPlainText(), shown);
        shoot(screen, QStringLiteral("BACKUP_saved"));
        QCOMPARE(sandbox_->messageTexts(),
                 QStringList{QStringLiteral("Backup Successful... Check Your Backup File At ") + shown});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::None);
        // The copy is named Quelm.db, the default in txtDestFileName, and it holds both producers.
        QCOMPARE(producersInCopy(QDir(folder).filePath(QStringLiteral("Quelm.db"))), 2);

        // Saving again replaces the copy with the data as it is now.
        harness::producer({.pno = 3, .pname = "SUMA"});
        // The second save overwrites the earlier copy (3 producers now), and the box keeps a
        // single trailing separator instead of gaining a second one.
        click(screen, "btnCopyFile");
        QCOMPARE(producersInCopy(QDir(folder).filePath(QStringLiteral("Quelm.db"))), 3);
        QCOMPARE(control<QPlainTextEdit>(screen, "txtDestFolder")->toPlainText(), shown);
    }

    void aFailedCopyShowsNoSuccess()
    {
        const QString folder = sandbox_->path(QStringLiteral("copies"));
        // Something that is not a file already stands under the copy's name.
        QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("Quelm.db"))));
        // Here the folder is given without native separators.
        chosen_ = folder;
        QWidget *screen = open("BACKUP");
        click(screen, "btnSelectFolder");
        click(screen, "btnCopyFile");
        // The failure shows one Critical message starting "Backup Failed." and no success message.
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QVERIFY(sandbox_->messages.first().text.startsWith(QStringLiteral("Backup Failed.")));
    }

    void cancellingTheFolderDialogChangesNothing()
    {
        // DATA is accepted when the folder is chosen; the refusal happens only when saving. The
        // second click returns an empty optional, which must keep the earlier choice in the box.
        chosen_ = sandbox_->path(QStringLiteral("DATA"));
        QWidget *screen = open("BACKUP");
        click(screen, "btnSelectFolder");
        chosen_.reset();
        click(screen, "btnSelectFolder");
        QCOMPARE(control<QPlainTextEdit>(screen, "txtDestFolder")->toPlainText(),
                 sandbox_->path(QStringLiteral("DATA")));
    }

    void exitAndEscCloseTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("escape");
        QTest::newRow("BACKUP Exit") << "BACKUP" << false;
        QTest::newRow("BACKUP Esc") << "BACKUP" << true;
        QTest::newRow("EXPORT_PATH Exit") << "EXPORT_PATH" << false;
        QTest::newRow("EXPORT_PATH Esc") << "EXPORT_PATH" << true;
    }
    void exitAndEscCloseTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(bool, escape);
        // The QPointer turns null once the widget is destroyed, so QTRY_VERIFY waits for the
        // screen to be deleted, not merely hidden.
        QPointer<QWidget> w = open(qPrintable(screen));
        // The area is made the active window, and the test waits for it, so the Escape key reaches
        // the focused Exit button.
        QApplication::setActiveWindow(area_.get());
        QVERIFY(QTest::qWaitForWindowActive(area_.get()));
        if (escape) {
            control<QPushButton>(w, "cmdExit")->setFocus();
            QTest::keyClick(control<QPushButton>(w, "cmdExit"), Qt::Key_Escape);
        } else {
            click(w, "cmdExit");
        }
        QTRY_VERIFY(!w);
    }

    // ---- EXPORT_PATH ---------------------------------------------------------------

    void exportPathShowsTheFirstRow()
    {
        // Two rows are stored; the screen must show only the first one inserted.
        harness::exportPath(QStringLiteral("/media/first"));
        harness::exportPath(QStringLiteral("/media/second"));
        QWidget *screen = open("EXPORT_PATH");
        QCOMPARE(control<QLineEdit>(screen, "txtDestFolder")->text(), QStringLiteral("/media/first"));
        QVERIFY(control<QLineEdit>(screen, "txtDestFolder")->isReadOnly());
        QCOMPARE(control<QLabel>(screen, "lblHeading")->text(), QStringLiteral("DATA EXPORT PATH"));
        QCOMPARE(control<QPushButton>(screen, "btnSelectFolder")->text(), QStringLiteral("Select Location"));
        QCOMPARE(control<QPushButton>(screen, "btnCopyFile")->text(), QStringLiteral("Save Export Path"));
        // No title bar: the frame in the main window is borderless.
        auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
        QVERIFY(frame);
        QVERIFY(frame->windowFlags() & Qt::FramelessWindowHint);
        shoot(screen, QStringLiteral("EXPORT_PATH"));
    }

    void exportPathSaves_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("chosen"); // empty: saved without choosing
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("messages");
        // tooLong is 252 characters (a slash plus 251 x's) and longest is 251, matching the names
        // of the last two rows.
        const QString tooLong = u'/' + QString(251, u'x');
        const QString longest = u'/' + QString(250, u'x');
        // This same text is shown both for an overlong path and for a missing table, as
        // exportPathWithoutItsTable checks.
        const QStringList refused{QStringLiteral("Table Not Available Or Path Characters Exceeded.")};
        QTest::newRow("first save adds the row")
            << QStringList() << "/media/usb" << QStringList{"/media/usb"} << QStringList();
        QTest::newRow("later saves change the first row")
            << QStringList{"/old", "/other"} << "/media/usb" << QStringList{"/media/usb", "/other"} << QStringList();
        // Saving without choosing a folder stores the box's current text, which is empty when the
        // table had no row.
        QTest::newRow("an empty folder is saved too") << QStringList() << "" << QStringList{""} << QStringList();
        QTest::newRow("251 characters fit") << QStringList() << longest << QStringList{longest} << QStringList();
        QTest::newRow("252 characters are refused") << QStringList{"/old"} << tooLong << QStringList{"/old"} << refused;
    }
    void exportPathSaves()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, chosen);
        QFETCH(QStringList, after);
        QFETCH(QStringList, messages);
        // Earlier rows are inserted in list order, so exportPaths returns them in that same order.
        for (const QString &path : before)
            harness::exportPath(path);
        QWidget *screen = open("EXPORT_PATH");
        // An empty chosen value means btnSelectFolder is never clicked.
        if (!chosen.isEmpty()) {
            chosen_ = chosen;
            click(screen, "btnSelectFolder");
        }
        click(screen, "btnCopyFile");
        // Only the first row is written: with "/old" and "/other" stored, saving "/media/usb"
        // gives "/media/usb" and "/other"; a refused path leaves "/old" as it was.
        QCOMPARE(exportPaths(), after);
        QCOMPARE(sandbox_->messageTexts(), messages);
    }

    void exportPathWithoutItsTable()
    {
        // With the table dropped, the screen opens with an empty box, and saving fails with the
        // shared refusal text and a Critical icon.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE EXPORT_PATH"));
        chosen_ = QStringLiteral("/media/usb");
        QWidget *screen = open("EXPORT_PATH");
        QCOMPARE(control<QLineEdit>(screen, "txtDestFolder")->text(), QString());
        click(screen, "btnSelectFolder");
        click(screen, "btnCopyFile");
        QCOMPARE(sandbox_->messageTexts(), QStringList{"Table Not Available Or Path Characters Exceeded."});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    }
};

QTEST_MAIN(BackupScreensTest)
#include "tst_backup_screens.moc"
