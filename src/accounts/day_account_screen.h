#pragma once
// EXPENCES_ENTRY and INCOMES_ENTRY: the society's expenses or incomes of a date by type.
// Every expense saved is a line of its own and Delete removes the clicked one; an income
// saved again for its type changes the date's line of that type.

#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace accounts {

class DayAccountScreen : public QWidget {
    Q_OBJECT
public:
    enum class Book { Expences, Incomes };
    explicit DayAccountScreen(Book book, QWidget *parent = nullptr);

private:
    void build();
    void loadGrid();
    void chooseRow();
    void save();
    void deleteChosen();

    Book book_;
    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbRecoveryName = nullptr;
    QLineEdit *txtAmount = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    ui::Grid *flgRecoveries = nullptr;

    // The clicked expense: its type, record number and the row itself.
    QString selectedExpenceName_;
    double selectedRecordNo_ = 0;
    qint64 selectedRowId_ = -1;

    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
