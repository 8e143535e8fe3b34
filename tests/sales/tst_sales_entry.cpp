// The sale rates and the local and sample sales on their screens, on a real database:
// one rate and one sale per key, saved in place, the rate looked up from the milk type,
// and the texts each screen refuses.

#include "sales/sales_entry_screen.h"
#include "sales_desk.h"
#include "services/schema.h"

using namespace sales_test;

namespace {

// Drives the sale rate and sales entry screens through a SalesDesk, setting widget texts and
// clicking buttons by object name. Each test then checks the database tables, the grids and the
// messages the desk records. init builds a new desk before every test and cleanup destroys it, so
// no screen or message list carries over. The rate helper writes a rate row straight into a table,
// bypassing the screen, so a test can set or change the rate that a sale screen looks up.
// Data-driven tests repeat the same steps on the local and sample screens.
void rate(const QString &table, const QString &milkType, double value)
{
    store::insertRow(services::mainDb(), table, {{"milk_type", milkType}, {"rate", value}});
}

} // namespace

class SalesEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { desk_ = std::make_unique<SalesDesk>(); }
    void cleanup() { desk_.reset(); }

    void rateSavedTwiceIsOneRow_data();
    void rateSavedTwiceIsOneRow();
    void rateRefusals_data();
    void rateRefusals();
    void rateDeleteTakesTheClickedRow();

    void saleSavedTwiceIsOneRow_data();
    void saleSavedTwiceIsOneRow();
    void localAndSampleAreSeparate();
    void milkTypeWithoutRateSellsAtNothing();
    void saleOfNoLitresIsStoredButNotShown();
    void clickedRowSavedUnderAnotherSession();
    void deleteTakesTheClickedKey();
    void saleRefusals_data();
    void saleRefusals();
    void gridFollowsThePickedDate();
    void typedLettersCompleteTheChoices();

private:
    std::unique_ptr<SalesDesk> desk_;
};

void SalesEntryTest::rateSavedTwiceIsOneRow_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("local") << "LOCAL_SALE_RATES";
    QTest::newRow("sample") << "SAMPLE_SALE_RATES";
}

void SalesEntryTest::rateSavedTwiceIsOneRow()
{
    QFETCH(QString, screen);
    QWidget *s = desk_->open(screen);
    // COW is saved twice, first at 30 and then at 32. The second save replaces the first row, so
    // with BUFFALO the table holds 2 rows and COW's rate reads 32.
    for (const char *r : {"30", "32"}) {
        setText(s, "cmbMilkType", QStringLiteral("COW"));
        setText(s, "txtRate", QLatin1String(r));
        click(s, "cmdAdd");
    }
    setText(s, "cmbMilkType", QStringLiteral("BUFFALO"));
    setText(s, "txtRate", QStringLiteral("41.5"));
    click(s, "cmdAdd");
    // An empty message list means none of the three saves was refused or warned about.
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(count(screen), 2);
    QCOMPARE(value(QStringLiteral("select rate from %1 where milk_type = 'COW'").arg(screen)).toDouble(), 32.0);
    // A successful save clears both fields, ready for the next entry.
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QVERIFY(text(s, "txtRate").isEmpty());
    if (screen == QLatin1String("SAMPLE_SALE_RATES")) {
        // Every saved sample rate carries the first day the program knows, whatever
        // the day of the save; the newest-first order then keeps the rows as saved.
        QCOMPARE(
            value(QStringLiteral("select count(*) from SAMPLE_SALE_RATES where effective_date = '1900-01-01'")).toInt(),
            2);
        QCOMPARE(gridRows(s, "flgSamplsSaleRates", 2).size(), 2);
    } else {
        // The local grid lists the rows in the order they were saved, with rates shown as typed
        // and no trailing zeros: "32", "41.5".
        QCOMPARE(gridRows(s, "flgSamplsSaleRates", 2), (QList<QStringList>{{"COW", "32"}, {"BUFFALO", "41.5"}}));
    }
}

void SalesEntryTest::rateRefusals_data()
{
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message");
    QTest::newRow("no milk type") << ""
                                  << "30"
                                  << "Select Milk Type";
    QTest::newRow("no rate") << "COW"
                             << ""
                             << "Enter Rate";
    QTest::newRow("bracketed rate") << "COW"
                                    << "(30)"
                                    << "Invalid Rate";
    QTest::newRow("two points") << "COW"
                                << "3.0.1"
                                << "Invalid Rate";
    QTest::newRow("quoted milk type") << "COW'"
                                      << "30"
                                      << "Invalid Milk Type";
}

// Each refused entry raises a critical message, stores nothing and leaves the rate text exactly as
// typed.
void SalesEntryTest::rateRefusals()
{
    QFETCH(QString, milkType);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QWidget *s = desk_->open(QStringLiteral("LOCAL_SALE_RATES"));
    setText(s, "cmbMilkType", milkType);
    setText(s, "txtRate", rate);
    // Focus moves to the Add button before the messages are cleared. Any message raised by leaving
    // a field is dropped, and only what the click itself raises is checked.
    child(s, "cmdAdd")->setFocus();
    desk_->messages.clear();
    click(s, "cmdAdd");
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().last(), message);
    QCOMPARE(desk_->messages.last().icon, services::MessageIcon::Critical);
    QCOMPARE(count(QStringLiteral("LOCAL_SALE_RATES")), 0);
    QCOMPARE(text(s, "txtRate"), rate);
}

void SalesEntryTest::rateDeleteTakesTheClickedRow()
{
    // The rows go in before any screen is opened, so the table is created here first.
    services::schema::localSaleRatesTable(services::mainDb());
    rate(QStringLiteral("LOCAL_SALE_RATES"), QStringLiteral("BUFFALO"), 40);
    rate(QStringLiteral("LOCAL_SALE_RATES"), QStringLiteral("COW"), 30);
    QWidget *s = desk_->open(QStringLiteral("LOCAL_SALE_RATES"));
    click(s, "Command1"); // nothing chosen: nothing goes
    QCOMPARE(count(QStringLiteral("LOCAL_SALE_RATES")), 2);
    // Row 2 is COW, the second row inserted. Clicking it loads its milk type and rate into the
    // fields.
    clickGridRow(s, "flgSamplsSaleRates", 2);
    QCOMPARE(text(s, "cmbMilkType"), QStringLiteral("COW"));
    QCOMPARE(text(s, "txtRate"), QStringLiteral("30"));
    click(s, "Command1");
    QVERIFY(desk_->messages.isEmpty());
    // Only the clicked COW row is deleted, and the fields are cleared afterwards.
    QCOMPARE(gridRows(s, "flgSamplsSaleRates", 2), (QList<QStringList>{{"BUFFALO", "40"}}));
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QVERIFY(text(s, "txtRate").isEmpty());
}

void SalesEntryTest::saleSavedTwiceIsOneRow_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("rates");
    QTest::newRow("local") << "LOCAL_SALES"
                           << "LOCAL_SALE_RATES";
    QTest::newRow("sample") << "SAMPLE_SALES"
                            << "SAMPLE_SALE_RATES";
}

// Choosing COW looks up 33.5 for the rate, and 2.5 litres give 2.5 × 33.5 = 83.75. The second save
// uses the updated rate of 34: 15 × 34 = 510. It replaces the first row for the same date, session
// and milk type, so one row remains.
void SalesEntryTest::saleSavedTwiceIsOneRow()
{
    QFETCH(QString, screen);
    QFETCH(QString, rates);
    QWidget *s = desk_->open(screen);
    // The rate row is added after the screen opens but before the milk type is chosen. The lookup
    // happens when the milk type is set, so it finds the new rate.
    rate(rates, QStringLiteral("COW"), 33.5);
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("COW"));
    QCOMPARE(text(s, "txtRate"), QStringLiteral("33.5"));
    setText(s, "txtLtrs", QStringLiteral("2.5"));
    QCOMPARE(text(s, "txtAmount"), QStringLiteral("83.75"));
    setText(s, "txtLtrs", QStringLiteral("12"));
    click(s, "cmdSave");
    // The rate changes between the two saves: the second brings its own.
    services::runSql(services::mainDb(), QStringLiteral("update %1 set rate = 34").arg(rates));
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("COW"));
    setText(s, "txtLtrs", QStringLiteral("15"));
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    // The grid shows the receipt date as dd/MM/yyyy, here 05/03/2024.
    QCOMPARE(gridRows(s, "flgEntryGrid", 6), (QList<QStringList>{{"05/03/2024", "AM", "COW", "15", "34", "510"}}));
    QCOMPARE(count(screen), 1);
    QVERIFY(text(s, "cmbSession").isEmpty());
    QVERIFY(text(s, "cmbMilkType").isEmpty());
    QVERIFY(text(s, "txtRate").isEmpty());
    QVERIFY(text(s, "txtAmount").isEmpty());
    // Every entry field is cleared, but the receipt date stays on today's date.
    QCOMPARE(child<QDateEdit>(s, "dtpReceiptDate")->date(), kToday);
}

void SalesEntryTest::localAndSampleAreSeparate()
{
    // The same session and milk type are saved on both screens, with 4 litres for local and 6 for
    // sample. Each sale lands in its own table without touching the other.
    for (const char *name : {"LOCAL_SALES", "SAMPLE_SALES"}) {
        QWidget *s = desk_->open(QLatin1String(name));
        setText(s, "cmbSession", QStringLiteral("PM"));
        setText(s, "cmbMilkType", QStringLiteral("BUFFALO"));
        setText(s, "txtLtrs", QLatin1String(name[0] == 'L' ? "4" : "6"));
        click(s, "cmdSave");
    }
    QCOMPARE(value(QStringLiteral("select ltrs from LOCAL_SALES")).toDouble(), 4.0);
    QCOMPARE(value(QStringLiteral("select ltrs from SAMPLE_SALES")).toDouble(), 6.0);
    // The stored receipt date is in ISO form, 2024-03-05, while the grid shows 05/03/2024.
    QCOMPARE(value(QStringLiteral("select receipt_date || milk_session || milk_type from SAMPLE_SALES")).toString(),
             QStringLiteral("2024-03-05PMBUFFALO"));
}

// BUFFALO has no rate row, so the rate shows 0 and 8 litres give an amount of 8 × 0 = 0. The sale
// is still saved without a message.
void SalesEntryTest::milkTypeWithoutRateSellsAtNothing()
{
    QWidget *s = desk_->open(QStringLiteral("SAMPLE_SALES"));
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("BUFFALO"));
    QCOMPARE(text(s, "txtRate"), QStringLiteral("0"));
    setText(s, "txtLtrs", QStringLiteral("8"));
    QCOMPARE(text(s, "txtAmount"), QStringLiteral("0"));
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(gridRows(s, "flgEntryGrid", 6), (QList<QStringList>{{"05/03/2024", "AM", "BUFFALO", "8", "0", "0"}}));
}

// A sale of 0 litres is written to the table but left out of the grid. Saving 3 litres under the
// same key then replaces it, so the count stays at 1.
void SalesEntryTest::saleOfNoLitresIsStoredButNotShown()
{
    QWidget *s = desk_->open(QStringLiteral("LOCAL_SALES"));
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("COW"));
    setText(s, "txtLtrs", QStringLiteral("0"));
    click(s, "cmdSave");
    QCOMPARE(count(QStringLiteral("LOCAL_SALES")), 1);
    QVERIFY(gridRows(s, "flgEntryGrid", 6).isEmpty());
    // The grid has no data rows, so clicking row 1 loads nothing into the fields.
    clickGridRow(s, "flgEntryGrid", 1); // the empty row: nothing chosen
    QVERIFY(text(s, "cmbSession").isEmpty());
    setText(s, "cmbSession", QStringLiteral("AM"));
    setText(s, "cmbMilkType", QStringLiteral("COW"));
    setText(s, "txtLtrs", QStringLiteral("3"));
    click(s, "cmdSave");
    // Only the first four columns are compared here.
    QCOMPARE(gridRows(s, "flgEntryGrid", 4), (QList<QStringList>{{"05/03/2024", "AM", "COW", "3"}}));
    QCOMPARE(count(QStringLiteral("LOCAL_SALES")), 1);
}

void SalesEntryTest::clickedRowSavedUnderAnotherSession()
{
    // The table is created before the direct insert, because no screen has been opened yet.
    services::schema::localSalesTable(services::mainDb());
    store::insertRow(services::mainDb(), QStringLiteral("LOCAL_SALES"),
                     {{"receipt_date", "2024-03-05"},
                      {"milk_session", "AM"},
                      {"milk_type", "COW"},
                      {"ltrs", 10},
                      {"rate", 30},
                      {"amount", 300}});
    QWidget *s = desk_->open(QStringLiteral("LOCAL_SALES"));
    // Clicking the stored row loads its rate of 30 and its amount of 10 × 30 = 300.
    clickGridRow(s, "flgEntryGrid", 1);
    // The stored rate replaces the looked-up one (there is no rate row at all).
    QCOMPARE(text(s, "txtRate"), QStringLiteral("30"));
    QCOMPARE(text(s, "txtAmount"), QStringLiteral("300"));
    // The session is part of the key. Saving under PM therefore adds a second row instead of
    // moving the AM one.
    setText(s, "cmbSession", QStringLiteral("PM"));
    click(s, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(gridRows(s, "flgEntryGrid", 6), (QList<QStringList>{{"05/03/2024", "AM", "COW", "10", "30", "300"},
                                                                 {"05/03/2024", "PM", "COW", "10", "30", "300"}}));
}

void SalesEntryTest::deleteTakesTheClickedKey()
{
    QWidget *s = desk_->open(QStringLiteral("SAMPLE_SALES"));
    // Two BUFFALO sales are saved under different sessions, AM and PM.
    for (const char *session : {"AM", "PM"}) {
        setText(s, "cmbSession", QLatin1String(session));
        setText(s, "cmbMilkType", QStringLiteral("BUFFALO"));
        setText(s, "txtLtrs", QStringLiteral("5"));
        click(s, "cmdSave");
    }
    click(s, "Command1"); // nothing chosen: nothing goes
    QCOMPARE(count(QStringLiteral("SAMPLE_SALES")), 2);
    // Row 2 is the PM sale, and clicking it chooses PM as the key to delete.
    clickGridRow(s, "flgEntryGrid", 2);
    // The fields edited after the click do not change what goes.
    setText(s, "cmbSession", QStringLiteral("AM"));
    click(s, "Command1");
    // The PM row goes even though the session field was changed to AM after the click.
    QCOMPARE(gridRows(s, "flgEntryGrid", 3), (QList<QStringList>{{"05/03/2024", "AM", "BUFFALO"}}));
    // The delete cleared the choice, so this click removes nothing and one row remains.
    click(s, "Command1");
    QCOMPARE(count(QStringLiteral("SAMPLE_SALES")), 1);
}

void SalesEntryTest::saleRefusals_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("message");
    // With every field empty, only the session message is checked, so the session is validated
    // before the milk type and litres.
    QTest::newRow("no session") << ""
                                << ""
                                << ""
                                << "Select AM Or PM";
    QTest::newRow("no milk type") << "AM"
                                  << ""
                                  << "5"
                                  << "Select Milk Type";
    QTest::newRow("no litres") << "AM"
                               << "COW"
                               << ""
                               << "Enter Ltrs";
    QTest::newRow("bracketed litres") << "AM"
                                      << "COW"
                                      << "(5"
                                      << "Invalid Ltrs";
    QTest::newRow("two points") << "AM"
                                << "COW"
                                << "1.2.3"
                                << "Invalid Ltrs";
    QTest::newRow("quoted session") << "AM'"
                                    << "COW"
                                    << "5"
                                    << "Invalid Session";
    // The milk type must match exactly. Lower-case "cow" is refused.
    QTest::newRow("lower-case milk type") << "PM"
                                          << "cow"
                                          << "5"
                                          << "Invalid Milk Type";
}

// Every refusal raises a message, stores no row and leaves the litres text as typed.
void SalesEntryTest::saleRefusals()
{
    QFETCH(QString, session);
    QFETCH(QString, milkType);
    QFETCH(QString, ltrs);
    QFETCH(QString, message);
    QWidget *s = desk_->open(QStringLiteral("LOCAL_SALES"));
    setText(s, "cmbSession", session);
    setText(s, "cmbMilkType", milkType);
    setText(s, "txtLtrs", ltrs);
    // Focus moves first, and the messages are cleared after it, so only the message raised by the
    // save click is checked.
    child(s, "cmdSave")->setFocus();
    desk_->messages.clear();
    click(s, "cmdSave");
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().last(), message);
    QCOMPARE(count(QStringLiteral("LOCAL_SALES")), 0);
    QCOMPARE(text(s, "txtLtrs"), ltrs);
}

// The grid shows only the sales for the picked date. The 4 March row stays hidden until the date
// picker is moved to 4 March.
void SalesEntryTest::gridFollowsThePickedDate()
{
    store::insertRow(services::mainDb(), QStringLiteral("SAMPLE_SALES"),
                     {{"receipt_date", "2024-03-04"},
                      {"milk_session", "PM"},
                      {"milk_type", "COW"},
                      {"ltrs", 7},
                      {"rate", 30},
                      {"amount", 210}});
    QWidget *s = desk_->open(QStringLiteral("SAMPLE_SALES"));
    QVERIFY(gridRows(s, "flgEntryGrid", 6).isEmpty());
    child<QDateEdit>(s, "dtpReceiptDate")->setDate(QDate(2024, 3, 4));
    QCOMPARE(gridRows(s, "flgEntryGrid", 6), (QList<QStringList>{{"04/03/2024", "PM", "COW", "7", "30", "210"}}));
}

// Typing "p" completes the session to PM, and typing "b" completes the milk type to BUFFALO.
// Completing the milk type also looks up its rate of 44.
void SalesEntryTest::typedLettersCompleteTheChoices()
{
    QWidget *s = desk_->open(QStringLiteral("SAMPLE_SALES"));
    rate(QStringLiteral("SAMPLE_SALE_RATES"), QStringLiteral("BUFFALO"), 44);
    auto *session = child<QComboBox>(s, "cmbSession");
    session->setFocus();
    QTest::keyClicks(session, QStringLiteral("p"));
    QCOMPARE(session->currentText(), QStringLiteral("PM"));
    auto *milkType = child<QComboBox>(s, "cmbMilkType");
    milkType->setFocus();
    QTest::keyClicks(milkType, QStringLiteral("b"));
    QCOMPARE(milkType->currentText(), QStringLiteral("BUFFALO"));
    QCOMPARE(text(s, "txtRate"), QStringLiteral("44"));
    // One more letter after the completed start stays as typed and is refused on leaving.
    milkType->setEditText(QString());
    QTest::keyClicks(milkType, QStringLiteral("bx"));
    // Moving focus to the litres field checks the milk type. "bx" raises a single refusal, and
    // focus stays on the combo box.
    child(s, "txtLtrs")->setFocus();
    QCOMPARE(desk_->messageTexts(), QStringList{"Invalid Milk Type"});
    QVERIFY(milkType->hasFocus());
}

// QTEST_MAIN supplies main(), which runs every private slot of the class as a test.
QTEST_MAIN(SalesEntryTest)
#include "tst_sales_entry.moc"
