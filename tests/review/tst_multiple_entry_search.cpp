// DAY_BOOK_VERIFICATION_LATER: "View Multiple Entries" for a picked day and session, and
// the soft delete of the receipt on the double-clicked row, matched by its producer,
// litres, LR and FAT as well as by its own date, session, milk type and record number.

#include "review/multiple_entry_search_screen.h"
#include "review_day.h"
#include "services/app_state.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace review_day;

// Qt Test case for the screen's view button and its two grids, flgEntryGrid (read here as the
// buffalo rows) and flgCow. A double-click deletes the receipt behind the double-clicked row.
// Every test runs on a fresh sandbox and screen made by init and dropped by cleanup.
class MultipleEntrySearchTest : public QObject {
    Q_OBJECT
private slots:
    // The wait for an active window lets later mouse clicks and the focus check in
    // doubleClickOnAnEmptyGrid reach the screen. Without it they could go to no window.
    void init();
    void cleanup();
    void view_data();
    void view();
    void theDeleteHitsTheRowsOwnReceiptAfterThePickerMoved();
    void aReceiptChangedSinceTheViewIsNotDeleted();
    void figuresThatTheGridShowsShorterStillMatch();
    void aReceiptDeletedMeanwhileKeepsItsFirstDeletion();
    void doubleClickOnAnEmptyGrid_data();
    void doubleClickOnAnEmptyGrid();
    void fitsTheMainWindowAndTabsInEnterOrder();

private:
    void view(const QDate &date, const QString &session);
    ui::Grid *grid(const char *name) const { return screen_->findChild<ui::Grid *>(QLatin1String(name)); }
    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<review::MultipleEntrySearchScreen> screen_;
};

void MultipleEntrySearchTest::init()
{
    sandbox_ = sandboxWithDay();
    screen_ = std::make_unique<review::MultipleEntrySearchScreen>();
    screen_->show();
    screen_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
}

void MultipleEntrySearchTest::cleanup()
{
    // Both are dropped in reverse order of creation, so the screen never outlives the sandbox it
    // ran on.
    screen_.reset();
    sandbox_.reset();
}

// The session is set as edit text rather than picked from the list, so values the list may not
// hold, such as "XY" or "", reach the screen. Command2 is the button that runs the view.
void MultipleEntrySearchTest::view(const QDate &date, const QString &session)
{
    screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(date);
    screen_->findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(session);
    QTest::mouseClick(screen_->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
}

// Each expected grid holds one "producer/record" string per data row. {"/"} stands for a grid
// whose only data row is blank, which is what the screen shows when nothing matches or the view is
// refused.
void MultipleEntrySearchTest::view_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("buffalo"); // producer/record of each row
    QTest::addColumn<QStringList>("cow");
    QTest::addColumn<QStringList>("messages");
    // On kDay's morning the buffalo grid holds records 1 and 3 of producer 7, and the cow grid
    // holds records 2 and 4 of producer 21.
    QTest::newRow("the morning: producers 7 and 21 twice")
        << kDay << "AM" << QStringList{"7/1", "7/3"} << QStringList{"21/2", "21/4"} << QStringList{};
    QTest::newRow("the evening: no one twice") << kDay << "PM" << QStringList{"/"} << QStringList{"/"} << QStringList{};
    QTest::newRow("a session that is none matches nothing")
        << kDay << "XY" << QStringList{"/"} << QStringList{"/"} << QStringList{};
    QTest::newRow("the day before: once only")
        << kDay.addDays(-1) << "AM" << QStringList{"/"} << QStringList{"/"} << QStringList{};
    // An empty session is refused with one message and leaves both grids with one blank row.
    QTest::newRow("no session is refused")
        << kDay << "" << QStringList{"/"} << QStringList{"/"} << QStringList{"Select Session"};
}

void MultipleEntrySearchTest::view()
{
    QFETCH(QDate, date);
    QFETCH(QString, session);
    QFETCH(QStringList, buffalo);
    QFETCH(QStringList, cow);
    QFETCH(QStringList, messages);
    view(date, session);
    QCOMPARE(sandbox_->messageTexts(), messages);
    // Row 0 is the header, so reading starts at row 1. Column 3 holds the producer and column 12
    // the record number, joined with "/". A blank row gives "/".
    const auto rows = [](const ui::Grid *g) {
        QStringList found;
        for (int row = 1; row < g->rows(); ++row)
            found << g->textMatrix(row, 3) + u'/' + g->textMatrix(row, 12);
        return found;
    };
    QCOMPARE(rows(grid("flgEntryGrid")), buffalo);
    QCOMPARE(rows(grid("flgCow")), cow);
    // The shared app state must follow the picked date and session only when the view was
    // accepted. After a refusal it is not compared.
    if (messages.isEmpty()) {
        QCOMPARE(services::appState().currentReceiptDate, date);
        QCOMPARE(services::appState().currentSession, session);
    }
}

// The view is run on kDay's morning, and then the picker is moved away before the double-click.
// The deletion must still use the receipt loaded into the row, not the picker's date and session.
void MultipleEntrySearchTest::theDeleteHitsTheRowsOwnReceiptAfterThePickerMoved()
{
    view(kDay, QStringLiteral("AM"));
    screenshot(screen_.get(), "day_book_verification_later");
    // The picker moves to the day before and the evening, where producer 7 has a receipt
    // with the same record number and figures; the row's own receipt is deleted.
    screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kDay.addDays(-1));
    screen_->findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(QStringLiteral("PM"));
    ui::Grid *buffalo = grid("flgEntryGrid");
    // Grid row 2 is the second buffalo row, "7/3". Clicking it loads that row's receipt and
    // figures into selected().
    click(buffalo, 2);
    QCOMPARE(screen_->selected().receipt.recordNo, 3.0);
    QCOMPARE(screen_->selected().figures.producerNo, 7.0);
    QCOMPARE(screen_->selected().figures.ltrs, 5.0);
    QCOMPARE(screen_->selected().figures.lr, 28.0);
    QCOMPARE(screen_->selected().figures.fat, 7.1);
    doubleClick(buffalo, 2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    // Only record 3 of kDay changes status, and it carries the deletion stamp
    // kDeletedThisAfternoon.
    QCOMPARE(status(kDay, 3), kDeletedThisAfternoon);
    // Record 1 has the same producer and figures: only the clicked row's number counts.
    QCOMPARE(status(kDay, 1), kActive);
    QCOMPARE(status(kDay.addDays(-1), 1), kActive);
    // The grids are read again from the work table.
    QCOMPARE(column(buffalo, 12), QStringList{"1"});
    QCOMPARE(column(grid("flgCow"), 12), (QStringList{"2", "4"}));

    // Row 2 of the cow grid is record 4. Record 6 was already deleted in the sandbox, as the other
    // tests' {6} shows.
    doubleClick(grid("flgCow"), 2);
    QCOMPARE(deletedRecords(), (QList<int>{3, 4, 6}));
}

// Record 3's FAT is changed behind the screen after the view. The row's stored figures no longer
// match, so the double-click is refused with "Invalid Record". The grid is not reloaded and still
// shows records 1 and 3.
void MultipleEntrySearchTest::aReceiptChangedSinceTheViewIsNotDeleted()
{
    view(kDay, QStringLiteral("AM"));
    services::runSql(services::mainDb(), QStringLiteral("UPDATE MILK_RECEIPTS SET fat = 7.2 WHERE record_no = 3"));
    doubleClick(grid("flgEntryGrid"), 2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Record"});
    QCOMPARE(deletedRecords(), QList<int>{6});
    QCOMPARE(column(grid("flgEntryGrid"), 12), (QStringList{"1", "3"}));
}

// ltrs becomes 0.1 + 0.2, which the grid shows as "0.3", and fat is computed rather than typed.
// The delete must still find the receipt from the figures as shown, with no message.
void MultipleEntrySearchTest::figuresThatTheGridShowsShorterStillMatch()
{
    // Litres summed from two weighings keep a binary tail that the grid does not show.
    services::runSql(services::mainDb(), QStringLiteral("UPDATE MILK_RECEIPTS SET ltrs = 0.1 + 0.2, fat = 7.1 * 3 / 3 "
                                                        "WHERE record_no = 3"));
    view(kDay, QStringLiteral("AM"));
    QCOMPARE(column(grid("flgEntryGrid"), 7), (QStringList{"5", "0.3"}));
    doubleClick(grid("flgEntryGrid"), 2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QCOMPARE(status(kDay, 3), kDeletedThisAfternoon);
}

// Record 3 was already deleted with its own date and time. The double-click raises no message and
// keeps the first stamp, and the reload drops the row.
void MultipleEntrySearchTest::aReceiptDeletedMeanwhileKeepsItsFirstDeletion()
{
    view(kDay, QStringLiteral("AM"));
    services::runSql(services::mainDb(),
                     QStringLiteral("UPDATE MILK_RECEIPTS SET record_status = 'Deleted', deleted_date = "
                                    "'2026-12-12', deleted_time = '1899-12-30 09:00:00' WHERE record_no = 3"));
    doubleClick(grid("flgEntryGrid"), 2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QCOMPARE(status(kDay, 3), QStringLiteral("Deleted 2026-12-12 1899-12-30 09:00:00"));
    QCOMPARE(column(grid("flgEntryGrid"), 12), QStringList{"1"});
}

// Each row changes the session box after a PM view left both grids blank. The message depends only
// on what the box then holds.
void MultipleEntrySearchTest::doubleClickOnAnEmptyGrid_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("message");
    QTest::newRow("a session") << "PM"
                               << "Invalid Record";
    QTest::newRow("no session") << ""
                                << "Select Milk Session";
    QTest::newRow("a session that is none") << "XY"
                                            << "Invalid Milk Session";
}

// Double-clicking the blank cow row is always refused with a Critical message and deletes nothing
// beyond record 6. Focus returns to the session box for the two session messages, but not for
// "Invalid Record".
void MultipleEntrySearchTest::doubleClickOnAnEmptyGrid()
{
    QFETCH(QString, session);
    QFETCH(QString, message);
    view(kDay, QStringLiteral("PM"));
    auto *box = screen_->findChild<QComboBox *>(QStringLiteral("cmbSession"));
    box->setEditText(session);
    doubleClick(grid("flgCow"), 1);
    QCOMPARE(sandbox_->messageTexts(), QStringList{message});
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    if (message != u"Invalid Record")
        QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(deletedRecords(), QList<int>{6});
}

// Tab order follows the Enter order: date, session, view button, both grids, then exit.
void MultipleEntrySearchTest::fitsTheMainWindowAndTabsInEnterOrder()
{
    QVERIFY(fitsTheMainWindow(screen_.get()));
    QCOMPARE(tabOrder(screen_.get()),
             (QStringList{"dtpReceiptDate", "cmbSession", "Command2", "flgEntryGrid", "flgCow", "cmdExit"}));
}

QTEST_MAIN(MultipleEntrySearchTest)
#include "tst_multiple_entry_search.moc"
