/*
 * Builds the producer register screen and runs it: the fields in two columns with the picture
 * beside them, a row of buttons, and the grid of all producers. Typing or clicking a producer
 * number looks the producer up and fills the fields. Save and Modify check and store the fields
 * through masters/producers, and Delete removes the producer behind an access code and a
 * confirmation. The picture buttons show a file and store it as the photo. The bank details screen
 * opens through either its button or the Bank check box, both behind the same password, and this
 * screen closes when it opens.
 */
#include "masters/producers_screen.h"

#include "masters/bank_password.h"
#include "masters/producers.h"
#include "masters/screen_parts.h"
#include "services/access_codes.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/input_box.h"
#include "services/messages.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace masters {
namespace {

// One chooser for the whole program, kept in a function-local static; it stays empty until
// setPictureChooser fills it.
PictureChooser &pictureChooser()
{
    static PictureChooser chooser;
    return chooser;
}

QString choosePicture(QWidget *parent)
{
    // A chooser that has been set replaces the file dialog; without one, the dialog returns an
    // empty path on Cancel.
    if (pictureChooser())
        return pictureChooser()(parent);
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(),
        QStringLiteral("JPG Files (*.JPG *.jpg);;Bitmaps (*.BMP *.bmp);;GIF Files (*.GIF *.gif)"));
}

// The bytes of a picture file, or nothing when the file cannot be read whole.
std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size taken before readAll is compared with the bytes read, so a short read counts as
    // unreadable and a partial picture is never returned.
    const qint64 size = file.size();
    QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

} // namespace

// Replaces the chooser that choosePicture uses; an empty chooser brings the file dialog back.
void setPictureChooser(PictureChooser chooser)
{
    pictureChooser() = std::move(chooser);
}

ProducersScreen::ProducersScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("PRODUCERS"));
    setFont(screenFont());
    // build creates every widget that wireFields connects, so it must run first; the grid is
    // loaded last, after its signals are wired.
    build();
    wireFields();
    placeFixedScreen(this);
    loadProducersGrid();
}

void ProducersScreen::build()
{
    QGridLayout *form = headedFrame(this, QStringLiteral("PRODUCERS PERSONAL DETAILS ."));
    QWidget *frame = form->parentWidget();
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Puts the label in the given column and the field in the next, giving label and field pairs
    // in columns 0 and 1 and in columns 2 and 3.
    const auto place = [&](const QString &label, QWidget *field, int row, int column) {
        form->addWidget(fieldLabel(label, frame, true), row, column);
        form->addWidget(field, row, column + 1);
        field->setMinimumWidth(190);
    };

    // The picker starts at kFirstDateOfJoin; producerNoChanged replaces this with a loaded
    // producer's own date.
    dtpDateOfJoin = new QDateEdit(kFirstDateOfJoin, frame);
    dtpDateOfJoin->setObjectName(QStringLiteral("dtpDateOfJoin"));
    dtpDateOfJoin->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDateOfJoin->setCalendarPopup(true);
    txtProducerNo = textField("txtProducerNo", frame);
    txtProducerName = textField("txtProducerName", frame);
    txtFatherName = textField("txtFatherName", frame);
    txtAge = textField("txtAge", frame);
    cmbSex = choiceBox("cmbSex", kSexes, frame);
    cmbCaste = choiceBox("cmbCaste", kCastes, frame);
    cmbOccupation = choiceBox("cmbOccupation", kOccupations, frame);
    cmbMember = choiceBox("cmbMember", kMemberChoices, frame);
    txtEntryFees = textField("txtEntryFees", frame);
    txtNoOfShares = textField("txtNoOfShares", frame);
    txtShareAmount = textField("txtShareAmount", frame);
    txtNomineeName = textField("txtNomineeName", frame);
    cmbNomineeRelation = choiceBox("cmbNomineeRelation", kRelations, frame);

    place(QStringLiteral("Date OF Join ."), dtpDateOfJoin, 0, 0);
    place(QStringLiteral("PR No."), txtProducerNo, 1, 0);
    place(QStringLiteral("Name ."), txtProducerName, 2, 0);
    place(QStringLiteral("S/o Or W/o ."), txtFatherName, 3, 0);
    place(QStringLiteral("Age ."), txtAge, 4, 0);
    place(QStringLiteral("Sex ."), cmbSex, 5, 0);
    place(QStringLiteral("Caste ."), cmbCaste, 6, 0);
    place(QStringLiteral("Occupation ."), cmbOccupation, 0, 2);
    place(QStringLiteral("Member."), cmbMember, 1, 2);
    place(QStringLiteral("E Fees ."), txtEntryFees, 2, 2);
    place(QStringLiteral("No Of Shares."), txtNoOfShares, 3, 2);
    place(QStringLiteral("Amt ."), txtShareAmount, 4, 2);
    place(QStringLiteral("Nominee Name ."), txtNomineeName, 5, 2);
    place(QStringLiteral("Relation ."), cmbNomineeRelation, 6, 2);
    // Column 4 stays empty, a gap of at least 12 pixels between the second pair and the picture.
    form->setColumnMinimumWidth(4, 12);

    form->addWidget(fieldLabel(QStringLiteral("Picture ."), frame, true), 0, 5);
    Picture1 = pictureBox(frame);
    // The picture spans rows 1 to 5 over columns 5 and 6, above the two picture buttons in row 6.
    form->addWidget(Picture1, 1, 5, 5, 2);
    Command1 = commandButton("Command1", QStringLiteral("Open Pic"), frame);
    Command3 = commandButton("Command3", QStringLiteral("Modify Pic"), frame);
    form->addWidget(Command1, 6, 5);
    form->addWidget(Command3, 6, 6);
    // The path of the picture chosen with "Open Pic", kept for "Modify Pic".
    txtFilePath = textField("txtFilePath", frame);
    txtFilePath->hide();

    auto *buttons = new QHBoxLayout;
    cmdSave = commandButton("cmdSave", QStringLiteral("Save"), this);
    cmdModify = commandButton("cmdModify", QStringLiteral("Modify"), this);
    Command2 = commandButton("Command2", QStringLiteral("Delete Producer"), this);
    Command4 = commandButton("Command4", QStringLiteral("Producers Bank Details Entry Screen"), this);
    chkPrintSlip = new QCheckBox(QStringLiteral("Bank"), this);
    chkPrintSlip->setObjectName(QStringLiteral("chkPrintSlip"));
    cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), this);
    for (QWidget *w :
         {static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdModify), static_cast<QWidget *>(Command2),
          static_cast<QWidget *>(Command4), static_cast<QWidget *>(chkPrintSlip), static_cast<QWidget *>(cmdExit)})
        buttons->addWidget(w);
    layout->addLayout(buttons);

    flgProducersGrid = new ui::Grid(this);
    flgProducersGrid->setObjectName(QStringLiteral("flgProducersGrid"));
    flgProducersGrid->setMinimumSize(860, 200);
    layout->addWidget(flgProducersGrid);
}

void ProducersScreen::wireFields()
{
    // The date picker is not in this list, so it gets no highlight on focus.
    for (QWidget *w : std::initializer_list<QWidget *>{txtProducerNo, txtProducerName, txtFatherName, txtAge, cmbSex,
                                                       cmbCaste, cmbOccupation, cmbMember, txtEntryFees, txtNoOfShares,
                                                       txtShareAmount, txtNomineeName, cmbNomineeRelation})
        ui::focusHighlight(w);
    // The five fields that producerRow converts as numbers get digitKeyFilter.
    for (QWidget *w :
         std::initializer_list<QWidget *>{txtProducerNo, txtAge, txtEntryFees, txtNoOfShares, txtShareAmount})
        ui::digitKeyFilter(w);
    for (QComboBox *c : {cmbSex, cmbCaste, cmbOccupation, cmbMember, cmbNomineeRelation})
        ui::comboAutoComplete(c);
    // Only sex, caste and member are held to their lists on leaving; occupation and relation
    // accept any text.
    ui::comboValueCheck(cmbSex, kSexes, {kInvalidSex});
    ui::comboValueCheck(cmbCaste, kCastes, {kInvalidCaste});
    ui::comboValueCheck(cmbMember, kMemberChoices, {kInvalidMember});

    // The list has fifteen entries: each one's Enter moves to the next, and the last, Save, gets
    // no Enter move from this loop.
    const QList<QWidget *> order{dtpDateOfJoin, txtProducerNo,  txtProducerName, txtFatherName,      txtAge,
                                 cmbSex,        cmbCaste,       cmbOccupation,   cmbMember,          txtEntryFees,
                                 txtNoOfShares, txtShareAmount, txtNomineeName,  cmbNomineeRelation, cmdSave};
    for (int i = 0; i + 1 < order.size(); ++i)
        ui::enterMovesFocus(order[i], enterTo(order[i + 1]));
    // Tab walks the fields in the same order as Enter.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Every change of the number, whether typed or set by the program, runs the look-up; setting
    // the text without one needs a QSignalBlocker.
    connect(txtProducerNo, &QLineEdit::textChanged, this, ui::guarded([this] { producerNoChanged(); }));
    // Setting the number from column 2 fires textChanged, so producerNoChanged loads the clicked
    // producer.
    connect(flgProducersGrid, &QTableWidget::cellClicked, this, ui::guarded([this](int row, int) {
                // A row without a date of joining is the empty grid's blank row.
                if (!flgProducersGrid->textMatrix(row + 1, 1).isEmpty())
                    txtProducerNo->setText(flgProducersGrid->textMatrix(row + 1, 2));
            }));
    // Save and Modify share saveProducer; the flag picks insert or update and the message shown
    // for a failed store.
    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { saveProducer(false); }));
    connect(cmdModify, &QPushButton::clicked, this, ui::guarded([this] { saveProducer(true); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { deleteProducer(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { openPicture(); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { modifyPicture(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { openBankDetails(); }));
    connect(chkPrintSlip, &QCheckBox::toggled, this, ui::guarded([this](bool checked) {
                // The check box is a second way to the bank details and asks the same
                // password; when the way stays shut the box is unticked again.
                if (!checked || openBankDetails())
                    return;
                // Blocked so that unticking the box does not run this handler again.
                const QSignalBlocker quiet(chkPrintSlip);
                chkPrintSlip->setChecked(false);
            }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
}

void ProducersScreen::loadProducersGrid()
{
    loadGrid(*flgProducersGrid, store::producersGridRows, kProducersGridFormat);
}

// The number and the date picker stay as they are; clearing the picture is left to the callers.
void ProducersScreen::emptyDetails()
{
    for (QLineEdit *e :
         {txtProducerName, txtFatherName, txtAge, txtEntryFees, txtNoOfShares, txtShareAmount, txtNomineeName})
        e->clear();
    for (QComboBox *c : {cmbOccupation, cmbMember, cmbNomineeRelation, cmbCaste, cmbSex})
        c->clearEditText();
}

void ProducersScreen::producerNoChanged()
{
    // Example: typing "12" looks the producer up at "1" and again at "12", emptying or filling the
    // details at each step.
    const QString typed = txtProducerNo->text();
    std::optional<ShownProducer> shown;
    if (!typed.isEmpty()) {
        // Looking a producer up while the number is typed never interrupts the typing:
        // a failed look-up shows him as not found.
        services::ignoringFailure("looking up the producer", [&] { shown = loadProducer(services::mainDb(), typed); });
    }
    // An empty number, a text that is no number, an unknown number and a failed look-up all arrive
    // here with nothing to show.
    if (!shown) {
        emptyDetails();
        Picture1->clear();
        return;
    }
    // A number typed as "007" shows as the stored 7; the producer is already loaded.
    if (shown->pno != typed) {
        // Without the blocker, the rewritten text would fire textChanged and look the producer up
        // a second time.
        const QSignalBlocker quiet(txtProducerNo);
        txtProducerNo->setText(shown->pno);
    }
    txtProducerName->setText(shown->pname);
    txtFatherName->setText(shown->fname);
    txtAge->setText(shown->age);
    cmbSex->setEditText(shown->sex);
    cmbCaste->setEditText(shown->caste);
    cmbOccupation->setEditText(shown->occupation);
    cmbMember->setEditText(shown->member);
    txtEntryFees->setText(shown->efee);
    txtNoOfShares->setText(shown->shares);
    txtShareAmount->setText(shown->amount);
    txtNomineeName->setText(shown->nominee);
    cmbNomineeRelation->setEditText(shown->relation);
    // Modify writes the picker's date: it must show the producer's own date of joining.
    if (shown->doj.isValid())
        dtpDateOfJoin->setDate(shown->doj);
    showPhoto(Picture1, shown->photo);
}

ProducerFields ProducersScreen::fieldsAsTyped() const
{
    ProducerFields f;
    f.producerNo = txtProducerNo->text();
    f.name = txtProducerName->text();
    f.fatherName = txtFatherName->text();
    f.age = txtAge->text();
    f.sex = cmbSex->currentText();
    f.caste = cmbCaste->currentText();
    f.occupation = cmbOccupation->currentText();
    // currentText is the combo's edit text, so a typed value outside the list is read as it
    // stands.
    f.member = cmbMember->currentText();
    f.entryFees = txtEntryFees->text();
    f.shares = txtNoOfShares->text();
    f.shareAmount = txtShareAmount->text();
    f.nominee = txtNomineeName->text();
    f.relation = cmbNomineeRelation->currentText();
    f.dateOfJoin = dtpDateOfJoin->date();
    return f;
}

// Writes the filled optional fields and the member flag back, so the screen shows what will be
// stored, even when a later check refuses.
void ProducersScreen::showFilled(const ProducerFields &filled)
{
    txtEntryFees->setText(filled.entryFees);
    txtNoOfShares->setText(filled.shares);
    txtShareAmount->setText(filled.shareAmount);
    txtNomineeName->setText(filled.nominee);
    cmbNomineeRelation->setEditText(filled.relation);
    cmbMember->setEditText(filled.member);
}

void ProducersScreen::saveProducer(bool modify)
{
    const ProducerFields typed = fieldsAsTyped();
    // An empty required field is refused before any filler is written into the fields.
    if (const auto missing = missingProducerField(typed)) {
        refuse(this, *missing);
        return;
    }
    const ProducerFields filled = withFillers(typed);
    // From here on, a refusal leaves the fillers showing, for example the member box showing "M"
    // instead of "YES"; producerRow accepts that "M" on the next save.
    showFilled(filled);
    const QSqlDatabase db = services::mainDb();
    const CheckedProducer checked = producerRow(db, filled);
    if (checked.refusal) {
        refuse(this, *checked.refusal);
        return;
    }
    // A false from insertProducer is shown as a number that already exists, and one from
    // updateProducer as a number not in the register; either way the number field is named.
    if (modify ? !updateProducer(db, checked.row) : !insertProducer(db, checked.row)) {
        refuse(this, {modify ? kProducerNotExist : QStringLiteral("The Producer No Already Exists"),
                      QStringLiteral("txtProducerNo")});
        return;
    }
    loadProducersGrid();
    // Clearing the number fires producerNoChanged, which empties the details a second time.
    emptyAfterStore();
    dtpDateOfJoin->setFocus(Qt::OtherFocusReason);
}

void ProducersScreen::emptyAfterStore()
{
    txtProducerNo->clear();
    emptyDetails();
    Picture1->clear();
}

void ProducersScreen::deleteProducer()
{
    if (txtProducerNo->text().isEmpty()) {
        refuse(this, {QStringLiteral("Enter Producer No To Delete."), QStringLiteral("txtProducerNo")});
        return;
    }
    // The code is asked before the number is looked up; a false from the code check ends the
    // delete here with nothing changed.
    if (!services::askAndCheckAccessCode(services::AccessCode::RateChartImport, QStringLiteral("Enter Code"),
                                         QStringLiteral("Invalid Code")))
        return;
    const QSqlDatabase db = services::mainDb();
    const std::optional<double> pno = producerNumber(txtProducerNo->text());
    // A text that is no number and an unknown number get the same message.
    if (!pno || !producerExists(db, *pno)) {
        services::critical(kProducerNotExist);
        return;
    }
    if (!services::askYesNo(QStringLiteral("Are You Sure To Delete The Producer?")))
        return;
    // The qualified name calls the register's deleteProducer, not this member function.
    masters::deleteProducer(db, *pno);
    emptyAfterStore();
    txtProducerNo->setFocus(Qt::OtherFocusReason);
    loadProducersGrid();
}

void ProducersScreen::openPicture()
{
    const QString chosen = choosePicture(this);
    // Cancel keeps the file chosen before and shows it again.
    if (!chosen.isEmpty())
        txtFilePath->setText(chosen);
    const QString path = txtFilePath->text().trimmed();
    // A file that cannot be read whole shows as an empty picture; nothing is stored until Modify
    // Pic.
    showPhoto(Picture1, path.isEmpty() ? QByteArray() : fileBytes(path).value_or(QByteArray()));
}

void ProducersScreen::modifyPicture()
{
    if (txtProducerNo->text().isEmpty()) {
        refuse(this, {QStringLiteral("Enter Producer No"), QStringLiteral("txtProducerNo")});
        return;
    }
    // Modify Pic stores the file last chosen with Open Pic, which is kept in the hidden path
    // field.
    if (txtFilePath->text().isEmpty()) {
        services::critical(QStringLiteral("Select Picture"));
        return;
    }
    const QSqlDatabase db = services::mainDb();
    const std::optional<double> pno = producerNumber(txtProducerNo->text());
    // The producer must already be in the register; a photo is never stored for a number alone.
    if (!pno || !producerExists(db, *pno)) {
        refuse(this, {QStringLiteral("Invalid Producer"), QStringLiteral("txtProducerNo")});
        Picture1->clear();
        return;
    }
    const QString path = txtFilePath->text().trimmed();
    const std::optional<QByteArray> bytes = fileBytes(path);
    if (!bytes) {
        // Only the file's own bytes may become the photo: a file that cannot be read
        // whole stores nothing.
        services::critical(QStringLiteral("Cannot Read The Picture File %1").arg(path));
        Picture1->clear();
        return;
    }
    // An empty file would wipe the photo; the earlier one stays.
    if (bytes->isEmpty())
        return;
    // The shown picture is cleared after storing; the stored photo shows again when the producer
    // is looked up.
    storePhoto(db, *pno, *bytes);
    Picture1->clear();
}

bool ProducersScreen::passBankGate()
{
    try {
        const QSqlDatabase db = services::mainDb();
        // Every BankGate value is handled: no table shows kCreateBankPassword, no password ends
        // without a message here, and Ask goes on to the password.
        switch (bankGate(db)) {
        case BankGate::NoTable:
            services::critical(kCreateBankPassword);
            return false;
        case BankGate::NoPassword:
            return false;
        case BankGate::Ask:
            break;
        }
        // A wrong password falls out of the try block to the Invalid Password message.
        if (bankPasswordMatches(db, services::askAccessCode(QStringLiteral("Enter Password"))))
            return true;
    } catch (...) {
        // The way stays shut: the error is shown and the bank box is unticked again.
        services::critical(services::currentErrorText());
        return false;
    }
    services::critical(QStringLiteral("Invalid Password"));
    return false;
}

bool ProducersScreen::openBankDetails()
{
    if (!passBankGate())
        return false;
    ui::showScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS"));
    // The screen closes once the bank details screen is asked for; the true return tells the Bank
    // check box to stay ticked.
    close();
    return true;
}

} // namespace masters
