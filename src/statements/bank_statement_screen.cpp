/*
 * Builds the RPT_BANK_STATEMENT screen and routes each button to a list run from bank_lists.
 * Twelve list buttons come from one table, and each entry names a family, a sign and whether the
 * click prints. A click goes through viewList or printList. Each clears the receipts report
 * through store::clearReceiptsReport and checks the dates, and for the Statement family only, the
 * bank. It then lets runBankView or bankPrintLines fill the report. "View BOI Format" fills the
 * same grid from the transfer sheet. Both exports copy whatever the grid shows at that moment, so
 * an export follows the last view run.
 */
#include "statements/bank_statement_screen.h"

#include "services/database.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "store/statements.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/spreadsheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace statements {
namespace {

const QString kListFormat = QStringLiteral(
    "^ S No |^ Pr No         |Producer Name                             |Bank Name                              "
    "|^ IFSC Code        |^ Account No             |^ Amount                 ");
// Eleven headings, from S No to the sender-to-receiver info, so the sheet spans columns A to K,
// the width exportTransfer gives as its last range.
const QString kTransferFormat = QStringLiteral(
    "^ S No |^ PAYSYS ID(RTGS/NEFT) |^ DEBIT ACCOUNT |^ TRAN AMOUNT   |^ BENEFICIARY ACCOUNT |^ BENEFICIARY "
    "ACCOUNT TYPE |^ BENEFICIARY NAME  |^ BENEFICIARY ADD1   |^ BENEFICIARY ADD2   |^ BENEFICIARY IFSC  |^ "
    "SENDER TO RECEIVER INFO");

// The grid shows the rows of the query under its headings; with no row, one empty line.
void showRows(ui::Grid *grid, QSqlQuery rows, const QString &format)
{
    // Resetting to two rows and clearing the cells before the fill removes the rows of the
    // previous run, whichever layout it used.
    grid->setRows(2);
    grid->clearCells();
    ui::fillGridFromRecordset(rows, *grid);
    // The headings go on last, after the fill; this is what switches the one grid between the list
    // layout and the transfer layout.
    grid->setFormatString(format);
}

// One list button: the object name and caption it gets, the family and sign passed on, and whether
// a click goes to printList or viewList.
struct ListButton {
    const char *name;
    const char *caption;
    BankListFamily family;
    Sign sign;
    bool print;
};

// Table order is grid order: entry i lands in row i/2, column i%2, so each (+) button sits beside
// its (-) or print partner. For example, Command4 at index 2 goes to row 1, column 0.
const ListButton kListButtons[] = {
    {"Command1", "View Statement (+)", BankListFamily::Statement, Sign::Plus, false},
    {"Command5", "View Statement (-)", BankListFamily::Statement, Sign::Minus, false},
    {"Command4", "Print Statement (+)", BankListFamily::Statement, Sign::Plus, true},
    {"Command6", "Print Statement (-)", BankListFamily::Statement, Sign::Minus, true},
    {"Command7", "View No Account (+)", BankListFamily::NoAccount, Sign::Plus, false},
    {"Command9", "View No Account (-)", BankListFamily::NoAccount, Sign::Minus, false},
    {"Command8", "Print No Account (+)", BankListFamily::NoAccount, Sign::Plus, true},
    {"Command10", "Print No Account (-)", BankListFamily::NoAccount, Sign::Minus, true},
    {"Command15", "View All (+)", BankListFamily::All, Sign::Plus, false},
    {"Command11", "View All (-)", BankListFamily::All, Sign::Minus, false},
    {"Command16", "Print All (+)", BankListFamily::All, Sign::Plus, true},
    {"Command12", "Print All (-)", BankListFamily::All, Sign::Minus, true},
};

} // namespace

BankStatementScreen::BankStatementScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RPT_BANK_STATEMENT"));
    useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(titleLabel(this, QStringLiteral("BANK STATEMENT REPORT .")), 0, 0, 1, 2);

    auto *fields = new QVBoxLayout;
    cmbBankName = new QComboBox(this);
    cmbBankName->setObjectName(QStringLiteral("cmbBankName"));
    cmbBankName->setEditable(true);
    dtpFromDateConsolidated = datePicker(this, "dtpFromDateConsolidated");
    dtpToDateConsolidated = datePicker(this, "dtpToDateConsolidated");
    fields->addWidget(captionLabel(this, "Label5", QStringLiteral("From Date .")));
    fields->addWidget(dtpFromDateConsolidated);
    fields->addWidget(captionLabel(this, "Label4", QStringLiteral("To Date .")));
    fields->addWidget(dtpToDateConsolidated);
    fields->addWidget(captionLabel(this, "Label2", QStringLiteral("Bank Name.")));
    fields->addWidget(cmbBankName);

    auto *buttons = new QGridLayout;
    int at = 0;
    for (const ListButton &b : kListButtons) {
        QPushButton *button = commandButton(this, b.name, QLatin1String(b.caption));
        buttons->addWidget(button, at / 2, at % 2);
        ++at;
        // The lambda captures its own copy of the entry.
        const ListButton list = b;
        connect(button, &QPushButton::clicked, this, ui::guarded([this, list] {
                    if (list.print)
                        printList(list.family, list.sign);
                    else
                        viewList(list.family, list.sign);
                }));
    }
    QPushButton *Command17 = commandButton(this, "Command17", QStringLiteral("View BOI Format"));
    QPushButton *Command2 = commandButton(this, "Command2", QStringLiteral("Export To Excel"));
    QPushButton *Command18 = commandButton(this, "Command18", QStringLiteral("Export Excel (BOI)"));
    cmdExit = commandButton(this, "cmdExit", QStringLiteral("Exit"));
    // The four fixed buttons take the two rows after the list rows. With twelve list buttons the
    // counter ends at 12, so they land in rows 6 and 7.
    buttons->addWidget(Command17, at / 2, 0);
    buttons->addWidget(Command18, at / 2, 1);
    buttons->addWidget(Command2, at / 2 + 1, 0);
    buttons->addWidget(cmdExit, at / 2 + 1, 1);
    fields->addLayout(buttons);
    fields->addStretch();
    outer->addLayout(fields, 1, 0, 2, 1);

    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    outer->addWidget(flgEntryGrid, 1, 1);
    auto *total = new QHBoxLayout;
    txtTotalAmount = new QLineEdit(this);
    txtTotalAmount->setObjectName(QStringLiteral("txtTotalAmount"));
    total->addStretch();
    total->addWidget(captionLabel(this, "Label3", QStringLiteral("Total Amount :")));
    total->addWidget(txtTotalAmount);
    outer->addLayout(total, 2, 1);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    resize(1000, 640);
    // The list headings show before any run.
    flgEntryGrid->setFormatString(kListFormat);

    connect(Command17, &QPushButton::clicked, this, ui::guarded([this] { viewTransferSheet(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { exportList(); }));
    connect(Command18, &QPushButton::clicked, this, ui::guarded([this] { exportTransfer(); }));
    enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    enterMoves(dtpToDateConsolidated, cmbBankName);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);

    // Bank names are loaded with no selection and empty edit text, so a Statement list or the
    // transfer sheet is refused until a bank is chosen or typed.
    cmbBankName->clear();
    cmbBankName->addItems(store::bankNames(services::mainDb()));
    cmbBankName->setCurrentIndex(-1);
    cmbBankName->setEditText(QString());
}

// The dates are checked first, then the bank, and any refusal returns nullopt. The bank is the
// combo's current text, so a name typed but not in the list is passed on as typed.
std::optional<BankListRequest> BankStatementScreen::checkedRequest(bool needsBank)
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated))
        return std::nullopt;
    const QString bank = cmbBankName->currentText();
    // Only the Statement family and the transfer sheet ask for a bank. NoAccount and All lists
    // pass the text on even when it is empty.
    if (needsBank && bank.isEmpty()) {
        services::critical(kSelectTheBankName);
        cmbBankName->setFocus();
        return std::nullopt;
    }
    return BankListRequest{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(), bank};
}

void BankStatementScreen::viewList(BankListFamily family, Sign sign)
{
    // The total and the receipts report are cleared before the checks, so a refused request still
    // leaves the total empty.
    txtTotalAmount->clear();
    store::clearReceiptsReport(services::mainDb());
    const auto request = checkedRequest(family == BankListFamily::Statement);
    if (!request)
        return;
    WaitCursor wait;
    // runBankView must run first: it leaves the rows in MILK_RECEIPTS_REPORT that
    // store::bankListView then reads back into the grid.
    txtTotalAmount->setText(runBankView(services::mainDb(), family, sign, *request));
    showRows(flgEntryGrid, store::bankListView(services::mainDb()), kListFormat);
}

void BankStatementScreen::printList(BankListFamily family, Sign sign)
{
    store::clearReceiptsReport(services::mainDb());
    const auto request = checkedRequest(family == BankListFamily::Statement);
    if (!request)
        return;
    // The request is captured by reference and the lines are built by bankPrintLines inside the
    // callback handed to printReport. Draft15Draft12 is the print setting passed along.
    printReport([&] { return bankPrintLines(services::mainDb(), family, sign, *request); }, ui::kDraft15Draft12);
}

void BankStatementScreen::viewTransferSheet()
{
    txtTotalAmount->clear();
    // The sheet is emptied even when the checks that follow refuse.
    emptyTransferSheet(services::mainDb());
    const auto request = checkedRequest(true);
    if (!request)
        return;
    WaitCursor wait;
    // runNeftSheet rebuilds the sheet for the chosen bank before store::neftSheet reads it back
    // into the grid.
    txtTotalAmount->setText(runNeftSheet(services::mainDb(), *request));
    showRows(flgEntryGrid, store::neftSheet(services::mainDb()), kTransferFormat);
}

QString BankStatementScreen::exportList()
{
    // The first range, A to F, covers S No through Account No and leaves the Amount column out.
    return ui::exportGridToExcel(*flgEntryGrid, {QStringLiteral("A:F")}, QStringLiteral("A:N"));
}

QString BankStatementScreen::exportTransfer()
{
    // The first ranges cover S No to Debit Account, the beneficiary account, and Beneficiary Name
    // to the sender info. They leave out the amount (D) and the account type (F).
    return ui::exportGridToExcel(*flgEntryGrid, {QStringLiteral("A:C"), QStringLiteral("E:E"), QStringLiteral("G:K")},
                                 QStringLiteral("A:K"));
}

} // namespace statements
