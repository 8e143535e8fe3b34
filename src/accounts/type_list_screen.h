#pragma once
// RECOVERIES_MASTER, EXPENCES_MASTER, INCOMES_MASTER, DAIRY_ARREARS_MASTER and
// DAIRY_RECOVERIES_MASTER: one screen over one type list each, a name box, Save, Modify
// and the grid of the list.

#include "accounts/type_lists.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace accounts {

class TypeListScreen : public QWidget {
    Q_OBJECT
public:
    explicit TypeListScreen(const TypeList &list, QWidget *parent = nullptr);

private:
    void loadList();
    void chooseRow();
    void save();
    void modify();

    TypeList list_;
    QLineEdit *txtRecoveryName = nullptr;
    QLineEdit *txtRecoveryCode = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdModify = nullptr;
    QPushButton *cmdExit = nullptr;
    ui::Grid *grid_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
