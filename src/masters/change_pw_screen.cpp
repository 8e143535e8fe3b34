/*
 * Builds the bordered Change Password form with three masked boxes. Enter moves focus from the old
 * password to the new one, then to the confirmation, then to the Change button. The button passes
 * the three texts to changeBankPassword. The first refusal is shown at its field, or a success
 * message is shown and all boxes are emptied. The window has a fixed size and no frame of its own.
 */
#include "masters/change_pw_screen.h"

#include "masters/bank_password.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

ChangePwScreen::ChangePwScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("CHANGE PW"));
    setFont(screenFont());
    // Without a border of its own, the screen draws a line round itself to stand apart
    // from the main window.
    auto *outline = new QFrame(this);
    outline->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(outline);

    auto *layout = new QVBoxLayout(outline);
    layout->addWidget(headingLabel(QStringLiteral("Change Password"), outline), 0, Qt::AlignHCenter);
    auto *form = new QGridLayout;
    txtOldPassword = textField("txtOldPassword", outline);
    txtNewPassword = textField("txtNewPassword", outline);
    txtConfirmPassword = textField("txtConfirmPassword", outline);
    const struct {
        const char *label;
        QLineEdit *box;
    } rows[] = {
        {"Old Password", txtOldPassword}, {"New Password", txtNewPassword}, {"Confirm Password", txtConfirmPassword}};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        form->addWidget(fieldLabel(QString::fromLatin1(rows[i].label), outline), i, 0);
        // Each box hides what is typed.
        rows[i].box->setEchoMode(QLineEdit::Password);
        // Every character typed shows as ".".
        rows[i].box->setStyleSheet(QStringLiteral("lineedit-password-character: 46;"));
        rows[i].box->setMinimumWidth(200);
        form->addWidget(rows[i].box, i, 1);
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdChange = commandButton("cmdChange", QStringLiteral("Change Password"), outline);
    cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), outline);
    buttons->addStretch();
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    using ui::EnterForm;
    const QList<QWidget *> order{txtOldPassword, txtNewPassword, txtConfirmPassword, cmdChange};
    // The loop stops before the last element, so cmdChange gets no highlight and no Enter move of
    // its own.
    for (int i = 0; i + 1 < order.size(); ++i) {
        ui::focusHighlight(order[i]);
        ui::enterMovesFocus(order[i], enterTo(order[i + 1], EnterForm::GuardedForwardOnly));
    }
    connect(cmdChange, &QPushButton::clicked, this, ui::guarded([this] { change(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);

    borderlessTopLeft(this);
    // The size is fixed only after every widget has been added, so the size hint covers the whole
    // form.
    setFixedSize(sizeHint());
}

void ChangePwScreen::change()
{
    // Some refusals name no field, such as a wrong old password or a confirmation that does not
    // match.
    if (const auto refusal = changeBankPassword(services::mainDb(), txtOldPassword->text(), txtNewPassword->text(),
                                                txtConfirmPassword->text())) {
        refuse(this, *refusal);
        return;
    }
    services::plain(QStringLiteral("Password Successfully Changed"));
    // The boxes are emptied only after success; after a refusal they keep what was typed.
    txtOldPassword->clear();
    txtNewPassword->clear();
    txtConfirmPassword->clear();
}

} // namespace masters
