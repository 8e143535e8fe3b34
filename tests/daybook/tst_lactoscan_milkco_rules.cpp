// The rules the Lactoscan and Milkco screens add to the entry screens: the Milkco
// screen's typed LR, both screens' Save checks, the receipt as the display board gets
// it at Save, where their slips go and the Milkco screen's KG pass book.

#include "daybook/fixed_table_pricing.h"
#include "daybook/lactoscan_milkco/lactoscan_milkco_checks.h"
#include "daybook/lactoscan_milkco/lactoscan_milkco_frames.h"
#include "daybook/pass_book.h"
#include "daybook/slips.h"

#include <QTest>

using daybook::SaveFocus;

// Registers SaveFocus with Qt's meta-type system. QTest::addColumn<SaveFocus> and
// QFETCH(SaveFocus, ...) in the saveChecks test cannot take the type without this.
Q_DECLARE_METATYPE(daybook::SaveFocus)

namespace {

// A Lactoscan receipt that passes every check: buffalo FAT 6.5, SNF 9.1.
daybook::SaveFields buffalo()
{
    // Every saveChecks row starts from this receipt and changes only the boxes it names, so any
    // refusal a row gets comes from its own change alone. SNF is written with two decimals here,
    // "9.10".
    return {"AM", "12", "5.2", "26", "6.5", "9.10", "45.5", "BUFFALO"};
}

} // namespace

// QTest runs each private slot as a test. A slot named X_data supplies the rows, and the slot X
// runs once per row.
class LactoscanMilkcoRulesTest : public QObject {
    Q_OBJECT
private slots:
    void milkcoLr_data();
    void milkcoLr();
    void saveChecks_data();
    void saveChecks();
    void receiptFrame_data();
    void receiptFrame();
    void slipTargets_data();
    void slipTargets();
    void kgPassBookLines();
    void kgPassBookTargets_data();
    void kgPassBookTargets();
    void versionB_data();
    void versionB();
};

// An empty LR and "0" both pass. Then 19 and 31 test each side of the 20 to 30 range, and 21
// passes for buffalo but not for cow, whose minimum is 22. The expected messages, including the
// double space after "Between", are compared character for character.
void LactoscanMilkcoRulesTest::milkcoLr_data()
{
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty passes") << ""
                                  << "COW"
                                  << "";
    QTest::newRow("0 passes") << "0"
                              << "COW"
                              << "";
    QTest::newRow("19") << "19"
                        << "BUFFALO"
                        << "LR Must Be Between  20 To 30";
    QTest::newRow("31") << "31"
                        << "BUFFALO"
                        << "LR Must Be Between  20 To 30";
    // "2(" is refused with the range message rather than accepted or called invalid, so the leave
    // check reads it as 2, which is below 20.
    QTest::newRow("a bracket after a digit reads 2") << "2("
                                                     << "BUFFALO"
                                                     << "LR Must Be Between  20 To 30";
    QTest::newRow("cow 21") << "21"
                            << "COW"
                            << "Cow Milk Minimum LR Is 22";
    QTest::newRow("buffalo 21") << "21"
                                << "BUFFALO"
                                << "";
    QTest::newRow("cow 30") << "30"
                            << "COW"
                            << "";
}

// A null result means the LR passes, so it is compared as an empty message. Every refusal must
// also have emptyField set; the test fails on a refusal without it.
void LactoscanMilkcoRulesTest::milkcoLr()
{
    QFETCH(QString, lr);
    QFETCH(QString, milkType);
    QFETCH(QString, message);
    const auto refusal = daybook::milkcoLrLeaveCheck(lr, milkType);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QVERIFY(refusal->emptyField);
}

// Each row gives the screen (Milkco or Lactoscan), a flat list of box and text pairs to apply over
// buffalo(), the expected message, and the expected focus. Focus is checked only when there is a
// refusal. The rows pin down where the two screens differ: "." litres, LR -2, an empty FAT,
// buffalo SNF 7.9 and the rate 0 case.
void LactoscanMilkcoRulesTest::saveChecks_data()
{
    QTest::addColumn<bool>("milkco");
    QTest::addColumn<QStringList>("change"); // box, text
    QTest::addColumn<QString>("message");
    QTest::addColumn<SaveFocus>("focus");
    // Keeps each row on one line and converts the message from Latin-1 so it matches the QString
    // column.
    const auto row = [](const char *name, bool milkco, QStringList change, const char *message, SaveFocus focus) {
        QTest::newRow(name) << milkco << change << QString::fromLatin1(message) << focus;
    };
    row("Lactoscan passes", false, {}, "", SaveFocus::Unchanged);
    row("Milkco passes", true, {}, "", SaveFocus::Unchanged);
    row("no session", false, {"session", ""}, "Select Session", SaveFocus::Session);
    row("no producer", true, {"producerNo", ""}, "Enter Producer Number", SaveFocus::ProducerNo);
    row("litres 0", false, {"ltrs", "0"}, "Enter Ltrs", SaveFocus::Ltrs);
    row("Lactoscan litres point", false, {"ltrs", "."}, "Invalid Ltrs", SaveFocus::Ltrs);
    row("Milkco litres point", true, {"ltrs", "."}, "Enter Ltrs", SaveFocus::Ltrs);
    row("litres not a number as a whole", true, {"ltrs", "5.2.1"}, "Invalid Ltrs", SaveFocus::Ltrs);
    // Lactoscan refuses an LR of -2 or 0 but leaves focus where it was. Milkco lets -2 through,
    // and only an unreadable LR moves focus to the LR box.
    row("Lactoscan LR -2", false, {"lr", "-2"}, "Invalid LR", SaveFocus::Unchanged);
    row("Lactoscan LR 0", false, {"lr", "0"}, "Invalid LR", SaveFocus::Unchanged);
    row("Milkco LR -2 passes", true, {"lr", "-2"}, "", SaveFocus::Unchanged);
    row("Milkco LR point", true, {"lr", "."}, "Enter LR", SaveFocus::LR);
    row("LR not a number as a whole", true, {"lr", "2("}, "Invalid LR", SaveFocus::LR);
    row("Lactoscan FAT empty", false, {"fat", ""}, "Invalid FAT", SaveFocus::Unchanged);
    row("Milkco FAT empty", true, {"fat", ""}, "Enter FAT", SaveFocus::Fat);
    row("FAT 0", true, {"fat", "0"}, "Invalid FAT", SaveFocus::Unchanged);
    row("Lactoscan FAT point", false, {"fat", "."}, "Invalid FAT", SaveFocus::Fat);
    row("Milkco FAT point", true, {"fat", "."}, "Enter FAT", SaveFocus::Unchanged);
    row("FAT not a number as a whole", false, {"fat", "6.5x"}, "Invalid FAT", SaveFocus::Fat);
    // An empty rate on Lactoscan and a rate of "0" on Milkco both refuse, but "0.00" passes on
    // Milkco. This shows the rate is judged by its text, not by its numeric value.
    row("Lactoscan no rate", false, {"rate", ""}, "No Rate For The LR And FAT", SaveFocus::Fat);
    row("Milkco rate 0", true, {"rate", "0"}, "No Rate For The LR And FAT", SaveFocus::Unchanged);
    row("a rate of 0.00 passes", true, {"rate", "0.00"}, "", SaveFocus::Unchanged);
    row("Lactoscan buffalo FAT 4.9", false, {"fat", "4.9"}, "Buffalo Milk Minimum FAT Is 5.0", SaveFocus::Fat);
    row("Lactoscan buffalo SNF 7.9", false, {"snf", "7.90"}, "Buffalo Milk Minimum SNF Is 8.0", SaveFocus::Fat);
    row("Lactoscan buffalo FAT 17.1", false, {"fat", "17.1"}, "Buffalo Milk Maximum FAT Is 17", SaveFocus::Fat);
    row("Milkco buffalo SNF 7.9 passes", true, {"snf", "7.90"}, "", SaveFocus::Unchanged);
    row("Milkco buffalo FAT 4.9", true, {"fat", "4.9"}, "Buffalo Milk Minimum FAT Is 5.0", SaveFocus::Fat);
    // Two pairs in one row: clearing the milk type means neither buffalo nor cow limits apply, so
    // even a FAT of 1 passes.
    row("a milk type of neither meets no limit", false, {"milkType", "", "fat", "1"}, "", SaveFocus::Unchanged);
}

void LactoscanMilkcoRulesTest::saveChecks()
{
    QFETCH(bool, milkco);
    QFETCH(QStringList, change);
    QFETCH(QString, message);
    QFETCH(SaveFocus, focus);
    daybook::SaveFields f = buffalo();
    // Steps through the list two entries at a time. The i + 1 bound means an odd trailing box
    // without text is ignored, and an empty list leaves the receipt untouched.
    for (int i = 0; i + 1 < change.size(); i += 2) {
        const QString &box = change.at(i);
        // Binds a reference to the field the box names. Any name not matched earlier, "milkType"
        // included, falls through to f.milkType.
        QString &text = box == u"session"      ? f.session
                        : box == u"producerNo" ? f.producerNo
                        : box == u"ltrs"       ? f.ltrs
                        : box == u"lr"         ? f.lr
                        : box == u"fat"        ? f.fat
                        : box == u"snf"        ? f.snf
                        : box == u"rate"       ? f.rate
                                               : f.milkType;
        text = change.at(i + 1);
    }
    // Chooses the Save check of the screen under test, so the same rows exercise both rule sets.
    const auto refusal = milkco ? daybook::milkcoSaveCheck(f) : daybook::lactoscanSaveCheck(f);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QCOMPARE(refusal->focus, focus);
}

void LactoscanMilkcoRulesTest::receiptFrame_data()
{
    QTest::addColumn<QStringList>("boxes"); // producer, milk, litres, FAT, SNF, rate, amount
    QTest::addColumn<QString>("frame");
    QTest::newRow("the example receipt") << QStringList{"12", "BUFFALO", "5.2", "6.5", "9.1", "45.5", "236.6"}
                                         << "(A0012)(DB)(F06.509.100.0)(S00005.20)(J4550)(G00236.60)";
    QTest::newRow("producer 2468, cow, whole values") << QStringList{"2468", "COW", "12", "4", "8.5", "105.25", "1263"}
                                                      << "(A2468)(DC)(F04.008.500.0)(S00012.00)(J1052)(G01263.00)";
    // A five-digit producer gets no (A) frame at all, while the other frames are still written.
    QTest::newRow("five-digit producer, two FAT decimals, small rate")
        << QStringList{"12345", "COW", "12.345", "4.55", "8.52", "5.5", "67.9"}
        << "(DC)(F04.5508.500.0)(S00012.00)(J00550)(G00067.90)";
    // Litres, rate and amount too wide for their frames are left out entirely rather than cut. The
    // milk type "NA" is written as (DC), the same as COW.
    QTest::newRow("values too wide for their frames")
        << QStringList{"7", "NA", "123456.5", "4.5", "8.5", "1250", "123456"} << "(A0007)(DC)(F04.508.500.0)";
}

void LactoscanMilkcoRulesTest::receiptFrame()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, frame);
    // Passes the seven boxes in column order as one braced argument.
    QCOMPARE(daybook::savedReceiptFrame({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], boxes[6]}), frame);
}

// Each row lists four targets in the order the comment gives. "Mini" sends only the Lactoscan
// print to the printer named MINI; the other three go to the default printer, all with 3 feed
// pairs. Modes such as Epson, Mini3 or an empty mode fall back to 14 feed pairs for Lactoscan and
// 10 for Milkco.
void LactoscanMilkcoRulesTest::slipTargets_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("targets"); // Lactoscan print, reprint; Milkco print, reprint
    QTest::newRow("Normal") << "Normal" << QStringList{"script", "script", "script", "script"};
    QTest::newRow("USB") << "USB" << QStringList{"default 10", "default 10", "default 10", "default 10"};
    QTest::newRow("Mini") << "Mini" << QStringList{"MINI 3", "default 3", "default 3", "default 3"};
    QTest::newRow("CLOSED") << "CLOSED" << QStringList{"default 7", "default 7", "default 7", "default 7"};
    QTest::newRow("USB3") << "USB3" << QStringList{"default 10", "default 10", "default 10", "default 10"};
    QTest::newRow("Epson") << "Epson" << QStringList{"default 14", "default 14", "default 10", "default 10"};
    QTest::newRow("Mini3") << "Mini3" << QStringList{"default 14", "default 14", "default 10", "default 10"};
    QTest::newRow("empty") << "" << QStringList{"default 14", "default 14", "default 10", "default 10"};
}

namespace {
// A script target is shown as just "script" whatever else it holds. Any other target is shown as
// "default" or its printer name, then its feed pairs, for example "MINI 3".
QString described(const daybook::SpoolTarget &t)
{
    if (t.script)
        return QStringLiteral("script");
    return (t.defaultPrinter ? QStringLiteral("default") : t.printer) + QLatin1Char(' ') + QString::number(t.feedPairs);
}
} // namespace

void LactoscanMilkcoRulesTest::slipTargets()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, targets);
    using daybook::SlipForm;
    using daybook::SlipPrinting;
    // Builds the four descriptions in the same order as the targets column, so one comparison
    // covers both screens and both forms.
    QCOMPARE((QStringList{described(daybook::tabSlipTarget(mode, SlipForm::Print, SlipPrinting::Lactoscan)),
                          described(daybook::tabSlipTarget(mode, SlipForm::Reprint, SlipPrinting::Lactoscan)),
                          described(daybook::tabSlipTarget(mode, SlipForm::Print, SlipPrinting::Milkco)),
                          described(daybook::tabSlipTarget(mode, SlipForm::Reprint, SlipPrinting::Milkco))}),
             targets);
}

// The heading carries the society name, the mode, the collection date and session, and the print
// time. Dates come out as dd/MM/yyyy and the time as HH:mm:ss. The expected lines show FAT 4.1 and
// SNF 8.35 derived from the four figures.
void LactoscanMilkcoRulesTest::kgPassBookLines()
{
    const daybook::PassBookHeading heading{QStringLiteral("SRI LAKSHMI MPCS"), QStringLiteral("Mini"),
                                           QDate(2025, 3, 1), QStringLiteral("AM"),
                                           QDateTime(QDate(2025, 3, 2), QTime(7, 5, 9))};
    const daybook::PassBookFigures cow = daybook::passBookFigures(5, 5.15, 0.21, 0.43);
    const daybook::PassBookFigures none;
    // With the first figures empty, only one milk section, Cow, is printed, followed by the Total
    // block. In mode "Mini" the body lines are indented with a tab.
    const QStringList lines = daybook::kgPassBookLines(heading, none, cow, cow);
    const QString rule = QStringLiteral("--------------------");
    QCOMPARE(lines, (QStringList{"SRI LAKSHMI MPCS",
                                 "PASSBOOK",
                                 "Col Dt : 01/03/2025 AM",
                                 "Prn Dt : 02/03/2025",
                                 "Time   : 07:05:09",
                                 rule,
                                 "\tMilk   : Cow",
                                 "\tLtrs   : 5",
                                 "\tKGs    : 5.15",
                                 "\tFAT    : 4.1",
                                 "\tSNF    : 8.35",
                                 "\tKG FAT : 0.21",
                                 "\tKG SNF : 0.43",
                                 rule,
                                 "\tTotal ",
                                 rule,
                                 "\tLtrs   : 5",
                                 "\tKGs    : 5.15",
                                 "\tFAT    : 4.1",
                                 "\tSNF    : 8.35",
                                 "\tKG FAT : 0.21",
                                 "\tKG SNF : 0.43"}));
    // An empty session: the heading and a total of zeros, flush in mode "Normal".
    const daybook::PassBookHeading normal{heading.societyName, QStringLiteral("Normal"), heading.receiptDate, QString(),
                                          heading.printedAt};
    // The heading takes six lines: name, PASSBOOK, Col Dt, Prn Dt, Time and a rule. mid(6)
    // therefore starts at Total, which shows that empty figures add no milk section and that zero
    // totals print as a bare "0".
    QCOMPARE(daybook::kgPassBookLines(normal, none, none, none).mid(6),
             (QStringList{"Total ", rule, "Ltrs   : 0", "KGs    : 0", "FAT    : 0", "SNF    : 0", "KG FAT : 0",
                          "KG SNF : 0"}));
}

// These match the Lactoscan print targets for the shared modes. Mini2 and POS are not special
// cases and get the default printer with 14 feed pairs.
void LactoscanMilkcoRulesTest::kgPassBookTargets_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");
    QTest::newRow("Normal") << "Normal"
                            << "script";
    QTest::newRow("USB") << "USB"
                         << "default 10";
    QTest::newRow("Mini") << "Mini"
                          << "MINI 3";
    QTest::newRow("Mini2") << "Mini2"
                           << "default 14";
    QTest::newRow("POS") << "POS"
                         << "default 14";
    QTest::newRow("CLOSED") << "CLOSED"
                            << "default 7";
    QTest::newRow("USB3") << "USB3"
                          << "default 10";
    QTest::newRow("Epson") << "Epson"
                           << "default 14";
}

void LactoscanMilkcoRulesTest::kgPassBookTargets()
{
    QFETCH(QString, mode);
    QFETCH(QString, target);
    QCOMPARE(described(daybook::kgPassBookTarget(mode)), target);
}

// The fixed tables as these screens price by them: version B.
void LactoscanMilkcoRulesTest::versionB_data()
{
    // A rate of "" means an empty rate was written and "none" means no rate was returned.
    // roundedSnf is 0 in the cow rows, which are priced by LR instead.
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<float>("roundedSnf");
    QTest::addColumn<QString>("rate"); // "none": nothing written
    QTest::newRow("buffalo FAT 4.9") << "BUFFALO"
                                     << "4.9"
                                     << "26" << 9.0f << "";
    QTest::newRow("buffalo SNF 7.9") << "BUFFALO"
                                     << "6.0"
                                     << "26" << 7.9f << "";
    QTest::newRow("buffalo SNF 8.5") << "BUFFALO"
                                     << "6.0"
                                     << "26" << 8.5f << "35";
    QTest::newRow("buffalo SNF 9.5") << "BUFFALO"
                                     << "6.0"
                                     << "26" << 9.5f << "36.25";
    QTest::newRow("buffalo SNF 10.8") << "BUFFALO"
                                      << "6.0"
                                      << "26" << 10.8f << "none";
    QTest::newRow("buffalo FAT 10.5") << "BUFFALO"
                                      << "10.5"
                                      << "26" << 9.2f << "63.35";
    QTest::newRow("cow FAT 2.7") << "COW"
                                 << "2.7"
                                 << "28" << 0.0f << "";
    QTest::newRow("cow FAT 3.0 LR 23") << "COW"
                                       << "3.0"
                                       << "23" << 0.0f << "0";
    // For cow, LR 21 and LR 31 both return no rate, while LR 23 with FAT 3.0 writes "0". An
    // out-of-range LR and a zero price are therefore told apart.
    QTest::newRow("cow LR 21") << "COW"
                               << "4.0"
                               << "21" << 0.0f << "none";
    QTest::newRow("cow LR 31") << "COW"
                               << "4.0"
                               << "31" << 0.0f << "none";
    QTest::newRow("cow FAT 4.0 LR 28") << "COW"
                                       << "4.0"
                                       << "28" << 0.0f << "37.65";
    QTest::newRow("cow FAT 5.0 LR 28") << "COW"
                                       << "5.0"
                                       << "28" << 0.0f << "39.35";
    QTest::newRow("cow FAT 6.0 LR 27") << "COW"
                                       << "6.0"
                                       << "27" << 0.0f << "40.35";
}

void LactoscanMilkcoRulesTest::versionB()
{
    QFETCH(QString, milkType);
    QFETCH(QString, fat);
    QFETCH(QString, lr);
    QFETCH(float, roundedSnf);
    QFETCH(QString, rate);
    // Every row prices with the same table rates, so the expected rates differ only by milk type,
    // FAT, LR and rounded SNF.
    const daybook::FixedTableRates rates{600, 300, 0.5, 0.2};
    const auto price =
        daybook::fixedTableRate(daybook::FixedTableVersion::B, milkType, fat, lr, roundedSnf, rates).rate;
    // value_or turns a missing rate into "none", so it cannot be mistaken for the empty rate some
    // rows expect.
    QCOMPARE(price.value_or(QStringLiteral("none")), rate);
}

// Generates main() without creating a QApplication, because none of these tests needs one. The moc
// include that follows supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_APPLESS_MAIN(LactoscanMilkcoRulesTest)
#include "tst_lactoscan_milkco_rules.moc"
