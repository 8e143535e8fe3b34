// DELETE_DAY_BOOK: "View Day Book" lists a session's buffalo and cow receipts; "Delete
// Buffalo Milk" and "Delete Cow Milk" soft-delete the session's milk of that type behind
// the access code and a confirmation, all of it or none; a double-click soft-deletes
// the receipt of that row.

#include "review/delete_day_book_screen.h"
#include "review/register_review.h"
#include "review_day.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace review_day;

namespace {

// Exercises DeleteDayBookScreen on the day seeded by sandboxWithDay, in which record 6 is already
// deleted before any test runs. Each test gets a fresh sandbox and a shown screen. pick sets the
// date and session, press clicks a button by object name, and column 12 of each grid reads back as
// record numbers. The delete buttons ask for a code through the sandbox's queued input answers,
// then for Yes or No through its queued message answers, so both are queued before the press.
const QString kEnterCode = QStringLiteral("Enter Code");
// The confirmation text, which is the only message when the right code is given.
const QString kAreYouSure = QStringLiteral("Are You Sure To Delete The Complete Day Book?");

} // namespace

class DeleteDayBookTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void view_data();
    void view();
    void deleteBuffaloMilk_data();
    void deleteBuffaloMilk();
    void deleteCowMilkLeavesTheBuffaloMilk();
    void aFailureDeletesNothing();
    void noSessionIsRefused();
    void aDoubleClickDeletesTheRowsOwnReceipt();
    void registeredAndFitsTheMainWindow();

private:
    void pick(const QDate &date, const QString &session);
    void press(const char *button);
    // A grid of the screen, looked up by object name.
    ui::Grid *grid(const char *name) const { return screen_->findChild<ui::Grid *>(QLatin1String(name)); }
    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<review::DeleteDayBookScreen> screen_;
};

void DeleteDayBookTest::init()
{
    sandbox_ = sandboxWithDay();
    screen_ = std::make_unique<review::DeleteDayBookScreen>();
    screen_->show();
}

void DeleteDayBookTest::cleanup()
{
    // The screen is destroyed while the sandbox it was made in still exists.
    screen_.reset();
    sandbox_.reset();
}

void DeleteDayBookTest::pick(const QDate &date, const QString &session)
{
    screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(date);
    // The session goes in as edited text, so values that are not real sessions, such as am or an
    // empty one, can be tried.
    screen_->findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(session);
}

void DeleteDayBookTest::press(const char *button)
{
    // A real mouse click through QTest, not a call to click().
    QTest::mouseClick(screen_->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

void DeleteDayBookTest::view_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("buffalo"); // record numbers
    QTest::addColumn<QStringList>("cow");
    // Every active receipt of the session, also those of producers entered once; the
    // "am" receipt is of no session.
    QTest::newRow("the morning") << "AM" << QStringList{"1", "3", "5", "8"} << QStringList{"2", "4"};
    QTest::newRow("the evening") << "PM" << QStringList{"7"} << QStringList{"9"};
    // An empty grid reads back as a single empty cell.
    QTest::newRow("a session that is none") << "am" << QStringList{""} << QStringList{""};
}

void DeleteDayBookTest::view()
{
    QFETCH(QString, session);
    QFETCH(QStringList, buffalo);
    QFETCH(QStringList, cow);
    // The screen opens on today and the clock's half of the day.
    QCOMPARE(screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->date(), kDay);
    QCOMPARE(screen_->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("PM"));
    harness::reportReceipt({.producer = 99}); // left by another screen
    pick(kDay, session);
    press("Command2");
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    // Producer 99's receipt, left in the report table, shows in neither grid.
    QCOMPARE(column(grid("flgEntryGrid"), 12), buffalo);
    QCOMPARE(column(grid("flgCow"), 12), cow);
    // The chosen session, even the unlisted am, becomes the application's current session.
    QCOMPARE(services::appState().currentSession, session);
    if (session == u"AM")
        screenshot(screen_.get(), "delete_day_book");
}

void DeleteDayBookTest::deleteBuffaloMilk_data()
{
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("deleted");
    // Record 6 is the one already deleted before the test.
    const QList<int> before{6};
    QTest::newRow("a wrong code") << std::optional<QString>("7390") << true << QStringList{"Invalid Code"} << before;
    // An empty optional stands for the code box being cancelled.
    QTest::newRow("a cancelled code") << std::optional<QString>() << true << QStringList{"Invalid Code"} << before;
    QTest::newRow("the default text left")
        << std::optional<QString>("password") << true << QStringList{"Invalid Code"} << before;
    QTest::newRow("the code and No") << std::optional<QString>("7391") << false << QStringList{kAreYouSure} << before;
    // Yes deletes every active AM buffalo record, 1, 3, 5 and 8, alongside 6.
    QTest::newRow("the code and Yes") << std::optional<QString>("7391") << true << QStringList{kAreYouSure}
                                      << QList<int>{1, 3, 5, 6, 8};
}

void DeleteDayBookTest::deleteBuffaloMilk()
{
    QFETCH(std::optional<QString>, code);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, deleted);
    pick(kDay, QStringLiteral("AM"));
    press("Command2");
    // The code and the answer are queued before the press; when the code is refused, the
    // confirmation is never shown and the answer goes unused.
    sandbox_->inputAnswers.push_back(code);
    sandbox_->answers.push_back(yes ? services::MessageAnswer::Yes : services::MessageAnswer::No);
    press("Command3");
    // The code is asked exactly once, with the prompt Enter Code.
    QCOMPARE(sandbox_->inputs.size(), 1);
    QCOMPARE(sandbox_->inputs.first().prompt, kEnterCode);
    QCOMPARE(sandbox_->messageTexts(), messages);
    QCOMPARE(deletedRecords(), deleted);
    if (deleted.size() > 1) {
        // Record 1 of kDay now carries the deleted status stamped this afternoon.
        QCOMPARE(status(kDay, 1), kDeletedThisAfternoon);
        // The evening, the cow milk and the day before stay.
        QCOMPARE(status(kDay, 7), kActive);
        QCOMPARE(status(kDay, 2), kActive);
        QCOMPARE(status(kDay.addDays(-1), 1), kActive);
        // The buffalo grid is empty after a deletion and unchanged after a refusal.
        QCOMPARE(column(grid("flgEntryGrid"), 12), QStringList{""});
    } else {
        QCOMPARE(column(grid("flgEntryGrid"), 12), (QStringList{"1", "3", "5", "8"}));
    }
    // In every row the cow grid keeps 2 and 4.
    QCOMPARE(column(grid("flgCow"), 12), (QStringList{"2", "4"}));
}

void DeleteDayBookTest::deleteCowMilkLeavesTheBuffaloMilk()
{
    // Without "View Day Book" first: the day book is read directly.
    pick(kDay, QStringLiteral("AM"));
    sandbox_->inputAnswers.push_back(QStringLiteral("7391"));
    sandbox_->answers.push_back(services::MessageAnswer::Yes);
    press("Command4");
    // The morning's cow records 2 and 4 join record 6; the buffalo records stay.
    QCOMPARE(deletedRecords(), (QList<int>{2, 4, 6}));
    QCOMPARE(status(kDay, 4), kDeletedThisAfternoon);
    // Deleting sets the current receipt date and session to the ones deleted.
    QCOMPARE(services::appState().currentReceiptDate, kDay);
    QCOMPARE(services::appState().currentSession, QStringLiteral("AM"));
}

void DeleteDayBookTest::aFailureDeletesNothing()
{
    // A trigger aborts the update of record 5 alone, which is among the buffalo records 1, 3, 5
    // and 8.
    services::runSql(services::mainDb(), QStringLiteral(R"(
        CREATE TRIGGER refuse_record_5 BEFORE UPDATE ON MILK_RECEIPTS WHEN old.record_no = 5
        BEGIN SELECT RAISE(ABORT, 'the disk is full'); END)"));
    pick(kDay, QStringLiteral("AM"));
    press("Command2");
    sandbox_->inputAnswers.push_back(QStringLiteral("7391"));
    sandbox_->answers.push_back(services::MessageAnswer::Yes);
    press("Command3");
    // Two messages: the confirmation, then the critical box.
    QCOMPARE(sandbox_->messages.size(), 2);
    QCOMPARE(sandbox_->messages.last().icon, services::MessageIcon::Critical);
    // The operator's line first, the database's words below it.
    const QStringList box = sandbox_->messages.last().text.split(u'\n');
    QCOMPARE(box.first(), QStringLiteral("The session was not deleted; nothing was changed."));
    QVERIFY2(box.size() > 1 && box.mid(1).join(u'\n').contains(QStringLiteral("the disk is full")),
             qPrintable(sandbox_->messages.last().text));
    // None of 1, 3, 5 or 8 is left deleted, so the session is deleted whole or not at all.
    QCOMPARE(deletedRecords(), QList<int>{6});
    QCOMPARE(column(grid("flgEntryGrid"), 12), (QStringList{"1", "3", "5", "8"}));
}

void DeleteDayBookTest::noSessionIsRefused()
{
    // The window must be active for the focus check below to see the combo box.
    screen_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    pick(kDay, QString());
    for (const char *button : {"Command2", "Command3", "Command4"})
        press(button);
    // Each of the three buttons refuses with the same message.
    QCOMPARE(sandbox_->messageTexts(), QStringList(3, QStringLiteral("Select Session")));
    QCOMPARE(QApplication::focusWidget(), screen_->findChild<QComboBox *>(QStringLiteral("cmbSession")));
    // No code is asked for.
    QVERIFY(sandbox_->inputs.isEmpty());
    QCOMPARE(deletedRecords(), QList<int>{6});
}

void DeleteDayBookTest::aDoubleClickDeletesTheRowsOwnReceipt()
{
    pick(kDay, QStringLiteral("AM"));
    press("Command2");
    // The pickers now show another date and session, which the double-click must not use.
    pick(kDay.addDays(-1), QStringLiteral("PM"));
    doubleClick(grid("flgEntryGrid"), 1);
    // No code or confirmation is asked for.
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QCOMPARE(screen_->selectedRecordNo(), 1.0);
    QCOMPARE(status(kDay, 1), kDeletedThisAfternoon);
    // Record 1 of the day before stays active, so the row's own date is used and not the pickers'.
    QCOMPARE(status(kDay.addDays(-1), 1), kActive);
    QCOMPARE(column(grid("flgEntryGrid"), 12), (QStringList{"3", "5", "8"}));
}

void DeleteDayBookTest::registeredAndFitsTheMainWindow()
{
    // Registration makes DELETE_DAY_BOOK known to the screen registry.
    review::registerReviewScreens();
    QVERIFY(ui::screenExists(QStringLiteral("DELETE_DAY_BOOK")));
    QVERIFY(fitsTheMainWindow(screen_.get()));
    // Tab order runs through the pickers, View Day Book, the buffalo grid and its delete button,
    // the cow grid and its delete button, then exit.
    QCOMPARE(tabOrder(screen_.get()), (QStringList{"dtpReceiptDate", "cmbSession", "Command2", "flgEntryGrid",
                                                   "Command3", "flgCow", "Command4", "cmdExit"}));
}

QTEST_MAIN(DeleteDayBookTest)
#include "tst_delete_day_book.moc"
