// The older manual entry screen, MILK_ENTRY_MANUAL_ON_ERROR, driven with real keys: its
// receipts carry "ERR", it prices by the fixed tables (version B) while the rate settings
// have their row and by the dated chart when they have none, and its limits are wider.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/field_checks.h"
#include "store/receipts.h"
#include "ui/screen_registry.h"
#include "entry_counter.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using harness::kMorning;

// Settings 0.36 / buffalo 600 / cow 250 / excess 0.08 and 0.05; producer 12 a member.
// The dated chart, in force from 1 December: cow milk at LR 27, FAT 4.0 at 33.33.
void fillFixture()
{
    harness::createDayBookTables();
    // The fixed tables price by these settings. Two tests remove this row to make the screen price
    // from the dated chart instead.
    harness::rateSettings(
        {.snf = 0.36, .buffaloRate = 600, .cowRate = 250, .buffaloExcessFatRate = 0.08, .cowExcessFatRate = 0.05});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    // The single chart row covers only cow milk at LR 27 and FAT 4. LR 28 finds no chart rate, and
    // neither does a receipt dated before the row takes effect.
    harness::rateChartRow(
        {.effectiveDate = QDate(2026, 12, 1), .fat = 4, .snf = 0.36, .lr = 27, .rate = 33.33, .milkType = "C"});
}

using harness::dropSettingsRow;

// The same counter as in the manual tests, opened on the screen that daybook::olderEntry() builds.
struct Counter : harness::EntryCounter<daybook::EntryScreen> {
    Counter() : EntryCounter(daybook::olderEntry()) {}
};

// Runs a single-value query on the main database and returns it as an int, for the count(*)
// checks.
int count(const QString &sql)
{
    return services::scalar(services::mainDb(), sql).toInt();
}

} // namespace

// As in the manual tests, each slot gets a fresh sandbox and fixture from init, torn down in
// cleanup.
class OlderEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savesAnErrReceipt();
    void pricesFromTheChartWithoutSettings();
    void aReceiptDateBeforeEveryChartHasNoRate();
    void leaveChecks_data();
    void leaveChecks();
    void widerLimitsOnTheScreen();
    void saveChecks_data();
    void saveChecks();
    void leftArrowEmptiesTheField();
    void deleteTakesTheChosenReceipt();
    void layout();

private:
    // Created in init and destroyed in cleanup.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void OlderEntryTest::init()
{
    sandbox_ = harness::morningSandbox();
    fillFixture();
}

void OlderEntryTest::cleanup()
{
    sandbox_.reset();
}

void OlderEntryTest::savesAnErrReceipt()
{
    Counter counter;
    // Code 121 is producer 12 with buffalo milk, so the buffalo setting of 600 prices it: 600 × 7
    // / 100 = 42 before the deduction below.
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("7"));
    // SNF 6.75 + 1.47 + 0.36 = 8.58, to one decimal 8.6: 42 - 0.75.
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("8.58"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("41.25"));
    // The amount is 10 litres × 41.25 = 412.5.
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("412.5"));
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("cmdSave"));
    // Enter on Save saves, as on the manual screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved = services::runSql(
        services::mainDb(),
        QStringLiteral(
            "SELECT receipt_type, rate, amount, snf, record_no, e_date, session_date, upload_status, society_name, "
            "weighing_ltrs, producer_name FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    // This screen marks its receipts ERR in receipt_type, where the manual screen writes MNL.
    QCOMPARE(saved.value(0).toString(), QStringLiteral("ERR"));
    QCOMPARE(saved.value(1).toDouble(), 41.25);
    QCOMPARE(saved.value(2).toDouble(), 412.5);
    QCOMPARE(saved.value(3).toDouble(), 8.58);
    // record_no starts at 1 for the first receipt of the date.
    QCOMPARE(saved.value(4).toInt(), 1);
    // e_date is required of every receipt; the upload columns and member flag stay unwritten.
    QCOMPARE(saved.value(5).toString(), QStringLiteral("12/12/2026"));
    QVERIFY(saved.value(6).isNull());
    QVERIFY(saved.value(7).isNull());
    QVERIFY(saved.value(8).isNull());
    QCOMPARE(saved.value(9).toDouble(), 0.0);
    // The producer's name is copied into the receipt row.
    QCOMPARE(saved.value(10).toString(), QStringLiteral("RAMAIAH"));
    // The audit row carries the same ERR type.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_LOG WHERE receipt_type = 'ERR'")), 1);
    // No scale on this screen and no 0 in its place: the scale litres get no value.
    QVERIFY(saved.value(9).isNull());
    // The audit row's weighing_ltrs is NULL as well.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_LOG WHERE weighing_ltrs IS NULL")), 1);
    // The scale box on the screen stays empty.
    QCOMPARE(counter.text("txtWeighingLtrs"), QString());

    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
    // Column 12 of the grid's first receipt row shows the ERR type.
    QCOMPARE(counter.get<ui::Grid>("flgEntryGrid")->textMatrix(1, 12), QStringLiteral("ERR"));
}

void OlderEntryTest::pricesFromTheChartWithoutSettings()
{
    Counter counter;
    // Code 122 gives producer 12 with cow milk.
    counter.typeReceipt(QStringLiteral("122"), QStringLiteral("3.3"), QStringLiteral("27"), QStringLiteral("4.0"));
    // With the settings row: the cow table at FAT 4.0, LR 27: 250 x 12.5 / 100 + 0.10.
    QCOMPARE(counter.text("txtRate"), QStringLiteral("31.35"));

    // Once the row is gone, the next keystroke prices from the chart in force.
    dropSettingsRow();
    counter.box("txtFat")->setFocus();
    // End then Backspace removes the last character of "4.0", and typing 0 puts it back. The text
    // ends up unchanged, but the edit makes the screen price again.
    QTest::keyClick(counter.box("txtFat"), Qt::Key_End);
    QTest::keyClick(counter.box("txtFat"), Qt::Key_Backspace);
    QTest::keyClicks(counter.box("txtFat"), QStringLiteral("0"));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("4.0"));
    // 33.33 is the chart row's rate for cow milk at LR 27, FAT 4.
    QCOMPARE(counter.text("txtRate"), QStringLiteral("33.33"));
    // The amount shows every decimal; the stored one has two.
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("109.989"));
    // SNF 27 / 4 + 4 × 0.21 + 0.36 = 7.95.
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("7.95"));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT amount FROM MILK_RECEIPTS")).toDouble(),
             109.99);

    // An LR the chart does not hold: no rate, and Save refuses.
    counter.typeReceipt(QStringLiteral("122"), QStringLiteral("5"), QStringLiteral("28"), QStringLiteral("4.0"));
    QCOMPARE(counter.text("txtRate"), QString());
    counter.save();
    // Save raises exactly one message, the no-rate refusal.
    QCOMPARE(sandbox_->messageTexts(), QStringList{"No Rate For The LR And FAT"});
}

void OlderEntryTest::aReceiptDateBeforeEveryChartHasNoRate()
{
    // Without the settings row, every rate comes from the chart, whose one row takes effect the
    // day after the date picked next.
    dropSettingsRow();
    Counter counter;
    auto *date = counter.get<QDateEdit>("dtpReceiptDate");
    date->setFocus();
    date->setDate(QDate(2026, 11, 30));
    // Return on the picker runs its check, and a past date raises no message.
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(sandbox_->messages.isEmpty());
    counter.typeReceipt(QStringLiteral("122"), QStringLiteral("5"), QStringLiteral("27"), QStringLiteral("4.0"));
    // The cow receipt the chart would price gets no rate before the chart takes effect.
    QCOMPARE(counter.text("txtRate"), QString());

    // Back to a date in the chart's time: the same receipt is priced.
    date->setFocus();
    // The chart row's own effective date counts as in force.
    date->setDate(QDate(2026, 12, 1));
    QTest::keyClick(date, Qt::Key_Return);
    counter.type("txtFat", QString(), false);
    // Retyping FAT's last digit makes the screen price again, now under the changed date.
    QTest::keyClick(counter.box("txtFat"), Qt::Key_End);
    QTest::keyClick(counter.box("txtFat"), Qt::Key_Backspace);
    QTest::keyClicks(counter.box("txtFat"), QStringLiteral("0"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("33.33"));
}

void OlderEntryTest::leaveChecks_data()
{
    // Each row feeds one field check directly, with the milk type as text. "emptied" says whether
    // the refusal also asks for the field to be cleared.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("milk");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("LR 31") << "LR"
                           << "31"
                           << "BUFFALO"
                           << "LR Must Be Between  20 To 30" << true;
    QTest::newRow("LR 19") << "LR"
                           << "19"
                           << "BUFFALO"
                           << "LR Must Be Between  20 To 30" << true;
    QTest::newRow("LR 30 cow passes") << "LR"
                                      << "30"
                                      << "COW"
                                      << "" << false;
    QTest::newRow("LR 20 buffalo passes") << "LR"
                                          << "20"
                                          << "BUFFALO"
                                          << "" << false;
    QTest::newRow("cow LR 21") << "LR"
                               << "21"
                               << "COW"
                               << "Cow Milk Minimum LR Is 22" << true;
    QTest::newRow("cow LR 22 passes") << "LR"
                                      << "22"
                                      << "COW"
                                      << "" << false;
    // LR must end in .0 or .5. This refusal keeps the typed text, unlike the range refusals, which
    // clear it.
    QTest::newRow("LR 25.3 keeps its text") << "LR"
                                            << "25.3"
                                            << "COW"
                                            << "Invalid LR. After Decimal It Must Be 0 Or 5" << false;
    // LR 0 raises no refusal from this check.
    QTest::newRow("LR 0 passes") << "LR"
                                 << "0"
                                 << "COW"
                                 << "" << false;
    // 2.7 is refused and 2.8 passes, so 2.8 itself is allowed.
    QTest::newRow("FAT 2.7") << "FAT"
                             << "2.7"
                             << "COW"
                             << "FAT Must Be More Than  2.8" << true;
    QTest::newRow("FAT 2.8 passes") << "FAT"
                                    << "2.8"
                                    << "COW"
                                    << "" << false;
    // An empty milk type is accepted, and FAT 50 passes with it.
    QTest::newRow("FAT 50 passes") << "FAT"
                                   << "50"
                                   << ""
                                   << "" << false;
    QTest::newRow("FAT 50.5") << "FAT"
                              << "50.5"
                              << "BUFFALO"
                              << "FAT Must Be Below  51" << true;
    QTest::newRow("cow FAT 15 passes") << "FAT"
                                       << "15"
                                       << "COW"
                                       << "" << false;
    QTest::newRow("cow FAT 17 passes") << "FAT"
                                       << "17"
                                       << "COW"
                                       << "" << false;
    // Cow FAT 17 passes and 17.5 is refused, against a cap of 12 on the manual screen.
    QTest::newRow("cow FAT 17.5") << "FAT"
                                  << "17.5"
                                  << "COW"
                                  << "Cow Milk Maximum FAT Is 17.0" << true;
    QTest::newRow("buffalo FAT 4.9") << "FAT"
                                     << "4.9"
                                     << "BUFFALO"
                                     << "Buffalo Milk Minimum FAT Is 5.0" << true;
    QTest::newRow("buffalo FAT 40 passes") << "FAT"
                                           << "40"
                                           << "BUFFALO"
                                           << "" << false;
    // FAT takes one decimal digit. 4.25 is refused but keeps its text.
    QTest::newRow("FAT 4.25 keeps its text") << "FAT"
                                             << "4.25"
                                             << "COW"
                                             << "Invalid FAT. After Decimal It Must Be 0 To 9" << false;
}

void OlderEntryTest::leaveChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, milk);
    QFETCH(QString, message);
    QFETCH(bool, emptied);
    // Picks the LR or FAT check from the field column and calls it with the text and the milk
    // type. No widget or database is involved.
    const auto refusal =
        field == u"LR" ? daybook::olderLrLeaveCheck(text, milk) : daybook::olderFatLeaveCheck(text, milk);
    // When there is no refusal, the result compares as an empty message and false, matching the
    // passing rows' blank columns.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    QCOMPARE(refusal ? refusal->emptyField : false, emptied);
}

void OlderEntryTest::widerLimitsOnTheScreen()
{
    Counter counter;
    // Code 122 makes this a cow receipt.
    counter.type("txtProducerNo", QStringLiteral("122"));
    // Litres have no limit and no decimal check here.
    counter.type("txtLtrs", QStringLiteral("12000"));
    // 12000 litres raise no refusal, and the focus moves on to LR.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtLR"));
    counter.type("txtLR", QStringLiteral("31"));
    QCOMPARE(sandbox_->messageTexts(), QStringList{"LR Must Be Between  20 To 30"});
    // An out-of-range LR is cleared and the focus stays in the box.
    QCOMPARE(counter.text("txtLR"), QString());
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtLR"));
    sandbox_->messages.clear();
    counter.type("txtLR", QStringLiteral("30"));
    // Cow LR 30 passes; FAT 17.5 is then refused by the screen's cow limit.
    counter.type("txtFat", QStringLiteral("17.5"));
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Cow Milk Maximum FAT Is 17.0"});
    QCOMPARE(counter.text("txtFat"), QString());
    sandbox_->messages.clear();
    counter.type("txtFat", QStringLiteral("15"));
    QVERIFY(sandbox_->messages.isEmpty());
    // FAT 15 passes and the focus moves to Save.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("cmdSave"));

    // setText puts two decimals into the litre box without typing, and Return then leaves it with
    // no message.
    counter.box("txtLtrs")->setText(QStringLiteral("12.25"));
    counter.box("txtLtrs")->setFocus();
    QTest::keyClick(counter.box("txtLtrs"), Qt::Key_Return);
    QVERIFY(sandbox_->messages.isEmpty());
}

void OlderEntryTest::saveChecks_data()
{
    // Each row is one call to the Save check. focus holds the SaveFocus value expected with a
    // refusal; for passing rows it is 0 and never compared.
    QTest::addColumn<QString>("milk");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::addColumn<int>("focus");
    // SaveFocus values are cast to int so they can be carried in the data table.
    const int fat = int(daybook::SaveFocus::Fat), lr = int(daybook::SaveFocus::LR),
              ltrs = int(daybook::SaveFocus::Ltrs);
    QTest::newRow("cow FAT 15 passes") << "COW"
                                       << "10"
                                       << "30"
                                       << "15"
                                       << "40"
                                       << "" << 0;
    // The Save check's cow FAT message ends in 17, while the leave check's ends in 17.0.
    QTest::newRow("cow FAT 17.5") << "COW"
                                  << "10"
                                  << "30"
                                  << "17.5"
                                  << "40"
                                  << "Cow Milk Maximum FAT Is 17" << fat;
    QTest::newRow("buffalo FAT 4.9") << "BUFFALO"
                                     << "10"
                                     << "30"
                                     << "4.9"
                                     << "40"
                                     << "Buffalo Milk Minimum FAT Is 5.0" << fat;
    // At save, cow LR is capped at 30, while buffalo LR 31 passes.
    QTest::newRow("cow LR 31") << "COW"
                               << "10"
                               << "31"
                               << "4"
                               << "40"
                               << "Cow Milk Maximum LR Is 30" << lr;
    QTest::newRow("buffalo LR 31") << "BUFFALO"
                                   << "10"
                                   << "31"
                                   << "7"
                                   << "40"
                                   << "" << 0;
    // LR 20 and FAT 5 pass here because a rate of 40 is given and there is no SNF minimum, whereas
    // the manual screen refuses them.
    QTest::newRow("no SNF minimum") << "BUFFALO"
                                    << "10"
                                    << "20"
                                    << "5"
                                    << "40"
                                    << "" << 0;
    QTest::newRow("litres 12000") << "COW"
                                  << "12000"
                                  << "30"
                                  << "4"
                                  << "40"
                                  << "" << 0;
    // A rate of 0 or below counts as no rate and sends the focus to FAT.
    QTest::newRow("rate 0") << "COW"
                            << "10"
                            << "30"
                            << "4"
                            << "0"
                            << "No Rate For The LR And FAT" << fat;
    QTest::newRow("rate below zero") << "COW"
                                     << "10"
                                     << "24"
                                     << "3"
                                     << "-10"
                                     << "No Rate For The LR And FAT" << fat;
    // A lone "." counts as no litres.
    QTest::newRow("litres '.'") << "COW"
                                << "."
                                << "30"
                                << "4"
                                << "40"
                                << "Enter Ltrs" << ltrs;
}

void OlderEntryTest::saveChecks()
{
    QFETCH(QString, milk);
    QFETCH(QString, ltrs);
    QFETCH(QString, lr);
    QFETCH(QString, fat);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // Session AM and producer 12 are the same in every row; only the row's own fields change.
    const auto refusal = daybook::olderSaveCheck(
        {QStringLiteral("AM"), QStringLiteral("12"), ltrs, lr, fat, QStringLiteral("7"), rate, milk});
    QCOMPARE(refusal ? refusal->message : QString(), message);
    // The focus is compared only when there is a refusal.
    if (refusal)
        QCOMPARE(int(refusal->focus), focus);
}

void OlderEntryTest::leftArrowEmptiesTheField()
{
    Counter counter;
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("7"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("41.25"));
    counter.box("txtFat")->setFocus();
    // On this screen, Left in FAT empties it along with the rate and SNF worked out from it, and
    // steps back to LR.
    QTest::keyClick(counter.box("txtFat"), Qt::Key_Left);
    QCOMPARE(counter.text("txtFat"), QString());
    QCOMPARE(counter.text("txtRate"), QString());
    QCOMPARE(counter.text("txtSnf"), QString());
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtLR"));
    // Left in LR empties it too and steps back to litres, all without a message.
    QTest::keyClick(counter.box("txtLR"), Qt::Key_Left);
    QCOMPARE(counter.text("txtLR"), QString());
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtLtrs"));
    QVERIFY(sandbox_->messages.isEmpty());
}

void OlderEntryTest::deleteTakesTheChosenReceipt()
{
    // Yesterday's receipt number 1, which a delete of today's number 1 must not reach.
    store::NewReceipt yesterday;
    yesterday.receiptDate = QDate(2026, 12, 11);
    yesterday.session = QStringLiteral("AM");
    yesterday.producerNo = 12;
    yesterday.milkType = QStringLiteral("B");
    yesterday.ltrs = 5;
    yesterday.receiptType = QStringLiteral("ERR");
    // Saved through the store rather than the screen, with kMorning moved back one day as the save
    // time.
    store::saveReceipt(services::mainDb(), yesterday, kMorning.addDays(-1));

    Counter counter;
    // With no row chosen, the delete refuses.
    counter.get<QPushButton>("Command1")->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select The Record From Grid To Delete."});
    sandbox_->messages.clear();

    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("7"));
    counter.save();
    QVERIFY(sandbox_->messages.isEmpty());
    // Choosing grid row 1 fills the record number box with that receipt's number.
    counter.clickEntryRow(1);
    QCOMPARE(counter.text("txtRecordNo"), QStringLiteral("1"));

    // The date changes after the choice; the number in the box still stands for a
    // receipt of the 12th, and yesterday's receipt with the same number stays.
    auto *date = counter.get<QDateEdit>("dtpReceiptDate");
    date->setFocus();
    date->setDate(QDate(2026, 12, 11));
    // Changing the date does not clear the record number box.
    QTest::keyClick(date, Qt::Key_Return);
    const QString chosen = counter.text("txtRecordNo");
    QCOMPARE(chosen, QStringLiteral("1"));
    counter.get<QPushButton>("Command1")->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // Exactly one receipt is Deleted, and it is the one chosen, matched by both its date and its
    // number.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE record_status = 'Deleted' AND "
                                  "receipt_date = '2026-12-12' AND record_no = ") +
                   chosen),
             1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE record_status = 'Deleted'")), 1);
    // After the delete, the record number box is empty, so a second press refuses again.
    QCOMPARE(counter.text("txtRecordNo"), QString());

    counter.get<QPushButton>("Command1")->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select The Record From Grid To Delete."});
}

void OlderEntryTest::layout()
{
    // Registration comes before the lookup, which checks that the screen is known by its form
    // name.
    daybook::registerEntryScreens();
    QVERIFY(ui::screenExists(QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR")));
    Counter counter;
    // The older screen shows the manual title; below, its Command4 to Command6 buttons and both
    // order options must be hidden.
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (MANUAL)"));
    QCOMPARE(counter.get<QPushButton>("Command2")->text(), QStringLiteral("View Day Book"));
    for (const char *name : {"Command4", "Command5", "Command6"})
        QVERIFY2(!counter.get<QPushButton>(name)->isVisible(), name);
    for (const char *name : {"optEntryOrder", "optPrducerNoOrder"})
        QVERIFY2(!counter.get<QRadioButton>(name)->isVisible(), name);
    // A receipt is typed so a saved screenshot shows filled fields.
    counter.typeReceipt(QStringLiteral("121"), QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("7"));
    // The screenshot is saved only when this environment variable names a directory; otherwise the
    // test ends after the checks above.
    const QString out = qEnvironmentVariable("QUELM_SHOT_DIR");
    if (!out.isEmpty())
        QVERIFY(counter.screen.grab().save(QDir(out).filePath(QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR.png"))));
}

QTEST_MAIN(OlderEntryTest)
#include "tst_older_entry.moc"
