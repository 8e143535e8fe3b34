/*
 * Builds the rate-list screen for one sale kind: a milk type choice, a rate field, Save / Modify,
 * Delete, Exit, and a grid of the stored rates. Clicking a grid row copies its milk type and rate
 * into the fields and remembers the milk type as the Delete target. Save checks both fields,
 * writes through saveRate, reloads the grid and clears the fields. kind_ decides which rate table
 * every read and write uses. For the local kind, the constructor first probes the table and makes
 * the local tables when that read fails.
 */
#include "sales/sale_rates_screen.h"

#include "masters/screen_parts.h"
#include "sales/sale_screen_parts.h"
#include "services/database.h"
#include "services/errors.h"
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

namespace sales {
namespace {

// Column 1 holds the milk type and column 2 the rate; chooseRow reads them back from those
// positions.
const QString kRateGridFormat =
    QStringLiteral("^ S No |^ Milk Type                       |^ Rate                         ");
const QString kInvalidMilkType = QStringLiteral("Invalid Milk Type");

} // namespace

SaleRatesScreen::SaleRatesScreen(SaleKind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    const bool local = kind_ == SaleKind::Local;
    setWindowTitle(local ? QStringLiteral("LOCAL SALE RATES") : QStringLiteral("SAMPLE_SALE_RATES"));
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, local ? QStringLiteral("LOCAL SALE RATES .")
                                                          : QStringLiteral("SAMPLE SALE RATES ."));
    cmbMilkType = masters::choiceBox("cmbMilkType", kMilkTypes, this);
    cmbMilkType->setMinimumWidth(160);
    txtRate = masters::textField("txtRate", this);
    txtRate->setAlignment(Qt::AlignCenter);
    cmdAdd = masters::commandButton("cmdAdd", QStringLiteral("Save / Modify"), this);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);
    // The effective date every saved sample rate carries: the picker is never shown, so
    // it keeps the first day the program knows.
    dtpEffectiveDate = new QDateEdit(QDate(1900, 1, 1), this);
    dtpEffectiveDate->setObjectName(QStringLiteral("dtpEffectiveDate"));
    dtpEffectiveDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpEffectiveDate->hide();

    frame->addWidget(masters::fieldLabel(QStringLiteral("Milk Type ."), this), 0, 0);
    frame->addWidget(cmbMilkType, 0, 1);
    frame->addWidget(masters::fieldLabel(QStringLiteral("Rate"), this), 0, 2);
    frame->addWidget(txtRate, 0, 3);
    frame->addWidget(cmdAdd, 1, 1, 1, 3);
    // Command1 is the Delete button; rowsGrid places it beside Exit under the grid.
    flgSamplsSaleRates = rowsGrid(this, "flgSamplsSaleRates", {480, 200}, Command1, cmdExit);

    ui::focusHighlight(cmbMilkType);
    ui::focusHighlight(txtRate);
    ui::decimalKeyFilter(txtRate);
    ui::comboAutoComplete(cmbMilkType);
    ui::comboValueCheck(cmbMilkType, kMilkTypes, {.message = kInvalidMilkType});
    ui::gridFocusMark(flgSamplsSaleRates);
    ui::enterMovesFocus(cmbMilkType, masters::enterTo(txtRate));
    // From the rate, Enter goes on to Save / Modify and Left goes back to the milk type.
    ui::enterMovesFocus(txtRate, twoWay(cmdAdd, cmbMilkType));
    ui::enterPressesButton(cmdAdd);
    ui::enterPressesButton(Command1);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    connect(cmdAdd, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteRate(); }));
    connect(flgSamplsSaleRates, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));

    if (local) {
        bool probed = false;
        // If the local rate table cannot be read, the failure is swallowed and probed stays false.
        services::ignoringFailure("reading the local sale rates", [&] {
            rateRows(services::mainDb(), kind_);
            probed = true;
        });
        // After a failed probe the tables are made but the grid is not loaded, so it keeps its two
        // blank rows.
        if (probed)
            loadRateGrid();
        else
            makeLocalTables(services::mainDb());
    } else {
        // The sample tables are taken to exist already, so their grid is loaded with no probe.
        loadRateGrid();
    }
    // An empty header cell means nothing loaded the grid; setting the format still gives an empty
    // grid its column headers.
    if (flgSamplsSaleRates->textMatrix(0, 1).isEmpty())
        flgSamplsSaleRates->setFormatString(kRateGridFormat);
    ui::placeForm(this);
    masters::fixedChildFrame(this);
    setFixedSize(sizeHint());
}

void SaleRatesScreen::loadRateGrid()
{
    // The lambda reads kind_ through `this`, so each reload uses the screen's own rate table.
    masters::loadGrid(
        *flgSamplsSaleRates, [this](const QSqlDatabase &db) { return rateRows(db, kind_); }, kRateGridFormat);
}

void SaleRatesScreen::save()
{
    const QString milkType = cmbMilkType->currentText();
    // The checks run in order and stop at the first refusal, which shows its message and focuses
    // its field. Example: an empty milk type reports "Select Milk Type", and the rate is not
    // checked.
    if (refused(cmbMilkType,
                choiceRefusal(milkType, kMilkTypes, QStringLiteral("Select Milk Type"), kInvalidMilkType)) ||
        refused(txtRate,
                quantityRefusal(txtRate->text(), QStringLiteral("Enter Rate"), QStringLiteral("Invalid Rate"))))
        return;
    // quantityRefusal has already accepted this text, so plainQuantity returns a value here.
    const double rate = *plainQuantity(txtRate->text());
    // A sample rate takes the hidden picker's date; the local save ignores the date.
    saveRate(services::mainDb(), kind_, milkType, rate, dtpEffectiveDate->date());
    loadRateGrid();
    cmbMilkType->setEditText(QString());
    txtRate->clear();
    cmbMilkType->setFocus(Qt::OtherFocusReason);
}

void SaleRatesScreen::chooseRow()
{
    // Row 0 holds the headers, and a row with an empty milk type is one of the grid's blank rows;
    // clicks on either are ignored.
    const int row = flgSamplsSaleRates->row();
    if (row < 1 || flgSamplsSaleRates->textMatrix(row, 1).isEmpty())
        return;
    // Delete uses this remembered milk type, so editing the combo afterwards does not change which
    // rate Delete removes.
    selectedMilkType_ = flgSamplsSaleRates->textMatrix(row, 1);
    txtRate->setText(flgSamplsSaleRates->textMatrix(row, 2));
    cmbMilkType->setEditText(selectedMilkType_);
}

void SaleRatesScreen::deleteRate()
{
    // The sales:: prefix calls the free function that deletes from the table, not this member of
    // the same name.
    sales::deleteRate(services::mainDb(), kind_, selectedMilkType_);
    loadRateGrid();
    cmbMilkType->setEditText(QString());
    txtRate->clear();
}

} // namespace sales
