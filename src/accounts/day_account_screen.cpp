/*
 * Runs one entry screen for either the society's expenses or its incomes, chosen by the Book
 * passed to the constructor. Both share one form; they differ in titles, master table, key filter,
 * grid format, and the Delete button that only expenses get. Leaving the date reloads the grid,
 * and Save checks the type and amount, stores the line and reloads. For expenses, clicking a row
 * records its hidden row id, which Delete uses to remove exactly that line.
 */
#include "accounts/day_account_screen.h"

#include "accounts/account_screen_parts.h"
#include "accounts/amounts.h"
#include "accounts/day_accounts.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {
namespace {

// Five headed columns, indexed 0 to 4: chooseRow reads the type from column 2 and the record
// number from column 4, while the row id sits past them in column 5.
const QString kExpencesFormat =
    QStringLiteral("^ S No |^ Expence Date     |Type Of Expence                                             |^ Amount  "
                   "                               |^ Record No");
// Four columns only: incomeRows returns no record number or row id, and the income grid has no
// Delete.
const QString kIncomesFormat = QStringLiteral(
    "^ S No |^ Income Date     |Type Of Income                                   |^ Amount                  ");

// The expense grid keeps each row's own id in a column after the record number, out of
// sight, so Delete removes the row that was clicked.
constexpr int kRowIdColumn = 5;

} // namespace

DayAccountScreen::DayAccountScreen(Book book, QWidget *parent) : QWidget(parent), book_(book)
{
    // build must come first, because it creates the combo and grid that the next lines fill and
    // format.
    build();
    const bool expences = book_ == Book::Expences;
    fillTypeCombo(cmbRecoveryName, expences ? QStringLiteral("MASTER_EXPENCES") : QStringLiteral("MASTER_INCOMES"),
                  expences ? QStringLiteral("expence_name") : QStringLiteral("income_name"));
    // The grid stays empty until the date is first left.
    flgRecoveries->setFormatString(expences ? kExpencesFormat : kIncomesFormat);
    placeAccountScreen(this, expences ? ui::kFormTopDivisor : ui::kIncomesTopDivisor);
}

void DayAccountScreen::build()
{
    const bool expences = book_ == Book::Expences;
    setWindowTitle(expences ? QStringLiteral("EXPENCES_ENTRY") : QStringLiteral("INCOMES_ENTRY"));
    setFont(masters::screenFont());
    QGridLayout *frame =
        masters::headedFrame(this, expences ? QStringLiteral("EXPENCES ENTRY .") : QStringLiteral("INCOMES ENTRY ."));
    dtpReceiptDate = datePicker(this, "dtpReceiptDate");
    cmbRecoveryName = new QComboBox(this);
    cmbRecoveryName->setObjectName(QStringLiteral("cmbRecoveryName"));
    cmbRecoveryName->setMinimumWidth(240);
    txtAmount = masters::textField("txtAmount", this);
    cmdSave = masters::commandButton("cmdSave", QStringLiteral("Save"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);
    frame->addWidget(
        masters::fieldLabel(expences ? QStringLiteral("Expence Dt .") : QStringLiteral("Income Dt ."), this), 0, 0);
    frame->addWidget(dtpReceiptDate, 0, 1);
    frame->addWidget(
        masters::fieldLabel(expences ? QStringLiteral("Type Of Expence .") : QStringLiteral("Type Of Income ."), this),
        1, 0);
    frame->addWidget(cmbRecoveryName, 1, 1);
    frame->addWidget(masters::fieldLabel(QStringLiteral("Amount ."), this), 2, 0);
    frame->addWidget(txtAmount, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    // Command1 is created only for expenses and stays null for incomes, so each later use of it
    // sits inside an expences check.
    if (expences) {
        Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
        buttons->addWidget(Command1);
    }
    buttons->addWidget(cmdExit);
    frame->addLayout(buttons, 3, 1);
    flgRecoveries = accountGrid(this, "flgRecoveries");
    flgRecoveries->setMinimumSize(expences ? 760 : 560, 300);
    static_cast<QVBoxLayout *>(layout())->addWidget(flgRecoveries);

    ui::focusHighlight(cmbRecoveryName);
    ui::focusHighlight(txtAmount);
    ui::comboAutoComplete(cmbRecoveryName);
    if (expences)
        ui::decimalKeyFilter(txtAmount);
    else
        ui::digitKeyFilter(txtAmount);
    ui::enterMovesFocus(dtpReceiptDate, {.form = ui::EnterForm::Plain, .next = cmbRecoveryName});
    ui::enterMovesFocus(
        cmbRecoveryName,
        {.form = ui::EnterForm::Clearing, .next = txtAmount, .previous = dtpReceiptDate, .alsoCleared = {txtAmount}});
    ui::enterMovesFocus(txtAmount, {.form = ui::EnterForm::Plain, .next = cmdSave});
    ui::comboValueCheck(
        cmbRecoveryName, expences ? ui::kMasterExpences : ui::kMasterIncomes,
        {.message = expences ? QStringLiteral("Invalid Expence Type") : QStringLiteral("Invalid Income Type")});
    ui::enterPressesButton(cmdSave);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    // The grid follows the date only when focus leaves the picker; save reloads it as well.
    ui::onFocusLost(dtpReceiptDate, ui::guarded([this] { loadGrid(); }));
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    if (expences) {
        ui::enterPressesButton(Command1);
        // The grid only puts a cell back as it moves; choosing a row marks its cell.
        ui::gridFocusMark(flgRecoveries, ui::GridMarkForm::ResetOnly);
        connect(flgRecoveries, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));
        connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteChosen(); }));
    }
}

// Fills the grid for the picker's date. Incomes load in their own format and stop there; expenses
// load in theirs, and then the row id column is hidden.
void DayAccountScreen::loadGrid()
{
    const QDate date = dtpReceiptDate->date();
    if (book_ == Book::Incomes) {
        loadAccountGrid(
            *flgRecoveries, [&](const QSqlDatabase &db) { return incomeRows(db, date); }, kIncomesFormat);
        return;
    }
    loadAccountGrid(
        *flgRecoveries, [&](const QSqlDatabase &db) { return expenseRows(db, date); }, kExpencesFormat);
    // The check skips hiding when the grid has no column 5, that is, when fewer than six columns
    // came back.
    if (flgRecoveries->cols() > kRowIdColumn)
        flgRecoveries->setColumnHidden(kRowIdColumn, true);
}

// Records the clicked expense row; when no row is chosen, the previous choice stays.
void DayAccountScreen::chooseRow()
{
    int row = 0;
    if (!chosenRow(*flgRecoveries, row))
        return;
    selectedExpenceName_ = flgRecoveries->textMatrix(row, 2);
    selectedRecordNo_ = flgRecoveries->textMatrix(row, 4).toDouble();
    // An empty or non-numeric id cell converts to 0, not to the -1 that means nothing is chosen.
    selectedRowId_ = flgRecoveries->textMatrix(row, kRowIdColumn).toLongLong();
    ui::markGridCell(flgRecoveries, row, flgRecoveries->col(), true);
}

// Checks in order that a type was entered, that the amount passes the book's rule, and that the
// type is in the master list. The first failure shows its message, moves focus back and stores
// nothing.
void DayAccountScreen::save()
{
    const bool expences = book_ == Book::Expences;
    if (cmbRecoveryName->currentText().isEmpty()) {
        services::critical(expences ? QStringLiteral("Select Expence Name") : QStringLiteral("Select Income Name"));
        cmbRecoveryName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Expenses refuse a zero amount; incomes accept one.
    const ZeroAmount zero = expences ? ZeroAmount::Refused : ZeroAmount::Allowed;
    if (const auto refusal = amountRefusal(txtAmount->text(), QStringLiteral("Enter Amount"), zero)) {
        services::critical(*refusal);
        txtAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only a type of the list is stored: the check made on leaving the type runs again.
    if (!ui::runLeaveCheck(cmbRecoveryName))
        return;
    // The dereference relies on amountRefusal having just accepted the same text under the same
    // ZeroAmount rule.
    const double amount = *plainAmount(txtAmount->text(), zero);
    if (expences)
        saveExpense(services::mainDb(), dtpReceiptDate->date(), cmbRecoveryName->currentText(), amount);
    else
        saveIncome(services::mainDb(), dtpReceiptDate->date(), cmbRecoveryName->currentText(), amount);
    // After storing, the grid is reloaded and the type and amount are cleared for the next entry,
    // while the date is kept.
    loadGrid();
    cmbRecoveryName->setEditText(QString());
    txtAmount->clear();
    cmbRecoveryName->setFocus(Qt::OtherFocusReason);
}

void DayAccountScreen::deleteChosen()
{
    // -1 means no row has been clicked yet.
    if (selectedRowId_ < 0)
        return;
    // The current date is passed as well, so the row is removed only if it still belongs to the
    // date shown in the picker.
    deleteExpense(services::mainDb(), dtpReceiptDate->date(), selectedRowId_);
    loadGrid();
}

} // namespace accounts
