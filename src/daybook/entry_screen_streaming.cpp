// The Lactoscan and Milkco entry screens' side of the entry screen: their layout, the
// scale and analyzer that stream into the receive buffers from the moment the screen
// opens, and the readings cut from those buffers: litres, FAT and SNF with the producer
// code on the Lactoscan screen, the FAT at the FAT field on the Milkco screen, and the
// litres at the litres field on both.

#include "daybook/ekomilk/ekomilk_pricing.h"
#include "daybook/entry_screen.h"
#include "daybook/lactoscan_milkco/lactoscan_pricing.h"
#include "daybook/penalty_pricing.h"
#include "devices/lactoscan_reading.h"
#include "devices/port_steps.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace daybook {
namespace {

const QString kScaleSettings = QStringLiteral("2400,n,8,1");
const QString kBoardSettings = QStringLiteral("9600,n,8,1");

QLineEdit *readingCopy(QWidget *holder, const char *name)
{
    auto *box = new QLineEdit(holder);
    box->setObjectName(QLatin1String(name));
    box->setEnabled(false);
    return box;
}

// A field that only shows what the program writes: it takes neither focus nor keys.
void writtenOnly(QLineEdit *box)
{
    box->setEnabled(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    box->setPalette(palette);
}

} // namespace

// The fields in two rows, those the operator visits first; the session's lists and the
// record buttons below; the instrument panel with the receive buffers at the right.
void EntryScreen::layOutStreaming()
{
    const bool milkco = variant_.streamReading == StreamReading::Milkco;
    setFont(QFont(QStringLiteral("Bookman Old Style"), font().pointSize()));

    // The analyzer's slices and the copies of what was measured.
    txtSnfValue = new QLineEdit(this);
    txtSnfValue->setObjectName(QStringLiteral("txtSnfValue"));
    if (milkco) {
        txtSnfValue->setParent(valueHolders_);
        txtMilkCoFat = readingCopy(valueHolders_, "txtMilkCoFat");
    } else {
        txtLactoFat = readingCopy(valueHolders_, "txtLactoFat");
        txtLactoSNF = readingCopy(valueHolders_, "txtLactoSNF");
    }
    // Neither the list order options nor the rate check belong to these screens.
    for (QWidget *w : {static_cast<QWidget *>(optEntryOrder), static_cast<QWidget *>(optPrducerNoOrder),
                       static_cast<QWidget *>(Command5)})
        w->setParent(valueHolders_);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto *columns = new QHBoxLayout;
    root->addLayout(columns);
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto *titles = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("DAY BOOK ENTRY"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    titles->addWidget(title);
    titles->addSpacing(12);
    titles->addWidget(new QLabel(QStringLiteral("Manual Entry"), this));
    titles->addStretch();
    titles->addWidget(chkPrintSlip);
    titles->addSpacing(12);
    titles->addWidget(new QLabel(QStringLiteral("C :"), this));
    titles->addWidget(lblCowLtrs);
    titles->addSpacing(12);
    titles->addWidget(new QLabel(QStringLiteral("B :"), this));
    titles->addWidget(lblBuffaloLtrs);
    left->addLayout(titles);

    auto *entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(entry);
    const auto place = [&](int row, int column, const QString &text, QWidget *w, int span = 1) {
        grid->addWidget(new QLabel(text, entry), row, column, 1, span);
        grid->addWidget(w, row + 1, column, 1, span);
    };
    place(0, 0, QStringLiteral("RECEIPT DT ."), dtpReceiptDate);
    place(0, 1, QStringLiteral("PR NO."), txtProducerNo);
    place(0, 2, QStringLiteral("NAME ."), txtProducerName, 3);
    place(0, 5, QStringLiteral("MILK."), txtMilkType);
    place(0, 6, QStringLiteral("MEMBER ."), txtMember);
    place(2, 0, QStringLiteral("AM/PM ."), cmbSession);
    const std::pair<QString, QLineEdit *> lr{QStringLiteral("LR ."), txtLR};
    const std::pair<QString, QLineEdit *> ltrs{QStringLiteral("LITERS ."), txtLtrs};
    const std::pair<QString, QLineEdit *> fat{QStringLiteral("FAT ."), txtFat};
    const std::pair<QString, QLineEdit *> snf{QStringLiteral("SNF ."), txtSnf};
    // The fields the operator visits come first.
    const QList<std::pair<QString, QLineEdit *>> second =
        milkco ? QList{lr, ltrs, fat, snf} : QList{ltrs, fat, snf, lr};
    int column = 1;
    for (const auto &[text, box] : second)
        place(2, column++, text, box);
    place(2, 5, QStringLiteral("RATE ."), txtRate);
    place(2, 6, QStringLiteral("AMOUNT ."), txtAmount);
    grid->addWidget(cmdSave, 4, 0, 1, 7);
    auto *cans = new QHBoxLayout;
    cans->addWidget(new QLabel(QStringLiteral("S NO"), entry));
    cans->addWidget(txtSampleNo);
    cans->addSpacing(12);
    cans->addWidget(new QLabel(QStringLiteral("Buffalo Milk Can ."), entry));
    cans->addWidget(prgBuffaloMilk);
    cans->addWidget(new QLabel(QStringLiteral("Cow Milk Can ."), entry));
    cans->addWidget(prgCowMilk);
    grid->addLayout(cans, 5, 0, 1, 7);
    grid->addWidget(flgLastGrid, 6, 0, 1, 7);
    flgLastGrid->setMinimumHeight(100);
    QFont entryFont = txtLtrs->font();
    entryFont.setPointSize(entryFont.pointSize() + 3);
    entryFont.setBold(true);
    for (QLineEdit *box : {txtProducerNo, txtLtrs, txtFat, txtSnf, txtLR, txtRate, txtAmount, txtSampleNo})
        box->setFont(entryFont);
    QPalette red = txtSampleNo->palette();
    red.setColor(QPalette::Text, Qt::red);
    txtSampleNo->setPalette(red);
    left->addWidget(entry);
    left->addWidget(flgEntryGrid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Record No"), this));
    bottom->addWidget(txtRecordNo);
    for (QPushButton *b : {Command1, Command2, Command4, Command6})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    left->addLayout(bottom);

    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Frame2"));
    panel->setFixedWidth(190);
    auto *instruments = new QVBoxLayout(panel);
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setMinimumHeight(60);
    picture->setFrameShape(QFrame::StyledPanel);
    QList<std::pair<QString, QWidget *>> shown{
        {QStringLiteral("Weighing Actual Buffer"), txtWeighingActualBuffer},
        {QStringLiteral("Weighing Buffer Value"), txtWeighingValue},
        {QString(), picture},
        {milkco ? QStringLiteral("FAT Actual Buffer") : QStringLiteral("FAT/SNF Buffer"), txtFATActualBuffer},
        {QStringLiteral("FAT Buffer Value"), txtFATValue}};
    if (!milkco)
        shown.append({QStringLiteral("SNF Buffer Value"), txtSnfValue});
    for (const auto &[text, w] : shown) {
        if (!text.isEmpty())
            instruments->addWidget(new QLabel(text, panel));
        instruments->addWidget(w);
    }
    instruments->addStretch();
    columns->addWidget(panel);

    // The buffers show what the instruments sent; the operator reads them, never types.
    for (QLineEdit *box : {txtWeighingActualBuffer, txtWeighingValue, txtFATActualBuffer, txtFATValue, txtSnfValue}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setText(QStringLiteral(" "));
    }
    for (QLineEdit *box : {txtProducerName, txtMilkType, txtMember, txtSnf, txtRate, txtAmount, txtRecordNo})
        writtenOnly(box);
    txtSampleNo->setReadOnly(true);
    txtFat->setMaxLength(4);
    if (milkco) {
        // The FAT comes from the tester alone: the box takes the focus but no typing.
        txtFat->setReadOnly(true);
        txtLR->setMaxLength(2);
        QWidget::setTabOrder(dtpReceiptDate, cmbSession);
        QWidget::setTabOrder(cmbSession, txtProducerNo);
        QWidget::setTabOrder(txtProducerNo, txtLR);
        QWidget::setTabOrder(txtLR, txtLtrs);
        QWidget::setTabOrder(txtLtrs, txtFat);
        QWidget::setTabOrder(txtFat, cmdSave);
    } else {
        // The LR follows from the measured SNF and FAT.
        writtenOnly(txtLR);
        QWidget::setTabOrder(dtpReceiptDate, cmbSession);
        QWidget::setTabOrder(cmbSession, txtProducerNo);
        QWidget::setTabOrder(txtProducerNo, txtLtrs);
        QWidget::setTabOrder(txtLtrs, cmdSave);
    }
}

void EntryScreen::wireStreaming()
{
    connect(&MSCOMMWEIGHING, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { appendToBuffer(txtWeighingActualBuffer, characters); }));
    connect(&MSCOMMFAT, &devices::SerialControl::receivedText, this,
            ui::guarded([this](const QString &characters) { appendToBuffer(txtFATActualBuffer, characters); }));
    ui::onFocusGained(txtLtrs, [this] { streamingLitresEntered(); });
    if (variant_.streamReading == StreamReading::Milkco)
        ui::onFocusGained(txtFat, [this] { milkcoFatEntered(); });
    ui::leaveCheck(txtLtrs, [this] {
        if (const auto refusal = ltrsLeaveCheck(txtLtrs->text(), txtMilkType->text())) {
            services::critical(refusal->message);
            txtLtrs->clear();
            // Back in the litres, the operator finds the scale's reading there again.
            streamingLitresEntered();
            return false;
        }
        // Leaving valid litres on the Lactoscan screen works the amount out afresh from
        // the rate, rounded, in place of the chart's unrounded one.
        if (variant_.streamReading == StreamReading::Lactoscan && !txtLtrs->text().isEmpty() &&
            txtLtrs->text() != u"0" && !txtMilkType->text().isEmpty())
            txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
        return true;
    });
}

void EntryScreen::appendToBuffer(QLineEdit *buffer, const QString &characters)
{
    QString text = buffer->text() + characters;
    // A reading takes the latest characters: when the box is full the oldest give way.
    if (text.size() > buffer->maxLength())
        text = text.right(buffer->maxLength());
    buffer->setText(text);
}

void EntryScreen::openStreamingPorts()
{
    using namespace devices;
    for (SerialControl *port : {&MSCOMMWEIGHING, &MSCOMMFAT, &MSCOMMDISPLAY})
        closePortIfOpen(*port);
    // The program-wide port values follow the screen that opened last; the second
    // analyzer's stay as they are.
    readPortSetting(kWeighingDevice, {1, kScaleSettings});
    readPortSetting(kFatDevice, {2, kScaleSettings});
    readPortSetting(kDisplayDevice, {3, kBoardSettings});
    // One port found at start-up is the analyzer's; with two or more the scale has one
    // too. A port that will not open (another screen holds it) stays closed, unsaid.
    const double ports = services::appState().comPortCount;
    if (ports >= 2)
        openReceivePort(MSCOMMWEIGHING, portSetting(kWeighingDevice).port, portSetting(kWeighingDevice).settings);
    if (ports >= 1)
        openReceivePort(MSCOMMFAT, portSetting(kFatDevice).port, portSetting(kFatDevice).settings);
}

void EntryScreen::showAnalyzerReading(const devices::AnalyzerReading &reading)
{
    txtFATValue->setText(reading.fatValue);
    txtFat->setText(reading.fat);
    txtLactoFat->setText(txtFat->text());
    txtSnfValue->setText(reading.snfValue);
    txtSnf->setText(reading.snf);
    txtLactoSNF->setText(txtSnf->text());
}

void EntryScreen::producerAccepted()
{
    if (variant_.streamReading != StreamReading::Lactoscan)
        return;
    // Provisional litres: the litres field cuts them again by the scale model when it
    // takes the focus.
    const devices::StreamedLitres litres = devices::provisionalLitres(txtWeighingActualBuffer->text());
    txtWeighingValue->setText(litres.value);
    txtLtrs->setText(litres.ltrs);
    txtWeighingLtrs->setText(txtLtrs->text());

    const devices::LactoscanReading reading = devices::lactoscanReading(txtFATActualBuffer->text());
    showAnalyzerReading(reading);
    txtLR->setText(services::shortText(
        lrFromSnf(services::leadingNumber(txtSnf->text()), services::leadingNumber(txtFat->text()))));

    txtRate->clear();
    const LactoscanPrice price = priceLactoscan(draft(), milkTypeCode_, services::mainDb(), pricing_);
    if (price.rate)
        txtRate->setText(*price.rate);
    if (price.amount)
        txtAmount->setText(*price.amount);
}

void EntryScreen::streamingLitresEntered()
{
    const QString model = services::appState().weighingModel;
    // The Milkco screen takes no scale value with the producer code: it takes the scale's
    // latest characters here, as the Lactoscan screen did with the code.
    const QString value = variant_.streamReading == StreamReading::Milkco
                              ? devices::bufferTail(txtWeighingActualBuffer->text(), 6)
                              : txtWeighingValue->text();
    const devices::StreamedLitres litres = devices::litresAtFocus(model, txtWeighingActualBuffer->text(), value);
    txtWeighingValue->setText(litres.value);
    txtLtrs->setText(litres.ltrs);
    txtWeighingLtrs->setText(txtLtrs->text());
}

void EntryScreen::milkcoFatEntered()
{
    const devices::MilkcoReading reading = devices::milkcoReading(txtFATActualBuffer->text());
    txtFATValue->setText(reading.fatValue);
    // Each write that changes the FAT prices the milk; the last one stands.
    txtFat->setText(reading.rawFat);
    txtFat->setText(reading.fat);
    txtMilkCoFat->setText(txtFat->text());
}

} // namespace daybook
