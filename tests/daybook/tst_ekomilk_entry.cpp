// The two Ekomilk entry screens driven as the operator drives them, with the scale, the
// analyzers and the display board on real pty lines: small simulators in the test send
// the analyzer's records and the scale's stream and read what the screen writes back.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/entry_variant.h"
#include "devices/receive_buffer.h"
#include "instrument_counter.h"
#include "ui/screen_registry.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/event_gate.h"
#include "services/schema.h"
#include "services/sql.h"
#include "serial_device.h"
#include "society.h"
#include "ui/dialogs.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using harness::kMorning;
// FAT 06.50, SNF 08.52, added water 01.20.
const QByteArray kBuffaloSample("(06500852000001200000000000000)");

// Shared by Device and addPort, so that a simulator and the port row the screen reads name the
// same line.
enum Port { Scale = 1, AnalyzerOne = 2, Board = 3, AnalyzerTwo = 4 };

using harness::addPort;
using harness::Device;

// The society of the examples: settings 0 / 700 / 300, no penalty rows, producer 12 a
// member, producer 7 not.
void fillFixture()
{
    // Every test starts from these rows; the 45.5 rate the buffalo sample gets in the tests below
    // comes from them.
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0, .buffaloRate = 700, .cowRate = 300});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    harness::producer({.pno = 7, .pname = "LAKSHMI", .cat = "N"});
    // The scale model decides how a scale record is cut; tulamanRecordOnTheTimerScreen changes it.
    services::appState().weighingModel = QStringLiteral("Satwik");
}

// The counter's three lines as most tests set them up.
void addCounterPorts()
{
    addPort(Scale, "WEIGHING");
    addPort(AnalyzerOne, "FAT");
    // Only the board line is given serial settings here.
    addPort(Board, "DISPLAY", "9600,n,8,1");
}

using Ekomilk = harness::InstrumentCounter<&daybook::ekomilkEntry>;
using EkomilkNew = harness::InstrumentCounter<&daybook::ekomilkTimerEntry>;

using harness::rows;

} // namespace

// Each slot builds its own simulators and port rows after init's sandbox, so a port row exists
// only in the test that adds it.
class EkomilkEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh morning sandbox and fixture, so no test sees another's receipts;
    // cleanup destroys it before the next init.
    void init();
    void cleanup();
    void aBuffaloSampleFromAnalyzerOne();
    void theSameLitresOnTheFocusAndTheTimerScreen();
    void tulamanRecordOnTheTimerScreen();
    void withoutAScaleTheLitresAreTyped();
    void bytesSentWhileABoxIsOpenReachTheBufferAfterItCloses();
    void aBurstOnTheScaleHoldsUpNoKey();
    void alternationAfterSave_data();
    void alternationAfterSave();
    void pricingOutcomes_data();
    void pricingOutcomes();
    void theSnfConstantIsAddedOncePerReading();
    void anAnalyzerWithoutAPortSendsTheOperatorBack();
    void saveRefusals_data();
    void saveRefusals();
    void aFailedSaveKeepsTheFieldsAndSendsNothing();
    void theLauncherOpensBothScreens();
    void renders();
    void aSlipAndItsReprintCarryTheSameLines_data();
    void aSlipAndItsReprintCarryTheSameLines();
    void aLimitRefusalSettlesTheScaleLitres_data();
    void aLimitRefusalSettlesTheScaleLitres();

private:
    // Held by pointer so that cleanup can destroy the sandbox between tests.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void EkomilkEntryTest::init()
{
    sandbox_ = harness::morningSandbox();
    fillFixture();
}

void EkomilkEntryTest::cleanup()
{
    sandbox_.reset();
}

void EkomilkEntryTest::aBuffaloSampleFromAnalyzerOne()
{
    // The simulators and port rows are set up before the screen is built.
    Device scale(Scale), analyzer(AnalyzerOne), board(Board);
    addCounterPorts();

    Ekomilk counter;
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (EKO Milk Analyzer)"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("dtpReceiptDate"));
    QVERIFY(counter.get<QRadioButton>("optAnalyzerOne")->isChecked());
    // With auto tare ticked, the scale receives a single t after the save.
    counter.get<QCheckBox>("chkAutoTare")->setChecked(true);
    // Code 121 shows up in the frames below as producer 12 with buffalo milk; 25 are the litres.
    counter.deliver(QStringLiteral("121"), QStringLiteral("25"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));

    // The analyzer's record fills the FAT box and prices the receipt. The panel shows each field
    // of the record and the raw record itself.
    analyzer.send(kBuffaloSample);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtFat"), QStringLiteral("6.5"), 5000);
    const QList<std::pair<const char *, const char *>> shown{
        {"txtFATValue", "06.50"}, {"txtLactoFat", "6.5"},
        {"txtSnfValue", "08.52"}, {"txtSnf", "8.52"},
        {"txtLactoSNF", "8.52"},  {"txtWater", "01.20"},
        {"txtLR", "24"},          {"txtRate", "45.5"},
        {"txtAmount", "1137.5"},  {"txtFATActualBuffer", kBuffaloSample.constData()}};
    for (const auto &[name, text] : shown)
        QCOMPARE(counter.text(name), QLatin1String(text));
    // The board got the accepted-producer frames, a litres frame for each state of the box (0, 2,
    // 25), the quality frame with water 01.2 and a blank rate and amount, then the priced rate and
    // amount: 45.5 × 25 = 1137.5.
    QCOMPARE(board.received(), QByteArray("(H)(A0012)(DB)(S00000.00)(S00002.00)(S00025.00)"
                                          "(F06.508.501.2)(J00000)(G00000.00)(J4550)(G01137.50)"));
    // forget() clears what the board has received, so the next comparison holds only the frames
    // sent by the save.
    board.forget();

    // Enter on the FAT moves to Save; Enter there saves.
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("cmdSave"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    // Columns are read by position below: 0 is the receipt type, 1 to 9 are numbers, and 10 and 11
    // are society_name and record_no.
    QSqlQuery saved = services::runSql(
        services::mainDb(),
        QStringLiteral(
            "SELECT receipt_type, kgs, kg_fat, kg_snf, ltrs, fat, lr, snf, rate, amount, society_name, record_no "
            "FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toString(), QStringLiteral("EKO"));
    // kg_fat and kg_snf agree with kgs × FAT / 100: 26 × 6.5 / 100 = 1.69, and 26 × 8.52 / 100 =
    // 2.2152, kept as 2.22.
    const QList<double> numbers{26, 1.69, 2.22, 25, 6.5, 24, 8.52, 45.5, 1137.5};
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(saved.value(i + 1).toDouble(), numbers.at(i));
    // society_name holds producer 12's category, M, from the fixture.
    QCOMPARE(saved.value(10).toString(), QStringLiteral("M"));
    // The first receipt is record 1 and leaves one audit row.
    QCOMPARE(saved.value(11).toInt(), 1);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS_LOG")), 1);
    // The save sends the receipt frame, in the board's own order, and tares the scale.
    QCOMPARE(board.received(), QByteArray("(A0012)(DB)(F06.508.501.2)(S00025.00)(J4550)(G01137.50)"));
    QCOMPARE(scale.received(), QByteArray("t"));

    // Ready for the next producer; the analyzer's panel keeps its last reading.
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtProducerNo"));
    // Every entry box and both raw buffers are emptied for the next producer.
    for (const char *name : {"txtProducerNo", "txtProducerName", "txtLtrs", "txtFat", "txtSnf", "txtLR", "txtRate",
                             "txtAmount", "txtFATActualBuffer", "txtWeighingActualBuffer"})
        QVERIFY2(counter.text(name).isEmpty(), name);
    QCOMPARE(counter.text("txtFATValue"), QStringLiteral("06.50"));
    QCOMPARE(counter.text("txtWater"), QStringLiteral("01.20"));
    QCOMPARE(counter.text("txtSampleNo"), QStringLiteral("1"));
}

// A scale repeating a six-digit Satwik record: the focus screen cuts it from what came
// before the focus, the timer screen from what came in the two seconds after it.
void EkomilkEntryTest::theSameLitresOnTheFocusAndTheTimerScreen()
{
    Device scale(Scale);
    addPort(Scale, "WEIGHING");
    // Three six-digit records in a row; the litres come from the 002500 record.
    const QByteArray stream("002500002500002500");
    QString focusLitres;
    {
        // The focus screen lives in its own scope, so it is destroyed before the timer screen is
        // built on the same scale line.
        Ekomilk counter;
        scale.send(stream);
        // The focus screen reads the line before any focus, so the stream is waiting in its buffer
        // before the code is entered.
        QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QString::fromLatin1(stream), 5000);
        counter.enter("txtProducerNo", QStringLiteral("121"));
        QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
        // The 002500 record reads as 0025.0 litres, left selected.
        focusLitres = counter.text("txtLtrs");
        QCOMPARE(counter.text("txtWeighingValue"), QStringLiteral("002500"));
        QCOMPARE(counter.text("txtWeighingLtrs"), focusLitres);
        QCOMPARE(counter.get<QLineEdit>("txtLtrs")->selectedText(), focusLitres);
    }
    QCOMPARE(focusLitres, QStringLiteral("0025.0"));

    EkomilkNew counter;
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (EKO Milk Analyzer New)"));
    auto *timer = counter.screen.findChild<QTimer *>(QStringLiteral("Timer1"));
    // The timer stays idle until the producer code is accepted.
    QVERIFY(timer && !timer->isActive());
    // Sent before the focus opens the port: not part of the reading.
    scale.send("999999");
    // socat relays the bytes on its own time; they must be waiting before the port opens.
    QTest::qWait(500);
    counter.enter("txtProducerNo", QStringLiteral("121"));
    // Accepting the code starts a two-second timer; only what arrives while it runs makes the
    // reading.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    scale.send(stream);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), focusLitres, 6000);
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QString::fromLatin1(stream));
    QCOMPARE(counter.text("txtWeighingLtrs"), focusLitres);
    // The first tick took the one reading and closed the port.
    QVERIFY(!timer->isActive());
    // Bytes sent after the port has closed never reach the buffer.
    scale.send("777777");
    QTest::qWait(300);
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QString::fromLatin1(stream));
}

void EkomilkEntryTest::tulamanRecordOnTheTimerScreen()
{
    Device scale(Scale);
    addPort(Scale, "WEIGHING");
    // This model's records are framed by brackets, and the four digits inside read as three whole
    // digits and one decimal: [0125] gives 012.5.
    services::appState().weighingModel = QStringLiteral("Tulaman_150");
    EkomilkNew counter;
    auto *timer = counter.screen.findChild<QTimer *>(QStringLiteral("Timer1"));
    counter.enter("txtProducerNo", QStringLiteral("121"));
    // Characters before "[" are dropped; "]" ends the reading and closes the port.
    scale.send("12[0125]");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), QStringLiteral("012.5"), 5000);
    QCOMPARE(counter.text("txtWeighingLtrs"), QStringLiteral("012.5"));
    // The first tick opens the port once more and stops; the record after it counts.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
    // Reopening the port starts with an empty buffer.
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QString());
    scale.send("[0300]");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), QStringLiteral("030.0"), 5000);
    // Once a record is taken the port closes again, so [0400] is ignored.
    scale.send("[0400]");
    QTest::qWait(300);
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("030.0"));
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QStringLiteral("[0300]"));
}

// No "WEIGHING" row: the timer screen's scale port is 100, no scale; the focus screen
// shows 0.0 selected, so that typing replaces it.
void EkomilkEntryTest::withoutAScaleTheLitresAreTyped()
{
    {
        Ekomilk counter;
        counter.get<QWidget>("txtProducerNo")->setFocus();
        QTest::keyClicks(counter.get<QWidget>("txtProducerNo"), QStringLiteral("121"));
        QTest::keyClick(counter.get<QWidget>("txtProducerNo"), Qt::Key_Return);
        // With no scale, the focus screen fills in 0.0 and selects it.
        QCOMPARE(counter.text("txtLtrs"), QStringLiteral("0.0"));
        QCOMPARE(counter.get<QLineEdit>("txtLtrs")->selectedText(), QStringLiteral("0.0"));
    }
    EkomilkNew counter;
    counter.enter("txtProducerNo", QStringLiteral("121"));
    // With no scale the timer never starts, and the litres box takes keys directly.
    QVERIFY(!counter.screen.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QTest::keyClicks(counter.focus(), QStringLiteral("12.5"));
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("12.5"));
    QCOMPARE(services::appState().weighingPort, 100.0);
    // The missing scale raises no message.
    QVERIFY(sandbox_->messages.isEmpty());
}

void EkomilkEntryTest::bytesSentWhileABoxIsOpenReachTheBufferAfterItCloses()
{
    Device scale(Scale);
    addPort(Scale, "WEIGHING");
    Ekomilk counter;
    // The real box this time, as the operator sees it.
    services::setMessageResponder({});
    ui::installDialogs();
    QStringList bufferWhileOpen;
    // Polls every 20 ms from within the box's own event loop, the only place the test can act
    // before cmdSave's click returns.
    QTimer operatorAtTheBox;
    operatorAtTheBox.setInterval(20);
    int sent = 0;
    connect(&operatorAtTheBox, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The scale goes on sending while the box is up: once, then once more after the
        // first characters have come in and are held (one held event per arrival).
        if (sent == 0) {
            scale.send("0025");
            sent = 1;
        } else if (sent == 1 && services::EventGate::waiting() >= 1) {
            scale.send("00");
            sent = 2;
        } else if (sent == 2 && services::EventGate::waiting() >= 2) {
            // The buffer is read while both arrivals are held; it must still be empty.
            bufferWhileOpen << counter.text("txtWeighingActualBuffer");
            box->button(QMessageBox::Ok)->click();
            operatorAtTheBox.stop();
        }
    });
    operatorAtTheBox.start();
    // Save without a producer code opens "Enter Producer Number".
    counter.get<QPushButton>("cmdSave")->click();
    // The box has closed by now, since click() returns only after it closes.
    QCOMPARE(bufferWhileOpen, QStringList{QString()});
    // Once the box closes, the held arrivals are let through in order, 0025 then 00, and join into
    // one record; nothing stays held.
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QStringLiteral("002500"), 5000);
    QCOMPARE(services::EventGate::waiting(), 0);
}

// A scale gone wild sends a megabyte of noise while the operator types the producer
// code: the keys reach their field at once, and the next good reading is taken.
void EkomilkEntryTest::aBurstOnTheScaleHoldsUpNoKey()
{
    Device scale(Scale);
    addPort(Scale, "WEIGHING");
    Ekomilk counter;
    auto *code = counter.get<QLineEdit>("txtProducerNo");
    code->setFocus();

    // One megabyte of capital letters from a fixed seed, so every run sends the same noise.
    QByteArray noise(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(12);
    for (char &byte : noise)
        byte = char('A' + random.bounded(26));
    qsizetype sent = 0;
    QTimer burst;
    burst.setInterval(0);
    connect(&burst, &QTimer::timeout, this, [&] {
        // Pieces the pty line carries without waiting for the screen to read.
        const QByteArray piece = noise.mid(sent, 4096);
        // Goes through the SerialDevice base's send. When it returns false, sent is not advanced
        // and the same piece is tried again on the next tick.
        if (!scale.harness::SerialDevice::send(piece))
            return;
        sent += piece.size();
        if (sent >= noise.size())
            burst.stop();
    });
    burst.start();
    // Keys are posted only once 64 KiB have gone out, so they land among arrivals that are still
    // coming.
    QTRY_VERIFY_WITH_TIMEOUT(sent >= 64 * 1024, 10000);

    // Typed while the scale goes on sending: keys queue behind the arrivals like any event.
    for (const char key : {'1', '2', '1'}) {
        // Qt's Key_1 to Key_9 are consecutive, so '2' - '1' added to Key_1 gives Key_2.
        QCoreApplication::postEvent(
            code, new QKeyEvent(QEvent::KeyPress, Qt::Key_1 + (key - '1'), Qt::NoModifier, QString(QLatin1Char(key))));
        QCoreApplication::postEvent(code, new QKeyEvent(QEvent::KeyRelease, Qt::Key_1 + (key - '1'), Qt::NoModifier,
                                                        QString(QLatin1Char(key))));
    }
    QTRY_COMPARE_WITH_TIMEOUT(code->text(), QStringLiteral("121"), 1000);
    // If the burst had already ended, the test would not show that keys get past the arrivals.
    QVERIFY2(burst.isActive(), "the keys came after the burst: send a longer one");

    QTRY_VERIFY_WITH_TIMEOUT(!burst.isActive(), 60000);
    QCOMPARE(sent, noise.size());
    const QByteArray records = QByteArray("002500").repeated(10);
    scale.send(records);
    QTRY_VERIFY_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer").endsWith(QString::fromLatin1(records)), 10000);
    // The buffer keeps only its last kReceiveBufferKeep characters, so the noise is dropped from
    // the front and the records stay at the end.
    QCOMPARE(counter.text("txtWeighingActualBuffer").size(), devices::kReceiveBufferKeep);
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    // Enter takes the litres from the last good record, not from the noise.
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("0025.0"));
    QCOMPARE(counter.text("txtWeighingValue"), QStringLiteral("002500"));
}

void EkomilkEntryTest::alternationAfterSave_data()
{
    // clang-format off
    QTest::addColumn<bool>("fat2Row");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QStringList>("chosen");
    // chosen lists the analyzer picked after each of the two saves. They alternate, Two then One,
    // only with a FAT2 port and the box ticked; otherwise One stays picked.
    QTest::newRow("a FAT2 port and the box ticked") << true << true << QStringList{"Two", "One"};
    QTest::newRow("the box not ticked") << true << false << QStringList{"One", "One"};
    QTest::newRow("no FAT2 port") << false << true << QStringList{"One", "One"};
    // clang-format on
}

void EkomilkEntryTest::alternationAfterSave()
{
    QFETCH(bool, fat2Row);
    QFETCH(bool, ticked);
    QFETCH(QStringList, chosen);
    Device one(AnalyzerOne), two(AnalyzerTwo);
    addPort(AnalyzerOne, "FAT");
    if (fat2Row)
        addPort(AnalyzerTwo, "FAT2");
    Ekomilk counter;
    counter.get<QCheckBox>("chkAnalyzerAutoShift")->setChecked(ticked);
    QStringList after;
    for (int receipt = 0; receipt < 2; ++receipt) {
        // The sample is sent to whichever analyzer is picked before the receipt, so the second
        // receipt reads from analyzer Two once the pick has moved.
        const bool fromOne = counter.template get<QRadioButton>("optAnalyzerOne")->isChecked();
        counter.deliver(QStringLiteral("121"), QStringLiteral("10"));
        (fromOne ? one : two).send(kBuffaloSample);
        QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtRate"), QStringLiteral("45.5"), 5000);
        counter.get<QPushButton>("cmdSave")->click();
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
        after << (counter.template get<QRadioButton>("optAnalyzerOne")->isChecked() ? "One" : "Two");
        // The two radio buttons never agree.
        QCOMPARE(counter.template get<QRadioButton>("optAnalyzerTwo")->isChecked(), after.last() == "Two");
    }
    QCOMPARE(after, chosen);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 2);
}

void EkomilkEntryTest::pricingOutcomes_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("frames");
    // Each record is named by the FAT and SNF it carries.
    const QByteArray fat10snf8("(10000800000000000000000000000)");
    const QByteArray fat5snf77("(05000770000000500000000000000)");
    // fixture is SQL run before the screen opens. An empty message means none is expected; empty
    // frames mean the board gets nothing once the producer frames are forgotten.
    QTest::newRow("buffalo below LR 20: no rate, nothing sent") << "121" << fat10snf8 << "" << "19" << "8" << "" << "" << QByteArray();
    // The cow sample is priced at 39.1, so 10 litres give an amount of 391.
    QTest::newRow("cow at LR 22 is priced") << "72" << fat5snf77 << "" << "22" << "7.7" << "39.1" << "" << QByteArray("(F05.007.700.5)(J00000)(G00000.00)(J3910)(G00391.00)");
    // Missing or unreadable rate settings, or an unreadable penalty schedule, refuse pricing with
    // one critical message, while the LR and SNF are still shown.
    QTest::newRow("no rate settings") << "121" << kBuffaloSample << "DELETE FROM RATE_CHART_OLD_MODEL" << "24" << "8.52" << "" << "Rate Chart Not Available. Add Rates In Manual Rate Chart And Try Again." << QByteArray();
    QTest::newRow("rate settings that cannot be read") << "121" << kBuffaloSample << "DROP TABLE RATE_CHART_OLD_MODEL" << "24" << "8.52" << "" << "no such table" << QByteArray();
    QTest::newRow("a penalty schedule that cannot be read") << "121" << kBuffaloSample << "DROP TABLE SNF_PENALITIES" << "24" << "8.52" << "" << "no such table" << QByteArray();
    // clang-format on
}

void EkomilkEntryTest::pricingOutcomes()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, record);
    QFETCH(QString, fixture);
    QFETCH(QString, lr);
    QFETCH(QString, snf);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QFETCH(QByteArray, frames);
    Device analyzer(AnalyzerOne), board(Board);
    addPort(AnalyzerOne, "FAT");
    addPort(Board, "DISPLAY", "9600,n,8,1");
    if (!fixture.isEmpty())
        services::runSql(fixture.contains(QLatin1String("SNF_")) ? services::snfDb() : services::mainDb(), fixture);
    Ekomilk counter;
    counter.deliver(code, QStringLiteral("10"));
    // Drops the producer and litres frames, so only the frames sent for the sample are compared.
    board.forget();
    analyzer.send(record);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLR"), lr, 5000);
    QCOMPARE(counter.text("txtSnf"), snf);
    QCOMPARE(counter.text("txtRate"), rate);
    // An amount is shown exactly when a rate is.
    QCOMPARE(counter.text("txtAmount").isEmpty(), rate.isEmpty());
    if (message.isEmpty()) {
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    } else {
        QCOMPARE(sandbox_->messages.size(), 1);
        QVERIFY2(sandbox_->messages.first().text.contains(message), qPrintable(sandbox_->messages.first().text));
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    }
    QCOMPARE(board.received(), frames);
    // The screen is still there for the next sample.
    QVERIFY(counter.screen.isVisible());
}

void EkomilkEntryTest::theSnfConstantIsAddedOncePerReading()
{
    Device analyzer(AnalyzerOne), board(Board);
    addPort(AnalyzerOne, "FAT");
    addPort(Board, "DISPLAY", "9600,n,8,1");
    // Sets an SNF constant of 0.5 in the rate settings.
    services::runSql(services::mainDb(), QStringLiteral("UPDATE RATE_CHART_OLD_MODEL SET snf = 0.5"));
    Ekomilk counter;
    counter.deliver(QStringLiteral("121"), QStringLiteral("25"));
    board.forget();
    analyzer.send(kBuffaloSample);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtRate"), QStringLiteral("45.5"), 5000);
    // 8.52 + 0.5 = 9.02: the constant is added once, although the value appears in several boxes.
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("9.02"));
    QCOMPARE(counter.text("txtLactoSNF"), QStringLiteral("9.02"));
    // The LR is the measured milk's, whose limits were applied.
    QCOMPARE(counter.text("txtLR"), QStringLiteral("24"));
    // The board's quality frame carries the raised SNF as 09.0.
    QCOMPARE(board.received(), QByteArray("(F06.509.001.2)(J00000)(G00000.00)(J4550)(G01137.50)"));
}

void EkomilkEntryTest::anAnalyzerWithoutAPortSendsTheOperatorBack()
{
    // No "FAT" row: analyzer One is port 200, which no site has.
    Ekomilk counter;
    // Delivering the code and litres reaches the analyzer step, which finds no port. The result is
    // one critical message naming 200, focus left on the litres and no FAT.
    counter.deliver(QStringLiteral("121"), QStringLiteral("25"));
    QCOMPARE(sandbox_->messages.size(), 1);
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QVERIFY(sandbox_->messages.first().text.contains(QLatin1String("200")));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QCOMPARE(counter.text("txtFat"), QString());
}

void EkomilkEntryTest::saveRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // focus is the object name of the widget expected to hold focus after the refusal.
    QTest::newRow("no producer") << "" << "" << QByteArray() << "Enter Producer Number" << "txtProducerNo";
    // With no sample there is no LR, and focus stays on Save.
    QTest::newRow("no sample yet: no LR") << "121" << "25" << QByteArray() << "Invalid LR" << "cmdSave";
    // Below the LR limit no rate exists, and focus moves to the FAT box.
    QTest::newRow("below the LR limit there is no rate") << "121" << "25" << QByteArray("(10000800000000000000000000000)") << "No Rate For The LR And FAT" << "txtFat";
    QTest::newRow("cow FAT above 12") << "72" << "25" << QByteArray("(12500950000000000000000000000)") << "Cow Milk Maximum FAT Is 12" << "txtFat";
    // clang-format on
}

void EkomilkEntryTest::saveRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, ltrs);
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Device analyzer(AnalyzerOne);
    addPort(AnalyzerOne, "FAT");
    Ekomilk counter;
    // Without a code nothing is delivered, and Save is pressed on the empty screen.
    if (!code.isEmpty()) {
        counter.deliver(code, ltrs);
        if (!record.isEmpty()) {
            analyzer.send(record);
            QTRY_VERIFY_WITH_TIMEOUT(!counter.text("txtLR").isEmpty(), 5000);
        }
    }
    // Save is focused first, so a refusal that does not move focus leaves it on cmdSave.
    counter.get<QPushButton>("cmdSave")->setFocus();
    counter.get<QPushButton>("cmdSave")->click();
    QVERIFY(!sandbox_->messages.isEmpty());
    QCOMPARE(sandbox_->messages.last().text, message);
    QCOMPARE(counter.focus()->objectName(), focus);
    // No refusal writes a receipt.
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
}

void EkomilkEntryTest::aFailedSaveKeepsTheFieldsAndSendsNothing()
{
    Device scale(Scale), analyzer(AnalyzerOne), board(Board);
    addCounterPorts();
    Ekomilk counter;
    counter.get<QCheckBox>("chkAutoTare")->setChecked(true);
    counter.deliver(QStringLiteral("121"), QStringLiteral("25"));
    analyzer.send(kBuffaloSample);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtRate"), QStringLiteral("45.5"), 5000);
    board.forget();
    // The audit copy cannot be written: the receipt must not land without it.
    services::runSql(services::mainDb(), QStringLiteral("DROP TABLE MILK_RECEIPTS_LOG"));
    counter.get<QPushButton>("cmdSave")->click();
    QCOMPARE(sandbox_->messages.size(), 1);
    // One message is shown, and no receipt row remains either.
    QVERIFY(sandbox_->messages.first().text.startsWith(QLatin1String("The receipt was not saved")));
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
    // What was entered and priced stays in place for another try.
    for (const auto &[name, text] : {std::pair{"txtProducerNo", "12"}, std::pair{"txtLtrs", "25"},
                                     std::pair{"txtFat", "6.5"}, std::pair{"txtRate", "45.5"}})
        QCOMPARE(counter.text(name), QLatin1String(text));
    QCOMPARE(board.received(), QByteArray());
    // Neither the receipt frame nor the tare goes out, although auto tare is ticked.
    QCOMPARE(scale.received(), QByteArray());
}

void EkomilkEntryTest::theLauncherOpensBothScreens()
{
    // Registers the screens under the names the launcher opens them by.
    daybook::registerEntryScreens();
    for (const char *name : {"MILK_ENTRY_EKOMILK", "MILK_ENTRY_EKOMILK_YLM2"}) {
        QVERIFY(ui::screenExists(QLatin1String(name)));
        QWidget *screen = ui::showScreen(QLatin1String(name));
        QVERIFY(screen);
        // Opening it again only brings it forward.
        QCOMPARE(ui::showScreen(QLatin1String(name)), screen);
        // The session settles to AM, matching the morning sandbox.
        QTRY_COMPARE(screen->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("AM"));
        screen->close();
    }
}

// The screens as the operator sees them, mid-receipt; written out when
// QUELM_RENDER_DIR names a folder.
void EkomilkEntryTest::renders()
{
    Device analyzer(AnalyzerOne), scale(Scale);
    addPort(AnalyzerOne, "FAT");
    addPort(Scale, "WEIGHING");
    // When the variable is empty, the shots are still taken but not written.
    const QString folder = qEnvironmentVariable("QUELM_RENDER_DIR");
    {
        Ekomilk counter;
        // Two scale records, 12 characters, are put in the buffer first, so the shot shows a scale
        // reading.
        scale.send("002500002500");
        QTRY_VERIFY_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer").size() == 12, 5000);
        counter.deliver(QStringLiteral("121"));
        analyzer.send(kBuffaloSample);
        QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtRate"), QStringLiteral("45.5"), 5000);
        const QPixmap shot = counter.screen.grab();
        QVERIFY(!shot.isNull());
        if (!folder.isEmpty())
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("MILK_ENTRY_EKOMILK.png"))));
    }
    // The timer screen is shot as it opens, with nothing entered.
    EkomilkNew counter;
    const QPixmap shot = counter.screen.grab();
    if (!folder.isEmpty())
        QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("MILK_ENTRY_EKOMILK_YLM2.png"))));
}

void EkomilkEntryTest::aSlipAndItsReprintCarryTheSameLines_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("queue");
    QTest::newRow("Mini") << "Mini"
                          << "MINI";
    QTest::newRow("POS") << "POS"
                         << "POS";
}

void EkomilkEntryTest::aSlipAndItsReprintCarryTheSameLines()
{
    QFETCH(QString, mode);
    QFETCH(QString, queue);
    // Both Ekomilk screens print alike.
    QCOMPARE(daybook::ekomilkTimerEntry().miniSlip, daybook::ekomilkEntry().miniSlip);
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // Three raw queues capture what is printed; the printer mode picks the queue that gets the
    // slip, Mini to MINI and POS to POS.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    QVERIFY(server.addRawQueue(QStringLiteral("POS")));
    services::appState().printerMode = mode;
    services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
    Device scale(Scale), analyzer(AnalyzerOne), board(Board);
    addCounterPorts();

    Ekomilk counter;
    counter.get<QCheckBox>("chkPrintSlip")->setChecked(true);
    counter.deliver(QStringLiteral("121"), QStringLiteral("25"));
    analyzer.send(kBuffaloSample);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtFat"), QStringLiteral("6.5"), 5000);
    // Enter on the FAT moves to Save, and Enter on Save saves and prints the slip.
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QVERIFY(server.waitUntilPrinted(queue));
    // Both modes are compared against the same golden file, so they must print the same bytes.
    QFile goldenFile(qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/slip_ekomilk_mini_print.bin"));
    QVERIFY(goldenFile.open(QIODevice::ReadOnly));
    const QByteArray print = goldenFile.readAll();
    QTRY_COMPARE(server.captured(queue), print);

    // The reprint: the same lines, one line feed less.
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    // A click selects the first row of the entry grid, and the double click on it reprints that
    // receipt.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(server.waitUntilPrinted(queue));
    // The queue now holds the first slip followed by the reprint.
    QTRY_COMPARE(server.captured(queue), print + print.chopped(2));
    QVERIFY(sandbox_->messages.isEmpty());
}

void EkomilkEntryTest::aLimitRefusalSettlesTheScaleLitres_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("scaleLitres");
    // When a limit of the milk type refuses the save and no reading has filled the scale litres,
    // they are set to 0.
    QTest::newRow("a limit of the milk type: no reading is 0")
        << QByteArray("(12500950000000000000000000000)") << "Cow Milk Maximum FAT Is 12"
        << "0";
    // A refusal from an earlier check leaves the scale litres box empty.
    QTest::newRow("an earlier check leaves the box")
        << QByteArray("(10000800000000000000000000000)") << "No Rate For The LR And FAT"
        << "";
}

void EkomilkEntryTest::aLimitRefusalSettlesTheScaleLitres()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    QFETCH(QString, scaleLitres);
    // No scale on the timer screen: no reading fills the scale litres.
    Device analyzer(AnalyzerOne);
    addPort(AnalyzerOne, "FAT");
    EkomilkNew counter;
    counter.deliver(QStringLiteral("72"), QStringLiteral("25"));
    analyzer.send(record);
    QTRY_VERIFY_WITH_TIMEOUT(!counter.text("txtLR").isEmpty(), 5000);
    // Before Save, the scale litres box is empty.
    QCOMPARE(counter.text("txtWeighingLtrs"), QString());
    counter.get<QPushButton>("cmdSave")->click();
    // Exactly one message is shown: the refusal named in the row.
    QCOMPARE(sandbox_->messageTexts(), QStringList{message});
    QCOMPARE(counter.text("txtWeighingLtrs"), scaleLitres);
    QCOMPARE(rows(QStringLiteral("MILK_RECEIPTS")), 0);
}

// The screens need a full application with widgets.
QTEST_MAIN(EkomilkEntryTest)
#include "tst_ekomilk_entry.moc"
