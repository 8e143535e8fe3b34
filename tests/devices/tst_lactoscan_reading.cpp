// The readings cut from the streaming instruments' receive buffers: the LACTOSCAN
// analyzer's FAT and SNF, the MILKCO tester's FAT and the scale's litres, taken from the
// latest characters whatever came before them.

#include "devices/lactoscan_reading.h"

#include <QTest>

class LactoscanReadingTest : public QObject {
    Q_OBJECT
private slots:
    void lactoscan_data();
    void lactoscan();
    void milkco_data();
    void milkco();
    void provisionalLitres_data();
    void provisionalLitres();
    void litresAtFocus_data();
    void litresAtFocus();
};

void LactoscanReadingTest::lactoscan_data()
{
    QTest::addColumn<QString>("buffer");
    // The FAT slice is the first five of the last eleven characters, and the SNF slice is the last
    // five of them.
    QTest::addColumn<QStringList>("reading"); // FAT slice, FAT, SNF slice, SNF
    QTest::newRow("one record") << "04.50 08.50" << QStringList{"04.50", "4.5", "08.50", "8.50"};
    // " 03.90 08.1004.50 08.50": the last eleven characters "04.50 08.50" win, whatever came
    // before them.
    QTest::newRow("the latest record wins")
        << " 03.90 08.1004.50 08.50" << QStringList{"04.50", "4.5", "08.50", "8.50"};
    // FAT rounds to one decimal with ties to even, so 6.25 becomes 6.2, while SNF keeps its two
    // decimals as "9.05".
    QTest::newRow("FAT to one decimal, ties to even") << "06.25;09.05" << QStringList{"06.25", "6.2", "09.05", "9.05"};
    // The character between the two slices is not read, so 'X' does no harm. SNF is rounded to two
    // decimals with ties away from zero, so 8.125 becomes 8.13.
    QTest::newRow("SNF with two decimals, ties away") << "6.5  X8.125" << QStringList{"6.5  ", "6.5", "8.125", "8.13"};
    // A buffer shorter than eleven characters gives itself as both slices. A blank reads as FAT
    // "0", and SNF always shows two decimals, here "0.00".
    QTest::newRow("only the initial blank") << " " << QStringList{" ", "0", " ", "0.00"};
    QTest::newRow("empty after a Save") << "" << QStringList{"", "0", "", "0.00"};
    QTest::newRow("garbled slices read as 0") << "ab.cd efghi" << QStringList{"ab.cd", "0", "efghi", "0.00"};
}

void LactoscanReadingTest::lactoscan()
{
    QFETCH(QString, buffer);
    QFETCH(QStringList, reading);
    const devices::LactoscanReading r = devices::lactoscanReading(buffer);
    QCOMPARE((QStringList{r.fatValue, r.fat, r.snfValue, r.snf}), reading);
}

void LactoscanReadingTest::milkco_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QStringList>("reading"); // slice, number, FAT
    // MILKCO takes only the last five characters, "12.34", and rounds that number to one decimal,
    // giving 12.3.
    QTest::newRow("tester reading 12.34") << "xx 4.1012.34" << QStringList{"12.34", "12.34", "12.3"};
    // 4.25 is a tie and goes to the even digit, giving 4.2.
    QTest::newRow("ties to even") << "04.25" << QStringList{"04.25", "4.25", "4.2"};
    QTest::newRow("only the initial blank") << " " << QStringList{" ", "0", "0"};
    QTest::newRow("a shorter buffer is taken whole") << "4.5" << QStringList{"4.5", "4.5", "4.5"};
}

void LactoscanReadingTest::milkco()
{
    QFETCH(QString, buffer);
    QFETCH(QStringList, reading);
    const devices::MilkcoReading r = devices::milkcoReading(buffer);
    QCOMPARE((QStringList{r.fatValue, r.rawFat, r.fat}), reading);
}

void LactoscanReadingTest::provisionalLitres_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ltrs");
    // The scale's value is the last six characters, "012.37", rounded to one decimal, giving 12.4.
    QTest::newRow("rounded to one decimal") << "9999012.37"
                                            << "012.37"
                                            << "12.4";
    QTest::newRow("whole litres") << "015.00"
                                  << "015.00"
                                  << "15";
    // "009786" has no dot, so it reads as the whole number 9786.
    QTest::newRow("Satwik digits read as a number") << "1.2 009786"
                                                    << "009786"
                                                    << "9786";
    // A lone blank is kept as the value and reads as 0 litres.
    QTest::newRow("nothing sent") << " "
                                  << " "
                                  << "0";
}

void LactoscanReadingTest::provisionalLitres()
{
    QFETCH(QString, buffer);
    QFETCH(QString, value);
    QFETCH(QString, ltrs);
    const devices::StreamedLitres litres = devices::provisionalLitres(buffer);
    QCOMPARE(litres.value, value);
    QCOMPARE(litres.ltrs, ltrs);
}

void LactoscanReadingTest::litresAtFocus_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("scaleValue");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ltrs");
    // For "Satwik" the value is the buffer's last six characters, and scaleValue is ignored. The
    // litres are built as text, not rounded: the first four characters, a dot, then the fifth, so
    // "009786" gives "0097.8".
    QTest::newRow("Satwik keeps the leading zeros") << "Satwik"
                                                    << "xx009786"
                                                    << ""
                                                    << "009786"
                                                    << "0097.8";
    // An empty buffer gives an empty value, and the same text cut leaves only the dot.
    QTest::newRow("Satwik with an empty buffer") << "Satwik"
                                                 << ""
                                                 << "012.37"
                                                 << ""
                                                 << ".";
    // "satwik" in lower case is not "Satwik", so it takes the default path: the buffer is ignored
    // and scaleValue is used.
    QTest::newRow("model names compare exactly") << "satwik"
                                                 << "009786"
                                                 << "012.37"
                                                 << "012.37"
                                                 << "12.3";
    // On the default path the value is cut to one decimal, not rounded, so 12.37 becomes 12.3.
    // Trailing zeros go, so "015.00" gives 15.
    QTest::newRow("default cut, never rounded up") << "Tulaman_150"
                                                   << ""
                                                   << "012.37"
                                                   << "012.37"
                                                   << "12.3";
    QTest::newRow("default cut of 12.30") << "Essae"
                                          << ""
                                          << "012.30"
                                          << "012.30"
                                          << "12.3";
    QTest::newRow("default cut of 12.50") << "Essae"
                                          << ""
                                          << "012.50"
                                          << "012.50"
                                          << "12.5";
    QTest::newRow("default cut of whole litres") << "Essae"
                                                 << ""
                                                 << "015.00"
                                                 << "015.00"
                                                 << "15";
    // With an empty scaleValue the default path gives an empty value and "0" litres, even though
    // the buffer holds digits.
    QTest::newRow("default cut of nothing") << "Essae"
                                            << "009786"
                                            << ""
                                            << ""
                                            << "0";
}

void LactoscanReadingTest::litresAtFocus()
{
    QFETCH(QString, model);
    QFETCH(QString, buffer);
    QFETCH(QString, scaleValue);
    QFETCH(QString, value);
    QFETCH(QString, ltrs);
    const devices::StreamedLitres litres = devices::litresAtFocus(model, buffer, scaleValue);
    QCOMPARE(litres.value, value);
    QCOMPARE(litres.ltrs, ltrs);
}

QTEST_APPLESS_MAIN(LactoscanReadingTest)
#include "tst_lactoscan_reading.moc"
