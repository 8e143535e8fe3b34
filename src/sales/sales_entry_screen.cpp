/*
 * Entry screen for one kind's daily sales. The date picker drives the grid: changing the date, or
 * leaving the picker, reloads that day's rows. Choosing a milk type looks up its rate, and any
 * change to the litres or the rate works out the shown amount again. Save checks the session, milk
 * type and litres, then stores the sale keyed by date, session and milk type, and reloads. A
 * clicked grid row fills the fields and sets selected_, the key that Delete uses.
 */
#include "sales/sales_entry_screen.h"

#include "masters/screen_parts.h"
#include "sales/sale_screen_parts.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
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

namespace sales {
namespace {

// Columns 1 to 6 hold the six fields salesRows returns, in that order; chooseRow reads them back
// by these positions.
const QString kSalesGridFormat =
    QStringLiteral("|^ Receipt Date         |^ AM Or PM|^ Milk Type                |^ Ltrs                    |^ Rate "
                   "                 |^ Amount                 ");
const QString kInvalidSession = QStringLiteral("Invalid Session");
const QString kInvalidMilkType = QStringLiteral("Invalid Milk Type");

} // namespace

SalesEntryScreen::SalesEntryScreen(SaleKind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    // The widgets must exist before wireFields connects them, so build runs first.
    build();
    wireFields();
    if (kind_ == SaleKind::Local) {
        bool probed = false;
        // Reading today's local sales probes the table; a failure is swallowed, probed stays
        // false, and the tables are made with the grid left unloaded.
        services::ignoringFailure("reading the local sales", [&] {
            salesRows(services::mainDb(), kind_, dtpReceiptDate->date());
            probed = true;
        });
        if (probed)
            loadSalesGrid();
        else
            makeLocalTables(services::mainDb());
    } else {
        loadSalesGrid();
    }
    // A blank header cell means no load set the columns, so the format is applied to show headers
    // on the empty grid.
    if (flgEntryGrid->textMatrix(0, 1).isEmpty())
        flgEntryGrid->setFormatString(kSalesGridFormat);
    ui::placeForm(this);
    masters::fixedChildFrame(this);
    setFixedSize(sizeHint());
}

void SalesEntryScreen::build()
{
    const bool local = kind_ == SaleKind::Local;
    setWindowTitle(local ? QStringLiteral("LOCAL SALES") : QStringLiteral("SAMPLE_SALES"));
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, local ? QStringLiteral("LOCAL SALES ENTRY .")
                                                          : QStringLiteral("SAMPLE SALES ENTRY ."));
    dtpReceiptDate = new QDateEdit(services::today(), this);
    dtpReceiptDate->setObjectName(QStringLiteral("dtpReceiptDate"));
    dtpReceiptDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpReceiptDate->setCalendarPopup(true);
    cmbSession = masters::choiceBox("cmbSession", kSessions, this);
    cmbMilkType = masters::choiceBox("cmbMilkType", kMilkTypes, this);
    txtLtrs = masters::textField("txtLtrs", this);
    txtRate = masters::textField("txtRate", this);
    // Rate and amount are filled only by the program, from the rate lookup, a grid row or
    // showAmount, so the user never types them.
    txtRate->setEnabled(false);
    txtAmount = masters::textField("txtAmount", this);
    txtAmount->setEnabled(false);
    cmdSave = masters::commandButton("cmdSave", QStringLiteral("Save / Modify"), this);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);

    auto *fields = new QHBoxLayout;
    fields->addLayout(labelled(QStringLiteral("Receipt Dt ."), dtpReceiptDate, this));
    fields->addLayout(labelled(QStringLiteral("AM / PM ."), cmbSession, this));
    fields->addLayout(labelled(QStringLiteral("Milk Type ."), cmbMilkType, this));
    fields->addLayout(labelled(QStringLiteral("Liters ."), txtLtrs, this));
    fields->addLayout(labelled(QStringLiteral("Rate ."), txtRate, this));
    fields->addLayout(labelled(QStringLiteral("Amount ."), txtAmount, this));
    frame->addLayout(fields, 0, 0);
    frame->addWidget(cmdSave, 1, 0);

    flgEntryGrid = rowsGrid(this, "flgEntryGrid", {760, 260}, Command1, cmdExit);
    // The date has the focus at the start, so Enter walks the fields in order from the date.
    dtpReceiptDate->setFocus(Qt::OtherFocusReason);
}

void SalesEntryScreen::wireFields()
{
    ui::focusHighlight(cmbSession);
    ui::focusHighlight(cmbMilkType);
    ui::focusHighlight(txtLtrs);
    ui::decimalKeyFilter(txtLtrs);
    ui::comboAutoComplete(cmbSession);
    ui::comboAutoComplete(cmbMilkType);
    ui::comboValueCheck(cmbSession, kSessions, {.message = kInvalidSession});
    ui::comboValueCheck(cmbMilkType, kMilkTypes, {.message = kInvalidMilkType});
    ui::gridFocusMark(flgEntryGrid);
    ui::enterMovesFocus(dtpReceiptDate, masters::enterTo(cmbSession));
    ui::enterMovesFocus(cmbSession, twoWay(cmbMilkType, dtpReceiptDate));
    ui::enterMovesFocus(cmbMilkType, twoWay(txtLtrs, cmbSession));
    // From the litres, Enter goes on to Save / Modify and Left goes back to the milk type.
    ui::enterMovesFocus(txtLtrs, twoWay(cmdSave, cmbMilkType));
    ui::enterPressesButton(cmdSave);
    ui::enterPressesButton(Command1);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);

    // A date change reloads the grid, and leaving the picker reloads it again from the picker's
    // current date.
    connect(dtpReceiptDate, &QDateEdit::dateChanged, this, ui::guarded([this] { loadSalesGrid(); }));
    ui::onFocusLost(dtpReceiptDate, ui::guarded([this] { loadSalesGrid(); }));
    // editTextChanged fires on each keystroke, and activated also fires when the already shown
    // item is picked from the list, which leaves the text unchanged.
    connect(cmbMilkType, &QComboBox::editTextChanged, this, ui::guarded([this] { lookUpRate(); }));
    connect(cmbMilkType, &QComboBox::activated, this, ui::guarded([this] { lookUpRate(); }));
    // A change to the rate also refires this, so the rate that lookUpRate or chooseRow writes
    // updates the amount too.
    connect(txtLtrs, &QLineEdit::textChanged, this, ui::guarded([this] { showAmount(); }));
    connect(txtRate, &QLineEdit::textChanged, this, ui::guarded([this] { showAmount(); }));
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteSale(); }));
    connect(flgEntryGrid, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));
}

void SalesEntryScreen::loadSalesGrid()
{
    const QDate date = dtpReceiptDate->date();
    // The date is captured when the load starts, so the grid shows that date's rows.
    masters::loadGrid(
        *flgEntryGrid, [this, date](const QSqlDatabase &db) { return salesRows(db, kind_, date); }, kSalesGridFormat);
}

void SalesEntryScreen::lookUpRate()
{
    const QString milkType = cmbMilkType->currentText();
    if (milkType.isEmpty()) {
        txtRate->clear();
        return;
    }
    // Only a milk type of the list has a rate; a half-typed text reads as one without.
    const double rate = kMilkTypes.contains(milkType) ? rateOf(services::mainDb(), kind_, milkType) : 0.0;
    txtRate->setText(services::shortText(rate));
}

void SalesEntryScreen::showAmount()
{
    txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
}

void SalesEntryScreen::save()
{
    const QString session = cmbSession->currentText();
    const QString milkType = cmbMilkType->currentText();
    if (refused(cmbSession, choiceRefusal(session, kSessions, QStringLiteral("Select AM Or PM"), kInvalidSession)) ||
        refused(cmbMilkType,
                choiceRefusal(milkType, kMilkTypes, QStringLiteral("Select Milk Type"), kInvalidMilkType)) ||
        refused(txtLtrs,
                quantityRefusal(txtLtrs->text(), QStringLiteral("Enter Ltrs"), QStringLiteral("Invalid Ltrs"))))
        return;
    // quantityRefusal has already accepted the litres text, so plainQuantity returns a value here.
    const double ltrs = *plainQuantity(txtLtrs->text());
    // The rate is the program's own text (looked up or read back from the grid).
    const double rate = services::leadingNumber(txtRate->text());
    const Sale sale{.key = {dtpReceiptDate->date(), session, milkType},
                    .ltrs = ltrs,
                    .rate = rate,
                    .amount = services::roundEven(ltrs * rate, 4)};
    saveSale(services::mainDb(), kind_, sale);
    // The date stays set for the next entry. Clearing the litres makes showAmount blank the
    // amount, because amountText is empty when either text is empty.
    cmbSession->setEditText(QString());
    cmbMilkType->setEditText(QString());
    txtRate->clear();
    txtLtrs->clear();
    // The grid reloads for the same date, so a sale saved with 0 litres no longer shows.
    loadSalesGrid();
    cmbSession->setFocus(Qt::OtherFocusReason);
}

void SalesEntryScreen::chooseRow()
{
    const int row = flgEntryGrid->row();
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    // The grid's date text is parsed back as dd/MM/yyyy; if the text does not fit that format the
    // date is invalid and Delete skips the delete.
    selected_ = {QDate::fromString(flgEntryGrid->textMatrix(row, 1), QStringLiteral("dd/MM/yyyy")),
                 flgEntryGrid->textMatrix(row, 2), flgEntryGrid->textMatrix(row, 3)};
    cmbSession->setEditText(selected_.session);
    // Setting the milk type fires lookUpRate and writes the list's current rate; the next line
    // then replaces it with the rate stored on the sale.
    cmbMilkType->setEditText(selected_.milkType);
    txtLtrs->setText(flgEntryGrid->textMatrix(row, 4));
    txtRate->setText(flgEntryGrid->textMatrix(row, 5));
}

void SalesEntryScreen::deleteSale()
{
    // Before any row is chosen the key names no sale and nothing goes.
    if (selected_.date.isValid())
        sales::deleteSale(services::mainDb(), kind_, selected_);
    // The grid reloads even when nothing was deleted.
    loadSalesGrid();
}

} // namespace sales
