#pragma once
// PRODUCERS_OTHER_DETAILS: a producer's identity and bank details, reached from the
// producer register behind the bank-details password. Typing a producer number shows
// his name, photo and stored details; choosing a bank fills its IFSC code from the
// producers already at that bank.

#include "ui/screen_teardown.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace masters {

struct BankDetails;

class BankDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit BankDetailsScreen(QWidget *parent = nullptr);

private:
    void build();
    void wireFields();
    void loadBankDetailsGrid();
    void loadBankNameList();

    void producerNoChanged();
    bool producerCheck();
    void showDetails(const BankDetails &details);
    void bankNameChangedByUser();
    void save();
    void remove();
    void emptyAfterStore();

    QLineEdit *txtProducerNo = nullptr, *txtProducerName = nullptr, *txtMobileNo = nullptr;
    QLineEdit *txtRationCardNo = nullptr, *txtAadharCardNo = nullptr, *txtIFSCCode = nullptr, *txtAccountNo = nullptr;
    QComboBox *txtBankName = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *cmdSave = nullptr, *Command1 = nullptr, *Command2 = nullptr, *cmdExit = nullptr;
    QCheckBox *chkPrintSlip = nullptr;
    ui::Grid *flgSociety = nullptr;
    // Set while the screen itself writes the bank box: only the operator's own change of
    // the bank fills the IFSC code, so a loaded producer keeps his stored code.
    bool writingBank_ = false;

    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
