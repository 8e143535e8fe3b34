/*
 * Serves two entry sheets from one class, chosen at construction. Recoveries adds rows through
 * saveRecovery, and LoanBalances adds opening balances through saveLoanBalance. Both share the
 * date, type, producer and amount fields and one grid. The order options are created only for
 * Recoveries, and the row choice and Delete are wired only there. Enter walks from the date to the
 * type, producer and amount, then to Save, and a save reloads the grid.
 */
#include "accounts/recoveries_entry_screen.h"

#include "accounts/account_screen_parts.h"
#include "accounts/amounts.h"
#include "accounts/recoveries.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "store/producers.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {
namespace {

// Recovery grid headings. chooseRow reads cell 2 as the producer number, 4 as the type and 6 as
// the record number.
const QString kRecoveriesFormat = QStringLiteral(
    "^ S No |^ Recovery Date|^ Pr No   |Name                   |Recovery Type    |^ Amount         |^ Record No");
const QString kLoanBalancesFormat = QStringLiteral(
    "^ S No |^ As On Date|^ Pr No |Name               |Loan Recovery Name|^ OB     |^ Recovery |^ CB     ");

} // namespace

// sheet_ is set in the initialiser list because build and wireFields read it.
RecoveriesEntryScreen::RecoveriesEntryScreen(Sheet sheet, QWidget *parent) : QWidget(parent), sheet_(sheet)
{
    build();
    wireFields();
    fillTypeCombo(cmbRecoveryName, QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_name"));
    if (sheet_ == Sheet::Recoveries) {
        // "Entry Order " chosen on opening fills the grid with today's recoveries.
        optEntryOrder->setChecked(true);
        // Recoveries open on every type; loan balances open on the type the list shows once it is
        // filled.
        loadGrid(true);
    } else {
        loadGrid(false);
    }
    placeAccountScreen(this);
}

void RecoveriesEntryScreen::build()
{
    const bool recoveries = sheet_ == Sheet::Recoveries;
    setWindowTitle(recoveries ? QStringLiteral("RECOVERIES ENTRY") : QStringLiteral("LOAN BALANCES ENTRY"));
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, recoveries ? QStringLiteral("RECOVERIES ENTRY .")
                                                               : QStringLiteral("LOAN BALANCES ENTRY ."));
    int row = 0;
    // The order options take row 0 only on the recoveries sheet, so the fields below start one row
    // lower there.
    if (recoveries) {
        optEntryOrder = new QRadioButton(QStringLiteral("Entry Order "), this);
        optEntryOrder->setObjectName(QStringLiteral("optEntryOrder"));
        optPrducerNoOrder = new QRadioButton(QStringLiteral("Producer No Order "), this);
        optPrducerNoOrder->setObjectName(QStringLiteral("optPrducerNoOrder"));
        frame->addWidget(optEntryOrder, row, 1);
        frame->addWidget(optPrducerNoOrder, row, 3);
        ++row;
    }
    dtpReceiptDate = datePicker(this, "dtpReceiptDate");
    cmbRecoveryName = new QComboBox(this);
    cmbRecoveryName->setObjectName(QStringLiteral("cmbRecoveryName"));
    cmbRecoveryName->setMinimumWidth(220);
    txtProducerNo = masters::textField("txtProducerNo", this);
    txtProducerName = masters::textField("txtProducerName", this);
    txtProducerName->setEnabled(false);
    txtProducerName->setMinimumWidth(220);
    txtAmount = masters::textField("txtAmount", this);
    // A hidden field that lookUpProducer fills with the producer's cat value.
    txtMember = masters::textField("txtMember", this);
    txtMember->setEnabled(false);
    txtMember->hide();
    cmdSave = masters::commandButton("cmdSave", QStringLiteral("Save"), this);
    Command1 = masters::commandButton("Command1", QStringLiteral("Delete"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);

    frame->addWidget(
        masters::fieldLabel(recoveries ? QStringLiteral("Recovery Dt .") : QStringLiteral("As On Date ."), this), row,
        0);
    frame->addWidget(dtpReceiptDate, row, 1);
    frame->addWidget(
        masters::fieldLabel(recoveries ? QStringLiteral("Type Of Recovery .") : QStringLiteral("Loan Recovery Name ."),
                            this),
        row, 2);
    frame->addWidget(cmbRecoveryName, row, 3);
    ++row;
    frame->addWidget(masters::fieldLabel(recoveries ? QStringLiteral("PR No.") : QStringLiteral("PR No ."), this), row,
                     0);
    frame->addWidget(txtProducerNo, row, 1);
    frame->addWidget(masters::fieldLabel(QStringLiteral("Name ."), this), row, 2);
    frame->addWidget(txtProducerName, row, 3);
    ++row;
    frame->addWidget(masters::fieldLabel(QStringLiteral("Amount ."), this), row, 0);
    frame->addWidget(txtAmount, row, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    frame->addLayout(buttons, row, 3);

    flgRecoveries = accountGrid(this, "flgRecoveries");
    flgRecoveries->setMinimumSize(760, 320);
    // The grid goes under the frame in the screen's own layout. This cast takes that layout to be
    // the QVBoxLayout set up by masters::headedFrame.
    static_cast<QVBoxLayout *>(layout())->addWidget(flgRecoveries);
    if (recoveries) {
        // The order options stand above the fields but come last in the field order, so
        // Tab walks the fields as Enter does; the screen opens on the date.
        QWidget::setTabOrder(flgRecoveries, optEntryOrder);
        QWidget::setTabOrder(optEntryOrder, optPrducerNoOrder);
    }
    dtpReceiptDate->setFocus(Qt::OtherFocusReason);
}

void RecoveriesEntryScreen::wireFields()
{
    const bool recoveries = sheet_ == Sheet::Recoveries;
    ui::focusHighlight(cmbRecoveryName);
    ui::focusHighlight(txtProducerNo);
    ui::focusHighlight(txtAmount);
    ui::comboAutoComplete(cmbRecoveryName);
    ui::digitKeyFilter(txtProducerNo);
    // Recovery amounts use the decimal filter. Loan balances use the digit-only one, as the
    // producer number does.
    if (recoveries)
        ui::decimalKeyFilter(txtAmount);
    else
        ui::digitKeyFilter(txtAmount);

    ui::enterMovesFocus(dtpReceiptDate, {.form = ui::EnterForm::Plain, .next = cmbRecoveryName});
    ui::enterMovesFocus(cmbRecoveryName, {.form = ui::EnterForm::GuardedClearing,
                                          .next = txtProducerNo,
                                          .previous = dtpReceiptDate,
                                          .alsoCleared = {txtAmount}});
    ui::enterMovesFocus(txtProducerNo, {.form = ui::EnterForm::GuardedClearing,
                                        .next = txtAmount,
                                        .previous = cmbRecoveryName,
                                        .alsoCleared = {txtAmount, cmbRecoveryName}});
    ui::enterMovesFocus(txtAmount,
                        {.form = ui::EnterForm::GuardedClearing, .next = cmdSave, .previous = txtProducerNo});
    // The type must be one of the master recoveries, and the producer number must be registered,
    // before focus leaves. save runs both checks again.
    ui::comboValueCheck(cmbRecoveryName, ui::kMasterRecoveries, {.message = QStringLiteral("Invalid Recovery Type")});
    ui::leaveCheck(txtProducerNo, [this] { return producerAccepted(); });
    ui::enterPressesButton(cmdSave);
    ui::enterPressesButton(Command1);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::gridFocusMark(flgRecoveries, ui::GridMarkForm::MarkAlsoOnFocus);

    // Leaving the date shows the day's recoveries of every type; the balance sheet shows
    // the date's rows of the chosen type.
    ui::onFocusLost(dtpReceiptDate, ui::guarded([this] { loadGrid(sheet_ == Sheet::Recoveries); }));
    // Changing the type by typing or by picking it reloads the grid the same way.
    connect(cmbRecoveryName, &QComboBox::editTextChanged, this, ui::guarded([this] { loadGridForType(); }));
    connect(cmbRecoveryName, &QComboBox::activated, this, ui::guarded([this] { loadGridForType(); }));
    connect(txtProducerNo, &QLineEdit::textChanged, this, ui::guarded([this] { lookUpProducer(); }));
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    if (recoveries) {
        connect(optEntryOrder, &QRadioButton::clicked, this, ui::guarded([this] { loadGridForType(); }));
        connect(optPrducerNoOrder, &QRadioButton::clicked, this, ui::guarded([this] { loadGridForType(); }));
        connect(flgRecoveries, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));
        // A click and a keyboard move to another cell both choose the row, so Delete acts on the
        // row under the cursor.
        connect(flgRecoveries, &QTableWidget::currentCellChanged, this, ui::guarded([this] { chooseRow(); }));
        connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteChosen(); }));
    }
}

void RecoveriesEntryScreen::loadGrid(bool allTypes)
{
    const QDate date = dtpReceiptDate->date();
    // allTypes sends an empty type, which recoveryRows takes as every type.
    const QString type = allTypes ? QString() : cmbRecoveryName->currentText();
    // Loan balances return before the order options are read, because those options exist only on
    // the recoveries sheet.
    if (sheet_ == Sheet::LoanBalances) {
        loadAccountGrid(
            *flgRecoveries, [&](const QSqlDatabase &db) { return loanBalanceRows(db, date, type); },
            kLoanBalancesFormat);
        return;
    }
    // Producer No Order sorts by producer, then by type; otherwise the newest record comes first.
    const RecoveryOrder order = optPrducerNoOrder->isChecked() ? RecoveryOrder::ProducerNo : RecoveryOrder::Entry;
    loadAccountGrid(
        *flgRecoveries, [&](const QSqlDatabase &db) { return recoveryRows(db, date, type, order); }, kRecoveriesFormat);
}

void RecoveriesEntryScreen::lookUpProducer()
{
    const QString number = txtProducerNo->text();
    std::optional<store::ProducerForEntry> producer;
    // A rejected number skips the look-up. With no producer found, the name and the hidden field
    // both clear.
    if (const auto pno = producerNumber(number)) {
        services::ignoringFailure("producer look-up",
                                  [&] { producer = store::producerForEntry(services::mainDb(), *pno); });
    }
    txtProducerName->setText(producer ? producer->pname : QString());
    txtMember->setText(producer ? producer->cat : QString());
}

bool RecoveriesEntryScreen::producerAccepted()
{
    // A producer whose register row has no name is still a producer.
    if (txtProducerNo->text().isEmpty() || producerNameOf(txtProducerNo->text()))
        return true;
    // Only a number that is not in the register gets here. An empty one passes, so focus can leave
    // a blank field.
    services::critical(QStringLiteral("Invalid Producer Number"));
    return false;
}

void RecoveriesEntryScreen::chooseRow()
{
    int row = 0;
    if (!chosenRow(*flgRecoveries, row))
        return;
    // The row's date is not kept: Delete uses the date field's current value together with these
    // three values.
    selectedProducerNo_ = flgRecoveries->textMatrix(row, 2).toDouble();
    selectedRecoveryName_ = flgRecoveries->textMatrix(row, 4);
    selectedRecordNo_ = flgRecoveries->textMatrix(row, 6).toDouble();
}

void RecoveriesEntryScreen::save()
{
    const auto refuse = [](const QString &message, QWidget *field) {
        services::critical(message);
        field->setFocus(Qt::OtherFocusReason);
    };
    if (txtProducerNo->text().isEmpty())
        return refuse(QStringLiteral("Enter Producer Number"), txtProducerNo);
    if (cmbRecoveryName->currentText().isEmpty())
        return refuse(QStringLiteral("Select Recovery Name"), cmbRecoveryName);
    if (const auto refusal = amountRefusal(txtAmount->text(), QStringLiteral("Enter Amount")))
        return refuse(*refusal, txtAmount);
    // The checks made on leaving the type and the producer number run again, so that
    // only a listed type and a registered producer are stored.
    if (!ui::runLeaveCheck(cmbRecoveryName) || !ui::runLeaveCheck(txtProducerNo))
        return;
    const auto pno = producerNumber(txtProducerNo->text());
    if (!pno)
        return refuse(QStringLiteral("Invalid Producer Number"), txtProducerNo);

    // The name is stored through ui::storeUpperCase. On the balance sheet the same Recovery
    // carries the opening balance as its amount.
    const Recovery recovery{dtpReceiptDate->date(), *pno, ui::storeUpperCase(txtProducerName->text()),
                            cmbRecoveryName->currentText(), *plainAmount(txtAmount->text())};
    if (sheet_ == Sheet::Recoveries)
        saveRecovery(services::mainDb(), recovery);
    else
        saveLoanBalance(services::mainDb(), recovery);
    // The type and date stay set after a save so the next producer of the same type can follow;
    // only the producer, name and amount clear.
    loadGridForType();
    txtProducerNo->clear();
    txtProducerName->clear();
    txtAmount->clear();
    txtProducerNo->setFocus(Qt::OtherFocusReason);
}

void RecoveriesEntryScreen::deleteChosen()
{
    // When no row matched, nothing changed, so the grid is not reloaded.
    if (!cancelRecovery(services::mainDb(), dtpReceiptDate->date(), selectedProducerNo_, selectedRecoveryName_,
                        selectedRecordNo_))
        return;
    loadGridForType();
}

} // namespace accounts
