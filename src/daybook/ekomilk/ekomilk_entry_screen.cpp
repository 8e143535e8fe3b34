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

QLineEdit *panelBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// A field the program fills and the operator only reads: it never takes the focus, and
// its figures stay as dark as those of the fields around it.
void displayOnly(QLineEdit *box)
{
    box->setEnabled(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Window));
    box->setPalette(palette);
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

const QString kScaleSettings = QStringLiteral("2400,n,8,1");
const QString kBoardSettings = QStringLiteral("9600,n,8,1");

} // namespace

EkomilkEntryScreen::EkomilkEntryScreen(QWidget *parent) : EkomilkEntryScreen(ekomilkEntry(), parent)
{
}

EkomilkEntryScreen::EkomilkEntryScreen(const EntryVariant &variant, QWidget *parent) : EntryScreen(variant, parent)
{
    arrange();
    wireInstruments();
}

// The entry frame in two rows under the check boxes and analyzer options, the lists
// below it, and the instrument panel in a column at the right. Whatever the base screen
// built that these screens do not have is left hidden.
void EkomilkEntryScreen::arrange()
{
    delete layout();
    auto *page = new QWidget(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(page);
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto *topRow = new QWidget(page);
    auto *top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    chkAutoTare = new QCheckBox(QStringLiteral("Auto Tare"), topRow);
    chkAutoTare->setObjectName(QStringLiteral("chkAutoTare"));
    chkAnalyzerAutoShift = new QCheckBox(QStringLiteral("Milk Analyzer Auto Shift"), topRow);
    chkAnalyzerAutoShift->setObjectName(QStringLiteral("chkAnalyzerAutoShift"));
    optAnalyzerOne = new QRadioButton(QStringLiteral("Analyzer &One"), topRow);
    optAnalyzerOne->setObjectName(QStringLiteral("optAnalyzerOne"));
    optAnalyzerTwo = new QRadioButton(QStringLiteral("Analyzer &Two"), topRow);
    optAnalyzerTwo->setObjectName(QStringLiteral("optAnalyzerTwo"));
    top->addWidget(chkPrintSlip);
    top->addWidget(chkAutoTare);
    top->addWidget(chkAnalyzerAutoShift);
    top->addSpacing(8);
    top->addWidget(optAnalyzerOne);
    top->addWidget(optAnalyzerTwo);
    top->addStretch();
    top->addWidget(caption(QStringLiteral("C :"), topRow));
    top->addWidget(lblCowLtrs);
    top->addSpacing(12);
    top->addWidget(caption(QStringLiteral("B :"), topRow));
    top->addWidget(lblBuffaloLtrs);
    left->addWidget(topRow);

    auto *entry = new QGroupBox(page);
    auto *grid = new QGridLayout(entry);
    const auto place = [&](int row, int column, const QString &text, QWidget *w, int span = 1) {
        grid->addWidget(caption(text, entry), row, column, 1, span);
        grid->addWidget(w, row + 1, column, 1, span);
    };
    place(0, 0, QStringLiteral("RECEIPT DT ."), dtpReceiptDate);
    place(0, 1, QStringLiteral("PR NO."), txtProducerNo);
    place(0, 2, QStringLiteral("NAME ."), txtProducerName, 3);
    place(0, 5, QStringLiteral("MILK."), txtMilkType);
    place(0, 6, QStringLiteral("MEMBER ."), txtMember);
    place(2, 0, QStringLiteral("AM/PM ."), cmbSession);
    place(2, 1, QStringLiteral("LITERS ."), txtLtrs);
    place(2, 2, QStringLiteral("FAT ."), txtFat);
    place(2, 3, QStringLiteral("SNF ."), txtSnf);
    place(2, 4, QStringLiteral("LR ."), txtLR);
    place(2, 5, QStringLiteral("RATE ."), txtRate);
    place(2, 6, QStringLiteral("AMOUNT ."), txtAmount);
    grid->addWidget(cmdSave, 4, 0, 1, 7);
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(caption(QStringLiteral("S NO"), entry));
    lastRow->addWidget(txtSampleNo);
    lastRow->addStretch();
    grid->addLayout(lastRow, 5, 0, 1, 7);
    grid->addWidget(flgLastGrid, 6, 0, 1, 7);
    QFont entryFont = txtLtrs->font();
    entryFont.setPointSize(entryFont.pointSize() + 3);
    entryFont.setBold(true);
    for (QLineEdit *box : {txtProducerNo, txtLtrs, txtFat, txtSnf, txtLR, txtRate, txtAmount})
        box->setFont(entryFont);
    QPalette sampleFigures = txtSampleNo->palette();
    sampleFigures.setColor(QPalette::Text, QColor(0x80, 0, 0));
    txtSampleNo->setPalette(sampleFigures);
    txtSampleNo->setFont(entryFont);
    flgLastGrid->setMinimumHeight(110);
    left->addWidget(entry);
    left->addWidget(flgEntryGrid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("Record No"), page));
    bottom->addWidget(txtRecordNo);
    for (QPushButton *b : {Command1, Command2, Command4, Command3})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    left->addLayout(bottom);
    auto *orderFrame = new QGroupBox(page);
    auto *order = new QHBoxLayout(orderFrame);
    order->addWidget(optEntryOrder);
    order->addWidget(optPrducerNoOrder);
    order->addStretch();
    order->addWidget(Command6);
    left->addWidget(orderFrame);

    auto *panel = new QGroupBox(page);
    panel->setFixedWidth(200);
    auto *instruments = new QVBoxLayout(panel);
    txtSnfValue = panelBox(panel, "txtSnfValue");
    txtWater = panelBox(panel, "txtWater");
    for (const auto &[text, box] :
         {std::pair{QStringLiteral("Weighing Actual Buffer"), txtWeighingActualBuffer},
          std::pair{QStringLiteral("Weighing Buffer Value"), txtWeighingValue},
          std::pair{QStringLiteral("FAT/SNF Buffer"), txtFATActualBuffer},
          std::pair{QStringLiteral("FAT"), txtFATValue}, std::pair{QStringLiteral("SNF"), txtSnfValue},
          std::pair{QStringLiteral("Added Water"), txtWater}}) {
        instruments->addWidget(caption(text, panel));
        instruments->addWidget(box);
    }
    instruments->addStretch();
    columns->addWidget(panel);

    // Value holders that are never shown: the copies of the analyzer's FAT and SNF.
    auto *holders = new QWidget(page);
    holders->hide();
    txtLactoFat = panelBox(holders, "txtLactoFat");
    txtLactoSNF = panelBox(holders, "txtLactoSNF");

    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != page)
            w->hide();
    }

    for (QLineEdit *box : {txtProducerName, txtMilkType, txtMember, txtSnf, txtLR, txtRate, txtAmount, txtRecordNo})
        displayOnly(box);
    // Taking the focus starts the analyzer reading; keys never change the FAT.
    txtFat->setReadOnly(true);
    for (QLineEdit *box : {txtWeighingValue, txtFATActualBuffer, txtFATValue})
        box->setReadOnly(true);
    txtWeighingActualBuffer->setReadOnly(false);

    QWidget::setTabOrder(dtpReceiptDate, cmbSession);
    QWidget::setTabOrder(cmbSession, txtProducerNo);
    QWidget::setTabOrder(txtProducerNo, txtLtrs);
    QWidget::setTabOrder(txtLtrs, txtFat);
    QWidget::setTabOrder(txtFat, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdExit);
    QWidget::setTabOrder(cmdExit, flgEntryGrid);
}

void EkomilkEntryScreen::wireInstruments()
{
    using namespace services;
    using namespace ui;
    // Enter in the litres box goes straight to FAT (not for none or "0"); FAT always
    // moves on to Save, which judges the FAT itself.
    EnterMove ltrs;
    ltrs.form = EnterForm::Guarded;
    ltrs.next = txtFat;
    ltrs.previous = txtProducerNo;
    ltrs.guard = EnterGuard::NotEmptyNorZero;
    enterMovesFocus(txtLtrs, ltrs);
    EnterMove fat;
    fat.form = EnterForm::TwoWay;
    fat.next = cmdSave;
    fat.previous = txtLtrs;
    enterMovesFocus(txtFat, fat);
    // LR and FAT are written by the analyzer reading; nothing checks them on leaving.
    leaveCheck(txtFat, [] { return true; });
    leaveCheck(txtLR, [] { return true; });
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
