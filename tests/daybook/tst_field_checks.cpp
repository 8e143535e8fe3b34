// The checks of the manual entry screen's number fields: on leaving litres, LR and FAT,
// and at Save.

#include "daybook/field_checks.h"

#include <QTest>

using daybook::SaveFocus;

// The check functions are called directly, with no screen, so the test runs without a GUI.
class FieldChecksTest : public QObject {
    Q_OBJECT
private slots:
    void leaveCheck_data();
    void leaveCheck();
    void saveCheck_data();
    void saveCheck();
};

void FieldChecksTest::leaveCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("message"); // empty: the value passes
    // Whether the refusal also asks for the box to be emptied; this is false whenever there is no
    // refusal.
    QTest::addColumn<bool>("emptyField");

    // Empty and zero values are passed through without any check.
    QTest::newRow("litres empty") << "ltrs" << "" << "COW" << "" << false;
    QTest::newRow("litres 0") << "ltrs" << "0" << "COW" << "" << false;
    // Without a milk type even 20000.25 passes, so these checks only act once a milk type is set.
    QTest::newRow("litres without a milk type") << "ltrs" << "20000.25" << "" << "" << false;
    QTest::newRow("litres 10000") << "ltrs" << "10000" << "COW" << "" << false;
    // 10000 itself passes; only values above it are refused.
    QTest::newRow("litres 10000.5") << "ltrs" << "10000.5" << "COW" << "Not More Than 10000Ltrs" << true;
    // The 10000 limit is checked before the digits after the point, so this gets the limit message
    // rather than the decimal one.
    QTest::newRow("litres too many before a bad decimal") << "ltrs" << "20000.25" << "COW" << "Not More Than 10000Ltrs" << true;
    // The digits after the point are read as a number: "25" is above 9 and refused, while "05"
    // reads as 5 and passes.
    QTest::newRow("litres 12.25") << "ltrs" << "12.25" << "BUFFALO" << "Invalid Liters. After Decimal It Must Be 0 To 9" << true;
    QTest::newRow("litres 12.05 counts as .5") << "ltrs" << "12.05" << "BUFFALO" << "" << false;
    QTest::newRow("litres 12.") << "ltrs" << "12." << "BUFFALO" << "" << false;
    QTest::newRow("litres 12.5") << "ltrs" << "12.5" << "BUFFALO" << "" << false;
    // Decimals that do not read as a number are let through.
    QTest::newRow("litres decimals not a number") << "ltrs" << "12.5)" << "BUFFALO" << "" << false;

    QTest::newRow("LR empty") << "lr" << "" << "COW" << "" << false;
    QTest::newRow("LR 0") << "lr" << "0" << "COW" << "" << false;
    // The message says "Above 20", yet 20 itself passes.
    QTest::newRow("LR 19") << "lr" << "19" << "BUFFALO" << "LR Must Be Above 20" << true;
    QTest::newRow("LR 19.3 fails the bound first") << "lr" << "19.3" << "BUFFALO" << "LR Must Be Above 20" << true;
    QTest::newRow("LR 20 buffalo") << "lr" << "20" << "BUFFALO" << "" << false;
    QTest::newRow("LR 21 cow") << "lr" << "21" << "COW" << "Cow Milk Minimum LR Is 22" << true;
    QTest::newRow("LR 22 cow") << "lr" << "22" << "COW" << "" << false;
    // A bad LR decimal is refused but the box keeps its text, unlike the litres and FAT decimal
    // refusals.
    QTest::newRow("LR 21.3 keeps its text") << "lr" << "21.3" << "BUFFALO" << "Invalid LR. After Decimal It Must Be 0 Or 5" << false;
    QTest::newRow("LR 21.5") << "lr" << "21.5" << "BUFFALO" << "" << false;
    QTest::newRow("LR 21.0") << "lr" << "21.0" << "BUFFALO" << "" << false;

    QTest::newRow("FAT empty") << "fat" << "" << "BUFFALO" << "" << false;
    QTest::newRow("FAT 0") << "fat" << "0" << "BUFFALO" << "" << false;
    // The message holds two spaces before 2.8, and the comparison is exact.
    QTest::newRow("FAT 2.7") << "fat" << "2.7" << "COW" << "FAT Must Be More Than  2.8" << true;
    QTest::newRow("FAT 2.8 cow") << "fat" << "2.8" << "COW" << "" << false;
    QTest::newRow("FAT 18 buffalo") << "fat" << "18" << "BUFFALO" << "" << false;
    // The leave check allows FAT up to 18 for buffalo and up to 14 for cow; Save has tighter
    // ceilings.
    QTest::newRow("FAT 18.5") << "fat" << "18.5" << "BUFFALO" << "FAT Must Be Below 19" << true;
    QTest::newRow("FAT 4.9 buffalo") << "fat" << "4.9" << "BUFFALO" << "Buffalo Milk Minimum FAT Is 5.0" << true;
    QTest::newRow("FAT 5 buffalo") << "fat" << "5" << "BUFFALO" << "" << false;
    QTest::newRow("FAT 4.9 cow") << "fat" << "4.9" << "COW" << "" << false;
    QTest::newRow("FAT 14 cow") << "fat" << "14" << "COW" << "" << false;
    QTest::newRow("FAT 14.5 cow") << "fat" << "14.5" << "COW" << "Cow Milk Maximum FAT Is 14" << true;
    QTest::newRow("FAT 4.25") << "fat" << "4.25" << "COW" << "Invalid FAT. After Decimal It Must Be 0 To 9" << true;
    QTest::newRow("FAT 4.05 counts as .5") << "fat" << "4.05" << "COW" << "" << false;
    QTest::newRow("FAT read from its leading digits") << "fat" << "4.5)" << "COW" << "" << false;
}

void FieldChecksTest::leaveCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, milkType);
    QFETCH(QString, message);
    QFETCH(bool, emptyField);
    std::optional<daybook::FieldRefusal> refusal;
    // Any field other than ltrs and lr is sent to the FAT check.
    if (field == QLatin1String("ltrs"))
        refusal = daybook::ltrsLeaveCheck(text, milkType);
    else if (field == QLatin1String("lr"))
        refusal = daybook::lrLeaveCheck(text, milkType);
    else
        refusal = daybook::fatLeaveCheck(text, milkType);
    // No refusal maps to an empty message, matching the rows where the value passes.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    QCOMPARE(refusal && refusal->emptyField, emptyField);
}

void FieldChecksTest::saveCheck_data()
{
    QTest::addColumn<QStringList>("changes"); // "box=text" over a buffalo receipt that passes
    QTest::addColumn<QString>("message");     // empty: Save goes on
    QTest::addColumn<SaveFocus>("focus");

    // Each row gives a name, the box changes, the expected message and the focus.
    auto row = [](const char *name, QStringList changes, const char *message, SaveFocus focus) {
        QTest::newRow(name) << changes << message << focus;
    };
    // Passing rows need some focus value, but it is never compared because there is no refusal.
    const auto none = SaveFocus::Session;
    row("complete buffalo receipt", {}, "", none);
    row("complete cow receipt", {"milkType=COW", "fat=4.5", "snf=8.4", "rate=39"}, "", none);
    // Session is checked before the producer number, which is checked before litres.
    row("no session", {"session="}, "Select Session", SaveFocus::Session);
    row("no session before no producer", {"session=", "producerNo="}, "Select Session", SaveFocus::Session);
    row("no producer", {"producerNo="}, "Enter Producer Number", SaveFocus::ProducerNo);
    row("litres empty", {"ltrs="}, "Enter Ltrs", SaveFocus::Ltrs);
    // Zero written as 0, 0.0 or 00, and a lone point, all count as no litres; text that is not a
    // number gets "Invalid Ltrs" instead.
    row("litres 0", {"ltrs=0"}, "Enter Ltrs", SaveFocus::Ltrs);
    row("litres a lone point", {"ltrs=."}, "Enter Ltrs", SaveFocus::Ltrs);
    row("litres 0.0", {"ltrs=0.0"}, "Enter Ltrs", SaveFocus::Ltrs);
    row("litres 00", {"ltrs=00"}, "Enter Ltrs", SaveFocus::Ltrs);
    row("litres with a bracket", {"ltrs=12)"}, "Invalid Ltrs", SaveFocus::Ltrs);
    row("litres with two points", {"ltrs=1.2.3"}, "Invalid Ltrs", SaveFocus::Ltrs);
    row("litres before LR", {"ltrs=.", "lr="}, "Enter Ltrs", SaveFocus::Ltrs);
    row("LR empty", {"lr="}, "Enter LR", SaveFocus::LR);
    row("LR 0", {"lr=0"}, "Enter LR", SaveFocus::LR);
    row("LR with a bracket", {"lr=(30"}, "Invalid LR", SaveFocus::LR);
    row("LR before FAT", {"lr=0", "fat="}, "Enter LR", SaveFocus::LR);
    row("FAT empty", {"fat="}, "Enter FAT", SaveFocus::Fat);
    row("FAT a lone point", {"fat=."}, "Enter FAT", SaveFocus::Fat);
    row("FAT with two points", {"fat=6.5.1"}, "Invalid FAT", SaveFocus::Fat);
    row("FAT before the rate", {"fat=", "rate="}, "Enter FAT", SaveFocus::Fat);
    // A missing, zero or negative rate is refused with focus on FAT, and this happens before any
    // milk-type limit is checked.
    row("no rate", {"rate="}, "No Rate For The LR And FAT", SaveFocus::Fat);
    row("rate 0", {"rate=0"}, "No Rate For The LR And FAT", SaveFocus::Fat);
    row("negative rate", {"rate=-4.5"}, "No Rate For The LR And FAT", SaveFocus::Fat);
    row("rate before the limits", {"rate=0", "fat=4.9"}, "No Rate For The LR And FAT", SaveFocus::Fat);

    row("cow FAT 2.7", {"milkType=COW", "fat=2.7"}, "Cow Milk Minimum FAT Is 2.8", SaveFocus::Fat);
    row("cow FAT 2.8", {"milkType=COW", "fat=2.8"}, "", none);
    row("cow SNF 7.6", {"milkType=COW", "fat=4.5", "snf=7.6"}, "Cow Milk Minimum SNF Is 7.7", SaveFocus::Fat);
    row("cow SNF 7.7", {"milkType=COW", "fat=4.5", "snf=7.7"}, "", none);
    row("cow FAT 12", {"milkType=COW", "fat=12"}, "", none);
    // Save caps cow FAT at 12 and buffalo FAT at 17, below the leave-check ceilings of 14 and 18.
    // So 12.5 and 17.5 pass on leaving the box but fail here.
    row("cow FAT 12.5 passes the field, not Save", {"milkType=COW", "fat=12.5"}, "Cow Milk Maximum FAT Is 12", SaveFocus::Fat);
    // Limit order at Save: low FAT, then low SNF, then high FAT.
    row("cow low FAT before low SNF", {"milkType=COW", "fat=2.7", "snf=7.6"}, "Cow Milk Minimum FAT Is 2.8", SaveFocus::Fat);
    row("cow low SNF before high FAT", {"milkType=COW", "fat=13", "snf=7.6"}, "Cow Milk Minimum SNF Is 7.7", SaveFocus::Fat);
    row("buffalo FAT 4.9", {"fat=4.9"}, "Buffalo Milk Minimum FAT Is 5.0", SaveFocus::Fat);
    row("buffalo FAT 5", {"fat=5"}, "", none);
    row("buffalo SNF 7.9", {"snf=7.9"}, "Buffalo Milk Minimum SNF Is 8.0", SaveFocus::Fat);
    row("buffalo SNF 8", {"snf=8"}, "", none);
    row("buffalo FAT 17", {"fat=17"}, "", none);
    row("buffalo FAT 17.5 passes the field, not Save", {"fat=17.5"}, "Buffalo Milk Maximum FAT Is 17", SaveFocus::Fat);
    row("buffalo low SNF before high FAT", {"fat=17.5", "snf=7.9"}, "Buffalo Milk Minimum SNF Is 8.0", SaveFocus::Fat);
}

void FieldChecksTest::saveCheck()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(SaveFocus, focus);
    // These values must pass saveCheck unchanged, as the first row shows; each row alters only the
    // boxes it names.
    daybook::SaveFields fields{"AM", "12", "12.5", "30", "6.5", "9.12", "45.5", "BUFFALO"};
    for (const QString &change : changes) {
        // Splits at the first '=', so "session=" gives an empty text and any later '=' stays in
        // the text.
        const QString box = change.section(u'=', 0, 0);
        const QString text = change.section(u'=', 1);
        QString *target = box == QLatin1String("session")      ? &fields.session
                          : box == QLatin1String("producerNo") ? &fields.producerNo
                          : box == QLatin1String("ltrs")       ? &fields.ltrs
                          : box == QLatin1String("lr")         ? &fields.lr
                          : box == QLatin1String("fat")        ? &fields.fat
                          : box == QLatin1String("snf")        ? &fields.snf
                          : box == QLatin1String("rate")       ? &fields.rate
                          : box == QLatin1String("milkType")   ? &fields.milkType
                                                               : nullptr;
        // An unknown box name fails the row and prints the name.
        QVERIFY2(target, qPrintable(box));
        *target = text;
    }
    const auto refusal = daybook::saveCheck(fields);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QCOMPARE(refusal->focus, focus);
}

QTEST_GUILESS_MAIN(FieldChecksTest)
#include "tst_field_checks.moc"
