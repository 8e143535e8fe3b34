// The dairy invoice rates and the dairy invoice entry on their screens, on a real
// database: one pair of base rates and one invoice per key, the invoice valued at the
// pair and stored beside the society's own totals of its date, session and milk type.

#include "sales/dairy_invoice_screen.h"
#include "sales_desk.h"
#include "services/schema.h"
#include "society.h"

using namespace sales_test;

namespace {

// Table name shared by the count() checks on stored invoices.
const QString kInvoice = QStringLiteral("DAIRY_INVOICE");

// Inserts one rate pair straight into the table with effective date 1900-01-01.
// ratePairSavedTwiceIsOneRow shows the screen stores the same date, so inserted and typed pairs
// look alike to the invoice screen.
void ratePair(const QString &milkType, double dairy, double society)
{
    store::insertRow(
        services::mainDb(), QStringLiteral("DAIRY_INVOICE_RATES"),
        {{"effective_date", "1900-01-01"}, {"milk_type", milkType}, {"dairy_rate", dairy}, {"society_rate", society}});
}

// Reads one column of the invoice of one session. The tests that call it keep at most one invoice
// per session, so the first row returned is that invoice.
double stored(const QString &column, const QString &session = QStringLiteral("AM"))
{
    return value(QStringLiteral("select %1 from DAIRY_INVOICE where milk_session = :s").arg(column), {{"s", session}})
        .toDouble();
}

// Fills session, milk type, then KGs, litres, FAT and SNF in that order. figures.value(i) yields
// an empty string past the list's end, so shorter lists leave the later fields empty.
void typeInvoice(QWidget *s, const QString &session, const QString &milkType, const QStringList &figures)
{
    setText(s, "cmbSession", session);
    setText(s, "cmbMilkType", milkType);
    const char *fields[] = {"txtKGs", "txtLtrs", "txtFat", "txtSnf"};
    for (int i = 0; i < 4; ++i)
        setText(s, fields[i], figures.value(i));
}

} // namespace

class DairyInvoiceTest : public QObject {
    Q_OBJECT
private slots:
    // Closes both invoice screens before the test, so each test opens a fresh screen on the
    // freshly started database.
    void init()
    {
        desk_ = std::make_unique<SalesDesk>();
        services::schema::startupGroup1(services::mainDb());
        for (const char *name : {"DAIRY_INVOICE_RATES", "DAIRY_INVOICE_NEW"}) {
            if (QWidget *w = ui::openScreen(QLatin1String(name)))
                w->close();
        }
    }
    // The screens are closed while the desk that opened them still exists.
    void cleanup()
    {
        for (const char *name : {"DAIRY_INVOICE_RATES", "DAIRY_INVOICE_NEW"}) {
            if (QWidget *w = ui::openScreen(QLatin1String(name)))
                w->close();
        }
        desk_.reset();
    }

    void ratePairSavedTwiceIsOneRow();
    void ratePairRefusals_data();
    void ratePairRefusals();
    void ratePairDeleteTakesTheClickedRow();

    void invoiceValuedAtTheBaseRates_data();
    void invoiceValuedAtTheBaseRates();
    void societyTotalsCountActiveReceiptsOnly();
    void noReceiptsGiveZeroTotals();
    void milkTypeWithoutPairValuesToNothing();
    void invoiceSavedTwiceIsOneRow();
    void liveValuationWaitsForEveryFigure();
    void centreValueFollowsTheFieldsAtSave();
    void invoiceRefusals_data();
    void invoiceRefusals();
    void deleteTakesTheClickedKey();
    void keysMoveThroughTheFilledFields();

private:
    std::unique_ptr<SalesDesk> desk_;
};

// Two saves for COW keep one row holding the later pair, 42 and 31. Each save clears all three
// fields.
void DairyInvoiceTest::ratePairSavedTwiceIsOneRow()
{
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_RATES"));
    for (auto [dairy, centre] : {std::pair{"40", "30"}, std::pair{"42", "31"}}) {
        setText(s, "cmbMilkType", QStringLiteral("COW"));
        setText(s, "txtRate", QLatin1String(dairy));
        setText(s, "txtSocietyRate", QLatin1String(centre));
        click(s, "cmdAdd");
    }
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(gridRows(s, "flgSamplsSaleRates", 3), (QList<QStringList>{{"COW", "42", "31"}}));
    QCOMPARE(value(QStringLiteral("select effective_date from DAIRY_INVOICE_RATES")).toString(),
             QStringLiteral("1900-01-01"));
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QVERIFY(text(s, "txtRate").isEmpty());
    QVERIFY(text(s, "txtSocietyRate").isEmpty());
}

// Each row spoils exactly one input. A bracket in the rate gives "Invalid Rate" and a quote in the
// milk type gives "Invalid Milk Type".
void DairyInvoiceTest::ratePairRefusals_data()
{
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("dairy");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("message");
    QTest::newRow("no milk type") << ""
                                  << "40"
                                  << "30"
                                  << "Select Milk Type";
    QTest::newRow("no dairy rate") << "COW"
                                   << ""
                                   << "30"
                                   << "Enter Rate";
    QTest::newRow("no centre rate") << "COW"
                                    << "40"
                                    << ""
                                    << "Enter Society Rate";
    QTest::newRow("bracketed rate") << "COW"
                                    << "(40)"
                                    << "30"
                                    << "Invalid Rate";
    QTest::newRow("quoted milk type") << "COW'"
                                      << "40"
                                      << "30"
                                      << "Invalid Milk Type";
}

void DairyInvoiceTest::ratePairRefusals()
{
    QFETCH(QString, milkType);
    QFETCH(QString, dairy);
    QFETCH(QString, centre);
    QFETCH(QString, message);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_RATES"));
    setText(s, "cmbMilkType", milkType);
    setText(s, "txtRate", dairy);
    setText(s, "txtSocietyRate", centre);
    // Focus is put on Add first, as the operator would have it. Messages are then cleared so only
    // those raised by the click are checked.
    child(s, "cmdAdd")->setFocus();
    desk_->messages.clear();
    click(s, "cmdAdd");
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().last(), message);
    QCOMPARE(desk_->messages.last().icon, services::MessageIcon::Critical);
    // A refusal stores nothing, and the typed society rate stays in its field.
    QCOMPARE(count(QStringLiteral("DAIRY_INVOICE_RATES")), 0);
    QCOMPARE(text(s, "txtSocietyRate"), centre);
}

// Command1 with no row chosen deletes nothing. Clicking row 1 loads BUFFALO 600/580 into the
// fields, and the delete removes only that pair and clears the fields.
void DairyInvoiceTest::ratePairDeleteTakesTheClickedRow()
{
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    ratePair(QStringLiteral("COW"), 300, 560);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_RATES"));
    click(s, "Command1"); // nothing chosen: nothing goes
    QCOMPARE(count(QStringLiteral("DAIRY_INVOICE_RATES")), 2);
    clickGridRow(s, "flgSamplsSaleRates", 1);
    QCOMPARE(text(s, "cmbMilkType"), QStringLiteral("BUFFALO"));
    QCOMPARE(text(s, "txtRate"), QStringLiteral("600"));
    QCOMPARE(text(s, "txtSocietyRate"), QStringLiteral("580"));
    click(s, "Command1");
    QCOMPARE(gridRows(s, "flgSamplsSaleRates", 3), (QList<QStringList>{{"COW", "300", "560"}}));
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QVERIFY(text(s, "txtRate").isEmpty());
}

// The expected values follow the base pair at the given FAT. Buffalo at 600 and FAT 6.5 gives a
// rate of 600*6.5/100 = 39, so 39*103 = 4017 and 39*100 = 3900. kg_fat is 103*6.5/100 = 6.695,
// stored as 6.7. The society rate is 580*6.5/100 = 37.7, so 37.7*100 = 3770.
void DairyInvoiceTest::invoiceValuedAtTheBaseRates_data()
{
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QStringList>("figures");
    // dairy_rate, dairy_amount, producer_amount, kg_fat, kg_snf, society_rate, society_amount
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("buffalo") << "BUFFALO" << QStringList{"103", "100", "6.5", "9.0"}
                             << QList<double>{39, 4017, 3900, 6.7, 9.27, 37.7, 3770};
    // Cow milk is priced on FAT and SNF, the centre on FAT alone.
    QTest::newRow("cow") << "COW" << QStringList{"206", "200", "4.2", "8.4"}
                         << QList<double>{37.8, 7786.8, 7560, 8.65, 17.3, 23.52, 4704};
    // A buffalo litre amount is stored unrounded; the KG amount always to 2 decimals.
    QTest::newRow("buffalo unrounded litres") << "BUFFALO" << QStringList{"100.333", "100.5", "6.575", "9"}
                                              << QList<double>{39.45, 3958.14, 3964.725, 6.6, 9.03, 38.14, 3833.07};
}

void DairyInvoiceTest::invoiceValuedAtTheBaseRates()
{
    QFETCH(QString, milkType);
    QFETCH(QStringList, figures);
    QFETCH(QList<double>, expected);
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    ratePair(QStringLiteral("COW"), 300, 560);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), milkType, figures);
    click(s, "cmdSave");
    // On failure the message lists every text the save raised, joined by "|".
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join('|')));
    QCOMPARE(count(kInvoice), 1);
    const char *columns[] = {"dairy_rate", "dairy_amount", "producer_amount", "kg_fat",
                             "kg_snf",     "society_rate", "society_amount"};
    // The stored figures are doubles from products and roundings, so they are compared fuzzily. A
    // failure prints the stored value to 15 significant digits.
    for (int i = 0; i < 7; ++i)
        QVERIFY2(qFuzzyCompare(stored(QLatin1String(columns[i])), expected[i]),
                 qPrintable(QStringLiteral("%1: %2")
                                .arg(QLatin1String(columns[i]))
                                .arg(stored(QLatin1String(columns[i])), 0, 'g', 15)));
    // The screen's date, left as it opened, is stored as 2024-03-05, the date the grids show as
    // 05/03/2024.
    QCOMPARE(value(QStringLiteral("select receipt_date from DAIRY_INVOICE")).toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(value(QStringLiteral("select milk_type from DAIRY_INVOICE")).toString(), milkType);
    // A save clears the entry fields and reloads the grid, which then holds the one invoice.
    QVERIFY(text(s, "cmbSession").isEmpty());
    QVERIFY(text(s, "txtKGs").isEmpty());
    QCOMPARE(gridRows(s, "flgEntryGrid", 3).size(), 1);
}

void DairyInvoiceTest::societyTotalsCountActiveReceiptsOnly()
{
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    harness::receipt(
        {.date = kToday, .milkType = "B", .ltrs = 250, .amount = 9000, .kgs = 257, .kgFat = 17, .kgSnf = 23});
    harness::receipt(
        {.date = kToday, .milkType = "B", .ltrs = 150, .amount = 6000, .kgs = 155, .kgFat = 10.19, .kgSnf = 14.08});
    // Milk taken back, of another session and of the other milk type does not count.
    harness::receipt({.date = kToday, .milkType = "B", .ltrs = 99, .amount = 99, .recordStatus = "Deleted", .kgs = 99});
    harness::receipt({.date = kToday, .session = "PM", .milkType = "B", .ltrs = 7, .amount = 7, .kgs = 7});
    harness::receipt({.date = kToday, .milkType = "C", .ltrs = 5, .amount = 5, .kgs = 5});
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("BUFFALO"), {"103", "100", "6.5", "9"});
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    const QList<std::pair<const char *, double>> expected{
        {"soc_kgs", 412}, {"soc_ltrs", 400}, {"soc_kg_fat", 27.19},  {"soc_kg_snf", 37.08},
        {"soc_fat", 6.6}, {"soc_snf", 9},    {"producer_rate", 37.5}};
    for (const auto &[column, figure] : expected)
        QVERIFY2(qFuzzyCompare(stored(QLatin1String(column)), figure), column);
}

// The only receipt is on the day before, so every society total of the PM invoice is stored as 0
// and never as null.
void DairyInvoiceTest::noReceiptsGiveZeroTotals()
{
    ratePair(QStringLiteral("COW"), 300, 560);
    harness::receipt({.date = kToday.addDays(-1), .milkType = "C", .ltrs = 5, .amount = 5, .kgs = 5});
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("PM"), QStringLiteral("COW"), {"10", "10", "4", "8"});
    click(s, "cmdSave");
    for (const char *column :
         {"soc_kgs", "soc_ltrs", "soc_fat", "soc_snf", "soc_kg_fat", "soc_kg_snf", "producer_rate"})
        QCOMPARE(stored(QLatin1String(column), QStringLiteral("PM")), 0.0);
    QCOMPARE(value(QStringLiteral("select count(*) from DAIRY_INVOICE where soc_kgs is null")).toInt(), 0);
}

// With no pair for COW the rate fields show "0". The save is still accepted and stores zero
// amounts.
void DairyInvoiceTest::milkTypeWithoutPairValuesToNothing()
{
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("COW"), {"10", "10", "4", "8"});
    QCOMPARE(text(s, "txtDairyRate"), QStringLiteral("0"));
    QCOMPARE(text(s, "txtSocietyRate"), QStringLiteral("0"));
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(count(kInvoice), 1);
    QCOMPARE(stored(QStringLiteral("dairy_amount")), 0.0);
    QCOMPARE(stored(QStringLiteral("society_amount")), 0.0);
}

// A second AM save replaces the first invoice. It stores kgs 50 and 42*50 = 2100, where 600*7/100
// = 42. A PM save adds a row of its own.
void DairyInvoiceTest::invoiceSavedTwiceIsOneRow()
{
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("BUFFALO"), {"103", "100", "6.5", "9"});
    click(s, "cmdSave");
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("BUFFALO"), {"50", "48", "7", "9"});
    click(s, "cmdSave");
    typeInvoice(s, QStringLiteral("PM"), QStringLiteral("BUFFALO"), {"20", "19", "7", "9"});
    click(s, "cmdSave");
    QCOMPARE(count(kInvoice), 2);
    QCOMPARE(stored(QStringLiteral("kgs")), 50.0);
    QCOMPARE(stored(QStringLiteral("dairy_amount")), 2100.0);
    QCOMPARE(gridRows(s, "flgEntryGrid", 4),
             (QList<QStringList>{{"05/03/2024", "AM", "BUFFALO", "50"}, {"05/03/2024", "PM", "BUFFALO", "20"}}));
    // The grid lists only the picker's date, so the next day shows no invoices.
    setDate(s, "dtpReceiptDate", kToday.addDays(1));
    QVERIFY(gridRows(s, "flgEntryGrid", 4).isEmpty());
}

// The valued fields stay empty until all four figures are in, are filled once SNF is typed, and
// empty again when a figure is cleared.
void DairyInvoiceTest::liveValuationWaitsForEveryFigure()
{
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("BUFFALO"));
    setText(s, "txtKGs", QStringLiteral("103"));
    setText(s, "txtLtrs", QStringLiteral("100"));
    setText(s, "txtFat", QStringLiteral("6.5"));
    for (const char *field : {"txtDairyRatePerLtr", "txtDairyAmount", "txtDairyLtrsAmount", "txtSocietyAmount"})
        QVERIFY(text(s, field).isEmpty());
    setText(s, "txtSnf", QStringLiteral("9"));
    QCOMPARE(text(s, "txtDairyRatePerLtr"), QStringLiteral("39"));
    QCOMPARE(text(s, "txtDairyAmount"), QStringLiteral("4017"));
    QCOMPARE(text(s, "txtDairyLtrsAmount"), QStringLiteral("3900"));
    QCOMPARE(text(s, "txtSocietyRatePerLtr"), QStringLiteral("37.7"));
    QCOMPARE(text(s, "txtSocietyAmount"), QStringLiteral("3770"));
    setText(s, "txtKGs", QString());
    QVERIFY(text(s, "txtDairyAmount").isEmpty());
    QVERIFY(text(s, "txtSocietyAmount").isEmpty());
}

// The society rate 37.7 is unchanged by the litres. Save gives 37.7*90 = 3393 for the centre and
// 39*90 = 3510 for the producer.
void DairyInvoiceTest::centreValueFollowsTheFieldsAtSave()
{
    ratePair(QStringLiteral("BUFFALO"), 600, 580);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("BUFFALO"), {"103", "100", "6.5", "9"});
    QCOMPARE(text(s, "txtSocietyAmount"), QStringLiteral("3770"));
    // The litres changed after FAT and SNF: the live valuation leaves the centre value
    // empty, and Save values the litres as they now stand.
    setText(s, "txtLtrs", QStringLiteral("90"));
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(stored(QStringLiteral("society_amount")), 3393.0);
    QCOMPARE(stored(QStringLiteral("society_rate")), 37.7);
    QCOMPARE(stored(QStringLiteral("producer_amount")), 3510.0);
}

// Each row spoils one input. "(103", "1.0.0" and a quoted session all give "Invalid Entry".
void DairyInvoiceTest::invoiceRefusals_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("message");
    const QStringList full{"103", "100", "6.5", "9"};
    QTest::newRow("no session") << ""
                                << "COW" << full << "Select AM Or PM";
    QTest::newRow("no milk type") << "AM"
                                  << "" << full << "Select Milk Type";
    QTest::newRow("no KGs") << "AM"
                            << "COW" << QStringList{"", "100", "6.5", "9"} << "Enter KGs";
    QTest::newRow("no litres") << "AM"
                               << "COW" << QStringList{"103", "", "6.5", "9"} << "Enter Ltrs";
    QTest::newRow("no FAT") << "AM"
                            << "COW" << QStringList{"103", "100", "", "9"} << "Enter FAT";
    QTest::newRow("no SNF") << "AM"
                            << "COW" << QStringList{"103", "100", "6.5", ""} << "Enter SNF";
    QTest::newRow("bracketed KGs") << "AM"
                                   << "COW" << QStringList{"(103", "100", "6.5", "9"} << "Invalid Entry";
    QTest::newRow("two points") << "AM"
                                << "COW" << QStringList{"103", "1.0.0", "6.5", "9"} << "Invalid Entry";
    QTest::newRow("quoted session") << "AM'"
                                    << "COW" << full << "Invalid Entry";
}

void DairyInvoiceTest::invoiceRefusals()
{
    QFETCH(QString, session);
    QFETCH(QString, milkType);
    QFETCH(QStringList, figures);
    QFETCH(QString, message);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, session, milkType, figures);
    // Focus goes to Save before the click, and earlier messages are cleared so only the save's own
    // are checked.
    child(s, "cmdSave")->setFocus();
    desk_->messages.clear();
    click(s, "cmdSave");
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().last(), message);
    QCOMPARE(desk_->messages.last().icon, services::MessageIcon::Critical);
    QCOMPARE(count(kInvoice), 0);
    // The refused save stores nothing and leaves the typed KGs in place.
    QCOMPARE(text(s, "txtKGs"), figures.value(0));
}

// The AM and PM invoices share date and milk type. Command1 with nothing chosen deletes nothing,
// and picking grid row 2, the PM invoice, deletes only that key.
void DairyInvoiceTest::deleteTakesTheClickedKey()
{
    ratePair(QStringLiteral("COW"), 300, 560);
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    typeInvoice(s, QStringLiteral("AM"), QStringLiteral("COW"), {"10", "10", "4", "8"});
    click(s, "cmdSave");
    typeInvoice(s, QStringLiteral("PM"), QStringLiteral("COW"), {"12", "12", "4", "8"});
    click(s, "cmdSave");
    click(s, "Command1"); // nothing chosen: nothing goes
    QCOMPARE(count(kInvoice), 2);
    clickGridRow(s, "flgEntryGrid", 2);
    click(s, "Command1");
    QCOMPARE(gridRows(s, "flgEntryGrid", 3), (QList<QStringList>{{"05/03/2024", "AM", "COW"}}));
}

// The window is activated so that focus changes and key clicks reach its fields.
void DairyInvoiceTest::keysMoveThroughTheFilledFields()
{
    QWidget *s = desk_->open(QStringLiteral("DAIRY_INVOICE_NEW"));
    s->activateWindow();
    setText(s, "cmbSession", QStringLiteral("AM"));
    type(s, "cmbMilkType", QStringLiteral("GOAT"));
    // Leaving the milk type box with an unknown type such as "GOAT" raises "Invalid Milk Type".
    child(s, "txtKGs")->setFocus();
    QCOMPARE(desk_->messageTexts().value(0), QStringLiteral("Invalid Milk Type"));
    desk_->messages.clear();
    // Left arrow in the milk type box empties it and goes back to the session.
    child(s, "cmbMilkType")->setFocus();
    setText(s, "cmbMilkType", QStringLiteral("COW"));
    QTest::keyClick(child(s, "cmbMilkType"), Qt::Key_Left);
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QCOMPARE(QApplication::focusWidget(), child(s, "cmbSession"));
    // Enter stays in an empty KGs box and moves on from a filled one.
    child(s, "txtKGs")->setFocus();
    QTest::keyClick(child(s, "txtKGs"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(s, "txtKGs"));
    type(s, "txtKGs", QStringLiteral("10"));
    QTest::keyClick(child(s, "txtKGs"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(s, "txtLtrs"));
}

QTEST_MAIN(DairyInvoiceTest)
#include "tst_dairy_invoices.moc"
