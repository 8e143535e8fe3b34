// The manual entry screen driven as the operator drives it: keys typed into real
// widgets, the receipt priced while typed, saved with its audit row, and the display
// board reading the exact bytes through a pty.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "entry_counter.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"
#include "virtual_ports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

namespace {

using harness::kMorning;

// The society of the examples: settings 0.36 / 700 / 300, a penalty of 0.50 for
// buffalo milk at SNF 9.1, producer 12 a member.
void fillFixture()
{
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0.36, .buffaloRate = 700, .cowRate = 300});
    // The penalty row is matched by milk type and SNF. The first test's buffalo receipt has SNF
    // 9.12, which to one decimal is 9.1, so its rate is 700 × 6 / 100 = 42, less this 0.50, giving
    // 41.5.
    harness::snfPenalty({.milkType = "B", .snf = 9.1, .penality = 0.5});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    harness::producer({.pno = 15, .pname = QStringLiteral(""), .cat = "N"}); // a name stored empty
    // Port 3 is the display board's line. The first test opens its virtual pair on the same
    // number, so the screen's writes arrive at the board end.
    harness::portSetting({.port = 3, .device = "DISPLAY", .speed = "9600,n,8,1"});
}

// The open screen of one test.
using Counter = harness::EntryCounter<daybook::EntryScreen>;

// Collects everything the screen sent to the board. It keeps reading while bytes arrive within 200
// ms of each other, so it returns only after the line has been quiet that long; a last readAll
// picks up anything still buffered after the final wait.
QByteArray readBoard(QSerialPort &board)
{
    QByteArray bytes;
    while (board.waitForReadyRead(200))
        bytes += board.readAll();
    return bytes + board.readAll();
}

using harness::rows;

} // namespace

// Each slot gets a fresh sandbox and fixture through init and cleanup, so no test sees another's
// receipts, messages or focus.
class ManualEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aReceiptTypedPricedSavedAndShown();
    void producerCodeOutcomes_data();
    void producerCodeOutcomes();
    void saveChecks_data();
    void saveChecks();
    void leaveChecks_data();
    void leaveChecks();
    void aFutureDateIsRefused();
    void aFailedSaveKeepsTheFields();
    void leavingTheCodeAgainKeepsTheProducer();
    void deleteRecord();

private:
    // Owned per test: created in init and destroyed in cleanup. Its recorded messages are what the
    // tests read back as the screen's message boxes.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void ManualEntryTest::init()
{
    sandbox_ = harness::morningSandbox();
    fillFixture();
}

void ManualEntryTest::cleanup()
{
    // Resetting here tears the sandbox down before the next test's init builds a new one.
    sandbox_.reset();
}

// The sandbox is created before the fixture so the fixture rows are written into its database.
void ManualEntryTest::aReceiptTypedPricedSavedAndShown()
{
    // The pair uses the port number of the fixture's DISPLAY row. If it cannot be set up, the test
    // stops with the pair's own error text.
    harness::VirtualPortPair line(3);
    QVERIFY2(line.isReady(), qPrintable(line.errorText()));
    QSerialPort board;
    board.setPortName(line.deviceEnd());
    // The board end is opened before the screen exists, so it is already listening when the screen
    // writes.
    QVERIFY(board.open(QIODevice::ReadOnly));

    Counter counter;
    // With the morning sandbox, the screen opens on the AM session.
    QCOMPARE(counter.get<QComboBox>("cmbSession")->currentText(), QStringLiteral("AM"));
    // Code 121 becomes producer 12 with buffalo milk, the last digit choosing the milk. LR 30 and
    // FAT 6 give SNF 30 / 4 + 6 × 0.21 + 0.36 = 9.12.
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10.5"), QStringLiteral("30"), QStringLiteral("6"));
    QCOMPARE(counter.box("txtProducerNo")->text(), QStringLiteral("12"));
    QCOMPARE(counter.box("txtProducerName")->text(), QStringLiteral("RAMAIAH"));
    QCOMPARE(counter.box("txtMilkType")->text(), QStringLiteral("BUFFALO"));
    QCOMPARE(counter.box("txtSnf")->text(), QStringLiteral("9.12"));
    QCOMPARE(counter.box("txtRate")->text(), QStringLiteral("41.5"));
    // The amount is litres times rate: 10.5 × 41.5 = 435.75.
    QCOMPARE(counter.box("txtAmount")->text(), QStringLiteral("435.75"));
    // Enter from FAT lands on Save; Enter there saves.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("cmdSave"));
    // Enter goes to whatever holds the focus, which the line above has just shown to be Save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Any message raised during the save fails the test, and every message text is printed joined
    // with bars.
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved =
        services::runSql(services::mainDb(), QStringLiteral("SELECT producer_no, milk_type, ltrs, lr, fat, snf, rate, "
                                                            "amount, record_no, kgs, kg_fat, kg_snf, society_name, "
                                                            "receipt_type, weighing_ltrs FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    // Expected values follow the SELECT's column order. Slot 1 is milk_type, which is text, so its
    // 0 is never compared and it is checked as "B" below. kg_fat 0.66 is 11 kgs at FAT 6: 11 × 6 /
    // 100.
    const QList<double> numbers = {12, 0, 10.5, 30, 6, 9.12, 41.5, 435.75, 1, 11, 0.66, 1};
    for (int i = 0; i < numbers.size(); ++i)
        if (i != 1)
            QCOMPARE(saved.value(i).toDouble(), numbers.at(i));
    QCOMPARE(saved.value(1).toString(), QStringLiteral("B"));
    // society_name holds M, the same letter as producer 12's category. receipt_type MNL marks
    // receipts from this screen.
    QCOMPARE(saved.value(12).toString(), QStringLiteral("M"));
    QCOMPARE(saved.value(13).toString(), QStringLiteral("MNL"));
    // On this screen weighing_ltrs is written as 0 rather than left empty.
    QCOMPARE(saved.value(14).toDouble(), 0.0);
    // The save writes exactly one audit row to MILK_RECEIPTS_LOG alongside the receipt.
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);

    // The board must receive exactly this byte sequence, compared whole. Any change in the order,
    // padding or separators of what the screen sends fails here.
    QCOMPARE(readBoard(board), QByteArray("(H)(A0012)(DB)"
                                          "(S00001.00)(S00010.00)(S00010.00)(S00010.50)"
                                          "(F06.009.100.0)(J4150)(G00435.75)"
                                          "(A0012)(DB)(F06.009.100.0)(S00010.50)(J4150)(G00435.75)"));

    // Ready for the next producer of the same session, with the receipt listed.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
    // After a save, these boxes are emptied for the next producer. The session and date are not
    // among them.
    for (const char *name : {"txtProducerNo", "txtProducerName", "txtLtrs", "txtLR", "txtFat", "txtRate", "txtAmount"})
        QVERIFY2(counter.box(name)->text().isEmpty(), name);
    // textMatrix row 1 is the new receipt: column 2 holds its producer number and column 11 shows
    // 1.
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("12"));
    QCOMPARE(grid->textMatrix(1, 11), QStringLiteral("1"));
    // The sample number box shows 1 after the first receipt of the session.
    QCOMPARE(counter.box("txtSampleNo")->text(), QStringLiteral("1"));
}

void ManualEntryTest::saveChecks_data()
{
    // One row per refusal of Save, each giving the expected message and the widget that must hold
    // the focus afterwards.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Empty strings leave a field untyped. With every field empty, the producer message is the one
    // Save raises.
    QTest::newRow("no producer") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "Enter Producer Number"
                                 << "txtProducerNo";
    QTest::newRow("no litres") << "121"
                               << ""
                               << ""
                               << ""
                               << "Enter Ltrs"
                               << "txtLtrs";
    // 0.0 parses as a number but counts like an empty litre box, hence Enter Ltrs rather than
    // Invalid Ltrs.
    QTest::newRow("litres read as 0") << "121"
                                      << "0.0"
                                      << "30"
                                      << "6"
                                      << "Enter Ltrs"
                                      << "txtLtrs";
    // "12)" does not parse as a number, so it gets the Invalid message instead.
    QTest::newRow("litres not a number") << "121"
                                         << "12)"
                                         << "30"
                                         << "6"
                                         << "Invalid Ltrs"
                                         << "txtLtrs";
    QTest::newRow("no LR") << "121"
                           << "10"
                           << ""
                           << ""
                           << "Enter LR"
                           << "txtLR";
    QTest::newRow("no FAT") << "121"
                            << "10"
                            << "30"
                            << ""
                            << "Enter FAT"
                            << "txtFat";
    QTest::newRow("FAT not a number") << "121"
                                      << "10"
                                      << "30"
                                      << "6.1.1"
                                      << "Invalid FAT"
                                      << "txtFat";
    // LR 20 and FAT 5 give SNF 20 / 4 + 5 × 0.21 + 0.36 = 6.41. With no rate for it, Save refuses
    // and sends the focus to FAT.
    QTest::newRow("buffalo below the minimum SNF has no rate") << "121"
                                                               << "10"
                                                               << "20"
                                                               << "5"
                                                               << "No Rate For The LR And FAT"
                                                               << "txtFat";
    // Code 122 selects cow milk. On this screen, Save caps cow FAT at 12.
    QTest::newRow("cow FAT over 12") << "122"
                                     << "10"
                                     << "30"
                                     << "12.5"
                                     << "Cow Milk Maximum FAT Is 12"
                                     << "txtFat";
}

void ManualEntryTest::saveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, ltrs);
    QFETCH(QString, lr);
    QFETCH(QString, fat);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Producer 12 is written again under another name before the screen opens; the rows still type
    // codes 121 or 122 and so reach producer 12.
    harness::producer({.pno = 12, .pname = "COW OWNER", .cat = "M"});
    Counter counter;
    // Fields are filled as text, past their leave-checks, to reach Save's own checks.
    for (const auto &[name, text] : {std::pair{"txtProducerNo", code}, std::pair{"txtLtrs", ltrs},
                                     std::pair{"txtLR", lr}, std::pair{"txtFat", fat}}) {
        // An empty column leaves its box blank, which the missing-field rows rely on.
        if (!text.isEmpty())
            counter.type(name, text, qstrcmp(name, "txtProducerNo") == 0);
    }
    // Messages raised while typing are dropped, so the checks below see only what Save raised.
    sandbox_->messages.clear();
    counter.get<QPushButton>("cmdSave")->click();
    // Save must raise at least one message, and the last one must be its refusal with the critical
    // icon.
    QVERIFY(!sandbox_->messages.isEmpty());
    QCOMPARE(sandbox_->messages.last().text, message);
    QCOMPARE(sandbox_->messages.last().icon, services::MessageIcon::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // No refusal may leave a receipt behind.
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
}

void ManualEntryTest::leaveChecks_data()
{
    // Each row types into one field and checks what happens on leaving it. "left" is the text the
    // field must still hold afterwards, empty when a refusal clears it.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");
    QTest::newRow("cow LR below 22") << "122"
                                     << "txtLR"
                                     << "21"
                                     << "Cow Milk Minimum LR Is 22"
                                     << "";
    // Buffalo LR 20 is accepted while cow LR 21 is refused, so the LR floor depends on the milk
    // type.
    QTest::newRow("buffalo LR 20 passes") << "121"
                                          << "txtLR"
                                          << "20"
                                          << ""
                                          << "20";
    QTest::newRow("FAT 18.5") << "121"
                              << "txtFat"
                              << "18.5"
                              << "FAT Must Be Below 19"
                              << "";
    QTest::newRow("buffalo FAT below 5") << "121"
                                         << "txtFat"
                                         << "4.9"
                                         << "Buffalo Milk Minimum FAT Is 5.0"
                                         << "";
    // 10000 passes and 10000.5 is refused, so the litre limit includes 10000 itself.
    QTest::newRow("litres over 10000") << "121"
                                       << "txtLtrs"
                                       << "10000.5"
                                       << "Not More Than 10000Ltrs"
                                       << "";
    QTest::newRow("litres 10000 pass") << "121"
                                       << "txtLtrs"
                                       << "10000"
                                       << ""
                                       << "10000";
    // Litres may carry at most one decimal digit, so 12.25 is refused.
    QTest::newRow("litres two decimals") << "121"
                                         << "txtLtrs"
                                         << "12.25"
                                         << "Invalid Liters. After Decimal It Must Be 0 To 9"
                                         << "";
    // No producer is typed for the session row. The combo's text is cleared first, below, so "x"
    // is its whole text.
    QTest::newRow("session x") << ""
                               << "cmbSession"
                               << "x"
                               << "Invalid Session"
                               << "";
}

void ManualEntryTest::leaveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, left);
    Counter counter;
    if (!code.isEmpty())
        counter.type("txtProducerNo", code);
    // field holds an object name, converted to Latin-1 for the lookup by name.
    QWidget *w = counter.get<QWidget>(field.toLatin1().constData());
    // The session combo starts with AM. Clearing its edit text first means the typed text is all
    // the combo holds.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(QString());
    counter.type(field.toLatin1().constData(), typed);
    // A combo and a line edit report their text differently, so the widget's type picks which one
    // to read.
    const QString text = qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->currentText()
                                                      : qobject_cast<QLineEdit *>(w)->text();
    QCOMPARE(text, left);
    // A passing row must raise no message and move the focus on. A refused row must raise exactly
    // its one message and keep the focus in the field.
    if (message.isEmpty()) {
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
        QVERIFY(QApplication::focusWidget() != w);
    } else {
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), w);
    }
}

void ManualEntryTest::aFutureDateIsRefused()
{
    Counter counter;
    auto *picker = counter.get<QDateEdit>("dtpReceiptDate");
    picker->setFocus();
    picker->setDate(kMorning.date().addDays(1));
    // Return on the picker is what triggers the date check.
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Receipt Date Should Not Be More Than System Date")});
    QCOMPARE(QApplication::focusWidget(), picker);
    // The refused date is not reset: the picker still shows tomorrow, and only the message and the
    // kept focus mark the refusal.
    QCOMPARE(picker->date(), kMorning.date().addDays(1));
}

void ManualEntryTest::aFailedSaveKeepsTheFields()
{
    Counter counter;
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10.5"), QStringLiteral("30"), QStringLiteral("6"));
    services::runSql(services::mainDb(), QStringLiteral("PRAGMA query_only = ON"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Turned off straight after the one key, so only that save is affected.
    services::runSql(services::mainDb(), QStringLiteral("PRAGMA query_only = OFF"));
    QCOMPARE(sandbox_->messages.size(), 1);
    QVERIFY(sandbox_->messages.first().text.startsWith(QStringLiteral("The receipt was not saved")));
    // Neither the receipt nor its audit row remains, so the two are written together or not at
    // all.
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 0);
    // The typed receipt stays on the screen, producer, litres and amount included.
    QCOMPARE(counter.box("txtProducerNo")->text(), QStringLiteral("12"));
    QCOMPARE(counter.box("txtLtrs")->text(), QStringLiteral("10.5"));
    QCOMPARE(counter.box("txtAmount")->text(), QStringLiteral("435.75"));
}

void ManualEntryTest::leavingTheCodeAgainKeepsTheProducer()
{
    Counter counter;
    counter.type("txtProducerNo", QStringLiteral("121"));
    // Once the box is left, the typed code 121 shows as producer number 12.
    QCOMPARE(counter.box("txtProducerNo")->text(), QStringLiteral("12"));
    // Back into the code box and out again without typing: still producer 12, buffalo.
    QTest::keyClick(counter.box("txtLtrs"), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
    // Read afresh as a code, "12" would end in 2 and mean producer 1 with cow milk. The screen
    // instead keeps producer 12 with buffalo milk.
    QTest::keyClick(counter.box("txtProducerNo"), Qt::Key_Return);
    QCOMPARE(counter.box("txtMilkType")->text(), QStringLiteral("BUFFALO"));
    QCOMPARE(counter.box("txtProducerName")->text(), QStringLiteral("RAMAIAH"));
    QVERIFY(sandbox_->messages.isEmpty());

    // A code ending in neither 1 nor 2 is refused and empties the producer.
    counter.box("txtProducerNo")->clear();
    counter.type("txtProducerNo", QStringLiteral("38"));
    // 38 ends in 8, which is neither 1 nor 2.
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Last Number Must Be 1 Or 2.")});
    QVERIFY(counter.box("txtProducerName")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
}

// An unknown producer and a producer register that cannot be read are told apart: the
// database's own text is shown, and the focus stays in the code either way.
void ManualEntryTest::producerCodeOutcomes_data()
{
    // breakage is SQL run before typing; when it is empty, the database is left as it is.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message");
    // 991 splits into producer 99 with buffalo milk, and the fixture has no producer 99.
    QTest::newRow("no such producer") << "991"
                                      << ""
                                      << "Invalid Producer Number";
    // With PRODUCERS dropped, the lookup fails. The message must contain SQLite's own error text,
    // not the unknown-producer one.
    QTest::newRow("a register that cannot be read") << "121"
                                                    << "DROP TABLE PRODUCERS"
                                                    << "no such table";
}

void ManualEntryTest::producerCodeOutcomes()
{
    QFETCH(QString, code);
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    Counter counter;
    if (!breakage.isEmpty())
        services::runSql(services::mainDb(), breakage);
    counter.type("txtProducerNo", code);
    // Either way, exactly one critical message is shown and the producer name stays empty.
    QCOMPARE(sandbox_->messages.size(), 1);
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QVERIFY2(sandbox_->messages.first().text.contains(message), qPrintable(sandbox_->messages.first().text));
    QVERIFY(counter.box("txtProducerName")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
}

void ManualEntryTest::deleteRecord()
{
    Counter counter;
    // Pressed with no grid row chosen, this button refuses with a message.
    auto *deleteButton = counter.get<QPushButton>("Command1");
    deleteButton->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Select The Record From Grid To Delete.")});

    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10.5"), QStringLiteral("30"), QStringLiteral("6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    // The cell of item row 0, column 2 holds the first receipt's producer number. Clicking its
    // centre chooses that receipt and fills the record number box.
    const QRect cell = grid->visualItemRect(grid->item(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(counter.box("txtRecordNo")->text(), QStringLiteral("1"));
    sandbox_->messages.clear();
    deleteButton->click();
    // Deleting a chosen receipt raises no message.
    QVERIFY(sandbox_->messages.isEmpty());
    // The row is kept with record_status Deleted rather than being removed.
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT record_status FROM MILK_RECEIPTS")).toString(),
             QStringLiteral("Deleted"));
    // The grid's first data row is now empty, so the deleted receipt is no longer listed.
    QVERIFY(grid->textMatrix(1, 1).isEmpty());
    // The audit table still holds only the single row written by the save.
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
}

QTEST_MAIN(ManualEntryTest)
#include "tst_manual_entry.moc"
