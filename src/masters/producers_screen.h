#pragma once
// PRODUCERS: the producer register. The operator types a producer number to see him,
// saves a new producer or changes one, stores his photograph, removes him behind the
// delete code, and goes on to his bank details behind the bank-details password.

#include "ui/screen_teardown.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace masters {

struct ProducerFields;

// The open-file dialog of "Open Pic": the file chosen, or "" for Cancel. Tests answer it.
using PictureChooser = std::function<QString(QWidget *parent)>;
void setPictureChooser(PictureChooser chooser);

class ProducersScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProducersScreen(QWidget *parent = nullptr);

private:
    void build();
    void wireFields();
    void loadProducersGrid();

    void producerNoChanged();
    void emptyDetails();
    ProducerFields fieldsAsTyped() const;
    void showFilled(const ProducerFields &filled);
    void saveProducer(bool modify);
    void emptyAfterStore();
    void deleteProducer();
    void openPicture();
    void modifyPicture();
    // Opens the bank details behind their password; false when the way stays shut.
    bool openBankDetails();
    bool passBankGate();

    QDateEdit *dtpDateOfJoin = nullptr;
    QLineEdit *txtProducerNo = nullptr, *txtProducerName = nullptr, *txtFatherName = nullptr, *txtAge = nullptr;
    QComboBox *cmbSex = nullptr, *cmbCaste = nullptr, *cmbOccupation = nullptr, *cmbMember = nullptr;
    QLineEdit *txtEntryFees = nullptr, *txtNoOfShares = nullptr, *txtShareAmount = nullptr, *txtNomineeName = nullptr;
    QComboBox *cmbNomineeRelation = nullptr;
    QLineEdit *txtFilePath = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;
    QPushButton *cmdSave = nullptr, *cmdModify = nullptr, *Command2 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QCheckBox *chkPrintSlip = nullptr;
    ui::Grid *flgProducersGrid = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
