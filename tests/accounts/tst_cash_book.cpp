// The fortnight cash book on its screen, on a real database: the fortnight's dates, the
// sums "Get" finds, the four line lists, the two saves, and the cash book report against
// golden files.

#include "account_desk.h"
#include "accounts/cash_book.h"
#include "accounts/cash_book_report.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "society.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace accounts_test;

namespace {

// The fortnight 1 to 15 March 2024 used by most tests; kTo is the To date the screen derives when
// kFrom is picked.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 15);

// The amount is stored as given with rate 0, so the sums the screen finds come from the amount
// column and not from ltrs times rate.
void sample(const char *date, const char *milkType, double ltrs, double amount)
{
    store::insertRow(services::mainDb(), QStringLiteral("SAMPLE_SALES"),
                     {{"receipt_date", QLatin1String(date)},
                      {"milk_session", "AM"},
                      {"milk_type", QLatin1String(milkType)},
                      {"ltrs", ltrs},
                      {"rate", 0},
                      {"amount", amount}});
}

// Picks the From date and leaves the picker, as the operator does.
void pickFrom(QWidget *screen, const QDate &from)
{
    auto *picker = child<QDateEdit>(screen, "dtpFromDateConsolidated");
    picker->setFocus();
    picker->setDate(from);
    // The tests rely on the focus leaving the picker for the To date to be derived and the sums to
    // be fetched; centreTransactionsNeedGet sets the date without leaving, and nothing is fetched.
    child(screen, "Command2")->setFocus();
}

} // namespace

// init gives each test a new Desk with its own program folder and database, and cleanup drops it,
// so no rows or messages carry from one test to the next.
class CashBookTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { desk_.reset(); }

    void fortnightDates_data();
    void fortnightDates();
    void otherDayIsRefusedAndTabsStayOnTheCentre();
    void getSumsActiveReceiptsAndSampleSales();
    void emptyFortnightShowsNoughts();
    void lineSavedTwiceIsOneLine();
    void lineTakenBackIsHiddenButCounted();
    void lineRefusals_data();
    void lineRefusals();
    void centreTransactionsNeedGet();
    void centreTransactionsSavedTwiceIsOneRow();
    void passOrderSaved();
    void reportMatchesGolden_data();
    void reportMatchesGolden();
    void reportTabViewsAtOnce();
    void tabsChangedByKeysAreGuarded_data();
    void tabsChangedByKeysAreGuarded();

private:
    std::unique_ptr<Desk> desk_;
};

void CashBookTest::init()
{
    desk_ = std::make_unique<Desk>();
    // The schema groups have to exist before the type names below can be inserted into their
    // master tables.
    services::schema::startupGroup1(services::mainDb());
    services::schema::cashBookTables(services::mainDb());
    harness::society({.name = QStringLiteral("SRI LAKSHMI MPCS"), .registrationNo = QStringLiteral("R-77")});
    // Recovery types FEED and LOAN, expense types RENT and POWER, dairy arrear CANS and dairy
    // recovery TESTING. FEED being only a recovery is what makes it an invalid expense in
    // lineRefusals.
    typeName(QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_code"), QStringLiteral("recovery_name"), 1,
             QStringLiteral("FEED"));
    typeName(QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_code"), QStringLiteral("recovery_name"), 2,
             QStringLiteral("LOAN"));
    typeName(QStringLiteral("MASTER_EXPENCES"), QStringLiteral("expence_code"), QStringLiteral("expence_name"), 1,
             QStringLiteral("RENT"));
    typeName(QStringLiteral("MASTER_EXPENCES"), QStringLiteral("expence_code"), QStringLiteral("expence_name"), 2,
             QStringLiteral("POWER"));
    typeName(QStringLiteral("MASTER_ARREARS_DAIRY"), QStringLiteral("arrear_code"), QStringLiteral("arrear_name"), 1,
             QStringLiteral("CANS"));
    typeName(QStringLiteral("MASTER_RECOVERIES_DAIRY"), QStringLiteral("recovery_code"),
             QStringLiteral("recovery_name"), 1, QStringLiteral("TESTING"));
}

void CashBookTest::fortnightDates_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // A From date on the 16th runs to the month's last day: 29 February in 2020, 28 in 2019, the
    // 30th in April and the 31st in July. From on the 1st ends on the 15th.
    QTest::newRow("16 February of a leap year") << QDate(2020, 2, 16) << QDate(2020, 2, 29);
    QTest::newRow("16 February") << QDate(2019, 2, 16) << QDate(2019, 2, 28);
    QTest::newRow("16 April") << QDate(2024, 4, 16) << QDate(2024, 4, 30);
    QTest::newRow("16 July") << QDate(2024, 7, 16) << QDate(2024, 7, 31);
    QTest::newRow("1 March") << QDate(2024, 3, 1) << QDate(2024, 3, 15);
}

void CashBookTest::fortnightDates()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, from);
    QCOMPARE(child<QDateEdit>(s, "dtpToDateConsolidated")->date(), to);
    // The derived dates are copied into the pass-order and report pickers as well, so all three
    // tabs work on one fortnight.
    for (const char *name : {"dtpPOTodate", "dtpReportToDate"})
        QCOMPARE(child<QDateEdit>(s, name)->date(), to);
    for (const char *name : {"dtpPOFromDate", "dtpReportFromDate"})
        QCOMPARE(child<QDateEdit>(s, name)->date(), from);
    // A typed To date gives way to the derived one when the picker is left.
    auto *toPicker = child<QDateEdit>(s, "dtpToDateConsolidated");
    toPicker->setFocus();
    toPicker->setDate(to.addDays(-3));
    child(s, "Command2")->setFocus();
    QCOMPARE(toPicker->date(), to);
    QVERIFY(desk_->messages.isEmpty());
    // A valid fortnight with no receipts still fetches, so the box shows "0" and not the empty
    // text a refused date leaves.
    QCOMPARE(text(s, "txtBuffaloLtrs"), QStringLiteral("0"));
}

void CashBookTest::otherDayIsRefusedAndTabsStayOnTheCentre()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, QDate(2024, 3, 10));
    QCOMPARE(desk_->messageTexts(), QStringList{"From Date Must Be 1 Or 16"});
    // The refused From date fetched nothing, so the box stays empty.
    QVERIFY(text(s, "txtBuffaloLtrs").isEmpty());
    auto *tabs = child<QTabWidget>(s, "SSTab1");
    // Only a real click on tab 1 is tried; the test expects the screen to send the tab back to the
    // centre tab while From is invalid.
    clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    QCoreApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), 0);
}

void CashBookTest::getSumsActiveReceiptsAndSampleSales()
{
    // Both fortnight ends count: buffalo 10.5 + 4 = 14.5 ltrs and 420 + 160.25 = 580.25. Cow
    // counts only the active 6 ltrs for 180, without the Deleted 100 ltrs. The 16 March row falls
    // outside.
    harness::receipt({.date = QDate(2024, 3, 1), .milkType = "B", .ltrs = 10.5, .amount = 420});
    harness::receipt({.date = QDate(2024, 3, 15), .milkType = "B", .ltrs = 4, .amount = 160.25});
    harness::receipt({.date = QDate(2024, 3, 7), .milkType = "C", .ltrs = 6, .amount = 180});
    harness::receipt(
        {.date = QDate(2024, 3, 7), .milkType = "C", .ltrs = 100, .amount = 3000, .recordStatus = "Deleted"});
    harness::receipt({.date = QDate(2024, 3, 16), .milkType = "B", .ltrs = 50, .amount = 2000});
    // Sample sales give buffalo 1.5 for 60 and cow 2 for 66, totals 3.5 and 126. The 20 March row
    // is outside the fortnight.
    sample("2024-03-02", "BUFFALO", 1.5, 60);
    sample("2024-03-03", "COW", 2, 66);
    sample("2024-03-20", "COW", 9, 300);
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    QVERIFY(desk_->messages.isEmpty());
    // Milk totals come out at 14.5 + 6 = 20.5 ltrs and 580.25 + 180 = 760.25.
    const QList<std::pair<const char *, const char *>> expected{{"txtBuffaloLtrs", "14.5"},
                                                                {"txtBuffaloAmount", "580.25"},
                                                                {"txtCowLtrs", "6"},
                                                                {"txtCowAmount", "180"},
                                                                {"txtTotalLtrs", "20.5"},
                                                                {"txtTotalAmount", "760.25"},
                                                                {"txtBuffaloMilkSampleLtrs", "1.5"},
                                                                {"txtBuffaloSampleSaleAmount", "60"},
                                                                {"txtCowMilkSampleSales", "2"},
                                                                {"txtCowSamleSaleAmount", "66"},
                                                                {"txtTotalSampleSaleLtrs", "3.5"},
                                                                {"txtTotalSampleMilkAmount", "126"}};
    for (const auto &[box, want] : expected)
        QCOMPARE(text(s, box), QLatin1String(want));
}

void CashBookTest::emptyFortnightShowsNoughts()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, QDate(2024, 3, 16));
    for (const char *box : {"txtBuffaloLtrs", "txtCowAmount", "txtTotalLtrs", "txtTotalSampleMilkAmount"})
        QCOMPARE(text(s, box), QStringLiteral("0"));
    // Excess and pass-order boxes have nothing saved for this fortnight and stay empty rather than
    // showing 0.
    QVERIFY(text(s, "txtExcessAmount").isEmpty());
    QVERIFY(text(s, "txtPOCowAmount").isEmpty());
    // The same day twice is no fortnight.
    child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(QDate(2024, 3, 16));
    click(s, "Command2");
    QCOMPARE(desk_->messageTexts(), QStringList{"Select Correct FN Dates"});
}

void CashBookTest::lineSavedTwiceIsOneLine()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    // FEED is saved twice; the test expects the second amount, 150, to replace the first, leaving
    // one line per type for the day.
    for (const auto &[name, amount] : {std::pair{"LOAN", "40"}, std::pair{"FEED", "100"}, std::pair{"FEED", "150"}}) {
        setText(s, "cmbRecoveryName", QLatin1String(name));
        setText(s, "txtRecoveryAmount", QLatin1String(amount));
        click(s, "cmdSaveRecoveries");
    }
    QVERIFY(desk_->messages.isEmpty());
    // The fourth column keeps the number a type got at its first save: LOAN was first (1) and FEED
    // second (2), and FEED's second save does not renumber it.
    QCOMPARE(gridRows(s, "flgCashBookRecoveriesGrid", 4),
             (QList<QStringList>{{"01/03/2024", "FEED", "150", "2"}, {"01/03/2024", "LOAN", "40", "1"}}));
    // A successful save empties both boxes for the next line.
    QVERIFY(text(s, "cmbRecoveryName").isEmpty());
    QVERIFY(text(s, "txtRecoveryAmount").isEmpty());
    // A clicked line saved under another type adds that type; the clicked line stays.
    clickGridRow(s, "flgCashBookRecoveriesGrid", 2);
    QCOMPARE(text(s, "cmbRecoveryName"), QStringLiteral("LOAN"));
    QCOMPARE(text(s, "txtRecoveryAmount"), QStringLiteral("40"));
    setText(s, "cmbExpences", QStringLiteral("RENT"));
    setText(s, "txtExpenceAmount", QStringLiteral("300"));
    click(s, "cmdSaveExpence");
    QCOMPARE(gridRows(s, "flgCashBookExpencesGrid", 4), (QList<QStringList>{{"01/03/2024", "RENT", "300", "1"}}));
    // Saving an expense while a recovery line is loaded leaves the recovery table at its two rows.
    QCOMPARE(count(QStringLiteral("CASH_BOOK_RECOVERIES")), 2);
}

void CashBookTest::lineTakenBackIsHiddenButCounted()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, QDate(2024, 3, 16));
    child<QTabWidget>(s, "SSTab1")->setCurrentIndex(1);
    auto save = [&](const char *name, const char *amount) {
        setText(s, "cmbArrears", QLatin1String(name));
        setText(s, "txtArrearAmount", QLatin1String(amount));
        click(s, "cmdSaveArrears");
    };
    save("CANS", "500");
    // Saving the same type with amount 0 takes the line back: the grid then shows no line for
    // CANS.
    save("CANS", "0");
    QVERIFY(gridRows(s, "flgArrears", 4).isEmpty());
    setText(s, "cmbPORecovery", QStringLiteral("TESTING"));
    setText(s, "txtPORecoveryAmount", QStringLiteral("75"));
    click(s, "cmdSavePORecovery");
    // The dairy recoveries list numbers its own lines, so TESTING starts at 1 whatever the other
    // lists hold.
    QCOMPARE(gridRows(s, "flgDairyRecoveries", 4), (QList<QStringList>{{"16/03/2024", "TESTING", "75", "1"}}));
    // Another recovery of the centre in the same fortnight after one taken back.
    child<QTabWidget>(s, "SSTab1")->setCurrentIndex(0);
    setText(s, "cmbRecoveryName", QStringLiteral("FEED"));
    setText(s, "txtRecoveryAmount", QStringLiteral("5"));
    click(s, "cmdSaveRecoveries");
    setText(s, "cmbRecoveryName", QStringLiteral("FEED"));
    setText(s, "txtRecoveryAmount", QStringLiteral("0"));
    click(s, "cmdSaveRecoveries");
    setText(s, "cmbRecoveryName", QStringLiteral("LOAN"));
    setText(s, "txtRecoveryAmount", QStringLiteral("9"));
    click(s, "cmdSaveRecoveries");
    // FEED was saved and then taken back with 0, yet LOAN gets number 2: the hidden line keeps its
    // place in the numbering.
    QCOMPARE(gridRows(s, "flgCashBookRecoveriesGrid", 4), (QList<QStringList>{{"16/03/2024", "LOAN", "9", "2"}}));
    QVERIFY(desk_->messages.isEmpty());
}

void CashBookTest::lineRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no type") << ""
                             << "10"
                             << "Select Expence Name";
    QTest::newRow("no amount") << "RENT"
                               << ""
                               << "Enter Expence Amount";
    // A bracketed figure and a second decimal point both count as invalid amounts; the fifth row
    // tries a type that belongs to another list.
    QTest::newRow("bracketed amount") << "RENT"
                                      << "(10)"
                                      << "Invalid Amount";
    QTest::newRow("two points") << "RENT"
                                << "1.0.0"
                                << "Invalid Amount";
    QTest::newRow("type of another list") << "FEED"
                                          << "10"
                                          << "Invalid Expence Type";
}

void CashBookTest::lineRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    setText(s, "cmbExpences", name);
    setText(s, "txtExpenceAmount", amount);
    // The focus moves to the button and messages are cleared before the click, so only what the
    // save itself raises is checked.
    child(s, "cmdSaveExpence")->setFocus();
    desk_->messages.clear();
    click(s, "cmdSaveExpence");
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().last(), message);
    // Whatever the refusal, no expense row may reach the table.
    QCOMPARE(count(QStringLiteral("CASH_BOOK_EXPENCES")), 0);
}

void CashBookTest::centreTransactionsNeedGet()
{
    harness::receipt({.date = QDate(2024, 3, 2), .milkType = "B", .ltrs = 10, .amount = 400});
    QWidget *s = desk_->open("CASH_BOOK");
    // The dates set while the From picker keeps the focus: nothing fetched yet. The
    // button pressed without the focus leaving the picker.
    child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kFrom);
    child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
    setText(s, "txtExcessAmount", QStringLiteral("25"));
    // QPushButton::click() fires the button without moving the focus out of the picker, so no
    // fetch runs before the save is tried.
    child<QPushButton>(s, "Command1")->click();
    QCOMPARE(desk_->messageTexts(), QStringList{"Press Get Before Saving Center Transactions"});
    QCOMPARE(count(QStringLiteral("CASH_BOOK_CENTER_TRANSACTIONS")), 0);
    click(s, "Command2");
    setText(s, "txtExcessAmount", QStringLiteral("25"));
    click(s, "Command1");
    QCOMPARE(desk_->messageTexts().last(), QStringLiteral("Cash Book Of Center Saved Successfully"));
    // SQLite prints REAL columns with ".0", so 10 ltrs and 400 read back as 10.0 and 400.0; the To
    // date is stored as yyyy-MM-dd.
    QCOMPARE(value(QStringLiteral("select bm_ltrs || '/' || bm_amount || '/' || excess_amount || '/' || fn_to_date "
                                  "from CASH_BOOK_CENTER_TRANSACTIONS"))
                 .toString(),
             QStringLiteral("10.0/400.0/25.0/2024-03-15"));
}

void CashBookTest::centreTransactionsSavedTwiceIsOneRow()
{
    harness::receipt({.date = QDate(2024, 3, 2), .milkType = "C", .ltrs = 10, .amount = 300});
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    click(s, "Command1");
    // With no excess amount nothing is saved. A stray bracket in "12)" is then refused as an
    // invalid amount.
    QCOMPARE(desk_->messageTexts(), QStringList{"Enter Excess Amount"});
    setText(s, "txtExcessAmount", QStringLiteral("12)"));
    click(s, "Command1");
    QCOMPARE(desk_->messageTexts().last(), QStringLiteral("Invalid Amount"));
    setText(s, "txtExcessAmount", QStringLiteral("12"));
    click(s, "Command1");
    // A receipt added after the first save; Get (Command2) picks it up and also brings the saved
    // excess 12 back into its box.
    harness::receipt({.date = QDate(2024, 3, 3), .milkType = "C", .ltrs = 5, .amount = 150});
    click(s, "Command2");
    QCOMPARE(text(s, "txtExcessAmount"), QStringLiteral("12"));
    setText(s, "txtExcessAmount", QStringLiteral("13.5"));
    click(s, "Command1");
    // The second save of the same fortnight replaces the row: still one row, now with the
    // refreshed cow sums 10 + 5 = 15 ltrs and 300 + 150 = 450, and excess 13.5.
    QCOMPARE(count(QStringLiteral("CASH_BOOK_CENTER_TRANSACTIONS")), 1);
    QCOMPARE(value(QStringLiteral("select cm_ltrs || '/' || cm_amount || '/' || excess_amount from "
                                  "CASH_BOOK_CENTER_TRANSACTIONS"))
                 .toString(),
             QStringLiteral("15.0/450.0/13.5"));
}

void CashBookTest::passOrderSaved()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    child<QTabWidget>(s, "SSTab1")->setCurrentIndex(1);
    click(s, "Command6");
    // Command6 needs the pass order value first and the centre amount second, and refuses with a
    // message for whichever is missing.
    QCOMPARE(desk_->messageTexts(), QStringList{"Enter Pass Order Value"});
    setText(s, "txtPOCowAmount", QStringLiteral("52000"));
    click(s, "Command6");
    QCOMPARE(desk_->messageTexts().last(), QStringLiteral("Enter Center Amount"));
    setText(s, "txtCenterAmount", QStringLiteral("45000"));
    click(s, "Command6");
    setText(s, "txtCenterAmount", QStringLiteral("45500"));
    click(s, "Command6");
    QCOMPARE(desk_->messageTexts().last(), QStringLiteral("Pass Order And Center Amount Saved Successfully"));
    QCOMPARE(count(QStringLiteral("CASH_BOOK_PASS_ORDER")), 1);
    // bm_ltrs, bm_amount and cm_ltrs are added to show in one figure that all three stay 0. The
    // cow pass order amount lands in cm_amount.
    QCOMPARE(value(QStringLiteral("select (bm_ltrs + bm_amount + cm_ltrs) || '/' || cm_amount || '/' || center_amount "
                                  "from CASH_BOOK_PASS_ORDER"))
                 .toString(),
             QStringLiteral("0.0/52000.0/45500.0"));
    // Get reloads the saved pass order into its boxes, with the later centre amount 45500 in place
    // of 45000.
    click(s, "Command2");
    QCOMPARE(text(s, "txtPOCowAmount"), QStringLiteral("52000"));
    QCOMPARE(text(s, "txtCenterAmount"), QStringLiteral("45500"));
}

void CashBookTest::reportMatchesGolden_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("golden");
    // The view and print forms are compared with separate golden files, since the test expects
    // their text to differ.
    QTest::newRow("view") << int(accounts::ReportForm::View) << "cash_book_view.txt";
    QTest::newRow("print") << int(accounts::ReportForm::Print) << "cash_book_print.txt";
}

void CashBookTest::reportMatchesGolden()
{
    QFETCH(int, form);
    QFETCH(QString, golden);
    const QSqlDatabase db = services::mainDb();
    // The rows are saved straight through the accounts functions, with no screen involved. The
    // samples 712.37 + 87.625 = 799.995 are what the report's net takes as 800.
    accounts::saveCentreTransactions(db, kFrom, kTo,
                                     {.bmLtrs = 640.25,
                                      .bmAmount = 30000,
                                      .cmLtrs = 500,
                                      .cmAmount = 20000,
                                      .sampleBmLtrs = 10,
                                      .sampleBmAmount = 712.37,
                                      .sampleCmLtrs = 2.5,
                                      .sampleCmAmount = 87.625},
                                     125.5);
    accounts::savePassOrder(db, kFrom, kTo, {52000, 45000});
    accounts::saveCashBookLine(db, accounts::centreExpences(), kFrom, QStringLiteral("RENT"), 1000);
    accounts::saveCashBookLine(db, accounts::centreExpences(), kFrom, QStringLiteral("POWER"), 200);
    // A CHALK line with amount 0, a name not in the expense masters, is saved to the report as
    // well.
    accounts::saveCashBookLine(db, accounts::centreExpences(), kFrom, QStringLiteral("CHALK"), 0);
    accounts::saveCashBookLine(db, accounts::centreRecoveries(), kFrom, QStringLiteral("FEED"), 3000);
    accounts::saveCashBookLine(db, accounts::dairyArrears(), kFrom, QStringLiteral("CANS"), 500);
    accounts::saveCashBookLine(db, accounts::dairyRecoveries(), kFrom, QStringLiteral("TESTING"), 1500);
    const QStringList lines = accounts::cashBookReport(db, kFrom, kTo, accounts::ReportForm(form));
    QVERIFY(matchesGolden(lines, golden));
    // Milk 50000 + expenses 1200 - (sample 800 + recoveries 3000); centre 45000 + 500 - 1500.
    QVERIFY(lines.join(u'\n').contains(QStringLiteral(" Net:  47400.00")));
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("44000.00")));
}

void CashBookTest::reportTabViewsAtOnce()
{
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    auto *tabs = child<QTabWidget>(s, "SSTab1");
    clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
    QCoreApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), 2);
    auto *list = child<QListWidget>(s, "List1");
    // The count is the report's 39 lines less one for each of the four lists, since none has a
    // line saved.
    QCOMPARE(list->count(), 39 - 4); // no lines in the four lists
    QVERIFY(list->item(5)->text().startsWith(QStringLiteral("B : \t0.0\t0.00")));
    // Viewing shows the report in the list without writing the report file.
    QVERIFY(services::readReportBytes().isEmpty());
    // The print hands the file to the report script, made here to exit 0 straight away with the
    // printer mode set to Normal.
    quietReportScript();
    click(s, "Command8");
    QVERIFY(services::readReportBytes().endsWith("Supervisor\r\n"));
    // A view after the print empties the file again and shows the report.
    click(s, "Command7");
    QVERIFY(services::readReportBytes().isEmpty());
    QCOMPARE(list->count(), 39 - 4);
    QVERIFY(desk_->messages.isEmpty());
}

// The guard and the report's view run on every change of the tab, not on a click alone.
void CashBookTest::tabsChangedByKeysAreGuarded_data()
{
    // From on the 10th is refused, so both presses should leave the centre tab in place. A valid
    // From lets each press move one tab, ending on the report.
    QTest::addColumn<QDate>("from");   // From as the tab changes
    QTest::addColumn<bool>("ctrlTab"); // else the Right arrow on the tab bar
    QTest::addColumn<int>("tab");      // where the two key presses end
    QTest::newRow("Ctrl+Tab, From on the 10th") << QDate(2024, 3, 10) << true << 0;
    QTest::newRow("arrows, From on the 10th") << QDate(2024, 3, 10) << false << 0;
    QTest::newRow("Ctrl+Tab to the report") << kFrom << true << 2;
    QTest::newRow("arrows to the report") << kFrom << false << 2;
}

void CashBookTest::tabsChangedByKeysAreGuarded()
{
    QFETCH(QDate, from);
    QFETCH(bool, ctrlTab);
    QFETCH(int, tab);
    QWidget *s = desk_->open("CASH_BOOK");
    pickFrom(s, kFrom);
    // The picker holds the date while the focus is elsewhere, as after the refusal's box.
    setDate(s, "dtpFromDateConsolidated", from);
    // The focus goes to an amount box first, so Ctrl+Tab is sent from inside the tab page as an
    // operator's key press would be.
    child(s, "txtBuffaloLtrs")->setFocus();
    auto *tabs = child<QTabWidget>(s, "SSTab1");
    for (int press = 1; press <= 2; ++press) {
        // Ctrl+Tab goes where the focus is, as on the desk: on the pass order tab, an
        // amount box that takes figures alone.
        if (ctrlTab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
        // With From refused the tab stays 0 after each press; otherwise press 1 reaches tab 1 and
        // press 2 reaches tab 2.
        QCOMPARE(tabs->currentIndex(), tab == 0 ? 0 : press);
    }
    // The report list fills only when the report tab was reached by keys: 39 - 4 lines then, none
    // otherwise.
    QCOMPARE(child<QListWidget>(s, "List1")->count(), tab == 2 ? 39 - 4 : 0);
}

// QTEST_MAIN builds a QApplication around the test class, which the widgets the desk opens need.
QTEST_MAIN(CashBookTest)
#include "tst_cash_book.moc"
