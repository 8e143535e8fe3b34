// The Indiz entry screen driven as the operator drives it, with the scale, both
// analyzers and the display board on real pty lines: the test plays the devices, sends
// their records and reads what the screen writes back.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/register_daybook.h"
#include "instrument_counter.h"
#include "sandbox.h"
#include "serial_device.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

using harness::kMorning;

enum Port { Scale = 1, AnalyzerOne = 2, Board = 3, AnalyzerTwo = 4 };

using harness::addPort;
using harness::Device;

void addAllPorts()
{
    addPort(Scale, "WEIGHING");
    addPort(AnalyzerOne, "FAT");
    addPort(AnalyzerTwo, "FAT2");
    addPort(Board, "DISPLAY", "9600,n,8,1");
}

// Settings 0 / 700 / 300 and no penalty rows; producer 12 a member by "M", producer 7 by
// the word "MEMBER".
void fillFixture()
{
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0, .buffaloRate = 700, .cowRate = 300});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    harness::producer({.pno = 7, .pname = "LAKSHMI", .cat = "MEMBER"});
    services::appState().weighingModel = QStringLiteral("Satwik");
}

using Counter = harness::InstrumentCounter<&daybook::indizEntry>;

using harness::rows;

} // namespace

class IndizEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aReceiptFromEachAnalyzer_data();
    void aReceiptFromEachAnalyzer();
    void withoutPortSettingsTheLitresAreTyped();
    void aHalfRecordIsForgottenAtTheNextSample();
    void tulamanRecordsStartAfreshWithTheBuffer();
    void delmorastIsOnlyCollected();
    void theLauncherOpensTheScreen();

private:
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void IndizEntryTest::init()
{
    sandbox_ = harness::morningSandbox();
    fillFixture();
}

void IndizEntryTest::cleanup()
{
    sandbox_.reset();
}

void IndizEntryTest::aReceiptFromEachAnalyzer_data()
{
    QTest::addColumn<bool>("analyzerTwo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("scaleStream");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("fields"); // FATValue, Fat, SnfValue, Snf, Water, LR, Rate, Amount
    QTest::addColumn<QByteArray>("producerFrames");
    QTest::addColumn<QByteArray>("readingFrames");
    QTest::addColumn<QByteArray>("receiptFrame");
    QTest::addColumn<QList<double>>("stored"); // ltrs, fat, lr, snf, rate, amount, kgs, kg_fat, kg_snf
    QTest::addColumn<QString>("member");
    // clang-format off
    // Noise before "(" is dropped; the ninth character ends the INDIZ record.
    QTest::newRow("an INDIZ record on analyzer One")
        << false << "121" << QByteArray("002500002500") << "0025.0" << QByteArray("XY(065x085y")
        << QStringList{"06.5", "6.5", "08.5", "8.5", "", "24", "45.5", "1137.5"}
        << QByteArray("(H)(A0012)(DB)")
        << QByteArray("(S00025.00)(F06.508.500.0)(J00000)(G00000.00)(J4550)(G01137.50)")
        << QByteArray("(A0012)(DB)(F06.508.500.0)(S00025.00)(J4550)(G01137.50)")
        << QList<double>{25, 6.5, 24, 8.5, 45.5, 1137.5, 26, 1.69, 2.21} << "M";
    QTest::newRow("an EKO record on analyzer Two, a member by the word MEMBER")
        << true << "72" << QByteArray("001000001000") << "0010.0" << QByteArray("(04000850000000500000000000000)")
        << QStringList{"04.00", "4", "08.50", "8.5", "00.50", "26", "37.5", "375"}
        << QByteArray("(H)(A0007)(DC)")
        << QByteArray("(S00010.00)(F04.008.500.5)(J00000)(G00000.00)(J3750)(G00375.00)")
        << QByteArray("(A0007)(DC)(F04.008.500.5)(S00010.00)(J3750)(G00375.00)")
        << QList<double>{10, 4, 26, 8.5, 37.5, 375, 10, 0.4, 0.85} << "M";
    // clang-format on
}

void IndizEntryTest::aReceiptFromEachAnalyzer()
{
    QFETCH(bool, analyzerTwo);
    QFETCH(QString, code);
    QFETCH(QByteArray, scaleStream);
    QFETCH(QString, ltrs);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, producerFrames);
    QFETCH(QByteArray, readingFrames);
    QFETCH(QByteArray, receiptFrame);
    QFETCH(QList<double>, stored);
    QFETCH(QString, member);
    Device scale(Scale), one(AnalyzerOne), two(AnalyzerTwo), board(Board);
    addAllPorts();

    Counter counter;
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("DAY BOOK ENTRY (INDIZ Milk Analyzer)"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("dtpReceiptDate"));
    QVERIFY(counter.get<QRadioButton>("optAnalyzerOne")->isChecked());
    QVERIFY(!counter.timer()->isActive());
    if (analyzerTwo)
        counter.get<QRadioButton>("optAnalyzerTwo")->setChecked(true);
    counter.get<QCheckBox>("chkAutoTare")->setChecked(true);
    counter.get<QCheckBox>("chkAnalyzerAutoShift")->setChecked(true);

    counter.enter("txtProducerNo", code);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QCOMPARE(board.received(), producerFrames);
    board.forget();
    // The scale streams; each tick cuts the litres and shows them on the board.
    QVERIFY(counter.timer()->isActive());
    QCOMPARE(counter.timer()->interval(), 2000);
    scale.send(scaleStream);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), ltrs, 6000);
    QCOMPARE(counter.text("txtWeighingValue"), QString::fromLatin1(scaleStream.right(6)));
    QCOMPARE(counter.text("txtWeighingLtrs"), ltrs);
    QCOMPARE(counter.text("txtAmount"), QString());

    // Enter leaves the litres: no tick after it; the FAT field opens the chosen analyzer.
    counter.enter("txtLtrs");
    QVERIFY(!counter.timer()->isActive());
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));
    (analyzerTwo ? two : one).send(record);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtRate"), fields.at(6), 5000);
    const char *names[] = {"txtFATValue", "txtFat", "txtSnfValue", "txtSnf",
                           "txtWater",    "txtLR",  "txtRate",     "txtAmount"};
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(counter.text(names[i]), fields.at(i));
    QCOMPARE(counter.text("txtLactoFat"), fields.at(1));
    QCOMPARE(counter.text("txtLactoSNF"), fields.at(3));
    QCOMPARE(counter.text("txtFATActualBuffer"), QString::fromLatin1(record.mid(record.indexOf('('))));
    QCOMPARE(board.received(), readingFrames);
    board.forget();
    // The record closed the port: what the analyzer sends now is not heard.
    (analyzerTwo ? two : one).send("(0990990");
    QTest::qWait(300);
    QCOMPARE(counter.text("txtFATActualBuffer"), QString::fromLatin1(record.mid(record.indexOf('('))));

    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("cmdSave"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved = services::runSql(
        services::mainDb(),
        QStringLiteral("SELECT receipt_type, ltrs, fat, lr, snf, rate, amount, kgs, kg_fat, kg_snf, society_name, "
                       "record_no, weighing_ltrs, upload_status FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toString(), QStringLiteral("EKO"));
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(saved.value(i + 1).toDouble(), stored.at(i));
    QCOMPARE(saved.value(10).toString(), member);
    QCOMPARE(saved.value(11).toInt(), 1);
    QCOMPARE(saved.value(12).toDouble(), stored.at(0));
    QCOMPARE(saved.value(13).toString(), QStringLiteral("Pending"));
    QSqlQuery log = services::runSql(
        services::mainDb(),
        QStringLiteral(
            "SELECT receipt_type, weighing_ltrs, edited_ltrs, edited_fat, record_no FROM MILK_RECEIPTS_LOG"));
    QVERIFY(log.next());
    QCOMPARE(log.value(0).toString(), QStringLiteral("EKO"));
    QCOMPARE(log.value(1).toDouble(), stored.at(0));
    QCOMPARE(log.value(2).toDouble(), stored.at(0));
    QCOMPARE(log.value(3).toDouble(), stored.at(1));
    QCOMPARE(log.value(4).toInt(), 1);
    QVERIFY(!log.next());

    QCOMPARE(board.received(), receiptFrame);
    // The scale's port closed with the litres; Auto Tare opened it for the tare.
    QCOMPARE(scale.received(), QByteArray("t"));
    // The analyzers alternate: a second one is set up and the box is ticked.
    QCOMPARE(counter.get<QRadioButton>("optAnalyzerTwo")->isChecked(), !analyzerTwo);
    QCOMPARE(counter.get<QRadioButton>("optAnalyzerOne")->isChecked(), analyzerTwo);

    QCOMPARE(counter.focus(), counter.get<QWidget>("txtProducerNo"));
    for (const char *name : {"txtProducerNo", "txtProducerName", "txtMilkType", "txtMember", "txtLtrs", "txtFat",
                             "txtSnf", "txtLR", "txtRate", "txtAmount", "txtWeighingLtrs", "txtFATActualBuffer",
                             "txtWeighingActualBuffer", "txtWeighingValue"})
        QVERIFY2(counter.text(name).isEmpty(), name);
    QCOMPARE(counter.text("txtFATValue"), fields.at(0));
    QCOMPARE(counter.text("txtSampleNo"), QStringLiteral("1"));
}

// No PORT_SETTINGS rows: the screen opens without a word on the defaults, the litres
// box reads no scale, and typed litres are priced when the box is left.
void IndizEntryTest::withoutPortSettingsTheLitresAreTyped()
{
    Counter counter;
    QVERIFY(sandbox_->messages.isEmpty());
    const services::AppState &state = services::appState();
    QCOMPARE(state.weighingPort, 100.0);
    QCOMPARE(state.fatPort, 200.0);
    QCOMPARE(state.fat2Port, 300.0);
    QCOMPARE(state.displayPort, 400.0);
    QCOMPARE(state.weighingSettings, QStringLiteral("2400,n,8,1"));
    QCOMPARE(state.fat2Settings, QStringLiteral("2400,n,8,1"));
    QCOMPARE(state.displaySettings, QStringLiteral("9600,n,8,1"));

    counter.enter("txtProducerNo", QStringLiteral("121"));
    QCOMPARE(counter.text("txtProducerName"), QStringLiteral("RAMAIAH"));
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QVERIFY(!counter.timer()->isActive());
    // A rate already shown: the typed litres price only when the box is left.
    counter.get("txtRate")->setText(QStringLiteral("45.5"));
    counter.get("txtAmount")->clear();
    QTest::keyClicks(counter.focus(), QStringLiteral("12.5"));
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("12.5"));
    QCOMPARE(counter.text("txtAmount"), QString());
    counter.get<QWidget>("txtProducerNo")->setFocus();
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("568.75"));
    QVERIFY(sandbox_->messages.isEmpty());
}

// A record cut short when the FAT field was left does not swallow the start of the next
// one: the next sample starts from "(".
void IndizEntryTest::aHalfRecordIsForgottenAtTheNextSample()
{
    Device one(AnalyzerOne);
    addPort(AnalyzerOne, "FAT");
    Counter counter;
    counter.enter("txtProducerNo", QStringLiteral("121"));
    QTest::keyClicks(counter.focus(), QStringLiteral("10"));
    counter.enter("txtLtrs");
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));
    one.send("(04");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtFATActualBuffer"), QStringLiteral("(04"), 5000);
    QTest::keyClick(counter.focus(), Qt::Key_Left);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QTest::keyClicks(counter.focus(), QStringLiteral("10"));
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtFat"));
    QCOMPARE(counter.text("txtFATActualBuffer"), QString());
    one.send("X(065x085y");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtFat"), QStringLiteral("6.5"), 5000);
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("8.5"));
    QCOMPARE(counter.text("txtFATActualBuffer"), QStringLiteral("(065x085y"));
}

// "Tulaman_150": the bracketed record gives the litres; a record half-read when the
// buffer is emptied is not finished by what comes after.
void IndizEntryTest::tulamanRecordsStartAfreshWithTheBuffer()
{
    Device scale(Scale), board(Board);
    addPort(Scale, "WEIGHING");
    addPort(Board, "DISPLAY", "9600,n,8,1");
    services::appState().weighingModel = QStringLiteral("Tulaman_150");
    Counter counter;
    counter.enter("txtProducerNo", QStringLiteral("121"));
    scale.send("x[00426]");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), QStringLiteral("0042.6"), 5000);
    QCOMPARE(counter.text("txtWeighingValue"), QStringLiteral("00426]"));
    QCOMPARE(counter.text("txtWeighingLtrs"), QStringLiteral("0042.6"));
    // The tick empties the buffer, listens again and shows the litres.
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QString(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(board.received().endsWith("(S00042.60)"), 5000);
    QVERIFY(counter.timer()->isActive());

    // Half a record, then the litres box is left and entered again. (Each focus starts
    // the timer afresh, so no tick empties the buffer in between.)
    QTest::keyClick(counter.focus(), Qt::Key_Left);
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    scale.send("[0012");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QStringLiteral("[0012"), 1500);
    QTest::keyClick(counter.focus(), Qt::Key_Left);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtProducerNo"));
    QVERIFY(!counter.timer()->isActive());
    QTest::keyClick(counter.focus(), Qt::Key_Return);
    QCOMPARE(counter.focus(), counter.get<QWidget>("txtLtrs"));
    QCOMPARE(counter.text("txtLtrs"), QString());
    scale.send("55]");
    QTest::qWait(300);
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QString());
    QCOMPARE(counter.text("txtLtrs"), QString());
    scale.send("[00300]");
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtLtrs"), QStringLiteral("0030.0"), 5000);
}

// DELMORAST: every other character is kept until the buffer holds 16, then the port
// closes; the typed litres stay and each tick shows them.
void IndizEntryTest::delmorastIsOnlyCollected()
{
    Device scale(Scale), board(Board);
    addPort(Scale, "WEIGHING");
    addPort(Board, "DISPLAY", "9600,n,8,1");
    services::appState().weighingModel = QStringLiteral("DELMORAST");
    Counter counter;
    counter.enter("txtProducerNo", QStringLiteral("121"));
    board.forget();
    QTest::keyClicks(counter.focus(), QStringLiteral("12"));
    QByteArray stream;
    for (char c = 'A'; c <= 'T'; ++c)
        stream += QByteArray(1, c) + QByteArray(1, char(c + 32));
    scale.send(stream);
    QTRY_COMPARE_WITH_TIMEOUT(counter.text("txtWeighingActualBuffer"), QStringLiteral("ABCDEFGHIJKLMNOP"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(board.received().contains("(S00012.00)"), 5000);
    QCOMPARE(counter.text("txtLtrs"), QStringLiteral("12"));
    scale.send("UuVv");
    QTest::qWait(300);
    QCOMPARE(counter.text("txtWeighingActualBuffer"), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

void IndizEntryTest::theLauncherOpensTheScreen()
{
    daybook::registerDaybookScreens();
    QVERIFY(ui::screenExists(QStringLiteral("MILK_ENTRY_INDIZ")));
    QWidget *screen = ui::showScreen(QStringLiteral("MILK_ENTRY_INDIZ"));
    QVERIFY(screen);
    QCOMPARE(ui::showScreen(QStringLiteral("MILK_ENTRY_INDIZ")), screen);
    QTRY_COMPARE(screen->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("AM"));
    QVERIFY(screen->findChild<QRadioButton *>(QStringLiteral("optAnalyzerOne"))->isChecked());
    screen->close();
}

QTEST_MAIN(IndizEntryTest)
#include "tst_indiz_entry.moc"
