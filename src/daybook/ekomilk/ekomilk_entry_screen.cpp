#include "daybook/ekomilk/ekomilk_entry_screen.h"

#include "daybook/ekomilk/ekomilk_instruments.h"

#include "daybook/ekomilk/ekomilk_pricing.h"
#include "daybook/entry_draft.h"
#include "daybook/penalty_pricing.h"
#include "devices/port_steps.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/event_gate.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace daybook {
namespace {

using devices::portSetting;

const QString kScaleSettings = QStringLiteral("2400,n,8,1");
const QString kBoardSettings = QStringLiteral("9600,n,8,1");

} // namespace

EkomilkEntryScreen::EkomilkEntryScreen(QWidget *parent) : EkomilkEntryScreen(ekomilkEntry(), parent)
{
}

EkomilkEntryScreen::EkomilkEntryScreen(const EntryVariant &variant, QWidget *parent) : EntryScreen(variant, parent)
{
    wireInstruments();
}

void EkomilkEntryScreen::wireInstruments()
{
    using namespace services;
    using namespace ui;
    onFocusGained(txtLtrs, [this] { litresEntered(); });
    onFocusGained(txtFat, [this] { fatEntered(); });
    onFocusLost(txtFat, [this] { fatLeft(); });
    connect(txtSnf, &QLineEdit::textChanged, this, ui::guarded([this] { snfChanged(); }));

    connect(&MSCOMMWEIGHING, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { scaleReceived(characters); }));
    connect(&MSCOMMFAT, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { analyzerReceived(MSCOMMFAT, characters); }));
    connect(&MSCOMMFAT2, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { analyzerReceived(MSCOMMFAT2, characters); }));
}

void EkomilkEntryScreen::start()
{
    optAnalyzerOne->setChecked(true);
    chkAnalyzerAutoShift->setChecked(false);
    chkAutoTare->setChecked(false);
    fatFrameState_.setInActive();
    weighingFrameState_.setInActive();
    load();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showMaximized();
    dtpReceiptDate->setFocus();
}

// ---- ports -------------------------------------------------------------------------

void EkomilkEntryScreen::openPorts()
{
    using namespace devices;
    for (SerialControl *port : {&MSCOMMWEIGHING, &MSCOMMFAT, &MSCOMMFAT2, &MSCOMMDISPLAY})
        closePortIfOpen(*port);
    // A device without a row gets a port number that names no port on a site: the scale
    // and the board then stay closed, an analyzer says so when the FAT field is entered.
    if (readPortSetting(kWeighingDevice, {kNoScalePort, kScaleSettings}) && opensScaleAtLoad())
        openReceivePort(MSCOMMWEIGHING, portSetting(kWeighingDevice).port, portSetting(kWeighingDevice).settings);
    readPortSetting(kFatDevice, {200, kScaleSettings});
    readPortSetting(kFat2Device, {300, kScaleSettings});
    if (readPortSetting(kDisplayDevice, {400, kBoardSettings}))
        openDisplayPort(MSCOMMDISPLAY, portSetting(kDisplayDevice).port, portSetting(kDisplayDevice).settings);
}

void EkomilkEntryScreen::rearmScale()
{
    txtWeighingActualBuffer->clear();
    devices::closePortIfOpen(MSCOMMWEIGHING);
    const devices::PortSetting scale = portSetting(devices::kWeighingDevice);
    devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings);
}

// ---- the scale ---------------------------------------------------------------------

void EkomilkEntryScreen::litresEntered()
{
    const QString model = services::appState().weighingModel;
    // The bracketed record gives the litres when it comes; the box only waits for it.
    if (model == devices::kTulaman150) {
        rearmScale();
        return;
    }
    applyScaleReading(devices::parseScaleReading(model, scaleScreen(), txtWeighingActualBuffer->text()));
}

void EkomilkEntryScreen::applyScaleReading(const devices::ScaleReading &reading)
{
    txtWeighingValue->setText(reading.value);
    if (!reading.taken)
        return;
    for (const QString &ltrs : reading.ltrsWrites)
        txtLtrs->setText(ltrs);
    txtWeighingLtrs->setText(txtLtrs->text());
}

void EkomilkEntryScreen::scaleReceived(const QString &characters)
{
    if (services::appState().weighingModel != devices::kTulaman150) {
        txtWeighingActualBuffer->setText(takeArrival(txtWeighingActualBuffer->text(), characters).buffer);
        return;
    }
    const Arrival arrival = takeFramedArrival(txtWeighingActualBuffer->text(), characters, weighingFrameState_);
    if (arrival.changed)
        txtWeighingActualBuffer->setText(arrival.buffer);
    if (arrival.completed) {
        // The record ends the reading: later records wait for the next re-arming.
        devices::closePortIfOpen(MSCOMMWEIGHING);
        applyScaleReading(devices::tulamanRecordReading(scaleScreen(), txtWeighingActualBuffer->text()));
    }
    ui::highlightField(txtLtrs);
}

// ---- the analyzers -----------------------------------------------------------------

void EkomilkEntryScreen::fatEntered()
{
    // A new sample: emptying the SNF empties LR, rate and amount with it.
    for (QLineEdit *box :
         {txtFat, txtSnf, txtLR, txtFATActualBuffer, txtFATValue, txtLactoFat, txtSnfValue, txtLactoSNF, txtWater})
        box->clear();
    devices::closePortIfOpen(MSCOMMFAT);
    devices::closePortIfOpen(MSCOMMFAT2);
    std::optional<QString> failure;
    if (optAnalyzerOne->isChecked()) {
        const devices::PortSetting one = portSetting(devices::kFatDevice);
        failure = devices::openReceivePort(MSCOMMFAT, one.port, one.settings);
    } else if (optAnalyzerTwo->isChecked()) {
        const devices::PortSetting two = portSetting(devices::kFat2Device);
        failure = devices::openReceivePort(MSCOMMFAT2, two.port, two.settings);
    }
    if (failure) {
        // No FAT can come without the analyzer: the operator is sent back to the litres.
        services::critical(*failure);
        txtLtrs->setFocus(Qt::OtherFocusReason);
    }
}

void EkomilkEntryScreen::fatLeft()
{
    devices::closePortIfOpen(MSCOMMFAT);
    devices::closePortIfOpen(MSCOMMFAT2);
}

void EkomilkEntryScreen::analyzerReceived(devices::SerialControl &port, const QString &characters)
{
    const Arrival arrival = takeFramedArrival(txtFATActualBuffer->text(), characters, fatFrameState_);
    if (!arrival.changed)
        return;
    txtFATActualBuffer->setText(arrival.buffer);
    if (arrival.completed)
        readAnalyzerRecord(port);
}

void EkomilkEntryScreen::readAnalyzerRecord(devices::SerialControl &port)
{
    // One sample per visit to the FAT field: the port closes before any field is written.
    devices::closePortIfOpen(port);
    const devices::EkoReading reading = devices::parseEkoFrame(txtFATActualBuffer->text());
    fatSlice_ = reading.fatSlice;
    txtFATValue->setText(reading.fatValue);
    txtFat->setText(reading.fat);
    txtLactoFat->setText(txtFat->text());
    txtSnfValue->setText(reading.snfValue);
    txtWater->setText(reading.water);
    // The SNF prices the receipt, with this reading's FAT and water already in place.
    txtSnf->setText(reading.snf);
    txtLactoSNF->setText(txtSnf->text());
    ui::highlightField(txtFat);
}

// ---- pricing -----------------------------------------------------------------------

void EkomilkEntryScreen::snfChanged()
{
    const QString measured = txtSnf->text();
    if (measured.isEmpty()) {
        txtLR->clear();
        txtRate->clear();
        return;
    }
    const double lr = lrFromSnf(services::leadingNumber(measured), services::leadingNumber(txtFat->text()));
    txtLR->setText(services::shortText(lr));
    if (belowLrLimit(milkTypeCode_, lr)) {
        txtRate->clear();
        return;
    }

    std::optional<RateSettings> settings;
    if (!pricingRead([&] { settings = readRateSettings(services::mainDb()); }))
        return;
    if (!settings) {
        services::critical(kRateChartNotAvailable);
        return;
    }
    // The settings' SNF constant is added once per reading: the adjusted text does not
    // run this handling again.
    if (settings->snf != 0) {
        const QSignalBlocker once(txtSnf);
        txtSnf->setText(services::shortText(settings->snf + services::leadingNumber(measured)));
    }

    PenaltyPrice price;
    if (!pricingRead([&] {
            price = penaltyRateOrError(txtMilkType->text(), txtFat->text(), txtSnf->text(), *settings,
                                       snfPenaltyLookup(services::snfDb()));
        }))
        return;
    if (price.penaltySnf)
        services::appState().penaltySnf = *price.penaltySnf;
    txtRate->setText(price.rate);

    for (const QString &frame :
         pricedReadingFrames(txtFat->text(), txtSnf->text(), txtWater->text(), txtRate->text(), txtAmount->text()))
        sendToBoard(frame);
}

// ---- save --------------------------------------------------------------------------

std::optional<QString> EkomilkEntryScreen::measuredWater() const
{
    return txtWater->text();
}

// SendAutoTare: the scale is zeroed for the next can when the operator asked for it; a
// closed scale port takes nothing.
void EkomilkEntryScreen::receiptShown()
{
    if (chkAutoTare->isChecked())
        MSCOMMWEIGHING.output(devices::tareCommand(services::appState().weighingModel));
}

// The analyzer's panel keeps its last reading; the buffers start afresh for the next
// delivery, so the next scale reading is cut from what comes after this receipt.
QList<QLineEdit *> EkomilkEntryScreen::clearedAfterSave() const
{
    return {txtProducerNo,
            txtLtrs,
            txtFat,
            txtLR,
            txtSnf,
            txtRate,
            txtAmount,
            txtWeighingLtrs,
            txtWeighingActualBuffer,
            txtWeighingValue,
            txtFATActualBuffer};
}

// AnalyzerAutoShift: the next sample comes from the other analyzer when that is asked
// for and a second one is set up. The newly chosen one opens at the next FAT field.
void EkomilkEntryScreen::afterSave()
{
    if (!chkAnalyzerAutoShift->isChecked())
        return;
    const devices::Analyzer chosen = optAnalyzerOne->isChecked() ? devices::Analyzer::One : devices::Analyzer::Two;
    const devices::Analyzer next =
        devices::analyzerAfterSave(chosen, true, devices::portSettingExists(devices::kFat2Device));
    (next == devices::Analyzer::One ? optAnalyzerOne : optAnalyzerTwo)->setChecked(true);
}

// ---- the timer screen --------------------------------------------------------------

EkomilkNewEntryScreen::EkomilkNewEntryScreen(QWidget *parent) : EkomilkEntryScreen(ekomilkTimerEntry(), parent)
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, ui::guarded([this] {
                QPointer<EkomilkNewEntryScreen> self(this);
                // A tick held while a handler ran is dropped when that handler stopped the timer.
                services::EventGate::deliver([self] {
                    if (self && self->Timer1->isActive())
                        self->tick();
                });
            }));
}

void EkomilkNewEntryScreen::start()
{
    Timer1->stop();
    EkomilkEntryScreen::start();
}

void EkomilkNewEntryScreen::litresEntered()
{
    Timer1->stop();
    txtWeighingValue->clear();
    txtWeighingActualBuffer->clear();
    const devices::PortSetting scale = portSetting(devices::kWeighingDevice);
    if (scale.port == devices::kNoScalePort)
        return;
    devices::closePortIfOpen(MSCOMMWEIGHING);
    devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings);
    Timer1->start();
}

void EkomilkNewEntryScreen::tick()
{
    const QString model = services::appState().weighingModel;
    if (model == devices::kTulaman150) {
        // A record read in the first two seconds gives way to the one after this re-arming.
        Timer1->stop();
        rearmScale();
    } else {
        const devices::ScaleReading reading =
            devices::parseScaleReading(model, scaleScreen(), txtWeighingActualBuffer->text());
        applyScaleReading(reading);
        if (!devices::keepsReading(model, reading)) {
            devices::closePortIfOpen(MSCOMMWEIGHING);
            Timer1->stop();
        }
    }
    ui::highlightField(txtLtrs);
}

// ---- registration ------------------------------------------------------------------

namespace {

template <typename Screen> void registerEkomilkScreen(const QString &name)
{
    ui::registerScreen(name, {[name] {
                                  auto *screen = new Screen;
                                  screen->setObjectName(name);
                                  QMetaObject::invokeMethod(
                                      screen, [screen] { screen->start(); }, Qt::QueuedConnection);
                                  return screen;
                              },
                              ui::ScreenKind::Child});
}

} // namespace

void registerEkomilkScreens()
{
    registerEkomilkScreen<EkomilkEntryScreen>(QStringLiteral("MILK_ENTRY_EKOMILK"));
    registerEkomilkScreen<EkomilkNewEntryScreen>(QStringLiteral("MILK_ENTRY_EKOMILK_YLM2"));
}

} // namespace daybook
