/*
 * Two Qt screens built on the sales functions. The first keeps a dairy rate and a centre rate for
 * each milk type. The second enters the dairy's figures for a date, session and milk type, and
 * values them as they are typed. Each screen builds its widgets, wires keys and signals through ui
 * helpers with every handler wrapped in ui::guarded, and then loads its grid from the main
 * database. A click on a grid row stores that row's key in a member, and Delete acts on the stored
 * key. On the invoice screen, editing the milk type reloads the rates, editing FAT or SNF revalues
 * the invoice, and leaving the milk type loads the society's totals into hidden fields.
 */
#include "sales/dairy_invoice_screen.h"

#include "masters/screen_parts.h"
#include "sales/sale_screen_parts.h"
#include "sales/sales.h"
#include "services/app_state.h"
#include "services/database.h"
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

// chooseRow reads the milk type, dairy rate and society rate from columns 1, 2 and 3, which line
// up with the headings that follow S No.
const QString kRateGridFormat =
    QStringLiteral("^ S No |^ Milk Type                  |^ Dairy Rate              |^ Society Rate            ");
// The heading list begins with an unheaded column, so Invoice Dt heads column 1. chooseRow reads
// the date there, the session from column 2 and the milk type from column 3.
const QString kInvoiceGridFormat =
    QStringLiteral("|^ Invoice Dt            |^ AM/PM|^ Milk Type  |^ KGs        |^ Ltrs       |^ FAT  |^ SNF  "
                   "|^ Rate   |^ KG's Amount  |^ Ltrs Amount");
const QString kInvalidMilkType = QStringLiteral("Invalid Milk Type");
const QString kInvalidSession = QStringLiteral("Invalid Session");

// Gives a read-only, centred box for a value the screen looks up or computes; the user never types
// into it.
QLineEdit *resultField(const char *name, QWidget *parent)
{
    QLineEdit *field = masters::textField(name, parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

// A rate typed into the list: empty gives its own message, anything but a plain
// decimal number is refused before it reaches the table.
bool rateRefused(QLineEdit *field, const QString &emptyMessage)
{
    return refused(field, quantityRefusal(field->text(), emptyMessage, QStringLiteral("Invalid Rate")));
}

} // namespace

// ---- DAIRY_INVOICE_RATES -------------------------------------------------------------

DairyInvoiceRatesScreen::DairyInvoiceRatesScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("DAIRY_INVOICE_RATES"));
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, QStringLiteral("DAIRY INVOICE RATES ."));
    cmbMilkType = masters::choiceBox("cmbMilkType", kMilkTypes, this);
    cmbMilkType->setMinimumWidth(160);
    txtRate = masters::textField("txtRate", this);
    txtRate->setAlignment(Qt::AlignCenter);
    txtSocietyRate = masters::textField("txtSocietyRate", this);
    txtSocietyRate->setAlignment(Qt::AlignCenter);
    cmdAdd = masters::commandButton("cmdAdd", QStringLiteral("Save / Modify"), this);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);
    // The effective date every saved pair carries: the picker is never shown, so it keeps
    // the first day the program knows.
    dtpEffectiveDate = new QDateEdit(QDate(1900, 1, 1), this);
    dtpEffectiveDate->setObjectName(QStringLiteral("dtpEffectiveDate"));
    dtpEffectiveDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpEffectiveDate->hide();

    frame->addWidget(masters::fieldLabel(QStringLiteral("Milk Type ."), this), 0, 0);
    frame->addWidget(cmbMilkType, 0, 1);
    frame->addWidget(masters::fieldLabel(QStringLiteral("Dairy Rate"), this), 1, 0);
    frame->addWidget(txtRate, 1, 1);
    frame->addWidget(masters::fieldLabel(QStringLiteral("Center Rate"), this), 2, 0);
    frame->addWidget(txtSocietyRate, 2, 1);
    frame->addWidget(cmdAdd, 3, 1);
    // The grid is created last, after the fields and buttons, because chooseRow and loadRateGrid
    // work on it.
    flgSamplsSaleRates = rowsGrid(this, "flgSamplsSaleRates", {560, 200}, Command1, cmdExit);

    ui::focusHighlight(cmbMilkType);
    ui::focusHighlight(txtRate);
    ui::focusHighlight(txtSocietyRate);
    // Only the two rate boxes get the decimal key filter; the milk type is checked by
    // comboValueCheck instead.
    ui::decimalKeyFilter(txtRate);
    ui::decimalKeyFilter(txtSocietyRate);
    ui::comboAutoComplete(cmbMilkType);
    ui::comboValueCheck(cmbMilkType, kMilkTypes, {.message = kInvalidMilkType});
    ui::gridFocusMark(flgSamplsSaleRates);
    // Left arrow in the milk type box would aim at the hidden picker: it stays put.
    ui::enterMovesFocus(cmbMilkType, masters::enterTo(txtRate));
    // twoWay gives each rate box both a next field and a previous one, so the chain runs milk
    // type, dairy rate, centre rate, Save and back.
    ui::enterMovesFocus(txtRate, twoWay(txtSocietyRate, cmbMilkType));
    ui::enterMovesFocus(txtSocietyRate, twoWay(cmdAdd, txtRate));
    ui::enterPressesButton(cmdAdd);
    ui::enterPressesButton(Command1);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    connect(cmdAdd, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteRates(); }));
    connect(flgSamplsSaleRates, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));

    // The grid already exists at this point, so the first load can run before the form is placed
    // and its size is fixed.
    loadRateGrid();
    ui::placeForm(this);
    masters::fixedChildFrame(this);
    setFixedSize(sizeHint());
}

void DairyInvoiceRatesScreen::loadRateGrid()
{
    // The lambda only adapts invoiceRateRows to the database handle that loadGrid passes in.
    masters::loadGrid(
        *flgSamplsSaleRates, [](const QSqlDatabase &db) { return invoiceRateRows(db); }, kRateGridFormat);
    // If the heading cell of column 1 is empty after the load, the headings are set again from the
    // format so the grid keeps its column titles.
    if (flgSamplsSaleRates->textMatrix(0, 1).isEmpty())
        flgSamplsSaleRates->setFormatString(kRateGridFormat);
}

void DairyInvoiceRatesScreen::save()
{
    const QString milkType = cmbMilkType->currentText();
    // Checking stops at the first refusal: the milk type first, then the dairy rate, then the
    // centre rate, each with its own message.
    if (refused(cmbMilkType,
                choiceRefusal(milkType, kMilkTypes, QStringLiteral("Select Milk Type"), kInvalidMilkType)) ||
        rateRefused(txtRate, QStringLiteral("Enter Rate")) ||
        rateRefused(txtSocietyRate, QStringLiteral("Enter Society Rate")))
        return;
    // Both dereferences rely on rateRefused having already refused any text that is not a plain
    // number.
    const InvoiceRates rates{*plainQuantity(txtRate->text()), *plainQuantity(txtSocietyRate->text())};
    // Saving a milk type that already has a pair overwrites it, so one button both adds and
    // modifies. The effective date comes from the hidden picker.
    saveInvoiceRates(services::mainDb(), milkType, rates, dtpEffectiveDate->date());
    loadRateGrid();
    // The fields are cleared only once the save and reload have returned; a refusal returns
    // earlier and keeps them for correction.
    cmbMilkType->setEditText(QString());
    txtRate->clear();
    txtSocietyRate->clear();
    cmbMilkType->setFocus(Qt::OtherFocusReason);
}

void DairyInvoiceRatesScreen::chooseRow()
{
    // Row 0 is the heading row, and a row with an empty milk type cell is blank, so neither one
    // sets a selection.
    const int row = flgSamplsSaleRates->row();
    if (row < 1 || flgSamplsSaleRates->textMatrix(row, 1).isEmpty())
        return;
    // The milk type is kept apart from the combo box, so Delete removes the clicked row's milk
    // type even if the box is edited afterwards.
    selectedMilkType_ = flgSamplsSaleRates->textMatrix(row, 1);
    txtRate->setText(flgSamplsSaleRates->textMatrix(row, 2));
    txtSocietyRate->setText(flgSamplsSaleRates->textMatrix(row, 3));
    // Filling the box and both rates lets Save modify this pair directly.
    cmbMilkType->setEditText(selectedMilkType_);
}

void DairyInvoiceRatesScreen::deleteRates()
{
    // Deletes every rate row of the milk type last chosen in the grid; the typed fields play no
    // part.
    deleteInvoiceRates(services::mainDb(), selectedMilkType_);
    loadRateGrid();
    cmbMilkType->setEditText(QString());
    txtRate->clear();
    txtSocietyRate->clear();
}

// ---- DAIRY_INVOICE_NEW ---------------------------------------------------------------

DairyInvoiceScreen::DairyInvoiceScreen(QWidget *parent) : QWidget(parent)
{
    // The order matters: wireFields connects to widgets that build creates, and loadInvoiceGrid
    // reads the date picker and the grid.
    build();
    wireFields();
    loadInvoiceGrid();
    ui::placeForm(this);
    masters::fixedChildFrame(this);
    setFixedSize(sizeHint());
}

void DairyInvoiceScreen::build()
{
    setWindowTitle(QStringLiteral("DAIRY INVOICE ENTRY"));
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, QStringLiteral("DAIRY INVOICE ENTRY ."));
    dtpReceiptDate = new QDateEdit(services::today(), this);
    dtpReceiptDate->setObjectName(QStringLiteral("dtpReceiptDate"));
    dtpReceiptDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpReceiptDate->setCalendarPopup(true);
    cmbSession = masters::choiceBox("cmbSession", kSessions, this);
    cmbMilkType = masters::choiceBox("cmbMilkType", kMilkTypes, this);
    txtKGs = masters::textField("txtKGs", this);
    txtLtrs = masters::textField("txtLtrs", this);
    txtFat = masters::textField("txtFat", this);
    txtSnf = masters::textField("txtSnf", this);
    // These boxes are filled by loadInvoiceRates, recalculateInvoice and save, never by typing.
    txtDairyRate = resultField("txtDairyRate", this);
    txtSocietyRate = resultField("txtSocietyRate", this);
    txtDairyRatePerLtr = resultField("txtDairyRatePerLtr", this);
    txtDairyAmount = resultField("txtDairyAmount", this);
    txtDairyLtrsAmount = resultField("txtDairyLtrsAmount", this);
    // The centre's figures and the society's totals are filled and saved but never shown.
    txtSocietyRatePerLtr = resultField("txtSocietyRatePerLtr", this);
    txtSocietyAmount = resultField("txtSocietyAmount", this);
    txtSocKgs = resultField("txtSocKgs", this);
    txtSocLtrs = resultField("txtSocLtrs", this);
    txtSocFAT = resultField("txtSocFAT", this);
    txtSocSNF = resultField("txtSocSNF", this);
    for (QLineEdit *hidden : {txtSocietyRatePerLtr, txtSocietyAmount, txtSocKgs, txtSocLtrs, txtSocFAT, txtSocSNF})
        hidden->hide();
    cmdSave = masters::commandButton("cmdSave", QStringLiteral("Save"), this);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);

    auto *fields = new QHBoxLayout;
    fields->addLayout(labelled(QStringLiteral("Receipt Dt ."), dtpReceiptDate, this));
    fields->addLayout(labelled(QStringLiteral("AM / PM ."), cmbSession, this));
    fields->addLayout(labelled(QStringLiteral("Milk Type ."), cmbMilkType, this));
    fields->addLayout(labelled(QStringLiteral("KGs ."), txtKGs, this));
    fields->addLayout(labelled(QStringLiteral("Liters ."), txtLtrs, this));
    fields->addLayout(labelled(QStringLiteral("FAT ."), txtFat, this));
    fields->addLayout(labelled(QStringLiteral("SNF ."), txtSnf, this));
    frame->addLayout(fields, 0, 0);
    auto *results = new QHBoxLayout;
    results->addLayout(labelled(QStringLiteral("Dairy Rate."), txtDairyRate, this));
    results->addLayout(labelled(QStringLiteral("Center Rate ."), txtSocietyRate, this));
    results->addLayout(labelled(QStringLiteral("Dairy Rate"), txtDairyRatePerLtr, this));
    results->addLayout(labelled(QStringLiteral("Dairy KG Amt"), txtDairyAmount, this));
    results->addLayout(labelled(QStringLiteral("Dairy Ltr Amt"), txtDairyLtrsAmount, this));
    frame->addLayout(results, 1, 0);
    frame->addWidget(cmdSave, 2, 0);

    flgEntryGrid = rowsGrid(this, "flgEntryGrid", {900, 260}, Command1, cmdExit);
    // Focus starts on the date, so entry runs through date, session, milk type and the four
    // figures in order.
    dtpReceiptDate->setFocus(Qt::OtherFocusReason);
}

void DairyInvoiceScreen::wireFields()
{
    for (QWidget *field : std::initializer_list<QWidget *>{cmbSession, cmbMilkType, txtKGs, txtLtrs, txtFat, txtSnf})
        ui::focusHighlight(field);
    for (QLineEdit *field : {txtKGs, txtLtrs, txtFat, txtSnf})
        ui::decimalKeyFilter(field);
    ui::comboAutoComplete(cmbSession);
    ui::comboAutoComplete(cmbMilkType);
    // Only the session has a value check of its own. An unknown milk type is reported by
    // loadSocietyTotals when that box loses focus.
    ui::comboValueCheck(cmbSession, kSessions, {.message = kInvalidSession});
    ui::gridFocusMark(flgEntryGrid);
    ui::enterMovesFocus(dtpReceiptDate, masters::enterTo(cmbSession));
    // Enter moves on only from a filled field; Left arrow goes back one field and, in the
    // milk type box, empties it.
    const auto step = [](QWidget *next, QWidget *previous, ui::EnterForm form = ui::EnterForm::Guarded) {
        // Builds the EnterMove for one field. Guarded is the default form, and only the milk type
        // box passes GuardedClearing.
        ui::EnterMove move;
        move.form = form;
        move.next = next;
        move.previous = previous;
        return move;
    };
    ui::enterMovesFocus(cmbSession, step(cmbMilkType, dtpReceiptDate));
    ui::enterMovesFocus(cmbMilkType, step(txtKGs, cmbSession, ui::EnterForm::GuardedClearing));
    ui::enterMovesFocus(txtKGs, step(txtLtrs, cmbMilkType));
    ui::enterMovesFocus(txtLtrs, step(txtFat, txtKGs));
    ui::enterMovesFocus(txtFat, step(txtSnf, txtLtrs));
    ui::enterMovesFocus(txtSnf, step(cmdSave, txtFat));
    ui::enterPressesButton(cmdSave);
    ui::enterPressesButton(Command1);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);

    // The grid follows the date both when it changes and when the picker loses focus, so the list
    // stays on the date in the picker.
    connect(dtpReceiptDate, &QDateEdit::dateChanged, this, ui::guarded([this] { loadInvoiceGrid(); }));
    ui::onFocusLost(dtpReceiptDate, ui::guarded([this] { loadInvoiceGrid(); }));
    // Returning to the date clears the session and milk type, and returning to the session clears
    // the milk type, so the key is picked again in order.
    ui::onFocusGained(dtpReceiptDate, ui::guarded([this] {
                          cmbSession->setEditText(QString());
                          cmbMilkType->setEditText(QString());
                      }));
    ui::onFocusGained(cmbSession, ui::guarded([this] { cmbMilkType->setEditText(QString()); }));
    // The hidden society fields are blanked when the milk type box gains focus and refilled by
    // loadSocietyTotals when it loses focus. This way totals for the previous milk type do not
    // linger while the box is edited.
    ui::onFocusGained(cmbMilkType, ui::guarded([this] {
                          for (QLineEdit *f : {txtSocKgs, txtSocLtrs, txtSocFAT, txtSocSNF})
                              f->clear();
                      }));
    ui::onFocusLost(cmbMilkType, ui::guarded([this] { loadSocietyTotals(); }));
    // This fires on every keystroke, so the rate boxes follow the text as it is typed.
    connect(cmbMilkType, &QComboBox::editTextChanged, this, ui::guarded([this] { loadInvoiceRates(); }));
    // Only FAT and SNF revalue the invoice. KGs and Ltrs edits only clear amounts when emptied, so
    // a changed quantity gets its new amounts once FAT or SNF is edited, or at save.
    connect(txtFat, &QLineEdit::textChanged, this, ui::guarded([this] { recalculateInvoice(); }));
    connect(txtSnf, &QLineEdit::textChanged, this, ui::guarded([this] { recalculateInvoice(); }));
    connect(txtKGs, &QLineEdit::textChanged, this, ui::guarded([this] { clearOnKgs(); }));
    connect(txtLtrs, &QLineEdit::textChanged, this, ui::guarded([this] { clearOnLtrs(); }));
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteInvoice(); }));
    connect(flgEntryGrid, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));
}

void DairyInvoiceScreen::loadInvoiceGrid()
{
    // The date is captured by value for the query lambda.
    const QDate date = dtpReceiptDate->date();
    masters::loadGrid(
        *flgEntryGrid, [date](const QSqlDatabase &db) { return invoiceRows(db, date); }, kInvoiceGridFormat);
    if (flgEntryGrid->textMatrix(0, 1).isEmpty())
        flgEntryGrid->setFormatString(kInvoiceGridFormat);
}

void DairyInvoiceScreen::loadInvoiceRates()
{
    const QString milkType = cmbMilkType->currentText();
    if (milkType.isEmpty()) {
        txtDairyRate->clear();
        txtSocietyRate->clear();
        return;
    }
    // A half-typed milk type has no pair and reads as one without.
    const InvoiceRates rates = kMilkTypes.contains(milkType)
                                   ? invoiceRatesOf(services::mainDb(), milkType).value_or(InvoiceRates{})
                                   : InvoiceRates{};
    // value_or turns a known milk type with no stored pair into the default-constructed pair, so
    // both boxes show that pair instead of staying blank.
    txtDairyRate->setText(services::shortText(rates.dairy));
    txtSocietyRate->setText(services::shortText(rates.society));
}

void DairyInvoiceScreen::loadSocietyTotals()
{
    const QString milkType = cmbMilkType->currentText();
    if (milkType.isEmpty())
        return;
    // An unknown milk type raises the message and takes focus back, but the function carries on.
    // If a session is chosen, the totals are still fetched.
    if (!kMilkTypes.contains(milkType)) {
        services::critical(kInvalidMilkType);
        cmbMilkType->setFocus(Qt::OtherFocusReason);
    }
    // Without a session there is no key to total, so the hidden fields keep the blanks set when
    // the box gained focus.
    if (cmbSession->currentText().isEmpty())
        return;
    // society_ keeps these totals. save fetches its own copy again and does not read them.
    society_ = societyTotals(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText(), milkType);
    txtSocKgs->setText(services::shortText(society_.kgs));
    txtSocLtrs->setText(services::shortText(society_.ltrs));
    txtSocFAT->setText(services::shortText(society_.fat));
    txtSocSNF->setText(services::shortText(society_.snf));
}

InvoiceFigures DairyInvoiceScreen::typedFigures() const
{
    // leadingNumber reads each box's text. The rates come from the boxes that loadInvoiceRates
    // filled, not from the database.
    return {.milkType = cmbMilkType->currentText(),
            .kgs = services::leadingNumber(txtKGs->text()),
            .ltrs = services::leadingNumber(txtLtrs->text()),
            .fat = services::leadingNumber(txtFat->text()),
            .snf = services::leadingNumber(txtSnf->text()),
            .rates = {services::leadingNumber(txtDairyRate->text()), services::leadingNumber(txtSocietyRate->text())}};
}

void DairyInvoiceScreen::recalculateInvoice()
{
    // If any of these five inputs is empty, every computed box is cleared, so no value from older
    // inputs stays on show. The centre rate is not one of the five.
    const bool incomplete = txtFat->text().isEmpty() || txtSnf->text().isEmpty() || txtKGs->text().isEmpty() ||
                            txtLtrs->text().isEmpty() || txtDairyRate->text().isEmpty();
    if (incomplete) {
        for (QLineEdit *f :
             {txtDairyRatePerLtr, txtSocietyRatePerLtr, txtDairyAmount, txtDairyLtrsAmount, txtSocietyAmount})
            f->clear();
        return;
    }
    // Example for COW: FAT 4.0, SNF 8.5 and a dairy rate of 20 give a rate per litre of (4.0 +
    // 8.5) × 20 / 100 = 2.5. With 100 KGs and 97 Ltrs, the amounts are 250 and 242.5.
    const InvoiceValue v = liveValue(typedFigures());
    txtDairyAmount->setText(services::shortText(v.dairyAmount));
    txtDairyLtrsAmount->setText(services::shortText(v.dairyLtrsAmount));
    txtDairyRatePerLtr->setText(services::shortText(v.dairyRatePerLtr));
    txtSocietyAmount->setText(services::shortText(v.societyAmount));
    txtSocietyRatePerLtr->setText(services::shortText(v.societyRatePerLtr));
}

void DairyInvoiceScreen::clearOnKgs()
{
    // Nothing is filled in here. Only emptying the KGs box clears the two amounts that depend on
    // it.
    if (!txtKGs->text().isEmpty())
        return;
    txtSocietyAmount->clear();
    txtDairyAmount->clear();
}

void DairyInvoiceScreen::clearOnLtrs()
{
    // The society amount comes from the centre rate and the litres, so it is cleared when either
    // box is empty.
    if (txtLtrs->text().isEmpty() || txtSocietyRate->text().isEmpty())
        txtSocietyAmount->clear();
}

void DairyInvoiceScreen::save()
{
    const QString session = cmbSession->currentText();
    const QString milkType = cmbMilkType->currentText();
    const std::pair<QLineEdit *, QString> typed[] = {{txtKGs, QStringLiteral("Enter KGs")},
                                                     {txtLtrs, QStringLiteral("Enter Ltrs")},
                                                     {txtFat, QStringLiteral("Enter FAT")},
                                                     {txtSnf, QStringLiteral("Enter SNF")}};
    // Checking stops at the first empty field in screen order: session, milk type, KGs, Ltrs, FAT,
    // SNF. Each refusal has its own prompt.
    if (refused(cmbSession, session.isEmpty() ? std::optional(QStringLiteral("Select AM Or PM")) : std::nullopt) ||
        refused(cmbMilkType, milkType.isEmpty() ? std::optional(QStringLiteral("Select Milk Type")) : std::nullopt))
        return;
    for (const auto &[field, message] : typed) {
        if (refused(field, field->text().isEmpty() ? std::optional(message) : std::nullopt))
            return;
    }
    // Only what reads whole as a number of a known session and milk type is stored.
    bool plain = kSessions.contains(session) && kMilkTypes.contains(milkType);
    for (const auto &[field, message] : typed)
        plain = plain && plainQuantity(field->text()).has_value();
    // Any failure here gives the single "Invalid Entry" message, with no field refused or focused.
    if (!plain) {
        services::critical(QStringLiteral("Invalid Entry"));
        return;
    }
    // The centre's value and the society's totals are taken afresh from the fields as
    // they stand now, so a figure changed after the live valuation is never stored stale.
    DairyInvoice invoice{.date = dtpReceiptDate->date(), .session = session, .figures = typedFigures()};
    invoice.society = societyTotals(services::mainDb(), invoice.date, session, milkType);
    // savedValue rounds the amounts for milk types other than buffalo. The boxes show it because
    // saveInvoice derives its values with savedValue from these same figures.
    const InvoiceValue v = savedValue(invoice.figures);
    txtDairyRatePerLtr->setText(services::shortText(v.dairyRatePerLtr));
    txtDairyAmount->setText(services::shortText(v.dairyAmount));
    txtDairyLtrsAmount->setText(services::shortText(v.dairyLtrsAmount));
    saveInvoice(services::mainDb(), invoice);
    // The member takes the totals that were just stored, as loadSocietyTotals would leave them.
    society_ = invoice.society;

    for (QComboBox *c : {cmbSession, cmbMilkType})
        c->setEditText(QString());
    for (QLineEdit *f : {txtKGs, txtLtrs, txtFat, txtSnf, txtDairyRate, txtSocKgs, txtSocLtrs, txtSocFAT, txtSocSNF,
                         txtSocietyRate, txtSocietyRatePerLtr, txtDairyRatePerLtr, txtDairyLtrsAmount})
        f->clear();
    // The grid reloads for the picker's date, which is the date just saved, so the new row shows
    // at once.
    loadInvoiceGrid();
    cmbSession->setFocus(Qt::OtherFocusReason);
}

void DairyInvoiceScreen::chooseRow()
{
    const int row = flgEntryGrid->row();
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    // The grid shows dates as dd/MM/yyyy. Text that does not parse gives an invalid date, which
    // deleteInvoice treats as no selection.
    selectedReceiptDate_ = QDate::fromString(flgEntryGrid->textMatrix(row, 1), QStringLiteral("dd/MM/yyyy"));
    selectedSession_ = flgEntryGrid->textMatrix(row, 2);
    selectedMilkType_ = flgEntryGrid->textMatrix(row, 3);
}

void DairyInvoiceScreen::deleteInvoice()
{
    // Before any row is chosen the keys name no invoice and nothing goes.
    if (selectedReceiptDate_.isValid())
        sales::deleteInvoice(services::mainDb(), selectedReceiptDate_, selectedSession_, selectedMilkType_);
    // The grid reloads even when nothing was deleted.
    loadInvoiceGrid();
}

} // namespace sales
