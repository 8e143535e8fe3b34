// The loans screen on a real database: lending, changing and taking back loans, taking
// instalments against them, and the two summaries on the screen and on paper.

#include "account_desk.h"
#include "accounts/loans.h"
#include "services/report_file.h"
#include "ui/grid.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace accounts_test;

namespace {

// Eighty-three dashes: the rule in the printed loans summary.
const QString kRule83(83, QLatin1Char('-'));

// Writes one FINANCE row with status "Active" and a balance derived as amount − recovered, so 5000
// lent with 1000 recovered is stored with a balance of 4000.
void loan(const char *date, double pno, const char *name, double amount, double recovered, double recordNo)
{
    store::insertRow(services::mainDb(), QStringLiteral("FINANCE"),
                     {{"loan_date", QLatin1String(date)},
                      {"producer_no", pno},
                      {"producer_name", QLatin1String(name)},
                      {"loan_amount", amount},
                      {"record_no", recordNo},
                      {"recovered_amount", recovered},
                      {"balance_amount", amount - recovered},
                      {"status", QStringLiteral("Active")}});
}

// Writes one FINANCE_RECOVERIES row tied to its loan by loan_date and producer_no. It stores
// loan_amount 0 and the name "X"; the report tests expect "X" to appear on the instalment lines.
void instalment(const char *loanDate, double pno, const char *recoveryDate, double amount, double recordNo)
{
    store::insertRow(services::mainDb(), QStringLiteral("FINANCE_RECOVERIES"),
                     {{"loan_date", QLatin1String(loanDate)},
                      {"producer_no", pno},
                      {"producer_name", QStringLiteral("X")},
                      {"loan_amount", 0},
                      {"recovery_date", QLatin1String(recoveryDate)},
                      {"recovered_amount", amount},
                      {"record_no", recordNo}});
}

// Returns the loan, recovered and balance amounts, in that order, for the loan of one producer on
// one date. If no loan matches it returns an empty list, which compares unequal to every expected
// triple.
QVariantList loanAmounts(const char *date, double pno)
{
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("select loan_amount, recovered_amount, balance_amount from FINANCE "
                                                  "where loan_date = :d and producer_no = :p"),
                                   {{QStringLiteral("d"), QLatin1String(date)}, {QStringLiteral("p"), pno}});
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

// The lines of the screen's List1, top to bottom, as the report views leave them.
QStringList listLines(QWidget *screen)
{
    QStringList lines;
    auto *list = child<QListWidget>(screen, "List1");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Reads the report file back line by line as Latin-1, so the tests can compare it with the same
// lines as the list.
QStringList fileLines()
{
    QStringList lines;
    for (const QByteArray &line : services::splitReportLines(services::readReportBytes()))
        lines << QString::fromLatin1(line);
    return lines;
}

} // namespace

class LoansTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { desk_.reset(); }
    void loanSaveRefusals_data();
    void loanSaveRefusals();
    void newLoan();
    void loanButtonsActOnlyOnALoanChosenInItsGrid();
    void modifyRecomputesFromTheInstalments();
    void deleteTakesTheLoanBack();
    void instalmentAgainstAListedLoan();
    void namelessProducerHasHisLoansOffered_data();
    void namelessProducerHasHisLoansOffered();
    void instalmentRefusals_data();
    void instalmentRefusals();
    void instalmentModify();
    void printLoansForTwoDays();
    void viewReports();
    void normalModeHandsTheFileToTheScript();
    void periodTheWrongWayRound();
    void aFailingSaveChangesNothing();

private:
    // Opens LOANS_RECOVERIES on a tab of SSTab1. The tests use tab 0 for lending, tab 1 for
    // instalments and tab 2 for the summaries.
    QWidget *openOn(int tab);
    std::unique_ptr<Desk> desk_;
};

// NORVALE and R-17 appear in the first line of every summary. Producer 12's long name is printed
// in full but shortened in the view.
void LoansTest::init()
{
    desk_ = std::make_unique<Desk>();
    accounts::loanTables(services::mainDb());
    producer(12, QStringLiteral("RAMAIAH VENKATA SUBBAIAH"));
    producer(15, QStringLiteral("LAKSHMI"));
    store::insertRow(services::mainDb(), QStringLiteral("SOCIETY_MASTER"),
                     {{"society_name", QStringLiteral("NORVALE")}, {"registration_no", QStringLiteral("R-17")}});
}

QWidget *LoansTest::openOn(int tab)
{
    QWidget *screen = desk_->open("LOANS_RECOVERIES");
    // If the screen does not open, the null is returned as it is and the calling test fails on it.
    if (screen)
        child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(tab);
    return screen;
}

// Each row gives the producer number text, the amount text and the one message expected.
void LoansTest::loanSaveRefusals_data()
{
    QTest::addColumn<QString>("producer");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no producer") << ""
                                 << "500"
                                 << "Enter Producer No";
    QTest::newRow("no amount") << "12"
                               << ""
                               << "Enter Loan Amount";
    QTest::newRow("amount with a bracket") << "12"
                                           << "500)"
                                           << "Invalid Amount";
    QTest::newRow("amount with two points") << "12"
                                            << "5.0.0"
                                            << "Invalid Amount";
    QTest::newRow("amount of nothing") << "12"
                                       << "0"
                                       << "Invalid Amount";
    QTest::newRow("producer number with a bracket") << "12)"
                                                    << "500"
                                                    << "Invalid Producer Number";
    // A loan for producer 15 is written on the screen's loan date before each row runs, so a
    // second loan for producer 15 that day is refused. The message text is compared exactly,
    // including its spelling.
    QTest::newRow("second loan of the day") << "15"
                                            << "500"
                                            << "Loan Alreay Entered On The Same Date For The Producer No :15";
}

void LoansTest::loanSaveRefusals()
{
    QFETCH(QString, producer);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    loan("2024-03-05", 15, "LAKSHMI", 1000, 0, 1);
    QWidget *screen = openOn(0);
    setText(screen, "txtProducerNo", producer);
    setText(screen, "txtLoanAmount", amount);
    click(screen, "cmdSaveLoan");
    QCOMPARE(desk_->messageTexts(), QStringList{message});
    // The only FINANCE row is the one written before the screen opened; no refusal adds another.
    QCOMPARE(count(QStringLiteral("FINANCE")), 1);
}

void LoansTest::newLoan()
{
    // This loan is dated the day before the opening date. It is listed when the screen opens, but
    // not after a save, which shows only the loan date's loans.
    loan("2024-03-04", 15, "LAKSHMI", 1000, 0, 1);
    QWidget *screen = openOn(0);
    QCOMPARE(screen->windowTitle(), QStringLiteral("LOANS AND RECOVERIES"));
    QCOMPARE(gridRows(screen, "flgLoans", 7).size(), 1);
    // Typing the number fills in the producer's name from the register.
    type(screen, "txtProducerNo", QStringLiteral("12"));
    QCOMPARE(text(screen, "txtProducerName"), QStringLiteral("RAMAIAH VENKATA SUBBAIAH"));
    type(screen, "txtLoanAmount", QStringLiteral("5000"));
    click(screen, "cmdSaveLoan");
    // A producer number of nobody is lent to as "NA".
    setText(screen, "txtProducerNo", QStringLiteral("77"));
    setText(screen, "txtLoanAmount", QStringLiteral("300"));
    click(screen, "cmdSaveLoan");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    // The columns are date, producer number, name, loan, recovered, balance and record number. The
    // two loans of the day are numbered 1 and 2.
    QCOMPARE(gridRows(screen, "flgLoans", 7),
             (QList<QStringList>{{"05/03/2024", "12", "RAMAIAH VENKATA SUBBAIAH", "5000", "0", "5000", "1"},
                                 {"05/03/2024", "77", "NA", "300", "0", "300", "2"}}));
    QCOMPARE(value(QStringLiteral("select status from FINANCE where producer_no = 12")).toString(),
             QStringLiteral("Active"));
    // A successful save clears the producer number and the amount.
    QVERIFY(text(screen, "txtProducerNo").isEmpty());
    QVERIFY(text(screen, "txtLoanAmount").isEmpty());
}

// A row chosen in the instalments grid is not a loan: Modify and Delete on the loans tab
// ask for a loan from their own grid and change nothing.
void LoansTest::loanButtonsActOnlyOnALoanChosenInItsGrid()
{
    // The instalment is chosen on tab 1, and then on tab 0 both Modify (Command2) and Delete
    // (Command1) are refused. The loan keeps its 5000 even though 9000 was typed.
    loan("2024-03-05", 12, "RAMAIAH", 5000, 0, 1);
    instalment("2024-03-05", 12, "2024-03-05", 700, 1);
    QWidget *screen = openOn(1);
    clickGridRow(screen, "flgLoanRecoveries", 1);
    child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(0);
    setText(screen, "txtProducerNo", QStringLiteral("12"));
    setText(screen, "txtLoanAmount", QStringLiteral("9000"));
    for (const char *button : {"Command2", "Command1"}) {
        // Messages are cleared before each click so each button's own refusal is the one compared.
        desk_->messages.clear();
        click(screen, button);
        QCOMPARE(desk_->messageTexts(), QStringList{QStringLiteral("Select Record From Grid")});
    }
    QCOMPARE(loanAmounts("2024-03-05", 12), (QVariantList{5000.0, 0.0, 5000.0}));
}

void LoansTest::modifyRecomputesFromTheInstalments()
{
    loan("2024-03-01", 12, "RAMAIAH", 5000, 0, 1);
    loan("2024-03-01", 15, "LAKSHMI", 800, 0, 2);
    instalment("2024-03-01", 12, "2024-03-03", 700, 1);
    instalment("2024-03-01", 12, "2024-03-04", 300, 1);
    QWidget *screen = openOn(0);
    // All loans on opening; leaving the loan date shows that date's.
    QCOMPARE(gridRows(screen, "flgLoans", 2), (QList<QStringList>{{"01/03/2024", "12"}, {"01/03/2024", "15"}}));
    // Setting the date to 1 March narrows the grid to that date's loans before a row is chosen.
    setDate(screen, "dtpLoanDate", QDate(2024, 3, 1));
    // Clicking the first row loads that loan's date, producer number and amount into the lending
    // boxes.
    clickGridRow(screen, "flgLoans", 1);
    QCOMPARE(child<QDateEdit>(screen, "dtpLoanDate")->date(), QDate(2024, 3, 1));
    QCOMPARE(text(screen, "txtProducerNo"), QStringLiteral("12"));
    QCOMPARE(text(screen, "txtLoanAmount"), QStringLiteral("5000"));
    setText(screen, "txtLoanAmount", QStringLiteral("6000"));
    click(screen, "Command2");
    QVERIFY(desk_->messages.isEmpty());
    // Recovered is the sum of the loan's instalments, 700 + 300 = 1000, and the balance is 6000 −
    // 1000 = 5000. Producer 15's loan on the same date is untouched.
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{6000.0, 1000.0, 5000.0}));
    QCOMPARE(loanAmounts("2024-03-01", 15), (QVariantList{800.0, 0.0, 800.0}));
    QVERIFY(text(screen, "txtProducerNo").isEmpty());
    // The choice went with the change.
    click(screen, "Command2");
    QCOMPARE(desk_->messageTexts(), QStringList{QStringLiteral("Select Record From Grid")});
}

void LoansTest::deleteTakesTheLoanBack()
{
    loan("2024-03-05", 12, "RAMAIAH", 5000, 0, 1);
    loan("2024-03-05", 15, "LAKSHMI", 800, 0, 2);
    QWidget *screen = openOn(1);
    // An instalment first, through the screen.
    type(screen, "txtProducerNoRecovery", QStringLiteral("12"));
    setText(screen, "cmbLoanDates", QStringLiteral("05/03/2024"));
    setText(screen, "txtRecoveryAmount", QStringLiteral("1000"));
    click(screen, "cmdSaveRecovery");
    child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(0);
    // Leaving the loan date refreshes the loans grid for that date before the loan is chosen.
    child(screen, "dtpLoanDate")->setFocus();
    child(screen, "txtProducerNo")->setFocus();
    clickGridRow(screen, "flgLoans", 1);
    click(screen, "Command1");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    // Taking the loan back zeroes all three amounts, but the row remains with status "Active", and
    // the instalment already saved against it also remains.
    QCOMPARE(loanAmounts("2024-03-05", 12), (QVariantList{0.0, 0.0, 0.0}));
    QCOMPARE(loanAmounts("2024-03-05", 15), (QVariantList{800.0, 0.0, 800.0}));
    QCOMPARE(value(QStringLiteral("select status from FINANCE where producer_no = 12")).toString(),
             QStringLiteral("Active"));
    QCOMPARE(count(QStringLiteral("FINANCE_RECOVERIES")), 1);
    QCOMPARE(gridRows(screen, "flgLoans", 7).first(), (QStringList{"05/03/2024", "12", "RAMAIAH", "0", "0", "0", "1"}));
    // A later instalment of the taken-back loan leaves it below nothing.
    child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(1);
    type(screen, "txtProducerNoRecovery", QStringLiteral("12"));
    setText(screen, "cmbLoanDates", QStringLiteral("05/03/2024"));
    setText(screen, "txtRecoveryAmount", QStringLiteral("200"));
    click(screen, "cmdSaveRecovery");
    // Recovered is again the sum of both instalments, 1000 + 200 = 1200, not the stored 0 plus
    // 200, so the balance becomes 0 − 1200 = −1200.
    QCOMPARE(loanAmounts("2024-03-05", 12), (QVariantList{0.0, 1200.0, -1200.0}));
}

void LoansTest::instalmentAgainstAListedLoan()
{
    loan("2024-03-01", 12, "RAMAIAH", 5000, 0, 1);
    loan("2024-03-06", 12, "RAMAIAH", 900, 0, 1); // after the recovery date: not offered
    QWidget *screen = openOn(1);
    // Typing the number fills in the name and offers only the producer's loans dated on or before
    // the recovery date. Here that is the single loan of 01/03/2024.
    type(screen, "txtProducerNoRecovery", QStringLiteral("12"));
    QCOMPARE(text(screen, "txtProducerNameRecovery"), QStringLiteral("RAMAIAH VENKATA SUBBAIAH"));
    auto *dates = child<QComboBox>(screen, "cmbLoanDates");
    QCOMPARE(dates->count(), 1);
    QCOMPARE(dates->itemText(0), QStringLiteral("01/03/2024"));
    dates->setCurrentIndex(0);
    // Choosing a loan date fills in the loan amount and proposes the whole balance, 5000, as the
    // amount to recover.
    QCOMPARE(text(screen, "txtLoanAmountRecovery"), QStringLiteral("5000"));
    QCOMPARE(text(screen, "txtRecoveryAmount"), QStringLiteral("5000"));
    click(screen, "cmdSaveRecovery");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{5000.0, 5000.0, 0.0}));
    // A successful save clears the producer and the loan date and lists the instalment with both
    // its recovery date and its loan date.
    QVERIFY(text(screen, "txtProducerNoRecovery").isEmpty());
    QVERIFY(text(screen, "cmbLoanDates").isEmpty());
    QCOMPARE(gridRows(screen, "flgLoanRecoveries", 7),
             (QList<QStringList>{{"05/03/2024", "12", "RAMAIAH VENKATA SUBBAIAH", "01/03/2024", "5000", "5000", "1"}}));
    // A further instalment takes the balance below nothing.
    type(screen, "txtProducerNoRecovery", QStringLiteral("12"));
    dates->setCurrentIndex(0);
    // After the first instalment the proposed amount is the remaining balance, 0. The 250 typed
    // over it gives 5000 − 5250 = −250.
    QCOMPARE(text(screen, "txtRecoveryAmount"), QStringLiteral("0"));
    setText(screen, "txtRecoveryAmount", QStringLiteral("250"));
    click(screen, "cmdSaveRecovery");
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{5000.0, 5250.0, -250.0}));
    // The second instalment on the same recovery date is numbered 2.
    QCOMPARE(value(QStringLiteral("select max(record_no) from FINANCE_RECOVERIES")).toInt(), 2);
}

void LoansTest::namelessProducerHasHisLoansOffered_data()
{
    // The name column is given both an empty string and a null value.
    QTest::addColumn<QVariant>("name");
    QTest::newRow("empty name") << QVariant(QStringLiteral(""));
    QTest::newRow("no name") << QVariant();
}

// A producer in the register pays his loans whatever his name holds; the instalment
// carries "NA" for the name he lacks.
void LoansTest::namelessProducerHasHisLoansOffered()
{
    QFETCH(QVariant, name);
    // Producer 30 is in the register, but his name is empty or null.
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"), {{"pno", 30}, {"pname", name}});
    loan("2024-03-01", 30, "NA", 400, 0, 1);
    QWidget *screen = openOn(1);
    type(screen, "txtProducerNoRecovery", QStringLiteral("30"));
    QVERIFY(text(screen, "txtProducerNameRecovery").isEmpty());
    auto *dates = child<QComboBox>(screen, "cmbLoanDates");
    QCOMPARE(dates->count(), 1);
    dates->setCurrentIndex(0);
    // No amount is typed, so the saved instalment is the 400 proposed when the loan date was
    // chosen, which clears the balance.
    click(screen, "cmdSaveRecovery");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    QCOMPARE(loanAmounts("2024-03-01", 30), (QVariantList{400.0, 400.0, 0.0}));
    QCOMPARE(value(QStringLiteral("select producer_name from FINANCE_RECOVERIES")).toString(), QStringLiteral("NA"));
}

void LoansTest::instalmentRefusals_data()
{
    QTest::addColumn<QString>("producer");
    QTest::addColumn<QString>("loanDate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no producer") << ""
                                 << "01/03/2024"
                                 << "100"
                                 << "Enter Producer No";
    QTest::newRow("no loan date") << "12"
                                  << ""
                                  << "100"
                                  << "Select Loan Date";
    // A date with no loan, a loan dated after the recovery date, and another producer's loan all
    // give "Select Loan Date". A date typed into the box is accepted only if it is one of the
    // offered loans.
    QTest::newRow("a date typed freely") << "12"
                                         << "02/03/2024"
                                         << "100"
                                         << "Select Loan Date";
    QTest::newRow("a loan after the recovery date") << "12"
                                                    << "06/03/2024"
                                                    << "100"
                                                    << "Select Loan Date";
    QTest::newRow("another producer's loan") << "15"
                                             << "01/03/2024"
                                             << "100"
                                             << "Select Loan Date";
    QTest::newRow("no amount") << "12"
                               << "01/03/2024"
                               << ""
                               << "Enter Recovery Amount";
    QTest::newRow("amount with brackets") << "12"
                                          << "01/03/2024"
                                          << "(100)"
                                          << "Invalid Amount";
    QTest::newRow("amount of nothing") << "12"
                                       << "01/03/2024"
                                       << "0"
                                       << "Invalid Amount";
}

// Every refusal leaves FINANCE_RECOVERIES empty and the 1 March loan at its original amounts.
void LoansTest::instalmentRefusals()
{
    QFETCH(QString, producer);
    QFETCH(QString, loanDate);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    loan("2024-03-01", 12, "RAMAIAH", 5000, 0, 1);
    loan("2024-03-06", 12, "RAMAIAH", 900, 0, 1);
    QWidget *screen = openOn(1);
    setText(screen, "txtProducerNoRecovery", producer);
    setText(screen, "cmbLoanDates", loanDate);
    setText(screen, "txtRecoveryAmount", amount);
    click(screen, "cmdSaveRecovery");
    QCOMPARE(desk_->messageTexts(), QStringList{message});
    QCOMPARE(count(QStringLiteral("FINANCE_RECOVERIES")), 0);
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{5000.0, 0.0, 5000.0}));
}

void LoansTest::instalmentModify()
{
    loan("2024-03-01", 12, "RAMAIAH", 5000, 0, 1);
    // Producer 12 has two instalments on the same loan: 700 on 5 March and 300 on 4 March.
    instalment("2024-03-01", 12, "2024-03-05", 700, 1);
    instalment("2024-03-01", 12, "2024-03-04", 300, 1);
    QWidget *screen = openOn(1);
    // Modify on the instalments tab (Command4) also needs a row chosen first.
    click(screen, "Command4");
    QCOMPARE(desk_->messageTexts(), QStringList{QStringLiteral("Select Record From Grid")});
    desk_->messages.clear();
    // Grid row 1 is the 700 instalment, and clicking it loads its producer, loan date and amount.
    clickGridRow(screen, "flgLoanRecoveries", 1);
    QCOMPARE(text(screen, "txtProducerNoRecovery"), QStringLiteral("12"));
    QCOMPARE(text(screen, "cmbLoanDates"), QStringLiteral("01/03/2024"));
    QCOMPARE(text(screen, "txtRecoveryAmount"), QStringLiteral("700"));
    setText(screen, "txtRecoveryAmount", QStringLiteral("1200"));
    click(screen, "Command4");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    QCOMPARE(value(QStringLiteral("select recovered_amount from FINANCE_RECOVERIES where recovery_date = '2024-03-05'"))
                 .toDouble(),
             1200.0);
    QCOMPARE(value(QStringLiteral("select recovered_amount from FINANCE_RECOVERIES where recovery_date = '2024-03-04'"))
                 .toDouble(),
             300.0);
    // Only the chosen instalment changes. Recovered becomes 1200 + 300 = 1500 and the balance 5000
    // − 1500 = 3500.
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{5000.0, 1500.0, 3500.0}));
}

void LoansTest::printLoansForTwoDays()
{
    loan("2024-03-04", 12, "RAMAIAH VENKATA SUBBAIAH", 5000, 1000, 1);
    loan("2024-03-05", 15, "LAKSHMI", 2000, 0, 1);
    // A loan amount of 0 stands for a loan taken back. It is still printed under its day, but it
    // adds nothing to the totals.
    loan("2024-03-05", 12, "RAMAIAH VENKATA SUBBAIAH", 0, 0, 2); // taken back
    loan("2024-03-06", 15, "LAKSHMI", 900, 0, 1);                // after the period
    // "Normal" hands the file to the outside script, which here does nothing with it.
    services::appState().printerMode = QStringLiteral("Normal");
    // The script is written with the owner's execute permission so that "Normal" mode can run it.
    harness::writeFile(services::reportScriptPath(), QByteArrayLiteral("#!/bin/sh\n"));
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QWidget *screen = openOn(2);
    setDate(screen, "dtpFromDateConsolidated", QDate(2024, 3, 4));
    setDate(screen, "dtpToDateConsolidated", QDate(2024, 3, 5));
    click(screen, "Command5");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    // Within 5 March, producer 12 is printed before producer 15 even though 15's loan was written
    // first. The grand total is 5000 + 2000 = 7000 lent, 1000 recovered and 6000 outstanding.
    const QStringList expected{
        "SUMMERY OF LOANS NORVALE -- Regd No :R-17 ",
        "For The Dates From : 04/03/2024 To Date : 05/03/2024",
        kRule83,
        "Date\t\tPR No\tP Name \t\t\tLoanAmt\tRecAmt\tBalance",
        kRule83,
        "04/03/2024\t12\tRAMAIAH VENKATA SUBBAIAH\t\t5000.00\t1000.00\t4000.00",
        kRule83,
        "Day Total :\t\t\t\t\t5000.00\t1000.00\t4000.00",
        "",
        kRule83,
        "05/03/2024\t12\tRAMAIAH VENKATA SUBBAIAH\t\t0.00\t0.00\t0.00",
        "05/03/2024\t15\tLAKSHMI\t\t2000.00\t0.00\t2000.00",
        kRule83,
        "Day Total :\t\t\t\t\t2000.00\t0.00\t2000.00",
        "",
        kRule83,
        "Grand Total :\t\t\t\t\t7000.00\t1000.00\t6000.00",
        kRule83,
        "",
        "",
        "",
        "",
        "Paid Secretary\t\t\tPresident\t\t\tSupervisor",
    };
    QCOMPARE(fileLines(), expected);
    // Printing writes only to the report file and leaves the screen's list empty.
    QVERIFY(listLines(screen).isEmpty());
}

void LoansTest::viewReports()
{
    loan("2024-03-04", 12, "RAMAIAH VENKATA SUBBAIAH", 5000, 1200, 1);
    instalment("2024-03-04", 12, "2024-03-05", 700, 1);
    instalment("2024-03-04", 12, "2024-03-05", 500, 2);
    instalment("2024-03-04", 12, "2024-03-04", 0, 1); // taken back: its day has no group
    loan("2024-03-02", 15, "LAKSHMI", 0, 0, 1);       // a day of taken-back loans only: no group
    // A line left in the report file from an earlier run, which the view below must wipe.
    harness::writeFile(services::reportFilePath(), QByteArrayLiteral("left from before\r\n"));
    QWidget *screen = openOn(2);
    // Only the From date is set; the headings show the To date staying at 05/03/2024.
    setDate(screen, "dtpFromDateConsolidated", QDate(2024, 3, 1));
    click(screen, "Command3");
    const QStringList loans = listLines(screen);
    // In the view the rule is 123 dashes. Producer 12's name is cut to "RAMAIAH VENKATA", and the
    // 2 March day of taken-back loans gets no group.
    QCOMPARE(loans.size(), 17);
    QCOMPARE(loans.at(2), QString(123, QLatin1Char('-')));
    QCOMPARE(loans.at(5), QStringLiteral("04/03/2024\t12\tRAMAIAH VENKATA\t\t5000.00\t1200.00\t3800.00"));
    QCOMPARE(loans.at(10), QStringLiteral("Grand Total :\t\t\t\t\t5000.00\t1200.00\t3800.00"));
    // Viewing empties the report file, so the leftover line is gone.
    QVERIFY(services::readReportBytes().isEmpty());

    // In the recoveries view the zero instalment of 4 March is left out, so only the 5 March group
    // with 700 + 500 = 1200 remains.
    click(screen, "Command6");
    const QString rule(134, QLatin1Char('-'));
    const QStringList expected{
        "SUMMERY OF LOAN RECOVERIES NORVALE -- Regd No :R-17 ",
        "For The Dates From : 01/03/2024 To Date : 05/03/2024",
        rule,
        "Rec Dt\t\tLoan Dt\t\tPR No\tPName \t\t\tRec Amt",
        rule,
        "05/03/2024\t04/03/2024\t12\tX\t\t700.00",
        "05/03/2024\t04/03/2024\t12\tX\t\t500.00",
        rule,
        "Total :\t\t\t\t\t\t\t\t1200.00",
        "",
        rule,
        "Grand Total :\t\t\t\t\t\t\t1200.00",
        rule,
        "",
        "",
        "",
        "",
        "Paid Secretary\t\t\tPresident\t\t\tSupervisor",
    };
    QCOMPARE(listLines(screen), expected);

    // Printed, the recoveries rule is seventy-four long.
    services::appState().printerMode = QStringLiteral("Normal");
    harness::writeFile(services::reportScriptPath(), QByteArrayLiteral("#!/bin/sh\n"));
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    click(screen, "Command7");
    QStringList printed = expected;
    // The pattern matches only lines made entirely of dashes, so blank lines and text lines stay
    // as they are in the expected list.
    printed.replaceInStrings(QRegularExpression(QStringLiteral("^-+$")), QString(74, QLatin1Char('-')));
    QCOMPARE(fileLines(), printed);
}

void LoansTest::normalModeHandsTheFileToTheScript()
{
    loan("2024-03-05", 15, "LAKSHMI", 2000, 0, 1);
    // The script copies the report file it receives as its first argument to a temporary name and
    // then moves it into place. The record file therefore appears only once the copy is complete.
    const QString record = desk_->path(QStringLiteral("handed.txt"));
    harness::writeFile(services::reportScriptPath(),
                       QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    services::appState().printerMode = QStringLiteral("Normal");
    QWidget *screen = openOn(2);
    click(screen, "Command5");
    // QTRY_VERIFY keeps polling until the record file appears, so the test does not depend on the
    // script having finished when the click returns.
    QTRY_VERIFY(QFile::exists(record));
    QFile handed(record);
    QVERIFY(handed.open(QIODevice::ReadOnly));
    const QByteArray bytes = handed.readAll();
    // The handed-over copy is byte for byte the report file, and each of its lines ends with a
    // carriage return and a line feed.
    QCOMPARE(bytes, services::readReportBytes());
    QVERIFY(bytes.startsWith("SUMMERY OF LOANS NORVALE -- Regd No :R-17 \r\n"));
    QVERIFY(bytes.contains("05/03/2024\t15\tLAKSHMI\t\t2000.00\t0.00\t2000.00\r\n"));
}

void LoansTest::periodTheWrongWayRound()
{
    QWidget *screen = openOn(2);
    // With the default dates the loans view has lines, so the list has something for the refusals
    // below to clear.
    click(screen, "Command3");
    QVERIFY(!listLines(screen).isEmpty());
    // 6 March is after the default To date of 5 March, which makes the period the wrong way round.
    setDate(screen, "dtpFromDateConsolidated", QDate(2024, 3, 6));
    // All four report buttons, both views and both prints, refuse the period. Each one empties the
    // list and puts focus back on the From date.
    for (const char *button : {"Command3", "Command5", "Command6", "Command7"}) {
        desk_->messages.clear();
        click(screen, button);
        QCOMPARE(desk_->messageTexts(), QStringList{QStringLiteral("Invalid From Or To Dates")});
        QVERIFY(listLines(screen).isEmpty());
        QCOMPARE(QApplication::focusWidget(), child(screen, "dtpFromDateConsolidated"));
    }
}

// An instalment and its loan's totals land together or not at all; the failure is shown
// in a critical box and the screen goes on.
void LoansTest::aFailingSaveChangesNothing()
{
    loan("2024-03-01", 12, "RAMAIAH", 5000, 0, 1);
    QWidget *screen = openOn(1);
    type(screen, "txtProducerNoRecovery", QStringLiteral("12"));
    child<QComboBox>(screen, "cmbLoanDates")->setCurrentIndex(0);
    // Renaming the instalments table makes the instalment insert fail while the FINANCE table
    // stays reachable.
    services::runSql(services::mainDb(),
                     QStringLiteral("ALTER TABLE FINANCE_RECOVERIES RENAME TO FINANCE_RECOVERIES_AWAY"));
    click(screen, "cmdSaveRecovery");
    QCOMPARE(desk_->messages.size(), 1);
    QCOMPARE(desk_->messages.first().icon, services::MessageIcon::Critical);
    // The Critical box carries the database error, which names the missing table.
    QVERIFY(desk_->messages.first().text.contains(QStringLiteral("FINANCE_RECOVERIES")));
    // The loan's amounts are unchanged, so its totals were not written without the instalment, and
    // the producer number typed on the screen is still there.
    QCOMPARE(loanAmounts("2024-03-01", 12), (QVariantList{5000.0, 0.0, 5000.0}));
    QCOMPARE(text(screen, "txtProducerNoRecovery"), QStringLiteral("12"));
}

QTEST_MAIN(LoansTest)
#include "tst_loans.moc"
