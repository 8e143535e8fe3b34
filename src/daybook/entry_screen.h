#pragma once
// The day book entry screen: the operator types the date, session, producer code,
// litres, LR and FAT; the screen prices the milk as it is typed, shows it on the display
// board, and Save stores the receipt with its audit row. MILK_ENTRY_MANUAL is this
// screen as it stands; the instrument and older screens are variants that replace only
// the handlers that differ.

#include "daybook/receipts.h"
#include "devices/serial_control.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace services {
class Grid;
}

namespace daybook {

// Port and settings of one device as PORT_SETTINGS gives them, or the screen's default.
struct DevicePort {
    int port = 0;
    QString settings;
};
DevicePort readDevicePort(const QString &device, const DevicePort &fallback);

class EntryScreen : public QWidget {
    Q_OBJECT
public:
    explicit EntryScreen(QWidget *parent = nullptr);
    ~EntryScreen() override;

    // Runs the screen's opening steps (ports, date, session, grids). Called once shown.
    void load();

    // Reloads the receipt lists of the chosen date and session.
    void loadEntryGrid();
    void loadEntryGridByProducer();
    void loadEntryGridWholeDay();
    void loadLastGrid();

protected:
    // The entry source code stored with each receipt.
    virtual QString receiptType() const { return QStringLiteral("MNL"); }
    // Prices the receipt from the fields once producer, milk type, LR and FAT are there:
    // writes SNF and the rate (and so the amount). False when the prices cannot be had
    // (no rate settings), after the screen has said so. The manual screen prices by penalty.
    virtual bool priceReceipt();
    // The change handlers of LR and FAT.
    void priceOnLrChange();
    void priceOnFatChange();
    // Prints the slip of a receipt just saved, when "Print Slip" is ticked.
    virtual void printSlip(int /*recordNo*/) {}

    void save();
    void deleteRecord();

    // The board: every write goes out as it is, errors ignored.
    void sendToBoard(const QString &frame);

    bool acceptProducerCode();
    bool acceptDate();
    bool acceptSession();

    // Controls, by their names in the system.
    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QLineEdit *txtProducerNo = nullptr, *txtProducerName = nullptr, *txtMilkType = nullptr, *txtMember = nullptr;
    QLineEdit *txtLtrs = nullptr, *txtLR = nullptr, *txtFat = nullptr, *txtSnf = nullptr, *txtRate = nullptr;
    QLineEdit *txtAmount = nullptr, *txtSampleNo = nullptr, *txtRecordNo = nullptr, *txtWeighingLtrs = nullptr;
    QLineEdit *txtWeighingActualBuffer = nullptr, *txtWeighingValue = nullptr, *txtFATActualBuffer = nullptr,
              *txtFATValue = nullptr;
    QPushButton *cmdSave = nullptr, *cmdExit = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    services::Grid *flgLastGrid = nullptr, *flgEntryGrid = nullptr;
    QLabel *lblBuffaloLtrs = nullptr, *lblCowLtrs = nullptr;
    QRadioButton *optEntryOrder = nullptr, *optPrducerNoOrder = nullptr, *optModify = nullptr, *optNew = nullptr;
    QCheckBox *chkPrintSlip = nullptr;
    QProgressBar *prgBuffaloMilk = nullptr, *prgCowMilk = nullptr;

    devices::SerialControl MSCOMMDISPLAY, MSCOMMWEIGHING, MSCOMMFAT;

    // Values the screen keeps while open.
    double producerNo_ = 0;
    QString milkTypeCode_ = QStringLiteral("NA");
    int recordNo_ = 0;
    ReceiptMatch selected_;
    bool producerCodeEdited_ = false;

private:
    void build();
    void wireFields();
    void fillEntryGrid(const QString &order, bool wholeDay);
    void showTotals();
    void chooseRow(int row, bool fromClick);
    void emptyAmountFromRate();
    void resetForNextProducer();
};

// Registers MILK_ENTRY_MANUAL.
void registerManualEntryScreen();

} // namespace daybook
