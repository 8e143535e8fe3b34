// "Show Double Entries" of the manual entry screen and the screen DAY_BOOK_VERIFICATION
// it opens: the collection into the work table, the two grids, and the soft delete of
// the receipt on the double-clicked row.

#include "daybook/entry_screen.h"
#include "review/day_book_verification_screen.h"
#include "review/register_review.h"
#include "review/work_table.h"
#include "store/receipts.h"
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Pictures of the screens for a reader, written only when QUELM_SCREENSHOTS names a folder.
void screenshot(QWidget *screen, const char *name)
{
    // An unset and an empty variable both give an empty string here, so no picture is saved either
    // way and the test steps run unchanged.
    const QString folder = qEnvironmentVariable("QUELM_SCREENSHOTS");
    if (!folder.isEmpty())
        screen->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// The sandbox clock is set to this instant before each test and every fixture receipt is stamped
// with it, so a delete made during a test is dated 2026-12-12, the date that status() expects
// after "Deleted".
const QDateTime kMorning(QDate(2026, 12, 12), QTime(6, 5, 0));
const QDate kDay(2026, 12, 12);

// Producer 12: two buffalo receipts this morning (records 1 and 3), one in the evening
// and one the day before; producer 15 one buffalo and one cow; producer 20 two cow, one
// of them deleted at the time of saving.
// clang-format off
const harness::Receipt kDeliveries[] = {
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B"},
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "B"},
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B"},
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "C"},
    {.date = kDay, .session = "AM", .producer = 20, .milkType = "C"},
    {.date = kDay, .session = "AM", .producer = 20, .milkType = "C",
     .recordStatus = "Deleted", .deletedDate = "2026-12-12", .deletedTime = "1899-12-30 06:05:00"},
    {.date = kDay, .session = "PM", .producer = 12, .milkType = "B"},
    {.date = kDay.addDays(-1), .session = "AM", .producer = 12, .milkType = "B"},
};
// clang-format on

void fillFixture()
{
    // Both startup groups run on the main database before any fixture receipt is written into it.
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    // Each an ordinary receipt without SNF, saved at kMorning.
    for (harness::Receipt r : kDeliveries) {
        // Each element is copied out of the const array before these fields are set. On kDay the
        // rows take record numbers 1 to 7 in array order across both sessions, so record 3 is
        // producer 12's second morning receipt and record 7 the evening one in the tests below.
        // The day before starts again at record 1.
        r.producerName = QStringLiteral("P%1").arg(r.producer);
        r.snf = 0;
        r.entered = kMorning;
        harness::receipt(r);
    }
}

QString status(const QDate &date, int recordNo)
{
    // Joins status and deleted date with one space, giving for example "Deleted 2026-12-12" after
    // a delete; the tests expect an untouched receipt to read "Active 1900-01-01". The row is
    // found by date and record number alone, whatever its session.
    return services::scalar(services::mainDb(),
                            QStringLiteral("SELECT record_status || ' ' || deleted_date FROM MILK_RECEIPTS "
                                           "WHERE receipt_date = :d AND record_no = :r"),
                            {{QStringLiteral("d"), services::isoDate(date)}, {QStringLiteral("r"), recordNo}})
        .toString();
}

// Column values of a grid's data rows.
QStringList column(const ui::Grid *grid, int col)
{
    QStringList values;
    // Starts at row 1 because row 0 is the heading. A grid with no data shows one blank row, so
    // the cow grid yields {""} rather than an empty list.
    for (int row = 1; row < grid->rows(); ++row)
        values << grid->textMatrix(row, col);
    return values;
}

void doubleClick(ui::Grid *grid, int row)
{
    // Grid row numbers count the heading as row 0 but the view's model does not, so grid row 2 is
    // model row 1; both clicks land in the middle of column 1 of that row.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    // A single click comes before the double click, as it does when a user double-clicks.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class DoubleEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void collection_data();
    void collection();
    void showDoubleEntriesListsProducer12AndDeletesTheChosenOne();
    void theDeleteTakesTheRowsOwnSession();
    void doubleClicksThatFindNothing();
    void noSessionIsRefused();
    void aWorkTableThatCannotBeFilledIsReported();

private:
    daybook::EntryScreen *openEntryScreen();
    ui::Grid *grid(const char *name);
    // Made afresh in init and destroyed last in cleanup, so every test gets its own databases,
    // clock and recorded messages.
    std::unique_ptr<harness::Sandbox> sandbox_;
    // Owns the entry screen; openEntryScreen replaces it, and cleanup resets it only after the
    // verification screen is gone.
    std::unique_ptr<daybook::EntryScreen> entry_;
};

void DoubleEntriesTest::initTestCase()
{
    // Runs once before all tests, so the review screens are registered before any entry screen
    // button tries to open one.
    review::registerReviewScreens();
}

void DoubleEntriesTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    // The clock is set before the fixture and before any entry screen, so the screen opens on
    // kDay, the date that Command4 then hands over in appState.
    sandbox_->setClock(kMorning);
    fillFixture();
}

void DoubleEntriesTest::cleanup()
{
    // Nothing in the test owns the verification screen, so it is found by name. It is deleted
    // before the entry screen and the sandbox so that no open screen outlives the databases it
    // reads.
    if (QWidget *w = ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")))
        delete w;
    entry_.reset();
    sandbox_.reset();
}

daybook::EntryScreen *DoubleEntriesTest::openEntryScreen()
{
    // Assigning a new screen deletes any earlier one held in entry_.
    entry_ = std::make_unique<daybook::EntryScreen>();
    entry_->load();
    entry_->show();
    return entry_.get();
}

ui::Grid *DoubleEntriesTest::grid(const char *name)
{
    // The screen is looked up on each call rather than kept, so a test gets nullptr when it is not
    // open, and both grids come from the same open screen.
    QWidget *screen = ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION"));
    return screen ? screen->findChild<ui::Grid *>(QLatin1String(name)) : nullptr;
}

void DoubleEntriesTest::collection_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("rows");
    // Each expected row reads "producer milk-type record", sorted by milk type, producer and
    // record. In the morning, producer 12 has two active buffalo receipts, records 1 and 3.
    // Producer 20's two cow receipts are not listed because one of them is deleted.
    QTest::newRow("the morning: producer 12's two buffalo receipts") << kDay << "AM" << QStringList{"12 B 1", "12 B 3"};
    // The evening holds one receipt, and the day before one morning receipt, so neither has a
    // producer with two receipts of a milk type.
    QTest::newRow("the evening: one receipt is no double entry") << kDay << "PM" << QStringList{};
    // The session is matched exactly, so "am" finds none of the "AM" receipts.
    QTest::newRow("a session in lower case matches nothing") << kDay << "am" << QStringList{};
    QTest::newRow("a day without doubles") << kDay.addDays(-1) << "AM" << QStringList{};
}

void DoubleEntriesTest::collection()
{
    QFETCH(QDate, date);
    QFETCH(QString, session);
    QFETCH(QStringList, rows);
    // A row left in the work table. No expected list includes producer 99, so the collection must
    // empty the table before filling it.
    harness::reportReceipt({.producer = 99}); // left from an earlier collection
    // The returned count must equal the number of rows written: 2 for the morning and 0 otherwise.
    QCOMPARE(review::collectDoubleEntries(services::mainDb(), date, session), rows.size());
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("SELECT producer_no || ' ' || milk_type || ' ' || record_no FROM "
                                                  "MILK_RECEIPTS_REPORT ORDER BY milk_type, producer_no, record_no"));
    QStringList found;
    while (q.next())
        found << q.value(0).toString().replace(QStringLiteral(".0"), QString());
    QCOMPARE(found, rows);
}

void DoubleEntriesTest::showDoubleEntriesListsProducer12AndDeletesTheChosenOne()
{
    auto *entry = openEntryScreen();
    auto *command4 = entry->findChild<QPushButton *>(QStringLiteral("Command4"));
    // Command4 is the "Show Double Entries" button and must be enabled before it is clicked.
    QVERIFY(command4->isEnabled());
    screenshot(entry, "milk_entry_manual");
    QTest::mouseClick(command4, Qt::LeftButton);
    // The click hands the screen's date and session over through the shared app state before the
    // verification screen opens.
    QCOMPARE(services::appState().currentReceiptDate, kDay);
    QCOMPARE(services::appState().currentSession, QStringLiteral("AM"));

    ui::Grid *buffalo = grid("flgEntryGrid");
    ui::Grid *cow = grid("flgCow");
    QVERIFY(buffalo && cow);
    // Columns 3, 12 and 2 of the buffalo grid hold producer, record number and date as dd/MM/yyyy.
    QCOMPARE(column(buffalo, 3), (QStringList{"12", "12"}));
    QCOMPARE(column(buffalo, 12), (QStringList{"1", "3"}));
    QCOMPARE(column(buffalo, 2), (QStringList{"12/12/2026", "12/12/2026"}));
    // Producer 15 has one cow receipt and producer 20 only one active one, so the cow grid has no
    // doubles and shows just its blank row.
    QCOMPARE(column(cow, 1), QStringList{""});
    screenshot(ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")), "day_book_verification");

    // The chosen cell turns red.
    QTest::mouseClick(buffalo->viewport(), Qt::LeftButton, {},
                      buffalo->visualRect(buffalo->model()->index(0, 3)).center());
    // A single click marks the cell red and makes its row's record number, 1 for the first row,
    // the screen's selected record.
    QCOMPARE(buffalo->item(0, 3)->foreground().color(), QColor(Qt::red));
    QCOMPARE(
        qobject_cast<review::DayBookVerificationScreen *>(ui::openScreen("DAY_BOOK_VERIFICATION"))->selectedRecordNo(),
        1.0);

    // Double-clicking the second row deletes its receipt, record 3, without any message.
    doubleClick(buffalo, 2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QCOMPARE(status(kDay, 3), QStringLiteral("Deleted 2026-12-12"));
    // Record 1 keeps its status. With record 3 gone, producer 12 has one active receipt, so a
    // fresh search would empty the grid, while rereading the work table still shows record 1.
    QCOMPARE(status(kDay, 1), QStringLiteral("Active 1900-01-01"));
    // The grid is read again from the work table, not searched again for doubles.
    QCOMPARE(column(buffalo, 12), QStringList{"1"});
}

void DoubleEntriesTest::theDeleteTakesTheRowsOwnSession()
{
    auto *entry = openEntryScreen();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    // Another screen hands over the evening meanwhile; record 1 is still the morning's.
    services::appState().currentSession = QStringLiteral("PM");
    services::appState().currentReceiptDate = kDay.addDays(-1);
    // Double-clicking grid row 1 must delete kDay's morning record 1, not the evening's record 7
    // or the previous day's record 1, although appState now names the evening and the day before.
    doubleClick(grid("flgEntryGrid"), 1);
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QCOMPARE(status(kDay, 1), QStringLiteral("Deleted 2026-12-12"));
    QCOMPARE(status(kDay, 7), QStringLiteral("Active 1900-01-01"));
    QCOMPARE(status(kDay.addDays(-1), 1), QStringLiteral("Active 1900-01-01"));
}

void DoubleEntriesTest::doubleClicksThatFindNothing()
{
    auto *entry = openEntryScreen();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    // The empty row of the empty cow grid.
    doubleClick(grid("flgCow"), 1);
    // The cow grid's only row is blank, so the double click finds no receipt and reports "Invalid
    // Record" without deleting anything.
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Record"});
    // A row whose receipt is gone from the day book.
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM MILK_RECEIPTS WHERE record_no = 3"));
    // Record 3 is removed outright, so the second buffalo row names a receipt that no longer
    // exists. Messages accumulate, hence two texts, and record 1 stays active.
    doubleClick(grid("flgEntryGrid"), 2);
    QCOMPARE(sandbox_->messageTexts(), (QStringList{"Invalid Record", "Invalid Record"}));
    QCOMPARE(status(kDay, 1), QStringLiteral("Active 1900-01-01"));
}

void DoubleEntriesTest::noSessionIsRefused()
{
    auto *entry = openEntryScreen();
    auto *session = entry->findChild<QComboBox *>(QStringLiteral("cmbSession"));
    // An empty session text makes Command4 stop with one critical "Select Session" before anything
    // opens.
    session->setEditText(QString());
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Session"});
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QVERIFY(!ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));
}

void DoubleEntriesTest::aWorkTableThatCannotBeFilledIsReported()
{
    auto *entry = openEntryScreen();
    // Dropping the work table makes the collection fail: the single critical message names the
    // table, and the verification screen stays closed.
    services::runSql(services::mainDb(), QStringLiteral("DROP TABLE MILK_RECEIPTS_REPORT"));
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(sandbox_->messages.size(), 1);
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QVERIFY2(sandbox_->messages.first().text.contains(QStringLiteral("MILK_RECEIPTS_REPORT")),
             qPrintable(sandbox_->messages.first().text));
    QVERIFY(!ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));
}

QTEST_MAIN(DoubleEntriesTest)
#include "tst_double_entries.moc"
