// The Ekomilk analyzer's record as it arrives in the stream, the fields cut from it, the
// receive buffer's bound, and the alternation of two analyzers after Save.

#include "devices/ekomilk_analyzer.h"

#include <QTest>

using devices::Analyzer;

// Registering Analyzer as a metatype is what lets alternation_data use it as a column type and
// alternation read it back with QFETCH.
Q_DECLARE_METATYPE(Analyzer)

class EkomilkAnalyzerTest : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void fields_data();
    void fields();
    void theBufferKeepsItsLastCharacters();
    void alternation_data();
    void alternation();
};

// A stream through FatFrameState: what reaches the buffer and how many records complete.
void EkomilkAnalyzerTest::records_data()
{
    // clang-format off
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<int>("completed");
    QTest::addColumn<QString>("state");
    // A complete record is kept character for character, parentheses included, and leaves the
    // frame "InActive" again once it has completed.
    QTest::newRow("one record") << "(06500852000001200000000000000)" << "(06500852000001200000000000000)" << 1 << "InActive";
    // The characters before the first '(' are Dropped, so the kept text starts at that '(', and
    // the stray ')' in the noise ends nothing.
    QTest::newRow("noise before the record is dropped") << "\r\n12)x(0350)" << "(0350)" << 1 << "InActive";
    // A second '(' after the record has opened does not restart it; it is kept, and the single ')'
    // completes the whole "(03(0350)".
    QTest::newRow("an opening inside a record stays") << "(03(0350)" << "(03(0350)" << 1 << "InActive";
    // Without a closing ')' nothing completes, and the frame is still "Active" and waiting for
    // more characters.
    QTest::newRow("a record cut short waits") << "(0350085" << "(0350085" << 0 << "Active";
    QTest::newRow("two records one after the other") << "(01)(02)" << "(01)(02)" << 2 << "InActive";
    // clang-format on
}

void EkomilkAnalyzerTest::records()
{
    QFETCH(QString, stream);
    QFETCH(QString, buffer);
    QFETCH(int, completed);
    QFETCH(QString, state);
    devices::RecordFrame frame = devices::ekoFrame();
    QString kept;
    int records = 0;
    // Each character goes through take one at a time, as the port delivers them; only characters
    // that are not Dropped reach the bounded buffer, and each Completed step counts one record, so
    // "(01)(02)" counts 2.
    for (const QChar c : stream) {
        const auto step = frame.take(c);
        if (step != devices::RecordFrame::Step::Dropped)
            kept = devices::appendReceived(kept, c);
        if (step == devices::RecordFrame::Step::Completed)
            ++records;
    }
    QCOMPARE(kept, buffer);
    QCOMPARE(records, completed);
    QCOMPARE(frame.stateText(), state);
}

void EkomilkAnalyzerTest::fields_data()
{
    // clang-format off
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("fatValue");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snfValue");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("water");
    // The fields are cut from the last 30 characters at fixed places. Here "0650" becomes the
    // slice "06.50" and the number 6.5, "0852" becomes "08.52", and "0120" further along becomes
    // the water value "01.20".
    QTest::newRow("buffalo sample") << "(06500852000001200000000000000)" << "06.50" << "6.5" << "08.52" << "8.52" << "01.20";
    QTest::newRow("water as received") << "(03500850000001250000000000000)" << "03.50" << "3.5" << "08.50" << "8.5" << "01.25";
    // FAT is rounded to one decimal with ties to even: 3.45 becomes 3.4 while 3.55 becomes 3.6. A
    // trailing ".0" is dropped, as in "04.00" giving "4".
    QTest::newRow("FAT 0345 ties to even") << "(03450850000001250000000000000)" << "03.45" << "3.4" << "08.50" << "8.5" << "01.25";
    QTest::newRow("FAT 0355 ties to even") << "(03550850000001250000000000000)" << "03.55" << "3.6" << "08.50" << "8.5" << "01.25";
    QTest::newRow("FAT 0356") << "(03560856000000000000000000000)" << "03.56" << "3.6" << "08.56" << "8.56" << "00.00";
    QTest::newRow("FAT 0354") << "(03540900000000000000000000000)" << "03.54" << "3.5" << "09.00" << "9" << "00.00";
    QTest::newRow("FAT 0400") << "(04000850000000000000000000000)" << "04.00" << "4" << "08.50" << "8.5" << "00.00";
    // Only the last 30 characters are read, so "(xyz" in front leaves every field where it was.
    QTest::newRow("characters in front do not move the fields") << "(xyz(06500852000001200000000000000)" << "06.50" << "6.5" << "08.52" << "8.52" << "01.20";
    // "03.5x" still reads as 3.5 because only its leading number counts.
    QTest::newRow("a damaged field reads as its leading number") << "(035x0850000001250000000000000)" << "03.5x" << "3.5" << "08.50" << "8.5" << "01.25";
    // A buffer shorter than 30 characters is taken whole. The fixed cuts then give "(9.08" for all
    // three fields, and its leading '(' makes each number 0.
    QTest::newRow("a six-character record") << "(9087)" << "(9.08" << "0" << "(9.08" << "0" << "(9.08";
    // clang-format on
}

void EkomilkAnalyzerTest::fields()
{
    QFETCH(QString, buffer);
    QFETCH(QString, fatValue);
    QFETCH(QString, fat);
    QFETCH(QString, snfValue);
    QFETCH(QString, snf);
    QFETCH(QString, water);
    const devices::EkoReading r = devices::parseEkoFrame(buffer);
    // The FAT slice is always the buffer's last 30 characters, whatever the row.
    QCOMPARE(r.fatSlice, buffer.right(30));
    QCOMPARE(r.fatValue, fatValue);
    QCOMPARE(r.fat, fat);
    QCOMPARE(r.snfValue, snfValue);
    QCOMPARE(r.snf, snf);
    QCOMPARE(r.water, water);
}

void EkomilkAnalyzerTest::theBufferKeepsItsLastCharacters()
{
    // A scale streaming all morning into an open screen.
    QString buffer, sent;
    // Ten characters more than the bound are sent, so exactly ten must fall off. The digits cycle
    // 0 to 6, so the head and the tail of the stream differ, and the comparison shows that the
    // newest end was kept.
    for (int i = 0; i < devices::kReceiveBufferKeep + 10; ++i) {
        const QChar c = QLatin1Char(char('0' + i % 7));
        sent += c;
        buffer = devices::appendReceived(buffer, c);
    }
    QCOMPARE(buffer.size(), devices::kReceiveBufferKeep);
    QCOMPARE(buffer, sent.right(devices::kReceiveBufferKeep));
}

void EkomilkAnalyzerTest::alternation_data()
{
    // clang-format off
    QTest::addColumn<Analyzer>("chosen");
    QTest::addColumn<bool>("autoShift");
    QTest::addColumn<bool>("fat2Row");
    QTest::addColumn<Analyzer>("next");
    // The analyzer flips only when auto-shift is ticked and a FAT2 row exists; without either one,
    // the chosen analyzer stays.
    QTest::newRow("One, ticked, FAT2 set") << Analyzer::One << true << true << Analyzer::Two;
    QTest::newRow("Two, ticked, FAT2 set") << Analyzer::Two << true << true << Analyzer::One;
    QTest::newRow("ticked without FAT2") << Analyzer::One << true << false << Analyzer::One;
    QTest::newRow("FAT2 set, not ticked") << Analyzer::One << false << true << Analyzer::One;
    QTest::newRow("Two stays without FAT2") << Analyzer::Two << true << false << Analyzer::Two;
    // clang-format on
}

void EkomilkAnalyzerTest::alternation()
{
    QFETCH(Analyzer, chosen);
    QFETCH(bool, autoShift);
    QFETCH(bool, fat2Row);
    QFETCH(Analyzer, next);
    QCOMPARE(devices::analyzerAfterSave(chosen, autoShift, fat2Row), next);
}

// The slots call only free functions and frame objects, so no application object is created.
QTEST_APPLESS_MAIN(EkomilkAnalyzerTest)
#include "tst_ekomilk_analyzer.moc"
