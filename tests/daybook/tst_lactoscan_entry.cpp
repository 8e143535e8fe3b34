// The Lactoscan and Milkco entry screens driven as the operator drives them, with the
// scale, the analyzer (or fat tester) and the display board on real pty lines and the
// slips and pass books read back from a private CUPS server.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "devices/port_steps.h"
#include "instrument_counter.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using harness::kMorning;

// These numbers are the default port numbers 1, 2 and 3 that portsByPortCount expects when no
// PORT_SETTINGS rows exist. A Device built with one of them plays the device on that line.
enum Port { Scale = 1, Analyzer = 2, Board = 3 };

using harness::golden;

// Producer 12 (the producer screen's "MEMBER") brings buffalo milk, producer 7 cow milk;
// the rate settings of version B and a dated chart for cow milk.
void fillFixture()
{
    harness::createDayBookTables();
    // With these rate settings, every test except the ones that call dropSettingsRow prices by the
    // fixed tables.
    harness::rateSettings({.snf = 0.5, .buffaloRate = 600, .cowRate = 300});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "MEMBER"});
    harness::producer({.pno = 7, .pname = "LAKSHMI", .cat = "N"});
    // The chart row is effective before the sandbox morning (the slips print 12/12/2026), so it is
    // in force once dropSettingsRow removes the rate settings. It prices cow milk at FAT 4 and LR
    // 28 at 33.33.
    harness::rateChartRow(
        {.effectiveDate = QDate(2026, 12, 1), .fat = 4, .snf = 0.5, .lr = 28, .rate = 33.33, .milkType = "C"});
    services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
    services::appState().weighingModel = QStringLiteral("Satwik");
    // Three ports found is enough for both the scale and the analyzer to open. portsByPortCount
    // overrides this per row.
    services::appState().comPortCount = 3;
}

using harness::dropSettingsRow;

using harness::Device;

// Each screen is shown at 1024×700. waitForBuffer waits up to 5 s for a buffer box to reach a
// length. Because the buffers start with one space, the length is one more than the bytes sent: 12
// bytes from the scale are awaited as 13.
struct Counter : harness::CounterScreen {
    explicit Counter(const daybook::EntryVariant &variant) : CounterScreen(variant, QSize(1024, 700)) {}
    void waitForBuffer(const char *name, int size) { QTRY_VERIFY_WITH_TIMEOUT(text(name).size() >= size, 5000); }
};

// Column order is relied on by index: 0 is receipt_type, 1 to 10 are the numbers up to
// weighing_ltrs, 11 is society_name (which holds the member mark) and 12 is record_no.
QSqlQuery savedReceipts()
{
    QSqlQuery q = services::runSql(
        services::mainDb(),
        QStringLiteral("SELECT receipt_type, ltrs, fat, lr, snf, rate, amount, kgs, kg_fat, kg_snf, weighing_ltrs, "
                       "society_name, record_no FROM MILK_RECEIPTS ORDER BY record_no"));
    return q;
}

using harness::rows;

} // namespace

class LactoscanEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void portsByPortCount_data();
    void portsByPortCount();
    void portSettingsRowsOverTheDefaults();
    void aLactoscanReceipt();
    void leavingTheCodeAgainTakesNoNewReading();
    void lactoscanChartPricing();
    void refusedLitresTakeTheScaleAgain();
    void aSecondScreenFindsThePortsTaken();
    void aMilkcoReceipt();
    void milkcoTypedLr();
    void aValueThatIsNoNumberIsRefusedAtSave();
    void deleteAndReprintTakeTheChosenRowsDate();
    void kgPassBook();
    void theLauncherOpensTheMilkcoScreen();

private:
    std::unique_ptr<harness::Sandbox> sandbox_;
};

// Each test function starts from a new morning sandbox and the same fixture, so no receipt, port
// or setting carries over between tests.
void LactoscanEntryTest::init()
{
    sandbox_ = harness::morningSandbox();
    fillFixture();
}

void LactoscanEntryTest::cleanup()
{
    // The sandbox is dropped after every test, before the next init builds a new one.
    sandbox_.reset();
}

void LactoscanEntryTest::portsByPortCount_data()
{
    QTest::addColumn<double>("count");
    QTest::addColumn<bool>("scaleOpen");
    QTest::addColumn<bool>("analyzerOpen");
    // With no port found, neither the scale nor the analyzer line is opened.
    QTest::newRow("no port found") << 0.0 << false << false;
    // With one port found, only the analyzer's line opens. Its buffer fills while the scale's
    // stays empty.
    QTest::newRow("one port: the analyzer") << 1.0 << false << true;
    QTest::newRow("two ports: scale and analyzer") << 2.0 << true << true;
}

// Without PORT_SETTINGS rows the defaults 1, 2 and 3 apply; the scale and analyzer open
// by the number of ports found at start-up, the board not before a Save.
void LactoscanEntryTest::portsByPortCount()
{
    QFETCH(double, count);
    QFETCH(bool, scaleOpen);
    QFETCH(bool, analyzerOpen);
    Device scale(Scale), analyzer(Analyzer), board(Board);
    services::appState().comPortCount = count;
    // Both variants run within one data row. The first Counter goes out of scope before the second
    // is built, and the second is still expected to open its lines.
    for (const daybook::EntryVariant *variant : {&daybook::lactoscanEntry(), &daybook::milkcoEntry()}) {
        Counter counter(*variant);
        QCOMPARE(devices::portSetting(devices::kWeighingDevice).port, 1.0);
        // Without rows the analyzer line runs at 2400,n,8,1 and the board at 9600,n,8,1.
        QCOMPARE(devices::portSetting(devices::kFatDevice).settings, QStringLiteral("2400,n,8,1"));
        QCOMPARE(devices::portSetting(devices::kDisplayDevice).port, 3.0);
        QCOMPARE(devices::portSetting(devices::kDisplayDevice).settings, QStringLiteral("9600,n,8,1"));
        // The buffer starts as a single space. What the line delivers is appended after it, as the
        // waits below expect.
        QCOMPARE(counter.text("txtWeighingActualBuffer"), QStringLiteral(" "));
        scale.send("000520");
        analyzer.send("06.50 09.20");
        if (analyzerOpen)
            QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtFATActualBuffer"), QStringLiteral(" 06.50 09.20"), 5000);
        if (scaleOpen)
            QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QStringLiteral(" 000520"), 5000);
        // A closed line takes nothing, however long it is given.
        QTest::qWait(200);
        if (!analyzerOpen)
            QCOMPARE(counter.text("txtFATActualBuffer"), QStringLiteral(" "));
        if (!scaleOpen)
            QCOMPARE(counter.text("txtWeighingActualBuffer"), QStringLiteral(" "));
        QVERIFY(sandbox_->messages.isEmpty());
    }
    // The board's line opens only for a Save, and no Save happens here, so the board receives
    // nothing.
    QVERIFY(board.received().isEmpty());
}

void LactoscanEntryTest::portSettingsRowsOverTheDefaults()
{
    // Rows replace the defaults only for the devices they name: FAT moves to 5 and DISPLAY to 6,
    // while WEIGHING keeps port 1.
    harness::portSetting({.port = 5, .device = "FAT", .speed = "9600,n,8,1"});
    harness::portSetting({.port = 6, .device = "DISPLAY", .speed = "2400,n,8,1"});
    Device analyzer(5);
    Counter counter(daybook::milkcoEntry());
    QCOMPARE(devices::portSetting(devices::kFatDevice).port, 5.0);
    QCOMPARE(devices::portSetting(devices::kDisplayDevice).port, 6.0);
    QCOMPARE(devices::portSetting(devices::kWeighingDevice).port, 1.0);
    analyzer.send("12.34");
    // "12.34" is five bytes; with the leading space the buffer reaches 6, proving the analyzer
    // line opened on port 5.
    counter.waitForBuffer("txtFATActualBuffer", 6);
}

// The producer code takes the scale's litres and the analyzer's FAT and SNF, derives the
// LR and prices by the fixed tables (version B); Save stores "LS", shows the receipt on
// the board through a port opened for it, and prints the slip on "MINI".
void LactoscanEntryTest::aLactoscanReceipt()
{
    Device scale(Scale), analyzer(Analyzer), board(Board);
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // Both queues exist so the test can show the slip goes to MINI alone under the "Mini" printer
    // mode, and not to LASER.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    services::appState().printerMode = QStringLiteral("Mini");

    Counter counter(daybook::lactoscanEntry());
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (LACTOSCAN Milk Analyzer)"));
    QCOMPARE(counter.get<QComboBox>("cmbSession")->currentText(), QStringLiteral("AM"));
    // Slip printing is off when the screen opens and must be ticked for the slip below to print.
    QVERIFY(!counter.get<QCheckBox>("chkPrintSlip")->isChecked());
    counter.get<QCheckBox>("chkPrintSlip")->setChecked(true);
    // The scale sends two readings, 000999 and 000520. The screen takes the later one, which shows
    // as 0005.2 litres.
    scale.send("000999000520");
    // The analyzer sends two readings of eleven characters each. The later one gives FAT 06.50 and
    // SNF 09.20, and with the leading space the buffer reaches 23.
    analyzer.send("03.10 08.0006.50 09.20");
    counter.waitForBuffer("txtWeighingActualBuffer", 13);
    counter.waitForBuffer("txtFATActualBuffer", 23);

    counter.enter("txtProducerNo", QStringLiteral("121"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    // The typed code 121 shows as producer 12. The amount is the litres times the rate: 5.2 × 39.1
    // = 203.32.
    const QList<std::pair<const char *, const char *>> shown{{"txtProducerNo", "12"},
                                                             {"txtProducerName", "RAMAIAH"},
                                                             {"txtMilkType", "BUFFALO"},
                                                             {"txtMember", "MEMBER"},
                                                             {"txtWeighingValue", "000520"},
                                                             {"txtLtrs", "0005.2"},
                                                             {"txtWeighingLtrs", "0005.2"},
                                                             {"txtFATValue", "06.50"},
                                                             {"txtFat", "6.5"},
                                                             {"txtLactoFat", "6.5"},
                                                             {"txtSnfValue", "09.20"},
                                                             {"txtSnf", "9.20"},
                                                             {"txtLactoSNF", "9.20"},
                                                             {"txtLR", "27"},
                                                             {"txtRate", "39.1"},
                                                             {"txtAmount", "203.32"}};
    for (const auto &[name, text] : shown)
        QCOMPARE(counter.text(name), QLatin1String(text));
    // Taking the code and the readings writes nothing to the board; it hears only the receipt sent
    // at Save.
    QVERIFY(board.received().isEmpty());

    counter.enter("txtLtrs");
    QCOMPARE(counter.focus(), counter.get<QWidget>("cmdSave"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved = savedReceipts();
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toString(), QStringLiteral("LS"));
    // The values expected after receipt_type are, in column order: litres 5.2, FAT 6.5, LR 27, SNF
    // 9.2, rate 39.1 and amount 203.32; kilograms 5, whose SNF kilograms are 5 × 9.2% = 0.46; and
    // weighing litres 5.2, the scale's own reading.
    const QList<double> numbers{5.2, 6.5, 27, 9.2, 39.1, 203.32, 5, 0.32, 0.46, 5.2};
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(saved.value(i + 1).toDouble(), numbers.at(i));
    // The producer row says "MEMBER", while the receipt stores the mark "M".
    QCOMPARE(saved.value(11).toString(), QStringLiteral("M"));
    QCOMPARE(saved.value(12).toInt(), 1);
    QVERIFY(!saved.next());
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
    // The receipt frames carry the litres as S00005.20, the rate 39.1 as J3910 and the amount as
    // G00203.32. The F frame has the FAT, the SNF and the water at 0.0.
    QTRY_COMPARE(board.received(), QByteArray("(H)(A0012)(DB)(F06.509.200.0)(S00005.20)(J3910)(G00203.32)"));

    // The board's port is closed again; the buffers start afresh, the copies stay.
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtProducerNo"));
    for (const char *emptied : {"txtProducerNo", "txtProducerName", "txtLtrs", "txtFat", "txtLR", "txtSnf", "txtRate",
                                "txtAmount", "txtWeighingActualBuffer", "txtFATActualBuffer", "txtFATValue"})
        QCOMPARE(counter.text(emptied), QString());
    // The Lacto SNF copy outlives the clearing, unlike the SNF field itself.
    QCOMPARE(counter.text("txtLactoSNF"), QStringLiteral("9.20"));
    QCOMPARE(counter.text("txtSampleNo"), QStringLiteral("1"));
    // The day's grid gains the new row, with the receipt type in column 12.
    QCOMPARE(counter.get<ui::Grid>("flgEntryGrid")->textMatrix(1, 12), QStringLiteral("LS"));

    QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
    // The slip is compared byte for byte: tab-indented lines ended by CR LF, then three blank
    // lines.
    QTRY_COMPARE(server.captured(QStringLiteral("MINI")),
                 QByteArray("\tSRI LAKSHMI MPCS\r\n\tPr No:12\r\n\tRAMAIAH\r\n\tDt:12/12/2026 AM\r\n\tTime:06:05:00\r\n"
                            "\tM: B Liters:5.2\r\n\tFAT:6.5 LR: 27\r\n\tSNF:9.2\r\n\tRate:39.1\r\n\tAmt :203.32\r\n"
                            "\r\n\r\n\r\n"));
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

void LactoscanEntryTest::leavingTheCodeAgainTakesNoNewReading()
{
    Device analyzer(Analyzer);
    Counter counter(daybook::lactoscanEntry());
    analyzer.send("06.50 09.20");
    counter.waitForBuffer("txtFATActualBuffer", 12);
    counter.enter("txtProducerNo", QStringLiteral("121"));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("6.5"));
    // This second reading arrives after the code was taken. It should reach the FAT field only
    // when a code is typed again.
    analyzer.send("07.10 09.40");
    counter.waitForBuffer("txtFATActualBuffer", 23);
    // Back into the code, which shows 12, and out again without typing.
    counter.get<QWidget>("txtProducerNo")->setFocus();
    counter.get<QWidget>("txtLtrs")->setFocus();
    QVERIFY(sandbox_->messages.isEmpty());
    QCOMPARE(counter.text("txtProducerNo"), QStringLiteral("12"));
    QCOMPARE(counter.text("txtMilkType"), QStringLiteral("BUFFALO"));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("6.5"));
    // Typing a code again takes the latest reading.
    counter.enter("txtProducerNo", QStringLiteral("121"));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("7.1"));
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("9.40"));
}

// Without rate settings the dated chart prices; the amount is shown unrounded until the
// litres are left, and stored rounded.
void LactoscanEntryTest::lactoscanChartPricing()
{
    // Removing the rate settings makes the dated chart price. The Essae model reads the scale's
    // "010.40" as 10.4 litres.
    dropSettingsRow();
    services::appState().weighingModel = QStringLiteral("Essae");
    Device scale(Scale), analyzer(Analyzer);
    Counter counter(daybook::lactoscanEntry());
    scale.send("010.40");
    // FAT 4.0, SNF 8.95: LR 28.
    analyzer.send("04.00 08.95");
    counter.waitForBuffer("txtFATActualBuffer", 12);
    counter.waitForBuffer("txtWeighingActualBuffer", 7);
    counter.get<QWidget>("txtProducerNo")->setFocus();
    QTest::keyClicks(counter.get<QWidget>("txtProducerNo"), QStringLiteral("72"));
    // Leaving by a click elsewhere keeps the focus off the litres: the chart's amount shows.
    counter.get<QWidget>("cmbSession")->setFocus();
    QCOMPARE(counter.text("txtLR"), QStringLiteral("28"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("33.33"));
    // The amount 10.4 × 33.33 = 346.632 is shown with all its decimals.
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("346.632"));
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("8.95"));
    counter.get<QWidget>("txtLtrs")->setFocus();
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("10.4"));
    counter.enter("txtLtrs");
    // Leaving the litres by Enter rounds the amount to 346.63.
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("346.63"));
}

void LactoscanEntryTest::refusedLitresTakeTheScaleAgain()
{
    Device scale(Scale);
    Counter counter(daybook::milkcoEntry());
    scale.send("000125");
    counter.waitForBuffer("txtWeighingActualBuffer", 7);
    counter.enter("txtProducerNo", QStringLiteral("72"));
    // On the Milkco screen, the LR comes before the litres. The scale's 000125 shows as 0001.2
    // once the LR is entered.
    counter.enter("txtLR", QStringLiteral("28"));
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("0001.2"));
    QTest::keyClicks(counter.focus(), QStringLiteral("12.25"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    // Keys typed after the scale's value are refused at Enter, with this one message. The focus
    // stays and the box shows the scale's reading again.
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Invalid Liters. After Decimal It Must Be 0 To 9")});
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("0001.2"));
}

// A screen opened while another holds the scale and analyzer lines keeps its own closed.
void LactoscanEntryTest::aSecondScreenFindsThePortsTaken()
{
    Device analyzer(Analyzer);
    // The first screen opens the scale and analyzer lines. The second, built while the first still
    // lives, finds them taken and raises no message.
    Counter lactoscan(daybook::lactoscanEntry());
    Counter milkco(daybook::milkcoEntry());
    QVERIFY(sandbox_->messages.isEmpty());
    analyzer.send("12.34");
    lactoscan.waitForBuffer("txtFATActualBuffer", 6);
    // Only the screen that holds the line hears the analyzer; the other buffer stays at its single
    // space.
    QCOMPARE(milkco.text("txtFATActualBuffer"), QStringLiteral(" "));
}

// The tester's FAT is taken at the FAT field; every change of FAT or LR prices; without
// rate settings by the dated chart, which also gives the SNF. Save stores "MT".
void LactoscanEntryTest::aMilkcoReceipt()
{
    dropSettingsRow();
    services::appState().weighingModel = QStringLiteral("Essae");
    Device scale(Scale), analyzer(Analyzer), board(Board);
    Counter counter(daybook::milkcoEntry());
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (MILKCO Tester)"));
    scale.send("010.40");
    // The tester sends two five-character FAT readings; the later one, 04.00, is taken at the FAT
    // field. The buffer reaches 11 with the leading space.
    analyzer.send("12.3404.00");
    counter.waitForBuffer("txtWeighingActualBuffer", 7);
    counter.waitForBuffer("txtFATActualBuffer", 11);

    counter.enter("txtProducerNo", QStringLiteral("72"));
    // The code leads to the LR, and the litres stay empty until the LR is entered.
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLR"));
    QCOMPARE(counter.text("txtLtrs"), QString());
    counter.enter("txtLR", QStringLiteral("28"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("10.4"));
    counter.enter("txtLtrs");
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));
    // By the chart, cow milk at FAT 4 and LR 28 prices at 33.33. The amount shows unrounded: 10.4
    // × 33.33 = 346.632.
    for (const auto &[name, text] : QList<std::pair<const char *, const char *>>{{"txtFATValue", "04.00"},
                                                                                 {"txtFat", "4"},
                                                                                 {"txtMilkCoFat", "4"},
                                                                                 {"txtRate", "33.33"},
                                                                                 {"txtSnf", "8.34"},
                                                                                 {"txtAmount", "346.632"}})
        QCOMPARE(counter.text(name), QLatin1String(text));
    // Keys typed into the FAT change nothing.
    QTest::keyClicks(counter.focus(), QStringLiteral("9"));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("4"));
    counter.enter("txtFat");
    QCOMPARE(counter.focus(), counter.get<QWidget>("cmdSave"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved = savedReceipts();
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toString(), QStringLiteral("MT"));
    // The stored amount is rounded to 346.63, while the screen showed 346.632 before Save.
    const QList<double> numbers{10.4, 4, 28, 8.34, 33.33, 346.63};
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(saved.value(i + 1).toDouble(), numbers.at(i));
    // Producer 7 is not a member, so the mark stored is "N".
    QCOMPARE(saved.value(11).toString(), QStringLiteral("N"));
    QTRY_COMPARE(board.received(), QByteArray("(H)(A0007)(DC)(F04.008.300.0)(S00010.40)(J3333)(G00346.63)"));
}

void LactoscanEntryTest::milkcoTypedLr()
{
    Counter counter(daybook::milkcoEntry());
    counter.enter("txtProducerNo", QStringLiteral("72"));
    counter.enter("txtLR", QStringLiteral("21"));
    // Producer 7's cow milk refuses an LR of 21 with this message. The box is emptied and keeps
    // the focus for another try.
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Cow Milk Minimum LR Is 22")});
    QCOMPARE(counter.text("txtLR"), QString());
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLR"));
    counter.enter("txtLR", QStringLiteral("3"));
    // An LR of 3 is refused by the range check instead, and its message joins the first.
    QCOMPARE(sandbox_->messageTexts().last(), QStringLiteral("LR Must Be Between  20 To 30"));
    // The fixed tables price at every change: cow FAT 4.0, LR 28, cow_rate 300.
    counter.enter("txtLR", QStringLiteral("28"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    // On focus, the FAT field takes its value from the FAT buffer box. Writing the box by hand
    // gives it 04.00 without the analyzer line.
    counter.get<QLineEdit>("txtFATActualBuffer")->setText(QStringLiteral("04.00"));
    counter.get<QWidget>("txtFat")->setFocus();
    QCOMPARE(counter.text("txtFat"), QStringLiteral("4"));
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("8.34"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("37.65"));
}

// Litres, LR or FAT that are not numbers as a whole are refused at Save; nothing is stored.
// No board is on its port here.
void LactoscanEntryTest::aValueThatIsNoNumberIsRefusedAtSave()
{
    Device analyzer(Analyzer);
    Counter counter(daybook::lactoscanEntry());
    analyzer.send("06.50 09.20");
    counter.waitForBuffer("txtFATActualBuffer", 12);
    counter.enter("txtProducerNo", QStringLiteral("121"));
    // The litres are set directly, so no scale is needed for the price.
    counter.get<QLineEdit>("txtLtrs")->setText(QStringLiteral("5"));
    // The FAT lies outside the flow: emptied and left, it takes no price away.
    counter.get<QWidget>("txtFat")->setFocus();
    QTest::keyClick(counter.focus(), Qt::Key_Backspace);
    QCOMPARE(counter.text("txtFat"), QString());
    counter.get<QWidget>("cmbSession")->setFocus();
    QCOMPARE(counter.text("txtRate"), QStringLiteral("39.1"));
    counter.get<QWidget>("txtFat")->setFocus();
    // The FAT accepts any typed characters; only Save checks that the text is a number as a whole.
    QTest::keyClicks(counter.get<QWidget>("txtFat"), QStringLiteral("6.5("));
    QCOMPARE(counter.text("txtFat"), QStringLiteral("6.5("));
    // An overtyped FAT reprices nothing.
    QCOMPARE(counter.text("txtRate"), QStringLiteral("39.1"));
    // Save refuses "6.5(" with one message, and neither the receipts table nor the log gains a
    // row.
    QTest::mouseClick(counter.get<QPushButton>("cmdSave"), Qt::LeftButton);
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Invalid FAT")});
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 0);
    // Mended, the receipt is stored; without a board on its port nothing is said.
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));
    counter.get<QLineEdit>("txtFat")->setText(QStringLiteral("6.5"));
    QTest::mouseClick(counter.get<QPushButton>("cmdSave"), Qt::LeftButton);
    // The message count stays at one: the mended Save adds none, even though no board listens on
    // its line.
    QCOMPARE(sandbox_->messageTexts().size(), 1);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 1);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
}

// A row chosen in the whole day's list is deleted and reprinted by its own date and
// record number, even after the date picker moved; a receipt deleted already keeps its
// deletion time.
void LactoscanEntryTest::deleteAndReprintTakeTheChosenRowsDate()
{
    // Both receipts carry record number 1 on different days, so deleting or reprinting by record
    // number alone could take the wrong one.
    const QDate yesterday = kMorning.date().addDays(-1);
    harness::receipt({.date = yesterday, .producer = 12, .ltrs = 4, .recordNo = 1});
    harness::receipt({.date = kMorning.date(), .producer = 7, .ltrs = 6, .recordNo = 1});
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    services::appState().printerMode = QStringLiteral("USB");

    Counter counter(daybook::milkcoEntry());
    counter.get<QDateEdit>("dtpReceiptDate")->setDate(yesterday);
    counter.get<QWidget>("dtpReceiptDate")->setFocus();
    // Moving the focus off the date picker loads yesterday's receipts, whose first row shows 4
    // litres.
    counter.get<QWidget>("cmbSession")->setFocus();
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    QCOMPARE(grid->textMatrix(1, 6), QStringLiteral("4"));
    grid->setFocus();
    // Choosing a cell in the first row fills txtRecordNo with that row's record number.
    grid->setCurrentCell(0, 2);
    QCOMPARE(counter.text("txtRecordNo"), QStringLiteral("1"));
    // The reprint of the chosen row, after the date moved on to today.
    counter.get<QDateEdit>("dtpReceiptDate")->setDate(kMorning.date());
    // A double click reprints the chosen row. The slip shows yesterday's 4 litres, although the
    // picker has moved to today.
    emit grid->cellDoubleClicked(0, 2);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_VERIFY(server.captured(QStringLiteral("LASER")).contains("\tM: B Liters:4\r\n"));

    // Command1 deletes the chosen receipt with no message, marking it Deleted instead of removing
    // the row.
    QTest::mouseClick(counter.get<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(sandbox_->messages.isEmpty());
    const auto status = [](const QDate &date) {
        return services::scalar(services::mainDb(),
                                QStringLiteral("SELECT record_status || ' ' || deleted_time FROM MILK_RECEIPTS "
                                               "WHERE receipt_date = :d"),
                                {{QStringLiteral("d"), services::isoDate(date)}})
            .toString();
    };
    // The deletion time is compared as the whole stored text, its time part taken from the sandbox
    // clock.
    QCOMPARE(status(yesterday), QStringLiteral("Deleted 1899-12-30 06:05:00"));
    QCOMPARE(status(kMorning.date()).left(6), QStringLiteral("Active"));
    QCOMPARE(counter.text("txtRecordNo"), QString());

    // Chosen again while still listed elsewhere, a deleted receipt keeps its time.
    sandbox_->setClock(kMorning.addSecs(600));
    counter.get<QLineEdit>("txtRecordNo")->setText(QStringLiteral("1"));
    counter.get<QDateEdit>("dtpReceiptDate")->setDate(yesterday);
    QTest::mouseClick(counter.get<QPushButton>("Command1"), Qt::LeftButton);
    // The receipt is already deleted, so Command1 finds nothing to delete. The stored time is
    // unchanged.
    QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("No Record Selected To Delete")});
    QCOMPARE(status(yesterday), QStringLiteral("Deleted 1899-12-30 06:05:00"));
}

// The Milkco screen's KG pass book, byte for byte on the slip printer "MINI".
void LactoscanEntryTest::kgPassBook()
{
    // The receipts mix both sessions and both milk types and include one deleted receipt. What the
    // pass book prints for each is fixed by the golden file.
    harness::receipt({.session = "AM", .milkType = "C", .ltrs = 5, .kgs = 5.15, .kgFat = 0.21, .kgSnf = 0.43});
    harness::receipt({.session = "AM", .milkType = "B", .ltrs = 9.7, .kgs = 10, .kgFat = 0.65, .kgSnf = 0.9});
    harness::receipt(
        {.session = "AM", .milkType = "B", .ltrs = 40, .recordStatus = "Deleted", .kgs = 41, .kgFat = 3, .kgSnf = 4});
    harness::receipt({.session = "PM", .milkType = "C", .ltrs = 7, .kgs = 7.2, .kgFat = 0.3, .kgSnf = 0.6});
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    services::appState().printerMode = QStringLiteral("Mini");
    // Fixing the clock at 09:30:15 keeps any printed time equal to the golden file's.
    sandbox_->setClock(QDateTime(kMorning.date(), QTime(9, 30, 15)));

    Counter counter(daybook::milkcoEntry());
    // Command6 prints the KG pass book. Under the "Mini" mode it goes to MINI alone, as the checks
    // below expect.
    QTest::mouseClick(counter.get<QPushButton>("Command6"), Qt::LeftButton);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
    QTRY_COMPARE(server.captured(QStringLiteral("MINI")), golden(QStringLiteral("kg_pass_book_mini.bin")));
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

void LactoscanEntryTest::theLauncherOpensTheMilkcoScreen()
{
    daybook::registerEntryScreens();
    for (const char *name : {"MILK_ENTRY_LACTOSCAN", "MILK_ENTRY_MILKCO_TESTER"}) {
        QVERIFY(ui::screenExists(QLatin1String(name)));
        QWidget *screen = ui::showScreen(QLatin1String(name));
        QVERIFY(screen);
        // Showing a registered screen a second time returns the same widget, not a second window.
        QCOMPARE(ui::showScreen(QLatin1String(name)), screen);
        // The session box settles on AM for the sandbox morning, so the check waits for it.
        QTRY_COMPARE(screen->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("AM"));
        screen->close();
    }
}

QTEST_MAIN(LactoscanEntryTest)
#include "tst_lactoscan_entry.moc"
