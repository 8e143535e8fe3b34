/*
 * Lets an operator add and rename the entries of one type list. The constructor builds the name
 * box, three buttons and the grid from the TypeList it is given, then fills the grid. Clicking a
 * grid row copies that row's name and code into the boxes. Save passes the typed name to addType,
 * and Modify passes the hidden code and the typed name to renameType; each turns the returned
 * TypeChange into a message or a reload of the grid. The hidden code box is the only record of the
 * chosen row, and both buttons clear it after a change, so the next Modify needs a fresh choice.
 */
#include "accounts/type_list_screen.h"

#include "accounts/account_screen_parts.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

TypeListScreen::TypeListScreen(const TypeList &list, QWidget *parent) : QWidget(parent), list_(list)
{
    setWindowTitle(list_.caption);
    setFont(masters::screenFont());
    QGridLayout *frame = masters::headedFrame(this, list_.heading);
    txtRecoveryName = masters::textField("txtRecoveryName", this);
    // 255 characters for the recoveries, expenses and incomes lists and 53 for the two dairy
    // lists, as makeList sets them.
    txtRecoveryName->setMaxLength(list_.nameWidth);
    txtRecoveryName->setMinimumWidth(260);
    txtRecoveryCode = masters::textField("txtRecoveryCode", this);
    // The code box is never shown or typed into: chooseRow fills it and modify reads it to know
    // which row to rename.
    txtRecoveryCode->setEnabled(false);
    txtRecoveryCode->hide();
    cmdAdd = masters::commandButton("cmdAdd", QStringLiteral("Save"), this);
    cmdModify = masters::commandButton("cmdModify", QStringLiteral("Modify"), this);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);
    frame->addWidget(masters::fieldLabel(list_.nameLabel, this), 0, 0);
    frame->addWidget(txtRecoveryName, 0, 1, 1, 3);
    frame->addWidget(cmdAdd, 1, 1);
    frame->addWidget(cmdModify, 1, 2);
    frame->addWidget(cmdExit, 1, 3);
    grid_ = accountGrid(this, list_.grid.toLatin1().constData());
    grid_->setMinimumSize(520, 300);
    static_cast<QVBoxLayout *>(layout())->addWidget(grid_);

    ui::focusHighlight(txtRecoveryName);
    ui::letterKeyFilter(txtRecoveryName);
    // Enter in the name box moves on to Save and does not save by itself.
    ui::enterMovesFocus(txtRecoveryName, {.form = ui::EnterForm::Plain, .next = cmdAdd});
    ui::enterPressesButton(cmdAdd);
    ui::enterPressesButton(cmdModify);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    connect(cmdAdd, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(cmdModify, &QPushButton::clicked, this, ui::guarded([this] { modify(); }));
    connect(grid_, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseRow(); }));

    // The grid is filled before the screen is placed, so it is placed with its rows already in it.
    loadList();
    placeAccountScreen(this, list_.topDivisor);
}

void TypeListScreen::loadList()
{
    // The headings come from gridFormat, and its padding blanks widen the name column.
    loadAccountGrid(
        *grid_, [this](const QSqlDatabase &db) { return typeListRows(db, list_); }, list_.gridFormat);
}

void TypeListScreen::chooseRow()
{
    int row = 0;
    if (!chosenRow(*grid_, row))
        return;
    // Column 0 holds the serial number of the format's first heading, so the name and the code are
    // columns 1 and 2.
    txtRecoveryName->setText(grid_->textMatrix(row, 1));
    txtRecoveryCode->setText(grid_->textMatrix(row, 2));
}

void TypeListScreen::save()
{
    const TypeChange outcome = addType(services::mainDb(), list_, txtRecoveryName->text());
    if (outcome == TypeChange::EmptyName) {
        services::critical(list_.emptyName);
        txtRecoveryName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A name already in the list is refused, but the boxes are still cleared, just as after a
    // successful add.
    if (outcome == TypeChange::NameExists)
        services::critical(list_.existsAtSave);
    else
        loadList();
    txtRecoveryName->clear();
    txtRecoveryCode->clear();
    txtRecoveryName->setFocus(Qt::OtherFocusReason);
}

void TypeListScreen::modify()
{
    // Without a chosen row the typed name is dropped and focus goes to the grid so a row can be
    // picked.
    if (txtRecoveryCode->text().isEmpty()) {
        services::critical(list_.notChosen);
        txtRecoveryName->clear();
        grid_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const TypeChange outcome = renameType(services::mainDb(), list_, txtRecoveryCode->text(), txtRecoveryName->text());
    switch (outcome) {
    // The EmptyName and NameExists cases return before the boxes are cleared, so the chosen code
    // is kept and the operator can retype and press Modify again.
    case TypeChange::EmptyName:
        services::critical(list_.emptyName);
        txtRecoveryName->setFocus(Qt::OtherFocusReason);
        return;
    case TypeChange::NameExists:
        services::critical(list_.existsAtModify);
        txtRecoveryName->setFocus(Qt::OtherFocusReason);
        return;
    // renameType also gives NotChosen when the code matches no row, and then the boxes are
    // cleared.
    case TypeChange::NotChosen:
        services::critical(list_.notChosen);
        grid_->setFocus(Qt::OtherFocusReason);
        break;
    case TypeChange::Done:
        loadList();
        break;
    }
    txtRecoveryCode->clear();
    txtRecoveryName->clear();
}

} // namespace accounts
