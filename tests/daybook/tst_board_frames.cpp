// The display board's frames, byte for byte, and the blank each falls back to when its
// value does not fit.

#include "daybook/board_frames.h"

#include <QHash>
#include <QTest>
#include <utility>

// Each _data slot feeds the slot of the same name, once per row, and only the frame builders are
// called, with no device or screen.
class BoardFramesTest : public QObject {
    Q_OBJECT
private slots:
    void singleValue_data();
    void singleValue();
    void producerAccepted_data();
    void producerAccepted();
    void quality_data();
    void quality();
    void fatChange_data();
    void fatChange();
    void fatEmptied();
    void receipt_data();
    void receipt();
};

// The rows pin the field widths. A producer number is zero-padded to four digits. Litres and
// amount take five whole digits and two decimals, and the rate takes four digits. A value that is
// empty, negative, has no whole part or is too wide does not fit, and the OrBlank builder then
// returns the all-zero frame of its kind.
void BoardFramesTest::singleValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("frame"); // as sent: the blank when the value does not fit
    QTest::newRow("producer 1 digit") << "producer" << "7" << true << "(A0007)";
    QTest::newRow("producer 2 digits") << "producer" << "12" << true << "(A0012)";
    QTest::newRow("producer 3 digits") << "producer" << "123" << true << "(A0123)";
    QTest::newRow("producer 4 digits") << "producer" << "1234" << true << "(A1234)";
    QTest::newRow("producer 5 digits") << "producer" << "12345" << false << "(A0000)";
    QTest::newRow("producer empty") << "producer" << "" << false << "(A0000)";
    QTest::newRow("litres 1") << "litres" << "1" << true << "(S00001.00)";
    QTest::newRow("litres 12") << "litres" << "12" << true << "(S00012.00)";
    QTest::newRow("litres 12.") << "litres" << "12." << true << "(S00012.00)";
    QTest::newRow("litres 12.5") << "litres" << "12.5" << true << "(S00012.50)";
    QTest::newRow("litres two decimals") << "litres" << "12.25" << true << "(S00012.25)";
    // Litres with three decimals still fit, but the decimals show as 00: 12.255 gives (S00012.00),
    // not a rounded 12.26.
    QTest::newRow("litres three decimals show 00") << "litres" << "12.255" << true << "(S00012.00)";
    QTest::newRow("litres five whole digits") << "litres" << "10000" << true << "(S10000.00)";
    QTest::newRow("litres no whole part") << "litres" << ".5" << false << "(S00000.00)";
    QTest::newRow("litres six whole digits") << "litres" << "100000" << false << "(S00000.00)";
    QTest::newRow("litres bracket") << "litres" << "12)" << false << "(S00000.00)";
    QTest::newRow("litres empty") << "litres" << "" << false << "(S00000.00)";
    // The rate is sent without its point, whole digits then decimals, cut to four digits: 32.5
    // gives 3250, 105.25 gives 1052 and 999.9 gives 9999.
    QTest::newRow("rate 32.5") << "rate" << "32.5" << true << "(J3250)";
    QTest::newRow("rate 32.47") << "rate" << "32.47" << true << "(J3247)";
    QTest::newRow("rate 105.25") << "rate" << "105.25" << true << "(J1052)";
    // A rate below 10 takes five digits: 8.5 gives (J00850) and 0 gives (J00000). The blank for a
    // rate that does not fit stays (J0000), four zeros.
    QTest::newRow("rate 8.5 in five digits") << "rate" << "8.5" << true << "(J00850)";
    QTest::newRow("rate whole") << "rate" << "45" << true << "(J4500)";
    QTest::newRow("rate 999.9") << "rate" << "999.9" << true << "(J9999)";
    QTest::newRow("rate 0 below the minimum SNF") << "rate" << "0" << true << "(J00000)";
    QTest::newRow("rate four whole digits") << "rate" << "1000" << false << "(J0000)";
    QTest::newRow("rate no whole part") << "rate" << ".5" << false << "(J0000)";
    QTest::newRow("rate negative") << "rate" << "-4.5" << false << "(J0000)";
    QTest::newRow("rate empty") << "rate" << "" << false << "(J0000)";
    QTest::newRow("amount 406.25") << "amount" << "406.25" << true << "(G00406.25)";
    QTest::newRow("amount one decimal") << "amount" << "390.5" << true << "(G00390.50)";
    QTest::newRow("amount zero") << "amount" << "0" << true << "(G00000.00)";
    QTest::newRow("amount five whole digits") << "amount" << "12345.67" << true << "(G12345.67)";
    QTest::newRow("amount six whole digits") << "amount" << "123456" << false << "(G00000.00)";
    QTest::newRow("amount negative") << "amount" << "-45" << false << "(G00000.00)";
    QTest::newRow("amount empty") << "amount" << "" << false << "(G00000.00)";
}

void BoardFramesTest::singleValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(QString, frame);
    using Build = std::optional<QString> (*)(const QString &);
    using BuildOrBlank = QString (*)(const QString &);
    // Each kind maps to a pair of builders. The optional one is checked against the fits column by
    // whether it holds a value; the other falls back to the blank. Every row names a kind listed
    // here, since value() on an unknown kind would give a pair of null pointers.
    const QHash<QString, std::pair<Build, BuildOrBlank>> builders{
        {"producer", {daybook::producerFrame, daybook::producerFrameOrBlank}},
        {"litres", {daybook::litresFrame, daybook::litresFrameOrBlank}},
        {"rate", {daybook::rateFrame, daybook::rateFrameOrBlank}},
        {"amount", {daybook::amountFrame, daybook::amountFrameOrBlank}},
    };
    const auto [build, buildOrBlank] = builders.value(kind);
    QCOMPARE(build(text).has_value(), fits);
    QCOMPARE(buildOrBlank(text), frame);
}

void BoardFramesTest::producerAccepted_data()
{
    QTest::addColumn<QString>("producerNo");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QStringList>("frames");
    // An accepted producer is announced as three frames: (H), the producer frame, then (DB) for
    // BUFFALO or (DC) for any other milk type, an empty one included.
    QTest::newRow("producer 12, buffalo") << "12" << "BUFFALO" << QStringList{"(H)", "(A0012)", "(DB)"};
    QTest::newRow("producer 12, cow") << "12" << "COW" << QStringList{"(H)", "(A0012)", "(DC)"};
    QTest::newRow("no milk type shows cow") << "12" << "" << QStringList{"(H)", "(A0012)", "(DC)"};
    // A producer number that does not fit blanks only its own frame; (H) and the milk type frame
    // still go out.
    QTest::newRow("producer too long") << "12345" << "BUFFALO" << QStringList{"(H)", "(A0000)", "(DB)"};
}

void BoardFramesTest::producerAccepted()
{
    QFETCH(QString, producerNo);
    QFETCH(QString, milkType);
    QFETCH(QStringList, frames);
    QCOMPARE(daybook::producerAcceptedFrames(producerNo, milkType), frames);
}

void BoardFramesTest::quality_data()
{
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("frame");
    // The frame carries FAT as two whole digits and one decimal, then SNF the same way, then 00.0
    // in every row here. FAT 4.5 and SNF 8.55 give 04.5 and 08.5; the second SNF decimal is
    // dropped.
    QTest::newRow("FAT 4.5, SNF 8.55") << "4.5" << "8.55" << true << "(F04.508.500.0)";
    QTest::newRow("whole FAT, SNF 9.12") << "6" << "9.12" << true << "(F06.009.100.0)";
    QTest::newRow("FAT with a trailing point") << "6." << "9.1" << true << "(F06.009.100.0)";
    QTest::newRow("two-digit FAT, whole SNF") << "10.5" << "10" << true << "(F10.510.000.0)";
    // SNF with three decimals still fits, but its decimal shows as 0, as litres do.
    QTest::newRow("SNF of three decimals shows 0") << "4.5" << "8.555" << true << "(F04.508.000.0)";
    // If either value does not fit, the whole frame is blanked, FAT and SNF together.
    QTest::newRow("FAT of two decimals") << "4.05" << "8.55" << false << "(F00.000.000.0)";
    QTest::newRow("FAT of three whole digits") << "100" << "8.5" << false << "(F00.000.000.0)";
    QTest::newRow("FAT without a whole part") << ".5" << "8.5" << false << "(F00.000.000.0)";
    QTest::newRow("no SNF") << "4.5" << "" << false << "(F00.000.000.0)";
}

void BoardFramesTest::quality()
{
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(bool, fits);
    QFETCH(QString, frame);
    QCOMPARE(daybook::qualityFrame(fat, snf).has_value(), fits);
    QCOMPARE(daybook::qualityFrameOrBlank(fat, snf), frame);
}

void BoardFramesTest::fatChange_data()
{
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("frames");
    // A FAT change sends the quality frame, then the rate frame, then the amount frame; each is
    // built on its own.
    QTest::newRow("priced receipt") << "4.5" << "8.55" << "32.5" << "406.25"
                                    << QStringList{"(F04.508.500.0)", "(J3250)", "(G00406.25)"};
    QTest::newRow("rate below 10") << "4.5" << "8.55" << "8.5" << "106.25"
                                   << QStringList{"(F04.508.500.0)", "(J00850)", "(G00106.25)"};
    QTest::newRow("no rate, no amount") << "4.5" << "8.55" << "" << ""
                                        << QStringList{"(F04.508.500.0)", "(J00000)", "(G00000.00)"};
    // In these frames a rate too wide goes out as (J00000), five zeros, not rateFrameOrBlank's
    // (J0000). The amount 12500 fits and is sent in full.
    QTest::newRow("rate too wide starts from five zeros") << "4.5" << "8.55" << "1000" << "12500"
                                                          << QStringList{"(F04.508.500.0)", "(J00000)", "(G12500.00)"};
    // A quality frame that does not fit leaves the rate and amount frames as they would otherwise
    // be.
    QTest::newRow("FAT of two decimals") << "4.05" << "8.55" << "32.5" << "406.25"
                                         << QStringList{"(F00.000.000.0)", "(J3250)", "(G00406.25)"};
}

void BoardFramesTest::fatChange()
{
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QStringList, frames);
    QCOMPARE(daybook::fatChangeFrames(fat, snf, rate, amount), frames);
}

void BoardFramesTest::fatEmptied()
{
    // An emptied FAT sends the three blanks, with the rate blank in four zeros.
    QCOMPARE(daybook::fatEmptiedFrames(), (QStringList{"(F00.000.000.0)", "(J0000)", "(G00000.00)"}));
}

void BoardFramesTest::receipt_data()
{
    QTest::addColumn<QStringList>("boxes"); // producer, milk type, litres, FAT, SNF, rate, amount
    QTest::addColumn<QString>("frame");
    // The receipt frame joins six frames in board order: producer, milk type, quality, litres,
    // rate, amount. The litres frame comes after the quality frame, although its box comes first
    // in the column.
    QTest::newRow("producer 12, cow, 12.5 litres")
        << QStringList{"12", "COW", "12.5", "4.5", "8.55", "32.5", "406.25"}
        << "(A0012)(DC)(F04.508.500.0)(S00012.50)(J3250)(G00406.25)";
    QTest::newRow("buffalo, rate below 10")
        << QStringList{"1234", "BUFFALO", "1", "6", "9.12", "8.5", "8.5"}
        << "(A1234)(DB)(F06.009.100.0)(S00001.00)(J00850)(G00008.50)";
    // Each box that does not fit blanks only its own frame; the amount 500 fits and is sent.
    QTest::newRow("values that do not fit show blanks")
        << QStringList{"12345", "COW", ".5", "4.05", "8.55", "1000", "500"}
        << "(A0000)(DC)(F00.000.000.0)(S00000.00)(J0000)(G00500.00)";
}

void BoardFramesTest::receipt()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, frame);
    // The fields are initialised by position, so the boxes must stay in the order given by the
    // column comment.
    const daybook::ReceiptFrameFields fields{boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], boxes[6]};
    QCOMPARE(daybook::receiptFrame(fields), frame);
}

// A main without a GUI is enough, since the builders need no widgets.
QTEST_GUILESS_MAIN(BoardFramesTest)
#include "tst_board_frames.moc"
