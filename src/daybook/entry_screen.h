#pragma once
// The day book entry screen: the operator types the date, session, producer code,
// litres, LR and FAT; the screen prices the milk as it is typed, shows it on the display
// board, and Save stores the receipt with its audit row. Every entry screen makes the
// same named controls and lays them out by its variant value (entry_variant.h); its
// receipt type, Save's checks and the receipt come from the variant and the draft
// (entry_draft.h); the Ekomilk variants' scale and analyzers are read through the
// instruments helper the screen owns (ekomilk/ekomilk_instruments.h).

#include "daybook/entry_draft.h"
#include "daybook/entry_pricing.h"
#include "daybook/entry_variant.h"
#include "daybook/field_checks.h"
#include "daybook/slips.h"
#include "devices/analyzer_reading.h"
#include "devices/serial_control.h"
#include "store/receipts.h"
#include "ui/screen_teardown.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace devices {
struct ScaleReading;
}

namespace daybook {

class EkomilkInstruments;

// The review screens an entry screen opens by name.
extern const QString kInstantDayBook;
extern const QString kDayBookVerification;

class EntryScreen : public QWidget {
    Q_OBJECT
public:
    // MILK_ENTRY_MANUAL.
    explicit EntryScreen(QWidget *parent = nullptr);
    // The entry screen of a variant (entry_variant.h).
    explicit EntryScreen(const EntryVariant &variant, QWidget *parent = nullptr);
    ~EntryScreen() override;

    const EntryVariant &variant() const { return variant_; }

    // Runs the screen's opening steps (ports, date, session, grids). Called once shown.
    void load();
    // The opening steps as the menu runs them: on the instrument screens the analyzer
    // options, check boxes and record frames first, then load(), then the focus in the
    // date of the maximised window; elsewhere load() alone.
    void start();

    // Reloads the receipt lists of the chosen date and session.
    void loadEntryGrid();
    void loadEntryGridByProducer();
    void loadEntryGridWholeDay();
    void loadLastGrid();

private:
    // The instrument and streaming screens fill the main window's area and stay there.
    bool opensMaximised() const;
    // The fields as they stand.
    EntryDraft draft() const;
    // Prices the receipt from the fields by the variant's scheme (entry_pricing.h): writes
    // SNF, the rate (and so the amount) and the chart's amount. False when the prices
    // cannot be had (no rate settings, a failed read), after the screen has said so.
    bool priceReceipt(PricingTrigger trigger = PricingTrigger::LrChange);
    // The change handlers of LR and FAT.
    void priceOnLrChange();
    void priceOnFatChange();
    // Prints the slip of a receipt just saved, when "Print Slip" is ticked.
    void printSlip(int recordNo);
    // Reprints the slip of the receipt whose number stands in txtRecordNo.
    void reprintSlip();
    // Reads PORT_SETTINGS and opens the variant's devices when the screen opens: the
    // display board alone on the manual screen, nothing on a screen without devices.
    void openPorts();
    // The added water of the receipt's quality frame, on the screens that measure it.
    std::optional<QString> measuredWater() const;
    // The fields a stored receipt empties, in order.
    QList<QLineEdit *> clearedAfterSave() const;
    // The rate's change handler: the amount follows the rate.
    void emptyAmountFromRate();

    void save();
    void deleteRecord();
    // The report button, as the variant's day report says.
    void viewReport();
    // Hands the date and session over to the review screens (AppState); an empty session
    // is refused with "Select Session" and the focus goes to it.
    bool handOverSession();
    // "Show Double Entries": the session's producers with more than one receipt, in
    // DAY_BOOK_VERIFICATION.
    void showDoubleEntries();
    // "Rate Formula Verification": the chart's cow FAT and LR pairs priced by this screen.
    void verifyRateFormula();
    // "XL Style Day Book": the session's receipts in the DAY_BOOK template.
    void xlStyleDayBook();
    // A screen this one opened hands the counter back when it closes: this screen
    // active again, the focus in the field the operator left.
    void handBackAfter(QWidget *opened);
    QPointer<QWidget> fieldLeft_;

    // A number field's leave-check: a refusal shows its message, empties the box when the
    // check says so, and keeps the focus there.
    void checkOnLeave(QLineEdit *box, FieldCheck check);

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
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr;
    ui::Grid *flgLastGrid = nullptr, *flgEntryGrid = nullptr;
    QLabel *lblBuffaloLtrs = nullptr, *lblCowLtrs = nullptr;
    QRadioButton *optEntryOrder = nullptr, *optPrducerNoOrder = nullptr, *optModify = nullptr, *optNew = nullptr;
    QCheckBox *chkPrintSlip = nullptr;
    // The instrument screens' own: tare, analyzer choice, the analyzer's panel.
    QCheckBox *chkAutoTare = nullptr, *chkAnalyzerAutoShift = nullptr;
    QRadioButton *optAnalyzerOne = nullptr, *optAnalyzerTwo = nullptr;
    QLineEdit *txtWater = nullptr, *txtSnfValue = nullptr, *txtLactoFat = nullptr, *txtLactoSNF = nullptr;
    QProgressBar *prgBuffaloMilk = nullptr, *prgCowMilk = nullptr;

    devices::SerialControl MSCOMMDISPLAY, MSCOMMWEIGHING, MSCOMMFAT;

    const EntryVariant &variant_;

    // Values the screen keeps while open.
    double producerNo_ = 0;
    QString milkTypeCode_ = QStringLiteral("NA");
    int recordNo_ = 0;
    store::ReceiptMatch selected_;
    bool producerCodeEdited_ = false;
    // True while flgEntryGrid is filled afresh or emptied.
    bool refillingEntryGrid_ = false;
    // The chart in force and the SNF the pricing keeps between two pricings; the chart
    // in force is chosen when the screen opens and after each accepted date.
    PricingMemory pricing_;

    // The grids reloaded and the focus back in the producer code for the next delivery.
    void resetForNextProducer();

private:
    void build();
    void createControls();
    // The layouts of the variants (entry_screen_layouts.cpp).
    void layOutManual();
    void layOutInstrument();
    // Values the screen keeps that its variant does not show.
    QWidget *valueHolders_ = nullptr;
    QWidget *analyzerChoice_ = nullptr;
    void wireFields();
    void fillEntryGrid(store::ReceiptListOrder order, bool wholeDay);
    void showTotals();
    void chooseRow(int row, bool fromClick);
    void sendSlip(const QDate &date, double recordNo, SlipForm form);
    void wireQualityMoves();
    void viewOlderDayBook();
    // The receipt date of the grid row chosen last, else the screen's date.
    QDate chosenOrScreenDate() const;
    // The receipt date of the grid row whose record number stands in txtRecordNo.
    QDate chosenDate_;

    // The instruments of the Ekomilk variants (entry_screen_instruments.cpp); none on the
    // screens without a scale and analyzers.
    EkomilkInstruments *instruments_ = nullptr;
    void wireInstruments();
    void openInstrumentPorts();
    // Empties the scale buffer and opens the scale port afresh; a port that will not open
    // stays closed.
    void rearmScale();
    // The litres box taking the focus.
    void litresEntered();
    // Writes a reading: the slice, then each litres text (each runs the litres change
    // handling), then the scale litres kept for Save.
    void applyScaleReading(const devices::ScaleReading &reading);
    void scaleReceived(const QString &characters);
    void scaleTimerTick();
    void fatEntered();
    void fatLeft();
    void analyzerReceived(devices::SerialControl &port, const QString &characters);
    void readAnalyzerRecord(devices::SerialControl &port);
    void snfChanged();
    // The steps of a stored receipt on the instrument screens: the tare, then the
    // analyzer of the next sample.
    void receiptShown();
    void afterSave();
    void reprintFromGrid(int row);
    void printSessionPassBook();
    // Shows the saved receipt on the board: on the screens that keep the board's port
    // closed between receipts, through a port opened for this one save.
    void showReceiptOnBoard();

    // The Lactoscan and Milkco screens' streaming instruments (entry_screen_streaming.cpp).
    QLineEdit *txtMilkCoFat = nullptr;
    void layOutStreaming();
    void wireStreaming();
    // The scale and the analyzer by the number of serial ports found at start-up.
    void openStreamingPorts();
    // A producer code accepted: the Lactoscan screen takes its reading and prices it.
    void producerAccepted();
    void streamingLitresEntered();
    void milkcoFatEntered();
    void appendToBuffer(QLineEdit *buffer, const QString &characters);

    // The Indiz screen's scale and analyzer One (entry_screen_indiz.cpp).
    void indizLitresEntered();
    void indizScaleTick();
    void indizLitresLeft();
    void readIndizRecord();
    // The analyzer's FAT and SNF into their fields and the Lacto fields that copy them.
    void showAnalyzerReading(const devices::AnalyzerReading &reading);
    void tareThroughClosedPort(const QByteArray &tare);

    ui::ScreenTeardown teardown_{this};
};

// Registers the entry screens, one per variant: MILK_ENTRY_MANUAL, MILK_ENTRY_LACTOSCAN,
// MILK_ENTRY_MILKCO_TESTER,
// MILK_ENTRY_MANUAL_ON_ERROR, MILK_ENTRY_EKOMILK and MILK_ENTRY_EKOMILK_YLM2.
void registerEntryScreens();
// Registers the entry screen of one more variant under its screen name.
void registerEntryScreen(const EntryVariant &variant);

} // namespace daybook
