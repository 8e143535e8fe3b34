// The entry screen's handling of the Ekomilk variants' scale and analyzers: the screen
// forwards the port arrivals, focus changes and timer ticks to its instruments helper
// and writes what comes back into its fields.

#include "daybook/board_frames.h"
#include "daybook/ekomilk/ekomilk_instruments.h"
#include "daybook/ekomilk/ekomilk_pricing.h"
#include "daybook/entry_draft.h"
#include "daybook/entry_pricing.h"
#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "devices/port_steps.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/event_gate.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace daybook {
namespace {

using devices::portSetting;

const QString kScaleSettings = QStringLiteral("2400,n,8,1");
const QString kBoardSettings = QStringLiteral("9600,n,8,1");

} // namespace

void EntryScreen::wireInstruments()
{
    instruments_ = new EkomilkInstruments(variant_, this);
    ui::onFocusGained(txtLtrs, [this] { litresEntered(); });
    ui::onFocusGained(txtFat, [this] { fatEntered(); });
    ui::onFocusLost(txtFat, [this] { fatLeft(); });
    if (variant_.scale == ScaleReading::EveryTick)
        ui::onFocusLost(txtLtrs, [this] { indizLitresLeft(); });
    connect(txtSnf, &QLineEdit::textChanged, this, ui::guarded([this] { snfChanged(); }));

    connect(&MSCOMMWEIGHING, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { scaleReceived(characters); }));
    connect(&MSCOMMFAT, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { analyzerReceived(MSCOMMFAT, characters); }));
    devices::SerialControl &second = instruments_->MSCOMMFAT2;
    connect(&second, &devices::SerialControl::receivedText, this,
            ui::guarded([this, &second](const QString &characters) { analyzerReceived(second, characters); }));

    if (QTimer *timer = instruments_->timer()) {
        connect(timer, &QTimer::timeout, this, ui::guarded([this, timer] {
                    QPointer<EntryScreen> self(this);
                    // A tick held while a handler ran is dropped when that handler stopped the timer.
                    services::EventGate::deliver([self, timer] {
                        if (self && timer->isActive())
                            self->scaleTimerTick();
                    });
                }));
    }
}

// ---- ports -------------------------------------------------------------------------

void EntryScreen::openInstrumentPorts()
{
    using namespace devices;
    for (SerialControl *port : {&MSCOMMWEIGHING, &MSCOMMFAT, &instruments_->MSCOMMFAT2, &MSCOMMDISPLAY})
        closePortIfOpen(*port);
    // A device without a row gets a port number that names no port on a site: the scale
    // and the board then stay closed, an analyzer says so when the FAT field is entered.
    if (readPortSetting(kWeighingDevice, {kNoScalePort, kScaleSettings}) && instruments_->opensScaleAtLoad())
        openReceivePort(MSCOMMWEIGHING, portSetting(kWeighingDevice).port, portSetting(kWeighingDevice).settings);
    readPortSetting(kFatDevice, {200, kScaleSettings});
    readPortSetting(kFat2Device, {300, kScaleSettings});
    if (readPortSetting(kDisplayDevice, {400, kBoardSettings}))
        openDisplayPort(MSCOMMDISPLAY, portSetting(kDisplayDevice).port, portSetting(kDisplayDevice).settings);
}

void EntryScreen::rearmScale()
{
    txtWeighingActualBuffer->clear();
    devices::closePortIfOpen(MSCOMMWEIGHING);
    const devices::PortSetting scale = portSetting(devices::kWeighingDevice);
    devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings);
}

// ---- the scale ---------------------------------------------------------------------

void EntryScreen::litresEntered()
{
    if (variant_.scale == ScaleReading::EveryTick) {
        indizLitresEntered();
        return;
    }
    if (QTimer *timer = instruments_->timer()) {
        // Every focus of the litres box opens the scale afresh (unless its port is 100, no
        // scale) and starts Timer1, whose first tick, two seconds later, takes the reading.
        timer->stop();
        txtWeighingValue->clear();
        txtWeighingActualBuffer->clear();
        const devices::PortSetting scale = portSetting(devices::kWeighingDevice);
        if (scale.port == devices::kNoScalePort)
            return;
        devices::closePortIfOpen(MSCOMMWEIGHING);
        devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings);
        timer->start();
        return;
    }
    const QString model = services::appState().weighingModel;
    // The bracketed record gives the litres when it comes; the box only waits for it.
    if (model == devices::kTulaman150) {
        rearmScale();
        return;
    }
    applyScaleReading(devices::parseScaleReading(model, instruments_->scaleScreen(), txtWeighingActualBuffer->text()));
}

void EntryScreen::scaleTimerTick()
{
    if (variant_.scale == ScaleReading::EveryTick) {
        indizScaleTick();
        return;
    }
    const QString model = services::appState().weighingModel;
    if (model == devices::kTulaman150) {
        // A record read in the first two seconds gives way to the one after this re-arming.
        instruments_->timer()->stop();
        rearmScale();
    } else {
        const devices::ScaleReading reading =
            devices::parseScaleReading(model, instruments_->scaleScreen(), txtWeighingActualBuffer->text());
        applyScaleReading(reading);
        if (!devices::keepsReading(model, reading)) {
            devices::closePortIfOpen(MSCOMMWEIGHING);
            instruments_->timer()->stop();
        }
    }
    ui::highlightField(txtLtrs);
}

void EntryScreen::applyScaleReading(const devices::ScaleReading &reading)
{
    txtWeighingValue->setText(reading.value);
    if (!reading.taken)
        return;
    for (const QString &ltrs : reading.ltrsWrites)
        txtLtrs->setText(ltrs);
    txtWeighingLtrs->setText(txtLtrs->text());
}

void EntryScreen::scaleReceived(const QString &characters)
{
    const QString model = services::appState().weighingModel;
    const Arrival arrival = instruments_->scaleArrived(model, txtWeighingActualBuffer->text(), characters);
    if (model != devices::kTulaman150) {
        txtWeighingActualBuffer->setText(arrival.buffer);
        // A DELMORAST buffer that is full on the Indiz screen: the scale is heard no more.
        if (arrival.completed)
            devices::closePortIfOpen(MSCOMMWEIGHING);
        return;
    }
    if (arrival.changed)
        txtWeighingActualBuffer->setText(arrival.buffer);
    if (arrival.completed) {
        // The record ends the reading: later records wait for the next re-arming.
        devices::closePortIfOpen(MSCOMMWEIGHING);
        applyScaleReading(devices::tulamanRecordReading(instruments_->scaleScreen(), txtWeighingActualBuffer->text()));
    }
    ui::highlightField(txtLtrs);
}

// ---- the analyzers -----------------------------------------------------------------

void EntryScreen::fatEntered()
{
    // A new sample: emptying the SNF empties LR, rate and amount with it.
    for (QLineEdit *box :
         {txtFat, txtSnf, txtLR, txtFATActualBuffer, txtFATValue, txtLactoFat, txtSnfValue, txtLactoSNF, txtWater})
        box->clear();
    devices::SerialControl &second = instruments_->MSCOMMFAT2;
    devices::closePortIfOpen(MSCOMMFAT);
    devices::closePortIfOpen(second);
    instruments_->sampleStarted();
    std::optional<QString> failure;
    if (optAnalyzerOne->isChecked()) {
        const devices::PortSetting one = portSetting(devices::kFatDevice);
        failure = devices::openReceivePort(MSCOMMFAT, one.port, one.settings);
    } else if (optAnalyzerTwo->isChecked()) {
        const devices::PortSetting two = portSetting(devices::kFat2Device);
        failure = devices::openReceivePort(second, two.port, two.settings);
    }
    if (failure) {
        // No FAT can come without the analyzer: the operator is sent back to the litres.
        services::critical(*failure);
        txtLtrs->setFocus(Qt::OtherFocusReason);
    }
}

void EntryScreen::fatLeft()
{
    devices::closePortIfOpen(MSCOMMFAT);
    devices::closePortIfOpen(instruments_->MSCOMMFAT2);
}

void EntryScreen::analyzerReceived(devices::SerialControl &port, const QString &characters)
{
    const bool indiz = &port == &MSCOMMFAT && instruments_->readsIndizOnOne();
    const Arrival arrival = indiz ? instruments_->indizArrived(txtFATActualBuffer->text(), characters)
                                  : instruments_->analyzerArrived(txtFATActualBuffer->text(), characters);
    if (!arrival.changed)
        return;
    txtFATActualBuffer->setText(arrival.buffer);
    if (arrival.completed && indiz)
        readIndizRecord();
    else if (arrival.completed)
        readAnalyzerRecord(port);
}

void EntryScreen::readAnalyzerRecord(devices::SerialControl &port)
{
    // One sample per visit to the FAT field: the port closes before any field is written.
    devices::closePortIfOpen(port);
    const devices::EkoReading reading = devices::parseEkoFrame(txtFATActualBuffer->text());
    instruments_->noteReading(reading);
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

void EntryScreen::snfChanged()
{
    if (txtSnf->text().isEmpty()) {
        txtLR->clear();
        txtRate->clear();
        return;
    }
    const MeasuredPrice price = priceMeasuredSnf(draft(), milkTypeCode_, services::mainDb(), services::snfDb());
    txtLR->setText(price.lr);
    const PricedReceipt &priced = price.priced;
    if (priced.snf) {
        // The settings' SNF constant is added once per reading: the adjusted text does not
        // run this handling again.
        const QSignalBlocker once(txtSnf);
        txtSnf->setText(*priced.snf);
    }
    if (priced.error)
        services::critical(*priced.error);
    if (priced.penaltySnf)
        services::appState().penaltySnf = *priced.penaltySnf;
    if (priced.rate)
        txtRate->setText(*priced.rate);
    if (price.belowLrLimit || !priced.priced())
        return;
    for (const QString &frame : pricedReadingFrames(txtFat->text(), txtSnf->text(), boardWater(txtWater->text()),
                                                    txtRate->text(), txtAmount->text()))
        sendToBoard(frame);
}

// ---- save --------------------------------------------------------------------------

void EntryScreen::receiptShown()
{
    if (!instruments_)
        return;
    const auto tare = EkomilkInstruments::tareAfterSave(chkAutoTare->isChecked(), services::appState().weighingModel);
    if (!tare)
        return;
    // The Indiz screen's scale port is closed once the litres are left: it is opened for
    // the tare alone. Elsewhere a closed scale port takes nothing.
    if (variant_.scale == ScaleReading::EveryTick && !MSCOMMWEIGHING.isOpen())
        tareThroughClosedPort(*tare);
    else
        MSCOMMWEIGHING.output(*tare);
}

// The newly chosen analyzer opens at the next FAT field.
void EntryScreen::afterSave()
{
    if (!instruments_)
        return;
    instruments_->scaleBufferEmptied();
    const devices::Analyzer chosen = optAnalyzerOne->isChecked() ? devices::Analyzer::One : devices::Analyzer::Two;
    if (const auto next = EkomilkInstruments::analyzerAfterSave(chosen, chkAnalyzerAutoShift->isChecked()))
        (*next == devices::Analyzer::One ? optAnalyzerOne : optAnalyzerTwo)->setChecked(true);
}

} // namespace daybook
