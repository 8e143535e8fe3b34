// The Indiz entry screen's own instrument handling: the scale read at every tick of
// Timer1 while the litres box has the focus, the litres left, analyzer One's INDIZ
// record, and the tare sent through a scale port that is closed by then.

#include "daybook/ekomilk/ekomilk_instruments.h"
#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/penalty_pricing.h"
#include "devices/indiz_analyzer.h"
#include "devices/port_steps.h"
#include "devices/scale_models.h"
#include "services/app_state.h"
#include "ui/field_idioms.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace daybook {

void EntryScreen::indizLitresEntered()
{
    QTimer *timer = instruments_->timer();
    timer->stop();
    txtWeighingActualBuffer->clear();
    txtWeighingValue->clear();
    txtLtrs->clear();
    instruments_->scaleBufferEmptied();
    const devices::PortSetting scale = devices::portSetting(devices::kWeighingDevice);
    // Port 100 is no scale: the litres are typed.
    if (scale.port == devices::kNoScalePort)
        return;
    timer->start();
    devices::closePortIfOpen(MSCOMMWEIGHING);
    // A scale that will not open leaves the port closed; the ticks go on and read what
    // the buffer holds.
    devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings);
}

void EntryScreen::indizScaleTick()
{
    const QString model = services::appState().weighingModel;
    if (model == devices::kTulaman150) {
        // One bracketed record per tick: the buffer starts afresh and the port listens again.
        rearmScale();
        instruments_->scaleBufferEmptied();
    } else {
        applyScaleReading(
            devices::parseScaleReading(model, devices::ScaleScreen::Indiz, txtWeighingActualBuffer->text()));
    }
    ui::highlightField(txtLtrs);
    txtAmount->clear();
    if (txtLtrs->text().isEmpty())
        return;
    if (const auto frame = tickLitresFrame(txtLtrs->text()))
        sendToBoard(*frame);
    if (!txtRate->text().isEmpty())
        txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
}

void EntryScreen::indizLitresLeft()
{
    // No tick runs once the litres have been left.
    instruments_->timer()->stop();
    devices::closePortIfOpen(MSCOMMWEIGHING);
    if (txtLtrs->text().isEmpty() || txtLtrs->text() == u"0" || txtMilkType->text().isEmpty()) {
        prgBuffaloMilk->setValue(0);
        prgCowMilk->setValue(0);
        return;
    }
    if (txtRate->text().isEmpty())
        txtAmount->clear();
    else
        txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
}

void EntryScreen::readIndizRecord()
{
    // One sample per visit to the FAT field: the port closes before any field is written.
    devices::closePortIfOpen(MSCOMMFAT);
    const devices::IndizReading reading = devices::parseIndizFrame(txtFATActualBuffer->text());
    // The SNF prices the receipt; the INDIZ record carries no added water.
    showAnalyzerReading(reading);
    ui::highlightField(txtFat);
}

void EntryScreen::tareThroughClosedPort(const QByteArray &tare)
{
    const devices::PortSetting scale = devices::portSetting(devices::kWeighingDevice);
    if (scale.port == devices::kNoScalePort)
        return;
    // A scale that cannot be opened misses this tare, as one that is switched off would.
    if (devices::openReceivePort(MSCOMMWEIGHING, scale.port, scale.settings))
        return;
    MSCOMMWEIGHING.output(tare);
    devices::closePortIfOpen(MSCOMMWEIGHING);
}

} // namespace daybook
