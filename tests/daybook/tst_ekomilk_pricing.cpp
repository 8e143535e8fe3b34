// Quality, pricing frames and Save's checks of the Ekomilk screens, as plain rules.

#include "daybook/board_frames.h"
#include "daybook/ekomilk/ekomilk_pricing.h"
#include "daybook/field_checks.h"

#include <QTest>

using daybook::SaveFocus;

// Checks the Ekomilk pricing helpers as plain calls with no application object: the LR worked out
// from SNF and FAT, the LR below which a milk type gets no rate, the reading frames built from
// FAT, SNF, water, rate and amount, the receipt frame, and the checks run before a Save. Each test
// is table driven, so its _data method lists the rows and the test method fetches one row per run
// and compares one call's result. SaveFocus is declared a metatype so it can be a column of the
// Save table.
Q_DECLARE_METATYPE(SaveFocus)

class EkomilkPricingTest : public QObject {
    Q_OBJECT
private slots:
    void lr_data();
    void lr();
    void pricedReadingFrames_data();
    void pricedReadingFrames();
    void receiptFrame_data();
    void receiptFrame();
    void saveChecks_data();
    void saveChecks();
};

void EkomilkPricingTest::lr_data()
{
    // clang-format off
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("snf");
    QTest::addColumn<double>("lr");
    QTest::addColumn<bool>("noRate");
    // The rows pair a refused LR with a priced one for each type, 19 and 20 for buffalo and 21 and
    // 22 for cow. belowLrLimit is expected true only on the first of each pair.
    QTest::newRow("buffalo FAT 10 SNF 8: LR 19, no rate") << "B" << 10.0 << 8.0 << 19.0 << true;
    QTest::newRow("buffalo FAT 9 SNF 8: LR 20, priced") << "B" << 9.0 << 8.0 << 20.0 << false;
    QTest::newRow("cow FAT 6 SNF 7.7: LR 21, no rate") << "C" << 6.0 << 7.7 << 21.0 << true;
    QTest::newRow("cow FAT 5 SNF 7.7: LR 22, priced") << "C" << 5.0 << 7.7 << 22.0 << false;
    QTest::newRow("FAT 6.5 SNF 8.52: LR 24") << "B" << 6.5 << 8.52 << 24.0 << false;
    // The reading that is refused for buffalo passes with "NA", so a milk type without a letter
    // gets no LR limit.
    QTest::newRow("no milk type has no limit") << "NA" << 10.0 << 8.0 << 19.0 << false;
    // The last two rows test a halfway value. The row name gives the value before rounding, and
    // the expected LR shows it going to its even neighbour rather than always up.
    QTest::newRow("32.5 goes down to even") << "C" << 0.0 << 8.485 << 29.0 << false;
    QTest::newRow("33.5 goes up to even") << "C" << 0.0 << 8.735 << 31.0 << false;
    // clang-format on
}

void EkomilkPricingTest::lr()
{
    QFETCH(QString, milkType);
    QFETCH(double, fat);
    QFETCH(double, snf);
    QFETCH(double, lr);
    QFETCH(bool, noRate);
    // lrFromSnf takes SNF first and FAT second, the reverse of the column order, and every
    // expected LR in the table is a whole number.
    QCOMPARE(daybook::lrFromSnf(snf, fat), lr);
    QCOMPARE(daybook::belowLrLimit(milkType, lr), noRate);
}

void EkomilkPricingTest::pricedReadingFrames_data()
{
    // clang-format off
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("frames");
    // FAT, SNF and water are each written as two whole digits and one decimal (6.5 → 06.5, 8.52 →
    // 08.5, 01.20 → 01.2). The (J00000)(G00000.00) pair stays blank in every row. The last J frame
    // carries the rate in hundredths and the last G frame carries the amount with two decimals
    // (1137.5 → 01137.50).
    QTest::newRow("buffalo sample") << "6.5" << "8.52" << "01.20" << "45.5" << "1137.5" << "(F06.508.501.2)(J00000)(G00000.00)(J4550)(G01137.50)";
    QTest::newRow("whole FAT and SNF, no water") << "6" << "9" << "00.00" << "45.5" << "1137.5" << "(F06.009.000.0)(J00000)(G00000.00)(J4550)(G01137.50)";
    QTest::newRow("no milk type: rate and amount blank") << "4.5" << "8.5" << "02.50" << "" << "" << "(F04.508.502.5)(J00000)(G00000.00)(J00000)(G00000.00)";
    QTest::newRow("a rate of 0") << "4.5" << "7.5" << "00.00" << "0" << "0" << "(F04.507.500.0)(J00000)(G00000.00)(J00000)(G00000.00)";
    // A rate below 10 is expected five digits wide (5.5 → 00550), while 45.5 in the first row is
    // four digits (4550).
    QTest::newRow("a rate below 10") << "4.5" << "8.5" << "00.00" << "5.5" << "55" << "(F04.508.500.0)(J00000)(G00000.00)(J00550)(G00055.00)";
    QTest::newRow("water of one decimal") << "4.5" << "8.5" << "3.5" << "30.5" << "762.5" << "(F04.508.503.5)(J00000)(G00000.00)(J3050)(G00762.50)";
    // Water text that cannot be read as a number still gives a quality frame of zeros and leaves
    // the rate and amount frames in place.
    QTest::newRow("damaged water shows the blank quality") << "0" << "0" << "(9.08" << "" << "" << "(F00.000.000.0)(J00000)(G00000.00)(J00000)(G00000.00)";
    // An amount with more than five whole digits (113750) gives a zero amount frame, while the
    // rate frame is kept.
    QTest::newRow("an amount too wide is blank") << "6.5" << "8.52" << "01.20" << "45.5" << "113750" << "(F06.508.501.2)(J00000)(G00000.00)(J4550)(G00000.00)";
    // clang-format on
}

void EkomilkPricingTest::pricedReadingFrames()
{
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(QString, water);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, frames);
    QCOMPARE(daybook::pricedReadingFrames(fat, snf, water, rate, amount).join(QString()), frames);
}

void EkomilkPricingTest::receiptFrame_data()
{
    // clang-format off
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("frame");
    // Only rate and water change between rows. The amount stays 762.5 in the fields, so the G
    // frame is 00762.50 whatever the rate is.
    QTest::newRow("the measured water") << "30.5" << "02.50" << "(A0007)(DC)(F04.508.502.5)(S00025.00)(J3050)(G00762.50)";
    QTest::newRow("rate 105.5") << "105.5" << "02.50" << "(A0007)(DC)(F04.508.502.5)(S00025.00)(J1055)(G00762.50)";
    QTest::newRow("rate 5.5") << "5.5" << "02.50" << "(A0007)(DC)(F04.508.502.5)(S00025.00)(J00550)(G00762.50)";
    // clang-format on
}

void EkomilkPricingTest::receiptFrame()
{
    QFETCH(QString, rate);
    QFETCH(QString, water);
    QFETCH(QString, frame);
    // The fields are filled by position: producer code 7 becomes A0007, COW gives the milk frame
    // DC, and 25 appears as S00025.00. Water is then set by name so each row can vary it.
    daybook::ReceiptFrameFields fields{QStringLiteral("7"),    QStringLiteral("COW"),  QStringLiteral("25"),
                                       QStringLiteral("4.5"),  QStringLiteral("8.52"), rate,
                                       QStringLiteral("762.5")};
    fields.water = water;
    QCOMPARE(daybook::receiptFrame(fields), frame);
}

void EkomilkPricingTest::saveChecks_data()
{
    // clang-format off
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("message");
    QTest::addColumn<SaveFocus>("focus");
    // An empty message marks a row that must pass, and for such a row the focus value is never
    // compared.
    const QString ok;
    QTest::newRow("no session") << "" << "25" << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Select Session" << SaveFocus::Session;
    // Litres that read as zero ask the operator to enter litres. Text that is not a positive
    // number, such as a lone point, two points or a minus sign, is reported as invalid.
    QTest::newRow("litres 0") << "AM" << "0" << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Enter Ltrs" << SaveFocus::Ltrs;
    QTest::newRow("litres reading as 0") << "AM" << "0.0" << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Enter Ltrs" << SaveFocus::Ltrs;
    QTest::newRow("litres a lone point") << "AM" << "." << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid Ltrs" << SaveFocus::Ltrs;
    QTest::newRow("litres no number") << "AM" << "1.2.3" << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid Ltrs" << SaveFocus::Ltrs;
    QTest::newRow("a negative weight") << "AM" << "-0012.3" << "24" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid Ltrs" << SaveFocus::Ltrs;
    // An LR or FAT that is zero, negative or blank leaves the focus where it was, but a FAT
    // written as a lone point moves the focus to FAT.
    QTest::newRow("LR -2") << "AM" << "25" << "-2" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid LR" << SaveFocus::Unchanged;
    QTest::newRow("no LR") << "AM" << "25" << "" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid LR" << SaveFocus::Unchanged;
    QTest::newRow("LR 0") << "AM" << "25" << "0" << "6.5" << "8.52" << "45.5" << "BUFFALO" << "Invalid LR" << SaveFocus::Unchanged;
    QTest::newRow("FAT 0") << "AM" << "25" << "24" << "0" << "8.52" << "45.5" << "BUFFALO" << "Invalid FAT" << SaveFocus::Unchanged;
    QTest::newRow("no FAT") << "AM" << "25" << "24" << "" << "8.52" << "45.5" << "BUFFALO" << "Invalid FAT" << SaveFocus::Unchanged;
    QTest::newRow("FAT a lone point") << "AM" << "25" << "24" << "." << "8.52" << "45.5" << "BUFFALO" << "Invalid FAT" << SaveFocus::Fat;
    QTest::newRow("rate 0") << "AM" << "25" << "24" << "6.5" << "8.52" << "0" << "BUFFALO" << "No Rate For The LR And FAT" << SaveFocus::Fat;
    QTest::newRow("rate below 0") << "AM" << "25" << "24" << "6.5" << "8.52" << "-1.5" << "BUFFALO" << "No Rate For The LR And FAT" << SaveFocus::Fat;
    QTest::newRow("no rate") << "AM" << "25" << "24" << "6.5" << "8.52" << "" << "BUFFALO" << "No Rate For The LR And FAT" << SaveFocus::Fat;
    // Cow FAT above 12 and buffalo SNF below 8.0 are refused, while buffalo FAT 17 and a reading
    // with no milk type pass.
    QTest::newRow("cow FAT 2.8 SNF 7.7 pass") << "AM" << "25" << "24" << "2.8" << "7.7" << "30" << "COW" << ok << SaveFocus::Fat;
    QTest::newRow("cow FAT 12.1") << "AM" << "25" << "24" << "12.1" << "8.5" << "30" << "COW" << "Cow Milk Maximum FAT Is 12" << SaveFocus::Fat;
    QTest::newRow("buffalo SNF 7.9") << "AM" << "25" << "24" << "6.5" << "7.9" << "30" << "BUFFALO" << "Buffalo Milk Minimum SNF Is 8.0" << SaveFocus::Fat;
    QTest::newRow("buffalo FAT 17 passes") << "AM" << "25" << "24" << "17" << "9" << "30" << "BUFFALO" << ok << SaveFocus::Fat;
    QTest::newRow("no milk type has no limits") << "AM" << "25" << "24" << "1" << "1" << "30" << "" << ok << SaveFocus::Fat;
    // clang-format on
}

void EkomilkPricingTest::saveChecks()
{
    QFETCH(QString, session);
    QFETCH(QString, ltrs);
    QFETCH(QString, lr);
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(QString, rate);
    QFETCH(QString, milkType);
    QFETCH(QString, message);
    QFETCH(SaveFocus, focus);
    // The producer code is fixed at "7" for every row, and the rest of the fields come from the
    // table in the order ekomilkSaveCheck takes them.
    const auto refusal = daybook::ekomilkSaveCheck({session, QStringLiteral("7"), ltrs, lr, fat, snf, rate, milkType});
    if (message.isEmpty()) {
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->focus, focus);
}

QTEST_APPLESS_MAIN(EkomilkPricingTest)
#include "tst_ekomilk_pricing.moc"
