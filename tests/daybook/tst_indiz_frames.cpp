// The Indiz screen's own board rules: the litres frame of a scale tick and the added
// water that an INDIZ reading leaves empty.

#include "daybook/indiz/indiz_entry.h"

#include <QTest>

// Table-driven checks of two free functions: daybook::tickLitresFrame, which builds the board's
// litres frame for a scale tick, and daybook::boardWater, which fills in the water shown on the
// board.
class IndizFramesTest : public QObject {
    Q_OBJECT
private slots:
    void tickLitres_data();
    void tickLitres();
    void water_data();
    void water();
};

void IndizFramesTest::tickLitres_data()
{
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("frame"); // empty: nothing is sent
    // clang-format off
    QTest::newRow("a scale reading")                 << "0042.6"  << "(S00042.60)";
    QTest::newRow("typed, two decimals")             << "12.55"   << "(S00012.55)";
    // The whole part 12 is padded to 00012; the decimals stop at the second point, so the lone 5
    // is padded to 50.
    QTest::newRow("a second point ends the decimals") << "12.5.7" << "(S00012.50)";
    QTest::newRow("no decimals")                     << "12"      << "(S00012.00)";
    // Three decimal digits do not fit the two places, so they are not rounded: the frame shows 00.
    QTest::newRow("three decimals show as 00")       << "1.234"   << "(S00001.00)";
    QTest::newRow("five whole digits")               << "10000"   << "(S10000.00)";
    // The frame has room for five whole digits only, so no frame is built.
    QTest::newRow("six whole digits do not fit")     << "100000"  << "";
    QTest::newRow("a lone point has no whole part")  << "."       << "";
    QTest::newRow("a scale's stray characters")      << "X+.0"    << "";
    // clang-format on
}

void IndizFramesTest::tickLitres()
{
    QFETCH(QString, ltrs);
    QFETCH(QString, frame);
    // value_or turns an absent frame into an empty string, which the empty expected frames match.
    QCOMPARE(daybook::tickLitresFrame(ltrs).value_or(QString()), frame);
}

void IndizFramesTest::water_data()
{
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an INDIZ reading measures none") << ""
                                                    << "00.0";
    QTest::newRow("an EKO reading's water stays") << "01.25"
                                                  << "01.25";
}

void IndizFramesTest::water()
{
    QFETCH(QString, water);
    // QTEST compares the result with the "shown" column of the current row.
    QTEST(daybook::boardWater(water), "shown");
}

QTEST_MAIN(IndizFramesTest)
#include "tst_indiz_frames.moc"
