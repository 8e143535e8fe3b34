/*
 * Builds the three-tab loans and recoveries screen and turns field edits and button clicks into
 * calls to the loan functions and the report builders. The constructor builds every tab before
 * wiring anything, then fills both grids. Clicking a grid row copies the row into the fields and
 * keeps its date and record number as the chosen key. The loan Modify and Delete act only on that
 * key and drop it afterwards. In the Recoveries tab a producer number lists that producer's active
 * loan dates, and picking one fills the loan amount and proposes the balance as the instalment.
 */
#include "accounts/loans_screen.h"

#include "accounts/account_screen_parts.h"
#include "accounts/amounts.h"
#include "accounts/loan_reports.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_output.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace accounts {
namespace {

// Headings of the loans grid. chooseLoan reads cells by these positions: 1 is the loan date, 2 the
// producer number, 3 the producer name, 4 the loan amount and 7 the record number.
const QString kLoansFormat =
    QStringLiteral("^ S No    |^ Loan Date     |^ Producer No   | Producer Name                |^ Loan "
                   "Amount   |^ Recoverd Amt  |^ Balance Amt  |^ Record No  ");
// Headings of the instalments grid. chooseInstalment copies cells 0 to 7: 1 is the recovery date,
// 2 and 3 the producer, 4 the loan date, 5 the loan amount, 6 the recovered amount and 7 the
// record number.
const QString kInstalmentsFormat =
    QStringLiteral("^ S No |^ Recovery Date |^ Producer No |Producer Name  |^ Loan Date      "
                   "|^ Loan Amt     |^ Rec Amount  |^ Record No  ");
// Messages shared by several handlers. kSelectLoanDate also answers a false from saveInstalment,
// and kSelectRecord a false from modifyLoan.
const QString kSelectRecord = QStringLiteral("Select Record From Grid");
const QString kSelectLoanDate = QStringLiteral("Select Loan Date");
const QString kInvalidProducer = QStringLiteral("Invalid Producer Number");

// Reads the day/month/year text held by the grids and the loan-date list. Any other text gives an
// invalid QDate, which chooseLoanDate and saveInstalmentClicked test before using it.
QDate shortDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// Shows the message and puts focus back on the field at fault. Handlers write "return
// refuse(...)", so the refusal also ends the handler. A null field leaves focus where it is.
void refuse(const QString &message, QWidget *field)
{
    services::critical(message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

// Holds the wait cursor for one scope: it is pushed on construction and popped in the destructor,
// so it is restored even if the report builder throws. Copying is deleted so each push has exactly
// one pop.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The date and producer rows that open the loans and the recoveries tab; the producer's
// name only shows.
std::tuple<QDateEdit *, QLineEdit *, QLineEdit *> producerRows(QWidget *tab, QGridLayout *grid, const char *dateName,
                                                               const QString &dateLabel, const char *noName,
                                                               const char *nameName)
{
    QDateEdit *date = datePicker(tab, dateName);
    QLineEdit *no = masters::textField(noName, tab);
    QLineEdit *name = masters::textField(nameName, tab);
    name->setEnabled(false);
    name->setMinimumWidth(240);
    // Both tabs use rows 0 and 1 of their grid for these fields, so each tab's own fields start at
    // row 2.
    grid->addWidget(masters::fieldLabel(dateLabel, tab), 0, 0);
    grid->addWidget(date, 0, 1);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Producer No ."), tab), 1, 0);
    grid->addWidget(no, 1, 1);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Producer Name ."), tab), 1, 2);
    grid->addWidget(name, 1, 3);
    return {date, no, name};
}

} // namespace

LoansScreen::LoansScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("LOANS AND RECOVERIES"));
    setFont(masters::screenFont());
    auto *layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Every tab is built before anything is wired, because the wire methods and the tab order
    // below use the member pointers that the builders set.
    SSTab1->addTab(buildLoansTab(), QStringLiteral("Loans"));
    SSTab1->addTab(buildRecoveriesTab(), QStringLiteral("Recoveries"));
    SSTab1->addTab(buildReportsTab(), QStringLiteral("Reports"));
    layout->addWidget(SSTab1);
    // The tabs' own bar comes last in the field order: the screen opens on the loan date.
    QWidget::setTabOrder(List1, SSTab1->tabBar());
    dtpLoanDate->setFocus(Qt::OtherFocusReason);
    wireLoans();
    wireRecoveries();
    wireReports();
    // The loans grid opens on every loan. It narrows to one date when the loan date loses focus or
    // when a loan is saved, changed or deleted. The instalments grid opens on the recovery date
    // picker's starting date.
    loadAllLoans();
    loadInstalments();
    placeAccountScreen(this);
}

QWidget *LoansScreen::buildLoansTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    std::tie(dtpLoanDate, txtProducerNo, txtProducerName) =
        producerRows(tab, grid, "dtpLoanDate", QStringLiteral("Loan Date :"), "txtProducerNo", "txtProducerName");
    txtLoanAmount = masters::textField("txtLoanAmount", tab);
    cmdSaveLoan = masters::commandButton("cmdSaveLoan", QStringLiteral("Save"), tab);
    Command2 = masters::commandButton("Command2", QStringLiteral("Modify"), tab);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), tab);
    cmdDExit = masters::commandButton("cmdDExit", QStringLiteral("Exit"), tab);
    flgLoans = accountGrid(tab, "flgLoans");
    flgLoans->setMinimumSize(840, 330);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Loan Amount ."), tab), 2, 0);
    grid->addWidget(txtLoanAmount, 2, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSaveLoan, Command2, Command1, cmdDExit})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 3);
    grid->addWidget(flgLoans, 3, 0, 1, 4);
    return tab;
}

QWidget *LoansScreen::buildRecoveriesTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    std::tie(dtpRecoveryDate, txtProducerNoRecovery, txtProducerNameRecovery) =
        producerRows(tab, grid, "dtpRecoveryDate", QStringLiteral("Recovery Date :"), "txtProducerNoRecovery",
                     "txtProducerNameRecovery");
    cmbLoanDates = new QComboBox(tab);
    cmbLoanDates->setObjectName(QStringLiteral("cmbLoanDates"));
    cmbLoanDates->setMinimumWidth(130);
    txtLoanAmountRecovery = masters::textField("txtLoanAmountRecovery", tab);
    // The loan amount here only shows; chooseLoanDate and chooseInstalment fill it.
    txtLoanAmountRecovery->setEnabled(false);
    txtRecoveryAmount = masters::textField("txtRecoveryAmount", tab);
    cmdSaveRecovery = masters::commandButton("cmdSaveRecovery", QStringLiteral("Save"), tab);
    Command4 = masters::commandButton("Command4", QStringLiteral("Modify"), tab);
    flgLoanRecoveries = accountGrid(tab, "flgLoanRecoveries");
    flgLoanRecoveries->setMinimumSize(840, 300);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Loan Dates ."), tab), 2, 0);
    grid->addWidget(cmbLoanDates, 2, 1);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Loan Amount ."), tab), 2, 2);
    grid->addWidget(txtLoanAmountRecovery, 2, 3);
    grid->addWidget(masters::fieldLabel(QStringLiteral("Recovery Amt ."), tab), 3, 0);
    grid->addWidget(txtRecoveryAmount, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveRecovery);
    buttons->addWidget(Command4);
    grid->addLayout(buttons, 3, 3);
    grid->addWidget(flgLoanRecoveries, 4, 0, 1, 4);
    return tab;
}

QWidget *LoansScreen::buildReportsTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    dtpFromDateConsolidated = datePicker(tab, "dtpFromDateConsolidated");
    dtpToDateConsolidated = datePicker(tab, "dtpToDateConsolidated");
    Command3 = masters::commandButton("Command3", QStringLiteral("View Loans"), tab);
    Command5 = masters::commandButton("Command5", QStringLiteral("Print Loans"), tab);
    Command6 = masters::commandButton("Command6", QStringLiteral("View Recoveries"), tab);
    Command7 = masters::commandButton("Command7", QStringLiteral("Print Recoveries"), tab);
    List1 = new QListWidget(tab);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("Monospace"), 9));
    List1->setMinimumSize(620, 360);
    grid->addWidget(masters::fieldLabel(QStringLiteral("From Date ."), tab), 0, 0);
    grid->addWidget(dtpFromDateConsolidated, 0, 1);
    grid->addWidget(masters::fieldLabel(QStringLiteral("To Date ."), tab), 1, 0);
    grid->addWidget(dtpToDateConsolidated, 1, 1);
    grid->addWidget(Command3, 2, 0);
    grid->addWidget(Command5, 2, 1);
    grid->addWidget(Command6, 3, 0);
    grid->addWidget(Command7, 3, 1);
    grid->setRowStretch(4, 1);
    // The list takes rows 0 to 4 of the third column. The stretch on row 4 and on column 2 keeps
    // the buttons packed at the top left and gives the list the spare space.
    grid->addWidget(List1, 0, 2, 5, 1);
    grid->setColumnStretch(2, 1);
    return tab;
}

void LoansScreen::wireLoans()
{
    ui::focusHighlight(txtProducerNo);
    ui::focusHighlight(txtLoanAmount);
    ui::digitKeyFilter(txtProducerNo);
    ui::decimalKeyFilter(txtLoanAmount);
    // Enter walks from the date to the producer number, then the amount, then Save. The TwoWay
    // fields also name the field to step back to.
    ui::enterMovesFocus(dtpLoanDate, {.form = ui::EnterForm::Plain, .next = txtProducerNo});
    ui::enterMovesFocus(txtProducerNo, {.form = ui::EnterForm::TwoWay, .next = txtLoanAmount, .previous = dtpLoanDate});
    ui::enterMovesFocus(txtLoanAmount, {.form = ui::EnterForm::TwoWay, .next = cmdSaveLoan, .previous = txtProducerNo});
    for (QPushButton *b : {cmdSaveLoan, Command2, Command1})
        ui::enterPressesButton(b);
    ui::exitButton(cmdDExit, this);
    // The loans grid follows the loan date only when the date field loses focus. The recoveries
    // grid, by contrast, reloads on every date change.
    ui::onFocusLost(dtpLoanDate, ui::guarded([this] { loadLoansOfDate(); }));
    // The name is looked up on each keystroke; a number with no producer clears it.
    connect(txtProducerNo, &QLineEdit::textChanged, this, ui::guarded([this] {
                txtProducerName->setText(producerNameOf(txtProducerNo->text()).value_or(QString()));
            }));
    connect(flgLoans, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseLoan(); }));
    connect(cmdSaveLoan, &QPushButton::clicked, this, ui::guarded([this] { saveLoanClicked(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { modifyLoanClicked(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteLoanClicked(); }));
}

void LoansScreen::wireRecoveries()
{
    ui::focusHighlight(txtProducerNoRecovery);
    ui::focusHighlight(cmbLoanDates);
    ui::focusHighlight(txtRecoveryAmount);
    ui::digitKeyFilter(txtProducerNoRecovery);
    ui::decimalKeyFilter(txtRecoveryAmount);
    ui::comboAutoComplete(cmbLoanDates);
    ui::enterMovesFocus(dtpRecoveryDate, {.form = ui::EnterForm::Plain, .next = txtProducerNoRecovery});
    ui::enterMovesFocus(txtProducerNoRecovery,
                        {.form = ui::EnterForm::TwoWay, .next = cmbLoanDates, .previous = dtpRecoveryDate});
    ui::enterMovesFocus(cmbLoanDates,
                        {.form = ui::EnterForm::TwoWay, .next = txtRecoveryAmount, .previous = txtProducerNoRecovery});
    ui::enterMovesFocus(txtRecoveryAmount,
                        {.form = ui::EnterForm::TwoWay, .next = cmdSaveRecovery, .previous = cmbLoanDates});
    ui::enterPressesButton(cmdSaveRecovery);
    ui::enterPressesButton(Command4);
    connect(dtpRecoveryDate, &QDateEdit::dateChanged, this, ui::guarded([this] { loadInstalments(); }));
    connect(txtProducerNoRecovery, &QLineEdit::textChanged, this, ui::guarded([this] { lookUpRecoveryProducer(); }));
    // Typing a loan date and picking one from the list both run chooseLoanDate, so the amounts
    // fill the same way either way.
    connect(cmbLoanDates, &QComboBox::editTextChanged, this, ui::guarded([this] { chooseLoanDate(); }));
    connect(cmbLoanDates, &QComboBox::activated, this, ui::guarded([this] { chooseLoanDate(); }));
    connect(flgLoanRecoveries, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseInstalment(); }));
    connect(cmdSaveRecovery, &QPushButton::clicked, this, ui::guarded([this] { saveInstalmentClicked(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { modifyInstalmentClicked(); }));
}

void LoansScreen::wireReports()
{
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { viewReport(Report::Loans); }));
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { printReport(Report::Loans); }));
    connect(Command6, &QPushButton::clicked, this, ui::guarded([this] { viewReport(Report::Recoveries); }));
    connect(Command7, &QPushButton::clicked, this, ui::guarded([this] { printReport(Report::Recoveries); }));
}

// ---- Grids ---------------------------------------------------------------------------

void LoansScreen::loadAllLoans()
{
    loadAccountGrid(
        *flgLoans, [](const QSqlDatabase &db) { return allLoans(db); }, kLoansFormat);
}

void LoansScreen::loadLoansOfDate()
{
    // The date is read once and captured by value, so the query uses the date as it stood when the
    // load was asked for.
    const QDate date = dtpLoanDate->date();
    loadAccountGrid(
        *flgLoans, [date](const QSqlDatabase &db) { return loansOf(db, date); }, kLoansFormat);
}

void LoansScreen::loadInstalments()
{
    const QDate date = dtpRecoveryDate->date();
    loadAccountGrid(
        *flgLoanRecoveries, [date](const QSqlDatabase &db) { return instalmentsOf(db, date); }, kInstalmentsFormat);
}

// ---- Loans ---------------------------------------------------------------------------

void LoansScreen::chooseLoan()
{
    // The key is dropped first, so a click that yields no chosen row leaves no earlier loan for
    // Modify or Delete to act on.
    chosenLoan_.reset();
    int row = 0;
    if (!chosenRow(*flgLoans, row))
        return;
    const QDate date = shortDate(flgLoans->textMatrix(row, 1));
    dtpLoanDate->setDate(date);
    txtProducerNo->setText(flgLoans->textMatrix(row, 2));
    txtProducerName->setText(flgLoans->textMatrix(row, 3));
    txtLoanAmount->setText(flgLoans->textMatrix(row, 4));
    chosenLoan_ = LoanKey{date, flgLoans->textMatrix(row, 7).toDouble()};
}

void LoansScreen::saveLoanClicked()
{
    // An empty number gets its own message before any parsing. After that, producerNumber gives no
    // value for text it rejects.
    if (txtProducerNo->text().isEmpty())
        return refuse(QStringLiteral("Enter Producer No"), txtProducerNo);
    const auto pno = producerNumber(txtProducerNo->text());
    if (!pno)
        return refuse(kInvalidProducer, txtProducerNo);
    const QString name = ui::optionalTextNA(txtProducerName);
    // amountRefusal gives a message when the text is not an acceptable amount. plainAmount is read
    // below only after this check has accepted the same text.
    if (const auto refusal = amountRefusal(txtLoanAmount->text(), QStringLiteral("Enter Loan Amount")))
        return refuse(*refusal, txtLoanAmount);
    const QDate date = dtpLoanDate->date();
    // saveLoan answers with a refusal message or with none. On a refusal the fields keep their
    // values and focus goes to the date.
    if (const auto refusal = saveLoan(services::mainDb(), date, *pno, name, *plainAmount(txtLoanAmount->text())))
        return refuse(*refusal, dtpLoanDate);
    // The date stays set and only the producer and amount clear, ready for the next loan of the
    // same day.
    loadLoansOfDate();
    txtProducerNo->clear();
    txtLoanAmount->clear();
    txtProducerNo->setFocus(Qt::OtherFocusReason);
}

void LoansScreen::modifyLoanClicked()
{
    if (!chosenLoan_)
        return refuse(kSelectRecord, nullptr);
    const auto pno = producerNumber(txtProducerNo->text());
    if (!pno)
        return refuse(kInvalidProducer, txtProducerNo);
    if (const auto refusal = amountRefusal(txtLoanAmount->text(), QStringLiteral("Enter Loan Amount")))
        return refuse(*refusal, txtLoanAmount);
    const QString name = ui::optionalTextNA(txtProducerName);
    // On false the fields keep their values and the select-record message shows.
    if (modifyLoan(services::mainDb(), *chosenLoan_, *pno, name, *plainAmount(txtLoanAmount->text()))) {
        txtProducerNo->clear();
        txtLoanAmount->clear();
    } else {
        services::critical(kSelectRecord);
    }
    // Either way the grid reloads and the key is dropped, so a further Modify or Delete needs a
    // fresh click on the grid.
    loadLoansOfDate();
    chosenLoan_.reset();
}

void LoansScreen::deleteLoanClicked()
{
    if (!chosenLoan_)
        return refuse(kSelectRecord, nullptr);
    // After the cancel, the grid reloads for the loan date and the key is dropped.
    cancelLoan(services::mainDb(), *chosenLoan_);
    loadLoansOfDate();
    chosenLoan_.reset();
}

// ---- Instalments ---------------------------------------------------------------------

void LoansScreen::lookUpRecoveryProducer()
{
    // A producer whose register row has no name still has his loans offered.
    const std::optional<QString> name = producerNameOf(txtProducerNoRecovery->text());
    txtProducerNameRecovery->setText(name.value_or(QString()));
    // The list is emptied first, so a changed number never keeps the previous producer's loan
    // dates. Clearing the edit text here still runs chooseLoanDate, which clears both amount
    // fields.
    cmbLoanDates->clear();
    cmbLoanDates->setEditText(QString());
    if (!name)
        return;
    QList<QDate> dates;
    // dates starts empty and is filled only by this look-up, which asks for the producer's active
    // loans as of the recovery date.
    services::ignoringFailure("loan dates look-up", [&] {
        dates = activeLoanDates(services::mainDb(), *producerNumber(txtProducerNoRecovery->text()),
                                dtpRecoveryDate->date());
    });
    // Signals are held while the list is refilled, so adding items and resetting the index do not
    // run chooseLoanDate once per item. The blocker lets go when the method ends.
    const QSignalBlocker quiet(cmbLoanDates);
    for (const QDate &date : dates)
        cmbLoanDates->addItem(date.toString(QStringLiteral("dd/MM/yyyy")));
    // No date is preselected, so the user must choose one before the amounts fill.
    cmbLoanDates->setCurrentIndex(-1);
    cmbLoanDates->setEditText(QString());
}

void LoansScreen::chooseLoanDate()
{
    // The loan amount always clears first, so a date that finds no loan leaves it empty, together
    // with the proposed instalment.
    txtLoanAmountRecovery->clear();
    if (cmbLoanDates->currentText().isEmpty()) {
        txtRecoveryAmount->clear();
        return;
    }
    std::optional<LoanAmounts> loan;
    const auto pno = producerNumber(txtProducerNoRecovery->text());
    const QDate date = shortDate(cmbLoanDates->currentText());
    // No look-up is made while the text is not yet a full date, as with a half-typed "03/1", or
    // while the number is not accepted.
    if (pno && date.isValid())
        services::ignoringFailure("loan amounts look-up", [&] { loan = activeLoan(services::mainDb(), date, *pno); });
    if (!loan) {
        txtRecoveryAmount->clear();
        return;
    }
    // The whole outstanding balance is proposed as the instalment.
    txtLoanAmountRecovery->setText(services::shortText(loan->loanAmount));
    txtRecoveryAmount->setText(services::shortText(loan->balanceAmount));
}

void LoansScreen::chooseInstalment()
{
    chosenInstalment_.reset();
    int row = 0;
    if (!chosenRow(*flgLoanRecoveries, row))
        return;
    QStringList cells;
    // All eight cells are copied before any field is set, because setting the recovery date fires
    // dateChanged and reloads this grid.
    for (int c = 0; c <= 7; ++c)
        cells << flgLoanRecoveries->textMatrix(row, c);
    const QDate recoveryDate = shortDate(cells.at(1));
    dtpRecoveryDate->setDate(recoveryDate);
    // The producer number goes in before the loan date. Its change runs lookUpRecoveryProducer,
    // which empties the loan-date list and its edit text.
    txtProducerNoRecovery->setText(cells.at(2));
    txtProducerNameRecovery->setText(cells.at(3));
    // Setting the edit text runs chooseLoanDate, which proposes the loan's balance. The next two
    // lines then overwrite both amounts with the row's own values.
    cmbLoanDates->setEditText(cells.at(4));
    txtLoanAmountRecovery->setText(cells.at(5));
    txtRecoveryAmount->setText(cells.at(6));
    // The key is the recovery date plus the record number from cell 7. Modify sends only a new
    // amount for that instalment.
    chosenInstalment_ = InstalmentKey{recoveryDate, cells.at(7).toDouble()};
}

void LoansScreen::saveInstalmentClicked()
{
    if (txtProducerNoRecovery->text().isEmpty())
        return refuse(QStringLiteral("Enter Producer No"), txtProducerNoRecovery);
    const auto pno = producerNumber(txtProducerNoRecovery->text());
    if (!pno)
        return refuse(kInvalidProducer, txtProducerNoRecovery);
    const QString name = ui::optionalTextNA(txtProducerNameRecovery);
    // An instalment pays one of the producer's active loans as listed, never a date
    // typed freely.
    const QString loanDateText = cmbLoanDates->currentText();
    const QDate loanDate = shortDate(loanDateText);
    // The text must match a listed date exactly and must parse. For example, a date typed by hand
    // that the look-up did not offer is refused.
    if (loanDateText.isEmpty() || cmbLoanDates->findText(loanDateText, Qt::MatchExactly) < 0 || !loanDate.isValid())
        return refuse(kSelectLoanDate, cmbLoanDates);
    if (const auto refusal = amountRefusal(txtRecoveryAmount->text(), QStringLiteral("Enter Recovery Amount")))
        return refuse(*refusal, txtRecoveryAmount);
    const Instalment instalment{loanDate, *pno, name, dtpRecoveryDate->date(), *plainAmount(txtRecoveryAmount->text())};
    if (!saveInstalment(services::mainDb(), instalment))
        return refuse(kSelectLoanDate, cmbLoanDates);
    clearInstalmentFields();
    txtProducerNoRecovery->setFocus(Qt::OtherFocusReason);
    loadInstalments();
}

void LoansScreen::modifyInstalmentClicked()
{
    if (!chosenInstalment_)
        return refuse(kSelectRecord, nullptr);
    if (const auto refusal = amountRefusal(txtRecoveryAmount->text(), QStringLiteral("Enter Recovery Amount")))
        return refuse(*refusal, txtRecoveryAmount);
    // Only the amount is sent, and the key picks the instalment, so edits to the other fields are
    // not stored.
    if (!modifyInstalment(services::mainDb(), *chosenInstalment_, *plainAmount(txtRecoveryAmount->text())))
        return refuse(QStringLiteral("Already Entered, Select Record And Try To Modify"), nullptr);
    clearInstalmentFields();
    loadInstalments();
}

void LoansScreen::clearInstalmentFields()
{
    // Clearing these two fields clears the rest through their handlers. The empty loan date runs
    // chooseLoanDate, which empties both amounts. The producer change runs lookUpRecoveryProducer,
    // which empties the name and the date list.
    cmbLoanDates->setEditText(QString());
    txtProducerNoRecovery->clear();
}

// ---- Reports -------------------------------------------------------------------------

void LoansScreen::viewReport(Report report)
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return;
    List1->clear();
    QStringList lines;
    {
        WaitCursor wait;
        // The view leaves the report text file empty, as every view does.
        services::emptyReportFile();
        const QDate from = dtpFromDateConsolidated->date(), to = dtpToDateConsolidated->date();
        lines = report == Report::Loans ? loansReport(services::mainDb(), from, to, ReportForm::View)
                                        : loanRecoveriesReport(services::mainDb(), from, to, ReportForm::View);
    }
    ui::viewTextReport(List1, lines);
}

void LoansScreen::printReport(Report report)
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return;
    QStringList lines;
    {
        WaitCursor wait;
        const QDate from = dtpFromDateConsolidated->date(), to = dtpToDateConsolidated->date();
        lines = report == Report::Loans ? loansReport(services::mainDb(), from, to, ReportForm::Print)
                                        : loanRecoveriesReport(services::mainDb(), from, to, ReportForm::Print);
    }
    // The print path writes the same lines to the report text file. An error from close stops
    // before anything is printed.
    services::ReportTextFile file;
    file.writeLines(lines);
    if (const auto error = file.close()) {
        services::critical(QStringLiteral("The report was not printed: ") + *error);
        return;
    }
    ui::printTextReport(ui::kDraft12Draft12);
}

} // namespace accounts
