#pragma once
// RECOVERIES_ENTRY: the producers' recoveries of a date, one by one, with the day's grid
// and Delete taking the chosen one back. LOAN_BALANCES_ENTRY is the same screen over
// LOAN_BALANCE_SHEET: opening balances as on a date by recovery type, without the order
// options and with a Delete that does nothing.

#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace accounts {

class RecoveriesEntryScreen : public QWidget {
    Q_OBJECT
public:
    enum class Sheet { Recoveries, LoanBalances };
    explicit RecoveriesEntryScreen(Sheet sheet, QWidget *parent = nullptr);

private:
    void build();
    void wireFields();
    // The grid of the date: of all types, or of the combo's type when it has one.
    void loadGrid(bool allTypes);
    void loadGridForType() { loadGrid(false); }
    void lookUpProducer();
    bool producerAccepted();
    void chooseRow();
    void save();
    void deleteChosen();

    Sheet sheet_;
    QRadioButton *optEntryOrder = nullptr;
    QRadioButton *optPrducerNoOrder = nullptr;
    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbRecoveryName = nullptr;
    QLineEdit *txtProducerNo = nullptr;
    QLineEdit *txtProducerName = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtMember = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    ui::Grid *flgRecoveries = nullptr;

    double selectedProducerNo_ = 0;
    QString selectedRecoveryName_;
    double selectedRecordNo_ = 0;

    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
