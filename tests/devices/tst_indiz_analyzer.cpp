// The INDIZ analyzer's record as it arrives in the stream and the fields cut from it.

#include "devices/indiz_analyzer.h"

#include <QTest>

class IndizAnalyzerTest : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void fields_data();
    void fields();
};

// A stream through the frame state into an empty buffer: what the buffer keeps, and
// whether a record completed.
void IndizAnalyzerTest::records_data()
{
    // clang-format off
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("active");
    // The record is nine characters counted from '(' and ends on the ninth whatever it is; noise
    // before the '(' is Dropped.
    QTest::newRow("noise before the record is dropped") << "XY(045x087y" << "(045x087y" << true << false;
    QTest::newRow("the ninth character ends it, what follows is not taken") << "(045x087yZZ" << "(045x087y" << true << false;
    // Neither ')' ends the record; only its length does, so "(04)x08)y" completes on 'y'.
    QTest::newRow("a ) inside the record does not end it") << "(04)x08)y" << "(04)x08)y" << true << false;
    QTest::newRow("another ( inside the record stays") << "(((045087" << "(((045087" << true << false;
    // Six characters fall short of nine, so no record completes and the frame stays active.
    QTest::newRow("a record cut short waits") << "(04508" << "(04508" << false << true;
    // With no '(' at all every character is Dropped, and the frame never becomes active.
    QTest::newRow("nothing but noise") << "04508712" << "" << false << false;
    // clang-format on
}

void IndizAnalyzerTest::records()
{
    QFETCH(QString, stream);
    QFETCH(QString, buffer);
    QFETCH(bool, completed);
    QFETCH(bool, active);
    devices::IndizFrame frame;
    QString kept;
    bool done = false;
    for (const QChar c : stream) {
        // The frame is given the current kept length, so it counts the record by the characters
        // already kept rather than by the characters seen.
        const auto step = frame.take(c, kept.size());
        if (step != devices::IndizFrame::Step::Dropped)
            kept += c;
        if (step == devices::IndizFrame::Step::Completed) {
            done = true;
            // The loop stops at the first completed record, which is why the "ZZ" after a ninth
            // character is never taken.
            break;
        }
    }
    QCOMPARE(kept, buffer);
    QCOMPARE(done, completed);
    QCOMPARE(frame.isActive(), active);
}

void IndizAnalyzerTest::fields_data()
{
    // clang-format off
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("fatValue");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snfValue");
    QTest::addColumn<QString>("snf");
    // FAT is read from the three characters after '(' with a dot before the last one, so "045"
    // gives "04.5" and 4.5. SNF is read from the three characters after the fifth, so "087" gives
    // "08.7".
    QTest::newRow("FAT 4.5, SNF 8.7")        << "(045x087y" << "04.5" << "4.5" << "08.7" << "8.7";
    // "100" gives "10.0", shown as "10", because a zero decimal is dropped.
    QTest::newRow("FAT 10 shows no decimal") << "(1000085 " << "10.0" << "10"  << "08.5" << "8.5";
    QTest::newRow("FAT below 1")             << "(005 0900" << "00.5" << "0.5" << "09.0" << "9";
    QTest::newRow("letters read as 0")       << "(ab5 c9d " << "ab.5" << "0"   << "c9.d" << "0";
    // A field that starts with a digit reads as its leading number: "4x.5" gives 4, while "ab.5"
    // in the row above gives 0.
    QTest::newRow("a digit then a letter")   << "(4x5 8y7 " << "4x.5" << "4"   << "8y.7" << "8";
    // clang-format on
}

void IndizAnalyzerTest::fields()
{
    QFETCH(QString, record);
    const devices::IndizReading r = devices::parseIndizFrame(record);
    // QTEST compares with the current row's column of the same name, so the expected values need
    // no QFETCH.
    QTEST(r.fatValue, "fatValue");
    QTEST(r.fat, "fat");
    QTEST(r.snfValue, "snfValue");
    QTEST(r.snf, "snf");
}

QTEST_MAIN(IndizAnalyzerTest)
#include "tst_indiz_analyzer.moc"
