#include "daybook/entry_screen.h"

#include "daybook/board_frames.h"
#include "daybook/entry_draft.h"
#include "daybook/entry_variant.h"
#include "daybook/field_checks.h"
#include "daybook/penalty_pricing.h"
#include "daybook/rate_verification.h"
#include "daybook/slip_printing.h"
#include "devices/port_steps.h"
#include "review/work_table.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "store/producers.h"
#include "store/receipts.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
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

const QString kEntryHeading = QStringLiteral("^ S No |^ Receipt Date  |^ PR No    |Pr Name         |^ Milk |^ AM/PM |^ "
                                             "Ltrs           |^ LR   |^ FAT |^ Rate      "
                                             "|^ Amount        |^ Rec No|Entry     ");
const QString kLastHeading = QStringLiteral(
    "|^ Receipt Date |^ PR No   |Pr Name         |^ Milk|^ AM/PM|^ Ltrs          |^ LR   |^ FAT |^ Rate     "
    "|^ Amount       |^ Rec No|Entry     ");

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A text counts as "read as 0" when it holds no number or only zeros.
bool emptyOrZero(const QString &text)
{
    return text.isEmpty() || text == u"0";
}

// A leave-check that reads the database: an error it meets is shown like any handler's,
// and the field keeps the focus.
bool passesGuarded(const std::function<bool()> &check)
{
    bool passes = false;
    ui::runGuarded([&] { passes = check(); });
    return passes;
}

} // namespace

const QString kInstantDayBook = QStringLiteral("RPT_DAY_BOOK_INSTANT");
const QString kDayBookVerification = QStringLiteral("DAY_BOOK_VERIFICATION");

EntryScreen::EntryScreen(QWidget *parent) : EntryScreen(manualEntry(), parent)
{
}

EntryScreen::EntryScreen(const EntryVariant &variant, QWidget *parent) : QWidget(parent), variant_(variant)
{
    setWindowTitle(variant_.title);
    build();
    wireFields();
}

EntryScreen::~EntryScreen()
{
    // The scale and analyzer ports close with the screen; the board's is released with it.
    MSCOMMWEIGHING.close();
    MSCOMMFAT.close();
}

void EntryScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *titles = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("DAY BOOK ENTRY"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    titles->addWidget(title);
    titles->addStretch();
    auto *mode = new QLabel(QStringLiteral("Manual Entry"), this);
    mode->setFont(big);
    titles->addWidget(mode);
    outer->addLayout(titles);

    auto *top = new QHBoxLayout;
    auto *entry = new QGroupBox(this);
    auto *form = new QGridLayout(entry);
    auto addRow = [&](int row, const QString &caption, QWidget *w) {
        form->addWidget(new QLabel(caption, entry), row, 0);
        form->addWidget(w, row, 1);
    };
    dtpReceiptDate = new QDateEdit(entry);
    dtpReceiptDate->setObjectName(QStringLiteral("dtpReceiptDate"));
    dtpReceiptDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpReceiptDate->setCalendarPopup(true);
    cmbSession = new QComboBox(entry);
    cmbSession->setObjectName(QStringLiteral("cmbSession"));
    cmbSession->setEditable(true);
    txtProducerNo = field(entry, "txtProducerNo");
    txtProducerName = field(entry, "txtProducerName");
    txtProducerName->setReadOnly(true);
    txtMilkType = field(entry, "txtMilkType");
    txtMilkType->setReadOnly(true);
    txtMember = field(entry, "txtMember");
    txtMember->setReadOnly(true);
    txtLtrs = field(entry, "txtLtrs");
    txtLR = field(entry, "txtLR");
    txtFat = field(entry, "txtFat");
    txtSnf = field(entry, "txtSnf");
    txtSnf->setReadOnly(true);
    txtRate = field(entry, "txtRate");
    txtRate->setReadOnly(true);
    txtAmount = field(entry, "txtAmount");
    txtAmount->setReadOnly(true);
    addRow(0, QStringLiteral("RECEIPT DT ."), dtpReceiptDate);
    addRow(1, QStringLiteral("AM/PM ."), cmbSession);
    addRow(2, QStringLiteral("PR NO."), txtProducerNo);
    addRow(3, QStringLiteral("NAME ."), txtProducerName);
    addRow(4, QStringLiteral("MILK."), txtMilkType);
    addRow(5, QStringLiteral("MEMBER ."), txtMember);
    addRow(6, QStringLiteral("LITERS ."), txtLtrs);
    addRow(7, QStringLiteral("LR ."), txtLR);
    addRow(8, QStringLiteral("FAT ."), txtFat);
    addRow(9, QStringLiteral("SNF ."), txtSnf);
    addRow(10, QStringLiteral("RATE ."), txtRate);
    addRow(11, QStringLiteral("AMOUNT ."), txtAmount);
    cmdSave = button(entry, "cmdSave", QStringLiteral("Save"));
    form->addWidget(cmdSave, 12, 0, 1, 2);
    chkPrintSlip = new QCheckBox(QStringLiteral("Print Slip"), entry);
    chkPrintSlip->setObjectName(QStringLiteral("chkPrintSlip"));
    form->addWidget(chkPrintSlip, 13, 0, 1, 2);
    top->addWidget(entry);

    auto *middle = new QVBoxLayout;
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(new QLabel(QStringLiteral("S NO"), this));
    txtSampleNo = field(this, "txtSampleNo");
    txtSampleNo->setReadOnly(true);
    txtSampleNo->setMaximumWidth(60);
    lastRow->addWidget(txtSampleNo);
    lastRow->addStretch();
    middle->addLayout(lastRow);
    flgLastGrid = new ui::Grid(this);
    flgLastGrid->setObjectName(QStringLiteral("flgLastGrid"));
    middle->addWidget(flgLastGrid);
    auto *cans = new QGridLayout;
    prgBuffaloMilk = new QProgressBar(this);
    prgBuffaloMilk->setObjectName(QStringLiteral("prgBuffaloMilk"));
    prgCowMilk = new QProgressBar(this);
    prgCowMilk->setObjectName(QStringLiteral("prgCowMilk"));
    cans->addWidget(new QLabel(QStringLiteral("Buffalo Milk Can ."), this), 0, 0);
    cans->addWidget(prgBuffaloMilk, 0, 1);
    cans->addWidget(new QLabel(QStringLiteral("Cow Milk Can ."), this), 1, 0);
    cans->addWidget(prgCowMilk, 1, 1);
    middle->addLayout(cans);
    top->addLayout(middle, 1);

    auto *buttons = new QVBoxLayout;
    Command1 = button(this, "Command1", QStringLiteral("Delete Record"));
    Command2 = button(this, "Command2", QStringLiteral("View Report"));
    Command3 = button(this, "Command3", QStringLiteral("XL Style Day Book"));
    Command4 = button(this, "Command4", QStringLiteral("Show Double Entries"));
    Command5 = button(this, "Command5", QStringLiteral("Rate Formula Verification"));
    Command6 = button(this, "Command6", QStringLiteral("Print Pass Book"));
    cmdExit = button(this, "cmdExit", QStringLiteral("Exit"));
    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(new QLabel(QStringLiteral("Record No"), this));
    txtRecordNo = field(this, "txtRecordNo");
    txtRecordNo->setReadOnly(true);
    recordRow->addWidget(txtRecordNo);
    buttons->addLayout(recordRow);
    for (QPushButton *b : {Command1, Command2, Command4, Command5, Command6})
        buttons->addWidget(b);
    // The spreadsheet day book stays out of reach on this screen.
    Command3->setVisible(false);
    Command3->setEnabled(false);
    optEntryOrder = new QRadioButton(QStringLiteral("View By Entry Order "), this);
    optEntryOrder->setObjectName(QStringLiteral("optEntryOrder"));
    optPrducerNoOrder = new QRadioButton(QStringLiteral("View By Producer Number Order "), this);
    optPrducerNoOrder->setObjectName(QStringLiteral("optPrducerNoOrder"));
    buttons->addWidget(optEntryOrder);
    buttons->addWidget(optPrducerNoOrder);
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("B :"), this), 0, 0);
    lblBuffaloLtrs = new QLabel(QStringLiteral("Total Liters"), this);
    lblBuffaloLtrs->setObjectName(QStringLiteral("lblBuffaloLtrs"));
    totals->addWidget(lblBuffaloLtrs, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("C :"), this), 1, 0);
    lblCowLtrs = new QLabel(QStringLiteral("Total Liters"), this);
    lblCowLtrs->setObjectName(QStringLiteral("lblCowLtrs"));
    totals->addWidget(lblCowLtrs, 1, 1);
    buttons->addLayout(totals);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    top->addLayout(buttons);
    outer->addLayout(top);

    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    outer->addWidget(flgEntryGrid, 1);

    // The modify/new options, the instrument buffers and the scale litres are kept but
    // never shown: this screen has no instruments.
    auto *optionGroup = new QWidget(this);
    optionGroup->hide();
    optModify = new QRadioButton(QStringLiteral("Modify"), optionGroup);
    optModify->setObjectName(QStringLiteral("optModify"));
    optNew = new QRadioButton(QStringLiteral("New"), optionGroup);
    optNew->setObjectName(QStringLiteral("optNew"));
    txtWeighingLtrs = field(optionGroup, "txtWeighingLtrs");
    txtWeighingActualBuffer = field(optionGroup, "txtWeighingActualBuffer");
    txtWeighingValue = field(optionGroup, "txtWeighingValue");
    txtFATActualBuffer = field(optionGroup, "txtFATActualBuffer");
    txtFATValue = field(optionGroup, "txtFATValue");

    flgEntryGrid->setFormatString(kEntryHeading);
    flgLastGrid->setFormatString(kLastHeading);
    // It opens filling the counter PC's child area; it may be made smaller.
    resize(1000, 640);
    // Tab stops at the fields in the order Enter moves through them; the boxes the
    // screen fills come after Save.
    QWidget *previous = dtpReceiptDate;
    for (QWidget *next :
         {static_cast<QWidget *>(cmbSession), static_cast<QWidget *>(txtProducerNo), static_cast<QWidget *>(txtLtrs),
          static_cast<QWidget *>(txtLR), static_cast<QWidget *>(txtFat), static_cast<QWidget *>(cmdSave)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void EntryScreen::wireFields()
{
    using namespace services;
    using namespace ui;
    for (QWidget *w : {static_cast<QWidget *>(cmbSession), static_cast<QWidget *>(txtProducerNo),
                       static_cast<QWidget *>(txtProducerName), static_cast<QWidget *>(txtLtrs),
                       static_cast<QWidget *>(txtLR), static_cast<QWidget *>(txtFat)})
        focusHighlight(w);
    digitKeyFilter(txtProducerNo);
    digitKeyFilter(txtLR);
    decimalKeyFilter(txtLtrs);
    decimalKeyFilter(txtFat);
    decimalKeyFilter(txtSnf);
    comboAutoComplete(cmbSession);

    enterMovesFocus(dtpReceiptDate, {EnterForm::Plain, cmbSession});
    enterMovesFocus(cmbSession, {EnterForm::GuardedClearing, txtProducerNo, dtpReceiptDate});
    enterMovesFocus(txtProducerNo, {EnterForm::GuardedClearing, txtLtrs, cmbSession});
    enterMovesFocus(txtLtrs, {EnterForm::Guarded, txtLR, txtProducerNo});
    enterMovesFocus(txtLR, {EnterForm::Guarded, txtFat, txtLtrs});
    enterMovesFocus(txtFat, {EnterForm::Guarded, cmdSave, txtLR});
    enterPressesButton(cmdSave);

    leaveCheck(dtpReceiptDate, [this] { return passesGuarded([this] { return acceptDate(); }); });
    comboValueCheck(cmbSession, QStringList{QStringLiteral("AM"), QStringLiteral("PM")},
                    ComboCheck{QStringLiteral("Invalid Session"), true});
    leaveCheck(txtProducerNo, [this] { return passesGuarded([this] { return acceptProducerCode(); }); });
    checkOnLeave(txtLtrs, &ltrsLeaveCheck);
    checkOnLeave(txtLR, &lrLeaveCheck);
    checkOnLeave(txtFat, &fatLeaveCheck);
    // A LR or FAT left empty leaves no rate behind.
    for (QLineEdit *box : {txtLR, txtFat})
        connect(box, &QLineEdit::editingFinished, this, ui::guarded([this, box] {
                    if (emptyOrZero(box->text()))
                        txtRate->clear();
                }));

    connect(txtProducerNo, &QLineEdit::textEdited, this, ui::guarded([this] { producerCodeEdited_ = true; }));
    connect(txtMilkType, &QLineEdit::textChanged, this,
            ui::guarded([this](const QString &text) { milkTypeCode_ = milkTypeCode(text); }));
    connect(txtLtrs, &QLineEdit::textChanged, this, ui::guarded([this](const QString &text) {
                txtAmount->setText(amountText(text, txtRate->text()));
                if (!text.isEmpty())
                    sendToBoard(litresFrameOrBlank(text));
            }));
    connect(txtRate, &QLineEdit::textChanged, this, ui::guarded([this] { emptyAmountFromRate(); }));
    connect(txtLR, &QLineEdit::textChanged, this, ui::guarded([this] { priceOnLrChange(); }));
    connect(txtFat, &QLineEdit::textChanged, this, ui::guarded([this] { priceOnFatChange(); }));

    connect(cmbSession, &QComboBox::activated, this, ui::guarded([this] {
                if (cmbSession->currentText().isEmpty())
                    loadEntryGridWholeDay();
                else
                    loadEntryGrid();
                loadLastGrid();
            }));
    connect(cmbSession, &QComboBox::editTextChanged, this, ui::guarded([this](const QString &text) {
                if (text.isEmpty()) {
                    flgEntryGrid->clearCells();
                    flgEntryGrid->setRows(2);
                    flgEntryGrid->setFormatString(kEntryHeading);
                } else {
                    loadEntryGrid();
                }
                loadLastGrid();
            }));
    connect(optEntryOrder, &QRadioButton::clicked, this, ui::guarded([this] { loadEntryGrid(); }));
    connect(optPrducerNoOrder, &QRadioButton::clicked, this, ui::guarded([this] { loadEntryGridByProducer(); }));

    gridFocusMark(flgEntryGrid, GridMarkForm::Mark);
    connect(flgEntryGrid, &QTableWidget::currentCellChanged, this,
            ui::guarded([this](int row) { chooseRow(row + 1, false); }));
    connect(flgEntryGrid, &QTableWidget::cellClicked, this, ui::guarded([this](int row) { chooseRow(row + 1, true); }));

    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteRecord(); }));
    connect(Command6, &QPushButton::clicked, this, ui::guarded([this] { printSessionPassBook(); }));
    Command6->setEnabled(true);
    connect(flgEntryGrid, &QTableWidget::cellDoubleClicked, this,
            ui::guarded([this](int row) { reprintFromGrid(row + 1); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { viewReport(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { showDoubleEntries(); }));
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { verifyRateFormula(); }));
    for (QPushButton *b : {Command2, Command4, Command5})
        b->setEnabled(true);
    exitButton(cmdExit, this);
}

void EntryScreen::checkOnLeave(QLineEdit *box, FieldCheck check)
{
    ui::leaveCheck(box, [this, box, check] {
        const auto refusal = check(box->text(), txtMilkType->text());
        if (!refusal)
            return true;
        services::critical(refusal->message);
        if (refusal->emptyField)
            box->clear();
        return false;
    });
}

void EntryScreen::load()
{
    ui::placeForm(this);
    optEntryOrder->setChecked(true);
    MSCOMMWEIGHING.close();
    MSCOMMFAT.close();
    MSCOMMDISPLAY.close();
    chkPrintSlip->setChecked(false);
    openPorts();

    const QDateTime now = services::now();
    {
        const QSignalBlocker blockDate(dtpReceiptDate);
        const QSignalBlocker blockSession(cmbSession);
        dtpReceiptDate->setDate(now.date());
        cmbSession->clear();
        cmbSession->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
        cmbSession->setEditText(now.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    optNew->setChecked(true);
    loadEntryGrid();
    loadLastGrid();
    findEffectiveRateDate();
}

void EntryScreen::openPorts()
{
    // The program-wide port values follow the screen that opened last.
    devices::readPortSetting(devices::kWeighingDevice, {1, QStringLiteral("2400,n,8,1")});
    devices::readPortSetting(devices::kFatDevice, {2, QStringLiteral("2400,n,8,1")});
    devices::readPortSetting(devices::kDisplayDevice, {3, QStringLiteral("9600,n,8,1")});
    const devices::PortSetting weighing = devices::portSetting(devices::kWeighingDevice);
    const devices::PortSetting fat = devices::portSetting(devices::kFatDevice);
    const devices::PortSetting display = devices::portSetting(devices::kDisplayDevice);
    MSCOMMWEIGHING.setCommPort(int(weighing.port));
    MSCOMMWEIGHING.setSettings(weighing.settings);
    MSCOMMFAT.setCommPort(int(fat.port));
    MSCOMMFAT.setSettings(fat.settings);
    // Without a working board the screen works the same; the frames are simply dropped.
    devices::openDisplayPort(MSCOMMDISPLAY, display.port, display.settings);
}

void EntryScreen::sendToBoard(const QString &frame)
{
    MSCOMMDISPLAY.output(frame.toLatin1());
}

// ---- lists -------------------------------------------------------------------------

void EntryScreen::fillEntryGrid(store::ReceiptListOrder order, bool wholeDay)
{
    // A list that cannot be read leaves the grid as it was; entry goes on.
    services::ignoringFailure("receipt list", [&] {
        const auto session = wholeDay ? std::nullopt : std::optional(cmbSession->currentText());
        QSqlQuery rows = store::receiptList(services::mainDb(), dtpReceiptDate->date(), session, order);
        flgEntryGrid->setRows(2);
        flgEntryGrid->clearCells();
        ui::fillGridFromRecordset(rows, *flgEntryGrid);
        flgEntryGrid->setFormatString(kEntryHeading);
        showTotals();
    });
}

void EntryScreen::showTotals()
{
    for (const auto &[type, label] :
         {std::pair{QStringLiteral("C"), lblCowLtrs}, std::pair{QStringLiteral("B"), lblBuffaloLtrs}})
        label->setText(services::shortText(
            store::sessionLitres(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText(), type)));
}

void EntryScreen::loadEntryGrid()
{
    fillEntryGrid(store::ReceiptListOrder::LatestFirst, false);
}

void EntryScreen::loadEntryGridByProducer()
{
    fillEntryGrid(store::ReceiptListOrder::ByProducer, false);
}

void EntryScreen::loadEntryGridWholeDay()
{
    fillEntryGrid(store::ReceiptListOrder::LatestFirst, true);
}

void EntryScreen::loadLastGrid()
{
    txtSampleNo->setText(QStringLiteral("0"));
    flgLastGrid->setRows(2);
    flgLastGrid->clearCells();
    flgLastGrid->setFormatString(kLastHeading);
    if (cmbSession->currentText().isEmpty())
        return;
    services::ignoringFailure("last receipts", [&] {
        const QDate date = dtpReceiptDate->date();
        const QString session = cmbSession->currentText();
        txtSampleNo->setText(QString::number(store::sessionReceiptCount(services::mainDb(), date, session)));
        QSqlQuery rows = store::receiptList(services::mainDb(), date, session, store::ReceiptListOrder::LatestFirst);
        ui::fillGridFromRecordset(rows, *flgLastGrid);
        flgLastGrid->setFormatString(kLastHeading);
    });
}

void EntryScreen::chooseRow(int row, bool fromClick)
{
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    txtRecordNo->setText(flgEntryGrid->textMatrix(row, 11));
    if (!fromClick)
        return;
    selected_.producerNo = services::leadingNumber(flgEntryGrid->textMatrix(row, 2));
    selected_.milkType = flgEntryGrid->textMatrix(row, 4);
    selected_.session = flgEntryGrid->textMatrix(row, 5);
    selected_.ltrs = services::leadingNumber(flgEntryGrid->textMatrix(row, 6));
    selected_.lr = services::leadingNumber(flgEntryGrid->textMatrix(row, 7));
    selected_.fat = services::leadingNumber(flgEntryGrid->textMatrix(row, 8));
    ui::markGridCell(flgEntryGrid, row, flgEntryGrid->col(), true);
}

// ---- leaving fields ----------------------------------------------------------------

bool EntryScreen::acceptDate()
{
    if (dtpReceiptDate->date() > services::today()) {
        services::critical(QStringLiteral("Receipt Date Should Not Be More Than System Date"));
        return false;
    }
    findEffectiveRateDate();
    if (!cmbSession->currentText().isEmpty()) {
        loadEntryGrid();
        loadLastGrid();
    } else {
        flgEntryGrid->clearCells();
        flgEntryGrid->setRows(2);
        flgEntryGrid->setFormatString(kEntryHeading);
    }
    return true;
}

bool EntryScreen::acceptProducerCode()
{
    const QString code = txtProducerNo->text();
    // The box shows the accepted producer number; leaving it again without editing
    // must not read that number as a new code.
    if (code.isEmpty() || !producerCodeEdited_)
        return true;
    const ProducerCode read = readProducerCode(code);
    producerNo_ = read.producerNo;
    if (read.refusal) {
        services::critical(*read.refusal);
        txtProducerNo->clear();
        txtProducerName->clear();
        txtMilkType->clear();
        txtMember->clear();
        return false;
    }
    txtMilkType->setText(read.milkType);
    // A database that cannot be read is no unknown producer: its error reaches the guard.
    const auto producer = store::producerForEntry(services::mainDb(), producerNo_);
    if (!producer) {
        txtProducerName->clear();
        txtMilkType->clear();
        txtMember->clear();
        services::critical(kInvalidProducerNumber);
        return false;
    }
    txtProducerName->setText(producer->pname);
    txtMember->setText(producer->cat);
    txtProducerNo->setText(services::shortText(producerNo_));
    producerCodeEdited_ = false;
    for (const QString &frame : producerAcceptedFrames(txtProducerNo->text(), txtMilkType->text()))
        sendToBoard(frame);
    return true;
}

// ---- pricing -----------------------------------------------------------------------

void EntryScreen::emptyAmountFromRate()
{
    txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
}

void EntryScreen::priceOnLrChange()
{
    if (txtProducerNo->text().isEmpty() || txtMilkType->text().isEmpty() || txtLR->text().isEmpty() ||
        txtFat->text().isEmpty()) {
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    priceReceipt();
}

bool EntryScreen::pricingRead(const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (...) {
        // Every entry screen alike: the operator sees why, the milk keeps no rate, and
        // Save refuses the empty rate.
        services::critical(services::currentErrorText());
        txtRate->clear();
        return false;
    }
}

bool EntryScreen::priceReceipt()
{
    txtRate->clear();
    std::optional<RateSettings> settings;
    if (!pricingRead([&] { settings = readRateSettings(services::mainDb()); }))
        return false;
    if (!settings) {
        services::critical(kRateChartNotAvailable);
        return false;
    }
    if (const auto snf = snfFromLr(txtLR->text(), txtFat->text(), settings->snf))
        txtSnf->setText(snf->snfText);
    PenaltyPrice price;
    if (!pricingRead([&] {
            price = penaltyRateOrError(txtMilkType->text(), txtFat->text(), txtSnf->text(), *settings,
                                       snfPenaltyLookup(services::snfDb()));
        }))
        return false;
    if (price.penaltySnf)
        services::appState().penaltySnf = *price.penaltySnf;
    txtRate->setText(price.rate);
    return true;
}

void EntryScreen::priceOnFatChange()
{
    if (txtProducerNo->text().isEmpty() || txtMilkType->text().isEmpty() || txtLR->text().isEmpty()) {
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    if (txtFat->text().isEmpty()) {
        for (const QString &frame : fatEmptiedFrames())
            sendToBoard(frame);
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    // Without rate settings the refusal has been shown and nothing goes to the board.
    if (!priceReceipt())
        return;
    for (const QString &frame : fatChangeFrames(txtFat->text(), txtSnf->text(), txtRate->text(), txtAmount->text()))
        sendToBoard(frame);
}

// ---- save and delete ---------------------------------------------------------------

void EntryScreen::save()
{
    // A value refused when its field was left is refused again here, whichever way Save
    // was reached.
    for (QWidget *w : {static_cast<QWidget *>(dtpReceiptDate), static_cast<QWidget *>(cmbSession),
                       static_cast<QWidget *>(txtProducerNo), static_cast<QWidget *>(txtLtrs),
                       static_cast<QWidget *>(txtLR), static_cast<QWidget *>(txtFat)})
        if (!ui::runLeaveCheck(w))
            return;

    const auto refusal = variant_.saveCheck(saveFields(draft()));
    const auto refuse = [this](const SaveRefusal &r) {
        services::critical(r.message);
        if (r.focus == SaveFocus::Unchanged)
            return;
        QWidget *focus = r.focus == SaveFocus::Session      ? static_cast<QWidget *>(cmbSession)
                         : r.focus == SaveFocus::ProducerNo ? static_cast<QWidget *>(txtProducerNo)
                         : r.focus == SaveFocus::Ltrs       ? static_cast<QWidget *>(txtLtrs)
                         : r.focus == SaveFocus::LR         ? static_cast<QWidget *>(txtLR)
                                                            : static_cast<QWidget *>(txtFat);
        focus->setFocus();
    };
    if (refusal && (refusal->focus == SaveFocus::Session || refusal->focus == SaveFocus::ProducerNo)) {
        refuse(*refusal);
        return;
    }
    if (txtProducerName->text().isEmpty())
        txtProducerName->setText(QStringLiteral("PName ") + txtProducerNo->text());
    if (refusal) {
        refuse(*refusal);
        return;
    }
    if (txtWeighingLtrs->text().isEmpty())
        txtWeighingLtrs->setText(QStringLiteral("0"));

    txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
    const store::NewReceipt r = receiptFromDraft(draft(), variant_.receiptType, variant_.memberFlag);
    int recordNo = 0;
    try {
        recordNo = store::saveReceipt(services::mainDb(), r, services::now());
    } catch (...) {
        // Nothing was stored: the operator keeps every field as typed and tries again.
        services::critical(QStringLiteral("The receipt was not saved: ") + services::currentErrorText());
        return;
    }

    sendToBoard(receiptFrame({txtProducerNo->text(), txtMilkType->text(), txtLtrs->text(), txtFat->text(),
                              txtSnf->text(), txtRate->text(), txtAmount->text(), measuredWater()}));
    receiptShown();
    recordNo_ = recordNo;
    for (QLineEdit *box : clearedAfterSave())
        box->clear();
    producerCodeEdited_ = false;
    if (chkPrintSlip->isChecked())
        printSlip(recordNo_);
    resetForNextProducer();
    afterSave();
}

EntryDraft EntryScreen::draft() const
{
    EntryDraft d;
    d.receiptDate = dtpReceiptDate->date();
    d.session = cmbSession->currentText();
    d.producerCode = txtProducerNo->text();
    d.producerNo = producerNo_;
    d.producerName = txtProducerName->text();
    d.milkType = txtMilkType->text();
    d.member = txtMember->text();
    d.ltrs = txtLtrs->text();
    d.lr = txtLR->text();
    d.fat = txtFat->text();
    d.snf = txtSnf->text();
    d.rate = txtRate->text();
    d.amount = txtAmount->text();
    d.weighingLtrs = txtWeighingLtrs->text();
    return d;
}

QList<QLineEdit *> EntryScreen::clearedAfterSave() const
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
            txtFATActualBuffer,
            txtFATValue};
}

void EntryScreen::resetForNextProducer()
{
    prgBuffaloMilk->setValue(0);
    prgCowMilk->setValue(0);
    loadEntryGrid();
    loadLastGrid();
    txtProducerNo->setFocus();
    txtProducerName->clear();
    txtMilkType->clear();
    txtMember->clear();
}

void EntryScreen::deleteRecord()
{
    if (txtRecordNo->text().isEmpty()) {
        services::critical(kSelectRecordToDelete);
        return;
    }
    store::ReceiptMatch match = selected_;
    match.receiptDate = dtpReceiptDate->date();
    match.recordNo = services::leadingNumber(txtRecordNo->text());
    if (!store::softDelete(services::mainDb(), match, services::now())) {
        services::critical(kNoRecordSelectedToDelete);
        return;
    }
    for (QLineEdit *box : {txtRecordNo, txtProducerNo, txtLtrs, txtFat, txtLR, txtSnf, txtRate, txtAmount})
        box->clear();
    loadEntryGrid();
    loadLastGrid();
}

// ---- reports -----------------------------------------------------------------------

bool EntryScreen::handOverSession()
{
    if (cmbSession->currentText().isEmpty()) {
        services::critical(kSelectSession);
        cmbSession->setFocus();
        return false;
    }
    services::appState().currentReceiptDate = dtpReceiptDate->date();
    services::appState().currentSession = cmbSession->currentText();
    return true;
}

void EntryScreen::viewReport()
{
    if (!handOverSession())
        return;
    // A report left open from an earlier session would otherwise go on showing that one:
    // its "View" by producer lists the session handed over now.
    const bool wasOpen = ui::openScreen(kInstantDayBook) != nullptr;
    QWidget *report = ui::showScreen(kInstantDayBook);
    if (!report || !wasOpen)
        return;
    if (auto *view = report->findChild<QPushButton *>(QStringLiteral("Command4")))
        view->click();
}

void EntryScreen::showDoubleEntries()
{
    if (!handOverSession())
        return;
    review::collectDoubleEntries(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText());
    // A verification screen left open shows what the work table held before; it is made
    // afresh from the rows just collected.
    delete ui::openScreen(kDayBookVerification);
    ui::showScreen(kDayBookVerification);
}

void EntryScreen::verifyRateFormula()
{
    const QList<ChartPair> pairs = cowChartPairs(services::mainDb());
    // The report text file holds one report at a time; this check writes none.
    services::emptyReportFile();
    QList<VerifiedRate> rows;
    for (const ChartPair &pair : pairs) {
        // Each write runs the screen's own pricing for the producer and milk on screen.
        txtFat->setText(services::shortText(pair.fat));
        txtLR->setText(services::shortText(pair.lr));
        rows.append({services::wholeNumber(txtFat->text()).value_or(0),
                     services::wholeNumber(txtLR->text()).value_or(0),
                     services::wholeNumber(txtRate->text()).value_or(0)});
    }
    storeVerifiedRates(services::mainDb(), rows);
}

// ---- slips and pass book -----------------------------------------------------------

void EntryScreen::printSlip(int recordNo)
{
    sendSlip(recordNo, SlipForm::Print);
}

void EntryScreen::reprintSlip()
{
    if (txtRecordNo->text().isEmpty()) {
        services::critical(kSelectRecordToPrint);
        return;
    }
    sendSlip(services::leadingNumber(txtRecordNo->text()), SlipForm::Reprint);
}

void EntryScreen::sendSlip(double recordNo, SlipForm form)
{
    const QSqlDatabase db = services::mainDb();
    const QDate date = dtpReceiptDate->date();
    // Mode "Mini3" draws its slip on the printer object; every other mode sends text.
    const auto failure = services::appState().printerMode == QLatin1String("Mini3")
                             ? printMini3Slip(db, date, recordNo)
                             : printReceiptSlip(db, date, recordNo, form);
    if (failure)
        services::critical(*failure);
}

void EntryScreen::reprintFromGrid(int row)
{
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    txtRecordNo->setText(flgEntryGrid->textMatrix(row, 11));
    ui::markGridCell(flgEntryGrid, row, flgEntryGrid->col(), true);
    reprintSlip();
}

void EntryScreen::printSessionPassBook()
{
    if (const auto failure = printPassBook(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText()))
        services::critical(*failure);
}

void registerManualEntryScreen()
{
    ui::registerScreen(QStringLiteral("MILK_ENTRY_MANUAL"),
                       {[] {
                            auto *screen = new EntryScreen;
                            screen->setObjectName(QStringLiteral("MILK_ENTRY_MANUAL"));
                            QMetaObject::invokeMethod(
                                screen, [screen] { screen->load(); }, Qt::QueuedConnection);
                            return screen;
                        },
                        ui::ScreenKind::Child});
}

} // namespace daybook
