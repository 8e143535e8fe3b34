#pragma once
// CHANGE_PW: sets and changes the bank-details password. The first password is set with
// the old-password box left empty; every later change needs the current one.

#include "ui/screen_teardown.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace masters {

class ChangePwScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChangePwScreen(QWidget *parent = nullptr);

private:
    void change();

    QLineEdit *txtOldPassword = nullptr, *txtNewPassword = nullptr, *txtConfirmPassword = nullptr;
    QPushButton *cmdChange = nullptr, *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
