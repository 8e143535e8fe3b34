// The receipt chosen in the day book list of the manual entry screens: only the
// operator's own click or key chooses it, a list filled afresh after a Save or a Delete
// leaves the choice as it was, and the list marks its current cell only on a receipt.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/entry_variant.h"
#include "entry_counter.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using harness::kMorning;

// Drives the manual entry screens through a test counter to check which receipt the day book list
// has chosen. Clicks and arrow keys choose a receipt, a Delete clears the choice, a Save leaves it
// as it was, and the list colours and enlarges its current cell only on a row that holds a
// receipt. Each test runs once for each screen listed in screens(), on a new sandbox built in
// init(). fillFixture adds a producer, the rate settings and three morning receipts of that
// screen's receipt type. The sandbox gathers the messages a screen shows, and deletedRecords reads
// back what a Delete did.
void fillFixture(const QString &receiptType)
{
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0.36, .buffaloRate = 600, .cowRate = 250});
    harness::snfPenalty({.milkType = "B", .snf = 9.1, .penality = 0.5});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    // Records 1, 2 and 3 of the morning, listed newest first: the row of record 1 is row 3.
    for (double producer : {21, 22, 23})
        harness::receipt({.producer = producer, .ltrs = 4, .fat = 7, .lr = 28, .receiptType = receiptType});
}

// The result is dereferenced without a check, so only screen names that entryVariant knows may be
// passed; both names in screens() are among them.
const daybook::EntryVariant &variantNamed(const QString &name)
{
    return *daybook::entryVariant(name);
}

// Returns the record numbers marked Deleted, in ascending order and joined with commas, for
// example "1" after the first Delete. An empty string means nothing was deleted.
QString deletedRecords()
{
    QSqlQuery q = services::runSql(services::mainDb(), QStringLiteral("SELECT record_no FROM MILK_RECEIPTS WHERE "
                                                                      "record_status = 'Deleted' ORDER BY record_no"));
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    return numbers.join(u',');
}

// Grid rows count one higher than the table's own rows, hence row - 1. A missing cell gives an
// invalid colour, so a comparison with red fails instead of touching a null item.
QColor cellColour(ui::Grid *grid, int row, int col)
{
    QTableWidgetItem *cell = grid->item(row - 1, col);
    return cell ? cell->foreground().color() : QColor();
}

// Uses the same row offset as cellColour. A missing cell reports size 0, which none of the
// expected sizes match.
int cellSize(ui::Grid *grid, int row, int col)
{
    QTableWidgetItem *cell = grid->item(row - 1, col);
    return cell ? cell->font().pointSize() : 0;
}

} // namespace

class EntryChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deleteTwiceAsksForARow_data();
    void deleteTwiceAsksForARow();
    void aSaveKeepsTheChoice_data();
    void aSaveKeepsTheChoice();
    void aSaveAfterADeleteChoosesNothing_data();
    void aSaveAfterADeleteChoosesNothing();
    void theListMarksItsCurrentCell_data();
    void theListMarksItsCurrentCell();
    void enterFromFatMarksTheSaveButton_data();
    void enterFromFatMarksTheSaveButton();

private:
    // Supplies the data columns shared by every test, so each test runs for the manual screen with
    // MNL receipts and for the older screen with ERR receipts.
    void screens();
    // Built before each data row and dropped after it, so messages from one row never reach the
    // next.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void EntryChoiceTest::init()
{
    sandbox_ = harness::morningSandbox();
}

void EntryChoiceTest::cleanup()
{
    sandbox_.reset();
}

void EntryChoiceTest::screens()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("receiptType");
    QTest::addColumn<QStringList>("receipt"); // code, litres, LR, FAT typed for a Save
    QTest::newRow("manual") << "MILK_ENTRY_MANUAL"
                            << "MNL" << QStringList{"121", "10.5", "30", "6"};
    QTest::newRow("older") << "MILK_ENTRY_MANUAL_ON_ERROR"
                           << "ERR" << QStringList{"121", "10", "27", "7"};
}

void EntryChoiceTest::deleteTwiceAsksForARow_data()
{
    screens();
}

void EntryChoiceTest::deleteTwiceAsksForARow()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    fillFixture(receiptType);
    harness::EntryCounter<daybook::EntryScreen> counter(variantNamed(screen));
    counter.clickEntryRow(3);
    QCOMPARE(counter.text("txtRecordNo"), QStringLiteral("1"));

    // Command1 is the Delete button, as the text of its refusal shows.
    counter.get<QPushButton>("Command1")->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QCOMPARE(deletedRecords(), QStringLiteral("1"));
    // The list filled afresh chooses nothing.
    QCOMPARE(counter.text("txtRecordNo"), QString());

    counter.get<QPushButton>("Command1")->click();
    // With nothing chosen, the second Delete shows its refusal and deletes nothing more.
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Select The Record From Grid To Delete.")});
    QCOMPARE(deletedRecords(), QStringLiteral("1"));
}

void EntryChoiceTest::aSaveKeepsTheChoice_data()
{
    screens();
}

void EntryChoiceTest::aSaveKeepsTheChoice()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    QFETCH(QStringList, receipt);
    fillFixture(receiptType);
    harness::EntryCounter<daybook::EntryScreen> counter(variantNamed(screen));
    counter.clickEntryRow(3);
    counter.typeReceipt(receipt.at(0), receipt.at(1), receipt.at(2), receipt.at(3));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // Four rows: the three added by fillFixture plus the one just saved.
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toInt(), 4);

    // The receipt chosen before the Save is still the one a Delete takes.
    QCOMPARE(counter.text("txtRecordNo"), QStringLiteral("1"));
    counter.get<QPushButton>("Command1")->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QCOMPARE(deletedRecords(), QStringLiteral("1"));
}

void EntryChoiceTest::aSaveAfterADeleteChoosesNothing_data()
{
    screens();
}

void EntryChoiceTest::aSaveAfterADeleteChoosesNothing()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    QFETCH(QStringList, receipt);
    fillFixture(receiptType);
    harness::EntryCounter<daybook::EntryScreen> counter(variantNamed(screen));
    counter.clickEntryRow(3);
    // The Delete clears the choice, so the Save that follows starts with no receipt chosen.
    counter.get<QPushButton>("Command1")->click();
    counter.typeReceipt(receipt.at(0), receipt.at(1), receipt.at(2), receipt.at(3));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QCOMPARE(counter.text("txtRecordNo"), QString());

    counter.get<QPushButton>("Command1")->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Select The Record From Grid To Delete.")});
    QCOMPARE(deletedRecords(), QStringLiteral("1"));
}

void EntryChoiceTest::theListMarksItsCurrentCell_data()
{
    screens();
}

void EntryChoiceTest::theListMarksItsCurrentCell()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    fillFixture(receiptType);
    harness::EntryCounter<daybook::EntryScreen> counter(variantNamed(screen));
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    // A marked cell is drawn in pure red at point size 9, and a cell that is no longer marked goes
    // back to size 8.
    const QColor red(255, 0, 0);

    // Gaining the focus marks the current cell.
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(cellColour(grid, grid->row(), grid->col()), red);
    QCOMPARE(cellSize(grid, grid->row(), grid->col()), 9);

    // A move with the keys chooses the receipt and marks its cell; the cell left is reset.
    const int from = grid->row();
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->row(), from + 1);
    QCOMPARE(cellColour(grid, grid->row(), grid->col()), red);
    QCOMPARE(cellSize(grid, grid->row(), grid->col()), 9);
    QCOMPARE(cellSize(grid, from, grid->col()), 8);
    // Column 11 of the grid holds the record number that the choice copies into txtRecordNo.
    QCOMPARE(counter.text("txtRecordNo"), grid->textMatrix(grid->row(), 11));

    // A row without a receipt is neither chosen nor marked.
    const QString chosen = counter.text("txtRecordNo");
    // An extra blank row is added and made current. The check on column 1 confirms that the row
    // holds no receipt before its colour and the choice are tested.
    grid->setRows(grid->rows() + 1);
    grid->setCurrentCell(grid->rows() - 2, 2);
    QVERIFY(grid->textMatrix(grid->row(), 1).isEmpty());
    QVERIFY(cellColour(grid, grid->row(), 2) != red);
    QCOMPARE(counter.text("txtRecordNo"), chosen);
}

void EntryChoiceTest::enterFromFatMarksTheSaveButton_data()
{
    screens();
}

void EntryChoiceTest::enterFromFatMarksTheSaveButton()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    QFETCH(QStringList, receipt);
    fillFixture(receiptType);
    harness::EntryCounter<daybook::EntryScreen> counter(variantNamed(screen));
    auto *save = counter.get<QPushButton>("cmdSave");
    // An image of the button before typing is the baseline. Any change in how it is drawn once it
    // has the focus shows that the focus is visible.
    const QImage unfocused = save->grab().toImage();
    counter.typeReceipt(receipt.at(0), receipt.at(1), receipt.at(2), receipt.at(3));
    QCOMPARE(QApplication::focusWidget(), save);
    // The operator sees that Enter now saves.
    QVERIFY(save->grab().toImage() != unfocused);
}

// QTEST_MAIN builds the QApplication that the widgets and the focus checks need.
QTEST_MAIN(EntryChoiceTest)
#include "tst_entry_choice.moc"
