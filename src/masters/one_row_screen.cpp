/*
 * Builds the two one-row master screens on a shared base. The base lays out one labelled line edit
 * per FieldLine inside a headed frame and adds Save / Modify, the grid and Exit. It wires Enter,
 * grid clicks and Escape, and each subclass supplies save(). Save reads the fields by their object
 * names through field(), so the names in each FieldLine list must match the names those look-ups
 * use. A grid click copies a stored row into the fields, and a save that succeeds reloads the grid
 * and empties the fields.
 */
#include "masters/one_row_screen.h"

#include "masters/screen_parts.h"
#include "masters/society.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "store/society.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

OneRowScreen::OneRowScreen(const QString &caption, const QString &heading, const QList<FieldLine> &fields,
                           bool boldLabels, GridRows gridRows, QString gridFormat, QWidget *parent)
    : QWidget(parent), gridRows_(std::move(gridRows)), gridFormat_(std::move(gridFormat))
{
    setWindowTitle(caption);
    setFont(screenFont());

    QGridLayout *form = headedFrame(this, heading);
    QWidget *frame = form->parentWidget();
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Column 1 holds the line edits; a minimum of 330 pixels keeps them wide whatever the labels'
    // widths.
    form->setColumnMinimumWidth(1, 330);
    for (const FieldLine &line : fields) {
        // Each field takes the next free row, so the fields appear in the list's order and Save
        // lands in the row after the last field.
        const int row = form->rowCount();
        form->addWidget(fieldLabel(QString::fromLatin1(line.label), frame, boldLabels), row, 0);
        QLineEdit *edit = textField(line.name, frame);
        form->addWidget(edit, row, 1);
        // fields_ keeps the list's order, which gridClicked and emptyFields rely on: field i
        // matches grid column i + 1.
        fields_ << edit;
    }
    cmdSave_ = commandButton("cmdSave", QStringLiteral("Save / Modify"), frame);
    form->addWidget(cmdSave_, form->rowCount(), 1, Qt::AlignRight);

    flgSociety_ = new ui::Grid(this);
    flgSociety_->setObjectName(QStringLiteral("flgSociety"));
    flgSociety_->setMinimumSize(700, 110);
    layout->addWidget(flgSociety_);

    auto *cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), this);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    // Enter walks the fields in their order and lands on Save; no field checks its
    // value on leaving.
    for (int i = 0; i < fields_.size(); ++i) {
        ui::focusHighlight(fields_[i]);
        // The last field's Enter goes to Save instead of another field; with a single field, Save
        // is its only target.
        QWidget *next = i + 1 < fields_.size() ? static_cast<QWidget *>(fields_[i + 1]) : cmdSave_;
        ui::enterMovesFocus(fields_[i], enterTo(next));
    }
    connect(cmdSave_, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    // The clicked row is passed on one higher, the index textMatrix is read with; which column was
    // clicked does not matter.
    connect(flgSociety_, &QTableWidget::cellClicked, this, ui::guarded([this](int row, int) { gridClicked(row + 1); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);

    placeFixedScreen(this);
    loadGrid();
}

QLineEdit *OneRowScreen::field(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void OneRowScreen::loadGrid()
{
    masters::loadGrid(*flgSociety_, gridRows_, gridFormat_);
}

void OneRowScreen::emptyFields()
{
    for (QLineEdit *edit : std::as_const(fields_))
        edit->clear();
    // first() needs at least one field; the two subclasses pass six and three.
    fields_.first()->setFocus(Qt::OtherFocusReason);
}

void OneRowScreen::gridClicked(int row)
{
    // The empty grid's blank row has nothing to copy.
    if (flgSociety_->textMatrix(row, 1).isEmpty())
        return;
    // Field i takes grid column i + 1, so the grid's column 0 is never copied into a field.
    for (int i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(flgSociety_->textMatrix(row, i + 1));
}

// ---- SOCIETY -------------------------------------------------------------------------

SocietyScreen::SocietyScreen(QWidget *parent)
    : OneRowScreen(QStringLiteral("SOCIETY"), QStringLiteral("SOCIETY DETAILS ."),
                   {{"txtSocietyName", "Name Of The Society ."},
                    {"txtRegistrationNo", "Reg No ."},
                    {"txtPresidentName", "Name Of The President ."},
                    {"txtSecretaryName", "Name Of The Secretary ."},
                    {"txtBankName", "Bank And Branch Name ."},
                    {"txtAccountNo", "Bank Accout Number ."}},
                   true, store::societyGridRows, kSocietyGridFormat, parent)
{
}

void SocietyScreen::save()
{
    QLineEdit *name = field("txtSocietyName");
    const SocietyFields typed{name->text(),
                              field("txtRegistrationNo")->text(),
                              field("txtPresidentName")->text(),
                              field("txtSecretaryName")->text(),
                              field("txtBankName")->text(),
                              field("txtAccountNo")->text()};
    try {
        // checkSociety returns the first refusal or nothing; on a refusal, nothing is filled in or
        // stored.
        if (const auto refusal = checkSociety(services::mainDb(), typed)) {
            refuse(this, *refusal);
            return;
        }
        // The fields show what is stored until the screen empties them.
        const SocietyFields filled = withFillers(typed);
        field("txtRegistrationNo")->setText(filled.registrationNo);
        field("txtPresidentName")->setText(filled.presidentName);
        field("txtSecretaryName")->setText(filled.secretaryName);
        field("txtBankName")->setText(filled.bankName);
        field("txtAccountNo")->setText(filled.accountNo);
        // The values after withFillers are what is stored, the same ones just written into the
        // fields.
        storeSociety(services::mainDb(), filled);
    } catch (...) {
        // The name takes the focus again, for the operator to save once more.
        services::critical(services::currentErrorText());
        name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached only when the store returned; a throw returns before the grid is reloaded and leaves
    // the fields as they are.
    loadGrid();
    emptyFields();
}

// ---- BCC -----------------------------------------------------------------------------

BccScreen::BccScreen(QWidget *parent)
    : OneRowScreen(QStringLiteral("BCC"), QStringLiteral("BCC DETAILS ."),
                   {{"txtSocietyName", "BCC Code ."},
                    {"txtRegistrationNo", "BCC Name ."},
                    {"txtSecretaryName", "Society Code ."}},
                   false, store::bccGridRows, kBccGridFormat, parent)
{
}

void BccScreen::save()
{
    const BccFields typed{field("txtSocietyName")->text(), field("txtRegistrationNo")->text(),
                          field("txtSecretaryName")->text()};
    // checkBcc returns both the refusal and the row to store; the row is used only when no refusal
    // came back.
    const CheckedBcc checked = checkBcc(services::mainDb(), typed);
    if (checked.refusal) {
        refuse(this, *checked.refusal);
        return;
    }
    storeBcc(services::mainDb(), checked.row);
    loadGrid();
    emptyFields();
}

} // namespace masters
