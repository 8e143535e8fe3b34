/*
 * Builds the producer bank-details form, its grid of stored rows and the bank name list, and wires
 * typing, Enter moves and buttons to the masters functions. Every change of the producer number
 * looks the producer and his details up again, and leaving the field checks that he is in the
 * register. Save fills empty fields, shows the filled values, checks, stores, then reloads the
 * grid and the bank list. writingBank_ tells the screen's own writes to the bank box apart from
 * the operator's, and two timers show and hide the caption.
 */
#include "masters/bank_details_screen.h"

#include "masters/bank_details.h"
#include "masters/producers.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/event_gate.h"
#include "services/messages.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masters {
namespace {

// Runs a timer's tick through the event gate, so it never lands inside another handler.
void tickThroughGate(QTimer *timer, QWidget *target, bool visible)
{
    // The QPointer becomes null once the checkbox is destroyed, so a tick arriving after that does
    // nothing.
    QObject::connect(timer, &QTimer::timeout, target, ui::guarded([target = QPointer<QWidget>(target), visible] {
                         services::EventGate::deliver([target, visible] {
                             if (target)
                                 target->setVisible(visible);
                         });
                     }));
}

} // namespace

BankDetailsScreen::BankDetailsScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("PRODUCERS_OTHER_DETAILS"));
    setFont(screenFont());
    build();
    wireFields();
    placeFixedScreen(this);
    // The column comes before anything reads the table.
    services::ignoringFailure("adding the IFSC column", [] { ensureIfscColumn(services::mainDb()); });
    loadBankDetailsGrid();
    loadBankNameList();
}

void BankDetailsScreen::build()
{
    QGridLayout *form = headedFrame(this, QStringLiteral("PRODUCER ADDITIONAL DETAILS ."));
    QWidget *frame = form->parentWidget();
    // static_cast does no check: the screen's layout must already be a QVBoxLayout here.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    txtProducerNo = textField("txtProducerNo", frame);
    txtProducerName = textField("txtProducerName", frame);
    // The name is never typed; producerNoChanged fills it from the register.
    txtProducerName->setEnabled(false);
    txtMobileNo = textField("txtMobileNo", frame);
    txtRationCardNo = textField("txtRationCardNo", frame);
    txtAadharCardNo = textField("txtAadharCardNo", frame);
    txtBankName = choiceBox("txtBankName", {}, frame);
    txtIFSCCode = textField("txtIFSCCode", frame);
    txtAccountNo = textField("txtAccountNo", frame);

    form->addWidget(fieldLabel(QStringLiteral("PR No."), frame, true), 0, 0);
    auto *numberRow = new QHBoxLayout;
    txtProducerNo->setFixedWidth(80);
    numberRow->addWidget(txtProducerNo);
    numberRow->addWidget(txtProducerName, 1);
    form->addLayout(numberRow, 0, 1);
    const struct {
        const char *label;
        QWidget *field;
    } rows[] = {
        {"Mobile Number  .", txtMobileNo}, {"Varenta No .", txtRationCardNo}, {"Aadhar Card No .", txtAadharCardNo},
        {"Bank Name .", txtBankName},      {"IFSC Code .", txtIFSCCode},      {"Bank Accout No .", txtAccountNo},
    };
    // Labels and fields start at grid row 1, because row 0 holds the number and the name. The six
    // rows take grid rows 1 to 6.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        form->addWidget(fieldLabel(QString::fromLatin1(rows[i].label), frame, true), i + 1, 0);
        form->addWidget(rows[i].field, i + 1, 1);
    }
    form->setColumnMinimumWidth(1, 330);
    form->setColumnMinimumWidth(2, 12);
    Picture1 = pictureBox(frame);
    // The picture spans rows 0 to 5 of column 3, and Save sits in row 6 beneath it.
    form->addWidget(Picture1, 0, 3, 6, 1);
    cmdSave = commandButton("cmdSave", QStringLiteral("Save / Modify"), frame);
    form->addWidget(cmdSave, 6, 3);

    flgSociety = new ui::Grid(this);
    flgSociety->setObjectName(QStringLiteral("flgSociety"));
    flgSociety->setMinimumSize(640, 170);
    layout->addWidget(flgSociety);

    auto *buttons = new QHBoxLayout;
    chkPrintSlip = new QCheckBox(QStringLiteral("Check To Go To Producer Personal Detials Entry Form"), this);
    chkPrintSlip->setObjectName(QStringLiteral("chkPrintSlip"));
    // The caption shows and hides by the two timers; the box itself can never be ticked,
    // and keeps its place while hidden.
    chkPrintSlip->setEnabled(false);
    QSizePolicy keepPlace = chkPrintSlip->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    chkPrintSlip->setSizePolicy(keepPlace);
    chkPrintSlip->hide();
    Command1 = commandButton("Command1", QStringLiteral("Back"), this);
    Command2 = commandButton("Command2", QStringLiteral("Delete"), this);
    cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), this);
    buttons->addWidget(chkPrintSlip, 1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    // Timer1 hides the caption every 10 seconds and Timer2 shows it every 5 seconds. Both tick
    // through the event gate, so neither runs inside another handler.
    auto *Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    auto *Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    tickThroughGate(Timer1, chkPrintSlip, false);
    tickThroughGate(Timer2, chkPrintSlip, true);
    Timer1->start(10000);
    Timer2->start(5000);
}

void BankDetailsScreen::wireFields()
{
    using ui::EnterForm;
    // The disabled name field is included as well, so it gets the same focus highlight.
    for (QWidget *w : std::initializer_list<QWidget *>{txtProducerNo, txtMobileNo, txtRationCardNo, txtAadharCardNo,
                                                       txtBankName, txtIFSCCode, txtAccountNo, txtProducerName})
        ui::focusHighlight(w);
    ui::digitKeyFilter(txtProducerNo);
    ui::digitKeyFilter(txtMobileNo);
    ui::comboAutoComplete(txtBankName);
    // producerCheck decides, when focus leaves the number field, whether the typed number is
    // accepted.
    ui::leaveCheck(txtProducerNo, [this] { return producerCheck(); });

    ui::EnterMove fromNumber = enterTo(txtMobileNo, EnterForm::GuardedForwardOnly);
    // producerNoChanged fills the name only for a registered producer, so Enter stays on the
    // number until a real producer has been found.
    fromNumber.canMoveOn = [this] { return !txtProducerName->text().isEmpty(); };
    ui::enterMovesFocus(txtProducerNo, fromNumber);
    ui::enterMovesFocus(txtMobileNo, enterTo(txtRationCardNo));
    ui::enterMovesFocus(txtRationCardNo, enterTo(txtAadharCardNo));
    ui::enterMovesFocus(txtAadharCardNo, enterTo(txtBankName));
    ui::enterMovesFocus(txtBankName, enterTo(txtIFSCCode, EnterForm::GuardedForwardOnly));
    ui::enterMovesFocus(txtIFSCCode, enterTo(txtAccountNo));
    ui::enterMovesFocus(txtAccountNo, enterTo(cmdSave, EnterForm::GuardedForwardOnly));

    // This fires for the operator's typing and also for the screen's own writes: a grid click sets
    // the number, and emptyAfterStore clears it. Each of these reloads or empties the form.
    connect(txtProducerNo, &QLineEdit::textChanged, this, ui::guarded([this] { producerNoChanged(); }));
    // editTextChanged also fires when the screen writes the box itself, so those writes are
    // skipped. textActivated below needs no such filter, because Qt emits it only for a choice
    // made by the user.
    connect(txtBankName, &QComboBox::editTextChanged, this, ui::guarded([this] {
                if (!writingBank_)
                    bankNameChangedByUser();
            }));
    connect(txtBankName, &QComboBox::textActivated, this, ui::guarded([this] { bankNameChangedByUser(); }));
    connect(flgSociety, &QTableWidget::cellClicked, this, ui::guarded([this](int row, int) {
                // Column 1 is the "Pr No" column of kBankGridFormat. Setting the number then loads
                // that producer through producerNoChanged.
                const QString pno = flgSociety->textMatrix(row + 1, 1);
                if (!pno.isEmpty())
                    txtProducerNo->setText(pno);
            }));
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { remove(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] {
                ui::showScreen(QStringLiteral("PRODUCERS"));
                close();
            }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
}

void BankDetailsScreen::loadBankDetailsGrid()
{
    loadGrid(*flgSociety, store::bankDetailsGridRows, kBankGridFormat);
}

void BankDetailsScreen::loadBankNameList()
{
    QStringList names;
    // The names are fetched before the box is touched, so a failed lookup leaves the current list
    // in place.
    try {
        names = bankNames(services::mainDb());
    } catch (...) {
        // The screen opens and saves without the list: the error is shown and the list
        // stays as it was.
        services::critical(services::currentErrorText());
        return;
    }
    // Refilling the list leaves what the box shows as it was.
    const QString shown = txtBankName->currentText();
    // clear() and addItems() would change the edit text and fire editTextChanged. The flag keeps
    // the IFSC code from being refilled. setCurrentIndex(-1) then leaves no item selected before
    // the old text is put back.
    writingBank_ = true;
    txtBankName->clear();
    txtBankName->addItems(names);
    txtBankName->setCurrentIndex(-1);
    txtBankName->setEditText(shown);
    writingBank_ = false;
}

void BankDetailsScreen::showDetails(const BankDetails &d)
{
    txtRationCardNo->setText(d.rationCardNo);
    txtAadharCardNo->setText(d.aadharCardNo);
    writingBank_ = true;
    txtBankName->setEditText(d.bankName);
    writingBank_ = false;
    txtAccountNo->setText(d.accountNo);
    txtMobileNo->setText(d.mobileNo);
    txtIFSCCode->setText(d.ifscCode);
}

void BankDetailsScreen::producerNoChanged()
{
    const QString typed = txtProducerNo->text();
    std::optional<RegisteredProducer> producer;
    std::optional<BankDetails> details;
    // A failed look-up while the number is typed shows what was found so far.
    services::ignoringFailure("looking up the producer's bank details", [&] {
        if (!typed.isEmpty())
            producer = registeredProducer(services::mainDb(), typed);
        if (producer)
            details = loadBankDetails(services::mainDb(), typed);
    });
    // An unknown producer or a failed lookup shows an empty name, no photo and empty details. This
    // way, fields from the previous producer never stay on screen.
    txtProducerName->setText(producer ? producer->name : QString());
    showPhoto(Picture1, producer ? producer->photo : QByteArray());
    showDetails(details.value_or(BankDetails{}));
}

bool BankDetailsScreen::producerCheck()
{
    const QString typed = txtProducerNo->text();
    // An empty number lets focus move on; Save and Delete refuse an empty number on their own.
    if (typed.isEmpty())
        return true;
    try {
        const std::optional<double> pno = producerNumber(typed);
        if (pno && producerExists(services::mainDb(), *pno))
            return true;
    } catch (...) {
        // The look-up failed, not the number: the operator may go on, and Save looks
        // the producer up again before anything is stored.
        services::critical(services::currentErrorText());
        return true;
    }
    // Reached when the text is not a number or no register row has that number.
    services::critical(kInvalidProducerNumber);
    return false;
}

void BankDetailsScreen::bankNameChangedByUser()
{
    const QString bank = txtBankName->currentText();
    // Emptying the bank also empties its IFSC code, so no code is left without a bank.
    if (bank.isEmpty()) {
        txtIFSCCode->clear();
        return;
    }
    // A failed lookup also leaves "NA" in the box.
    txtIFSCCode->setText(QStringLiteral("NA"));
    // No code found: the box keeps "NA" for the operator to type over.
    services::ignoringFailure("looking up the bank's IFSC code", [&] {
        if (const auto ifsc = ifscForBank(services::mainDb(), bank))
            txtIFSCCode->setText(*ifsc);
    });
}

void BankDetailsScreen::save()
{
    // The texts are read before showDetails overwrites the fields with the filled values.
    BankDetails typed{txtRationCardNo->text(), txtAadharCardNo->text(), txtBankName->currentText(),
                      txtAccountNo->text(),    txtMobileNo->text(),     txtIFSCCode->text()};
    // Refusing here, before withFillers, keeps fillers from being written into the fields when no
    // number was given.
    if (txtProducerNo->text().isEmpty()) {
        refuse(this, {kEnterProducerNumber, QStringLiteral("txtProducerNo")});
        return;
    }
    const BankDetails filled = withFillers(typed);
    // The operator sees exactly what will be stored, even when a check then refuses.
    showDetails(filled);
    const QSqlDatabase db = services::mainDb();
    const CheckedBankDetails checked = checkBankDetails(db, txtProducerNo->text(), txtProducerName->text(), filled);
    if (checked.refusal) {
        refuse(this, *checked.refusal);
        return;
    }
    // After storing, the grid shows the new row and the form is emptied. The bank list is
    // refreshed last, so a newly typed bank name joins the list, and the refill keeps the now
    // empty bank box empty.
    storeBankDetails(db, checked.pno, txtProducerName->text(), filled);
    loadBankDetailsGrid();
    emptyAfterStore();
    loadBankNameList();
}

void BankDetailsScreen::remove()
{
    const QString typed = txtProducerNo->text();
    if (typed.isEmpty()) {
        refuse(this, {kEnterProducerNumber, QStringLiteral("txtProducerNo")});
        return;
    }
    // Delete checks only that the text is a number; it does not ask whether the producer is
    // registered or has a row.
    const std::optional<double> pno = producerNumber(typed);
    if (!pno) {
        refuse(this, {kMustBeANumber.arg(kProducerNumberName), QStringLiteral("txtProducerNo")});
        return;
    }
    deleteBankDetails(services::mainDb(), *pno);
    loadBankDetailsGrid();
    emptyAfterStore();
}

void BankDetailsScreen::emptyAfterStore()
{
    // Emptying the number empties the name, the photo and the details with it.
    txtProducerNo->clear();
    showDetails(BankDetails{});
    // Focus goes back to the number, ready for the next producer.
    txtProducerNo->setFocus(Qt::OtherFocusReason);
}

} // namespace masters
