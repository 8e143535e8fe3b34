/*
 * Runs the day-book receipt entry screen for one EntryVariant. It builds the date, session,
 * producer, litres, LR, FAT and rate fields, wires their Enter moves and leave checks, prices the
 * receipt whenever LR or FAT changes, and saves it to the main database. The variant chooses the
 * layout, the pricing form, the checks, the devices, the delete and slip forms, and which buttons
 * stay reachable; a control the variant does not show is parented to a hidden value holder.
 * Construction builds and wires the screen, and the queued start opens the ports and fills both
 * lists through load. The lists are refilled after any change of date or session and after each
 * save or delete, and the review buttons hand the date and session over through app state and take
 * the focus back once the opened screen closes.
 */
#include "daybook/entry_screen.h"

#include "daybook/board_frames.h"
#include "daybook/ekomilk/ekomilk_instruments.h"
#include "daybook/entry_draft.h"
#include "daybook/entry_pricing.h"
#include "daybook/entry_variant.h"
#include "daybook/field_checks.h"
#include "daybook/lactoscan_milkco/lactoscan_milkco_frames.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/penalty_pricing.h"
#include "daybook/rate_verification.h"
#include "daybook/slip_printing.h"
#include "daybook/statement_entry/statement_entry.h"
#include "daybook/statement_entry/statement_pricing.h"
#include "devices/port_steps.h"
#include "masters/screen_parts.h"
#include "review/instant_day_book.h"
#include "review/work_table.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "store/producers.h"
#include "store/receipts.h"
#include "store/work_tables.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace daybook {
namespace {

// Column headings of the entry grid. chooseRow and reprintFromGrid read its cells by position:
// Receipt Date is column 1, PR No 2, Milk 4, AM/PM 5, Ltrs 6, LR 7, FAT 8 and Rec No 11, so moving
// a heading here moves what those reads return.
const QString kEntryHeading = QStringLiteral("^ S No |^ Receipt Date  |^ PR No    |Pr Name         |^ Milk |^ AM/PM |^ "
                                             "Ltrs           |^ LR   |^ FAT |^ Rate      "
                                             "|^ Amount        |^ Rec No|Entry     ");
// The last-receipts grid has the same columns from Receipt Date on, but its first heading is empty
// instead of "S No".
const QString kLastHeading = QStringLiteral(
    "|^ Receipt Date |^ PR No   |Pr Name         |^ Milk|^ AM/PM|^ Ltrs          |^ LR   |^ FAT |^ Rate     "
    "|^ Amount       |^ Rec No|Entry     ");

// A line edit owned by the parent and named, so that code looking up controls by object name can
// find it.
QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// A push button owned by the parent and named the same way. Another screen's "Command4" is found
// by exactly this kind of name.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A text counts as "read as 0" when it holds no number or only zeros.
bool emptyOrZero(const QString &text)
{
    // Only the exact texts "" and "0" match. "00" or "0.0" counts as a value, so the rate is kept
    // for them.
    return text.isEmpty() || text == u"0";
}

// A leave-check that reads the database: an error it meets is shown like any handler's,
// and the field keeps the focus.
bool passesGuarded(const std::function<bool()> &check)
{
    // passes starts false, so a check that raises an error before returning counts as refused.
    bool passes = false;
    ui::runGuarded([&] { passes = check(); });
    return passes;
}

} // namespace

// Registry names of the instant day book and the verification screen. viewReport and
// showDoubleEntries open those screens by these names.
const QString kInstantDayBook = QStringLiteral("RPT_DAY_BOOK_INSTANT");
const QString kDayBookVerification = QStringLiteral("DAY_BOOK_VERIFICATION");

// Without a variant, the screen is the manual entry screen.
EntryScreen::EntryScreen(QWidget *parent) : EntryScreen(manualEntry(), parent)
{
}

// build comes first because every wiring step connects controls that createControls makes. The
// streaming and instrument wirings exclude each other, and a streaming variant never gets the
// instrument wiring. opensMaximised is asked only after wiring because it reads instruments_ as
// well as the variant.
EntryScreen::EntryScreen(const EntryVariant &variant, QWidget *parent) : QWidget(parent), variant_(variant)
{
    setWindowTitle(variant_.title);
    build();
    wireFields();
    if (variant_.streamReading != StreamReading::None)
        wireStreaming();
    else if (variant_.devices.weighing && variant_.devices.analyzer)
        wireInstruments();
    // Its frame has no box that would give it back a normal size it could be moved in.
    if (opensMaximised())
        masters::maximisedChildFrame(this);
}

bool EntryScreen::opensMaximised() const
{
    // A maximised screen is either a streaming screen or a screen that has instruments_ set.
    return instruments_ || variant_.streamReading != StreamReading::None;
}

EntryScreen::~EntryScreen()
{
    // teardown_ begins before the scale and analyzer ports close.
    teardown_.begin();
    // The scale and analyzer ports close with the screen; the board's is released with it.
    MSCOMMWEIGHING.close();
    MSCOMMFAT.close();
}

// Controls are created before the layout function places them, and the grid headings are set after
// any layout, so every variant shows the same columns.
void EntryScreen::build()
{
    createControls();
    switch (variant_.layout) {
    case EntryLayout::Manual:
        layOutManual();
        break;
    case EntryLayout::Instrument:
        layOutInstrument();
        break;
    case EntryLayout::Streaming:
        layOutStreaming();
        break;
    }
    flgEntryGrid->setFormatString(kEntryHeading);
    flgLastGrid->setFormatString(kLastHeading);
}

// Every control of the screen by its name; the layout function of the variant places
// them. A control the variant does not show is made a value holder that never shows.
void EntryScreen::createControls()
{
    dtpReceiptDate = new QDateEdit(this);
    dtpReceiptDate->setObjectName(QStringLiteral("dtpReceiptDate"));
    dtpReceiptDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpReceiptDate->setCalendarPopup(true);
    cmbSession = new QComboBox(this);
    cmbSession->setObjectName(QStringLiteral("cmbSession"));
    // The session is editable so it can be typed. comboValueCheck limits what may be left in it,
    // and editTextChanged reloads the lists as it is typed.
    cmbSession->setEditable(true);
    txtProducerNo = field(this, "txtProducerNo");
    txtProducerName = field(this, "txtProducerName");
    txtProducerName->setReadOnly(true);
    txtMilkType = field(this, "txtMilkType");
    txtMilkType->setReadOnly(true);
    txtMember = field(this, "txtMember");
    txtMember->setReadOnly(true);
    txtLtrs = field(this, "txtLtrs");
    txtLR = field(this, "txtLR");
    txtFat = field(this, "txtFat");
    txtSnf = field(this, "txtSnf");
    txtSnf->setReadOnly(true);
    txtRate = field(this, "txtRate");
    // The rate is typed where it is not priced from the quality.
    txtRate->setReadOnly(variant_.pricing != Pricing::TypedRate);
    txtAmount = field(this, "txtAmount");
    txtAmount->setReadOnly(true);
    cmdSave = button(this, "cmdSave", QStringLiteral("Save"));
    chkPrintSlip = new QCheckBox(QStringLiteral("Print Slip"), this);
    chkPrintSlip->setObjectName(QStringLiteral("chkPrintSlip"));
    txtSampleNo = field(this, "txtSampleNo");
    txtSampleNo->setReadOnly(true);
    txtSampleNo->setMaximumWidth(60);
    flgLastGrid = new ui::Grid(this);
    flgLastGrid->setObjectName(QStringLiteral("flgLastGrid"));
    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    prgBuffaloMilk = new QProgressBar(this);
    prgBuffaloMilk->setObjectName(QStringLiteral("prgBuffaloMilk"));
    prgCowMilk = new QProgressBar(this);
    prgCowMilk->setObjectName(QStringLiteral("prgCowMilk"));
    Command1 = button(this, "Command1", QStringLiteral("Delete Record"));
    // The caption follows the same dayReport choice that viewReport branches on.
    Command2 = button(this, "Command2",
                      variant_.dayReport == DayReport::OlderDayBook ? QStringLiteral("View Day Book")
                                                                    : QStringLiteral("View Report"));
    Command3 = button(this, "Command3", QStringLiteral("XL Style Day Book"));
    Command4 = button(this, "Command4", QStringLiteral("Show Double Entries"));
    Command5 = button(this, "Command5", QStringLiteral("Rate Formula Verification"));
    Command6 = button(this, "Command6", QStringLiteral("Print Pass Book"));
    cmdExit = button(this, "cmdExit", QStringLiteral("Exit"));
    txtRecordNo = field(this, "txtRecordNo");
    txtRecordNo->setReadOnly(true);
    optEntryOrder = new QRadioButton(QStringLiteral("View By Entry Order "), this);
    optEntryOrder->setObjectName(QStringLiteral("optEntryOrder"));
    optPrducerNoOrder = new QRadioButton(QStringLiteral("View By Producer Number Order "), this);
    optPrducerNoOrder->setObjectName(QStringLiteral("optPrducerNoOrder"));
    lblBuffaloLtrs = new QLabel(QStringLiteral("Total Liters"), this);
    lblBuffaloLtrs->setObjectName(QStringLiteral("lblBuffaloLtrs"));
    lblCowLtrs = new QLabel(QStringLiteral("Total Liters"), this);
    lblCowLtrs->setObjectName(QStringLiteral("lblCowLtrs"));

    // Values the screen keeps that no variant shows: the modify/new options and the
    // scale litres.
    valueHolders_ = new QWidget(this);
    valueHolders_->setObjectName(QStringLiteral("valueHolders"));
    valueHolders_->hide();
    optModify = new QRadioButton(QStringLiteral("Modify"), valueHolders_);
    optModify->setObjectName(QStringLiteral("optModify"));
    optNew = new QRadioButton(QStringLiteral("New"), valueHolders_);
    optNew->setObjectName(QStringLiteral("optNew"));
    txtWeighingLtrs = field(valueHolders_, "txtWeighingLtrs");
    // The instrument buffers: shown on the screens with instruments, value holders on
    // the others.
    QWidget *buffers = variant_.devices.weighing ? static_cast<QWidget *>(this) : valueHolders_;
    txtWeighingActualBuffer = field(buffers, "txtWeighingActualBuffer");
    txtWeighingValue = field(buffers, "txtWeighingValue");
    txtFATActualBuffer = field(buffers, "txtFATActualBuffer");
    txtFATValue = field(buffers, "txtFATValue");

    // These controls exist only on analyzer variants. measuredWater tests txtWater before reading
    // it, and start touches the analyzer options only when instruments_ is set.
    if (variant_.devices.analyzer) {
        chkAutoTare = new QCheckBox(QStringLiteral("Auto Tare"), this);
        chkAutoTare->setObjectName(QStringLiteral("chkAutoTare"));
        chkAnalyzerAutoShift = new QCheckBox(QStringLiteral("Milk Analyzer Auto Shift"), this);
        chkAnalyzerAutoShift->setObjectName(QStringLiteral("chkAnalyzerAutoShift"));
        // The two options choose between themselves only, not with the list order.
        analyzerChoice_ = new QWidget(this);
        auto *choice = new QHBoxLayout(analyzerChoice_);
        choice->setContentsMargins(0, 0, 0, 0);
        optAnalyzerOne = new QRadioButton(QStringLiteral("Analyzer &One"), analyzerChoice_);
        optAnalyzerOne->setObjectName(QStringLiteral("optAnalyzerOne"));
        optAnalyzerTwo = new QRadioButton(QStringLiteral("Analyzer &Two"), analyzerChoice_);
        optAnalyzerTwo->setObjectName(QStringLiteral("optAnalyzerTwo"));
        choice->addWidget(optAnalyzerOne);
        choice->addWidget(optAnalyzerTwo);
        txtSnfValue = field(this, "txtSnfValue");
        txtSnfValue->setReadOnly(true);
        txtWater = field(this, "txtWater");
        txtWater->setReadOnly(true);
        // The copies of the analyzer's FAT and SNF.
        txtLactoFat = field(valueHolders_, "txtLactoFat");
        txtLactoFat->setReadOnly(true);
        txtLactoSNF = field(valueHolders_, "txtLactoSNF");
        txtLactoSNF->setReadOnly(true);
    }

    // The spreadsheet day book stays out of reach on the entry screens that do not offer it.
    if (!variant_.xlStyleDayBook) {
        // Command3 is moved out of sight and disabled. wireFields later enables Command2, Command4
        // and Command5, but never this one.
        Command3->setParent(valueHolders_);
        Command3->setEnabled(false);
    }
    if (variant_.passBook == PassBook::None)
        Command6->setParent(valueHolders_);
    // The instrument screens price by the analyzer and fill no cans.
    if (variant_.layout == EntryLayout::Instrument) {
        for (QWidget *w : {static_cast<QWidget *>(Command5), static_cast<QWidget *>(prgBuffaloMilk),
                           static_cast<QWidget *>(prgCowMilk)})
            w->setParent(valueHolders_);
    }
    // Without list orders and reviews, the order options and the review and pass-book buttons are
    // hidden. Their signals are still connected in wireFields.
    if (!variant_.listOrderAndReviews) {
        for (QWidget *w :
             {static_cast<QWidget *>(optEntryOrder), static_cast<QWidget *>(optPrducerNoOrder),
              static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command5), static_cast<QWidget *>(Command6)})
            w->setParent(valueHolders_);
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
    // Only the typed-rate form highlights the rate field and takes a typed rate back when LR or
    // FAT is left empty.
    if (variant_.pricing == Pricing::TypedRate) {
        focusHighlight(txtRate);
        // The quality only proposes a rate: leaving LR or FAT empty takes a typed rate back.
        for (QLineEdit *box : {txtLR, txtFat})
            onFocusLost(box, ui::guarded([this, box] {
                            if (emptyOrZero(box->text()))
                                txtRate->clear();
                        }));
    }
    digitKeyFilter(txtProducerNo);
    digitKeyFilter(txtLR);
    decimalKeyFilter(txtLtrs);
    decimalKeyFilter(txtFat);
    decimalKeyFilter(txtSnf);
    comboAutoComplete(cmbSession);

    // Enter moves: date to session, session to producer (back to date), producer to litres (back
    // to session). wireQualityMoves runs after these lines, so its moves, including the LrFirst
    // move for the producer box, are set last.
    enterMovesFocus(dtpReceiptDate, {EnterForm::Plain, cmbSession});
    enterMovesFocus(cmbSession, {EnterForm::GuardedClearing, txtProducerNo, dtpReceiptDate});
    enterMovesFocus(txtProducerNo, {EnterForm::GuardedClearing, txtLtrs, cmbSession});
    wireQualityMoves();
    enterPressesButton(cmdSave);

    // Each leave check runs through passesGuarded, so a database error while checking shows its
    // message and keeps the field focused.
    leaveCheck(dtpReceiptDate, [this] { return passesGuarded([this] { return acceptDate(); }); });
    // Only "AM" or "PM" may be left in the session box; anything else is refused with "Invalid
    // Session".
    comboValueCheck(cmbSession, QStringList{QStringLiteral("AM"), QStringLiteral("PM")},
                    ComboCheck{QStringLiteral("Invalid Session"), true});
    leaveCheck(txtProducerNo, [this] { return passesGuarded([this] { return acceptProducerCode(); }); });
    if (variant_.checks.ltrs) {
        checkOnLeave(txtLtrs, variant_.checks.ltrs);
    } else {
        // Without a variant check for litres, leaving the box always passes. It only empties both
        // can bars when the litres are empty, exactly "0", or no milk type is known yet.
        leaveCheck(txtLtrs, [this] {
            if (txtLtrs->text().isEmpty() || txtLtrs->text() == u"0" || txtMilkType->text().isEmpty()) {
                prgBuffaloMilk->setValue(0);
                prgCowMilk->setValue(0);
            }
            return true;
        });
    }
    // LR and FAT always get a leave check, one that always passes when the variant names none.
    for (const auto &[box, check] : {std::pair{txtLR, variant_.checks.lr}, std::pair{txtFat, variant_.checks.fat}}) {
        if (check)
            checkOnLeave(box, check);
        else
            leaveCheck(box, [] { return true; });
    }
    // A LR or FAT left empty leaves no rate behind (the Lactoscan screen's FAT, outside
    // its flow, touches no price).
    for (QLineEdit *box : {txtLR, txtFat})
        connect(box, &QLineEdit::editingFinished, this, ui::guarded([this, box] {
                    // The rate is cleared when the box is left empty or at exactly "0", except on
                    // the Lactoscan streaming screen.
                    if (emptyOrZero(box->text()) && variant_.streamReading != StreamReading::Lactoscan)
                        txtRate->clear();
                }));

    // textEdited fires only for typing, not for setText. acceptProducerCode can therefore rewrite
    // the box with the accepted number without marking it edited again.
    connect(txtProducerNo, &QLineEdit::textEdited, this, ui::guarded([this] { producerCodeEdited_ = true; }));
    // milkTypeCode_ follows the milk-type text; priceReceipt passes it to the pricing.
    connect(txtMilkType, &QLineEdit::textChanged, this,
            ui::guarded([this](const QString &text) { milkTypeCode_ = milkTypeCode(text); }));
    connect(txtLtrs, &QLineEdit::textChanged, this, ui::guarded([this](const QString &text) {
                // On the screen that reads the scale at every tick, the tick and leaving
                // the box work out the amount and show the litres.
                if (variant_.scale == ScaleReading::EveryTick)
                    return;
                // Litres times rate gives the amount at every keystroke. A non-empty value is also
                // sent to the board as a litres frame.
                txtAmount->setText(amountText(text, txtRate->text()));
                if (!text.isEmpty())
                    sendToBoard(litresFrameOrBlank(text));
            }));
    // Any change of the rate, including the clear at the start of priceReceipt, works the amount
    // out again.
    connect(txtRate, &QLineEdit::textChanged, this, ui::guarded([this] { emptyAmountFromRate(); }));
    connect(txtLR, &QLineEdit::textChanged, this, ui::guarded([this] { priceOnLrChange(); }));
    connect(txtFat, &QLineEdit::textChanged, this, ui::guarded([this] { priceOnFatChange(); }));

    // Picking from the list loads the entry grid: an empty session lists the whole day, a chosen
    // session lists only that session. The last-receipts grid follows either way.
    connect(cmbSession, &QComboBox::activated, this, ui::guarded([this] {
                if (cmbSession->currentText().isEmpty())
                    loadEntryGridWholeDay();
                else
                    loadEntryGrid();
                loadLastGrid();
            }));
    // An emptied session text leaves an empty two-row grid. The refilling flag is held meanwhile,
    // so the cell moves from clearing do not choose a receipt.
    connect(cmbSession, &QComboBox::editTextChanged, this, ui::guarded([this](const QString &text) {
                if (text.isEmpty()) {
                    const QScopedValueRollback refilling(refillingEntryGrid_, true);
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

    gridFocusMark(flgEntryGrid, GridMarkForm::MarkOnFocusOnly);
    // chooseRow takes textMatrix row numbers, which are one above the table's own row index, hence
    // row + 1.
    connect(flgEntryGrid, &QTableWidget::currentCellChanged, this, ui::guarded([this](int row) {
                // Only the operator chooses a receipt: a list filled afresh moves its
                // current cell without choosing anything.
                if (!refillingEntryGrid_)
                    chooseRow(row + 1, false);
            }));
    // Only a click fills selected_, the receipt that DeleteForm::MatchChosenRow matches against.
    connect(flgEntryGrid, &QTableWidget::cellClicked, this, ui::guarded([this](int row) { chooseRow(row + 1, true); }));

    connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteRecord(); }));
    connect(Command6, &QPushButton::clicked, this, ui::guarded([this] { printSessionPassBook(); }));
    Command6->setEnabled(true);
    // A double click reprints the slip of that row's receipt.
    connect(flgEntryGrid, &QTableWidget::cellDoubleClicked, this,
            ui::guarded([this](int row) { reprintFromGrid(row + 1); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { viewReport(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { showDoubleEntries(); }));
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { verifyRateFormula(); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { xlStyleDayBook(); }));
    for (QPushButton *b : {Command2, Command4, Command5})
        b->setEnabled(true);
    exitButton(cmdExit, this);

    // The producer box is where focus returns if no field of the chain has held focus yet.
    fieldLeft_ = txtProducerNo;
    // The field of the chain the operator is in; a button pressed is no field left.
    connect(qApp, &QApplication::focusChanged, this, ui::guarded([this](QWidget *, QWidget *now) {
                // Only the six chain fields, or a widget inside one of them (such as a date edit's
                // own line edit), are recorded. Focus on a button or another screen leaves the
                // last field as it was.
                for (QWidget *w : {static_cast<QWidget *>(dtpReceiptDate), static_cast<QWidget *>(cmbSession),
                                   static_cast<QWidget *>(txtProducerNo), static_cast<QWidget *>(txtLtrs),
                                   static_cast<QWidget *>(txtLR), static_cast<QWidget *>(txtFat)})
                    if (now && (now == w || w->isAncestorOf(now)))
                        fieldLeft_ = w;
            }));
}

void EntryScreen::wireQualityMoves()
{
    using ui::EnterForm;
    using ui::EnterMove;
    // Builds an EnterMove from its form, its next field and its previous field; the guard keeps
    // its default unless set afterwards.
    const auto move = [](EnterForm form, QWidget *next, QWidget *previous) {
        EnterMove m;
        m.form = form;
        m.next = next;
        m.previous = previous;
        return m;
    };
    switch (variant_.checks.moves) {
    // Litres, LR, FAT, Save in order. Each field's Enter is guarded, and each field's previous
    // field is the one before it.
    case QualityMoves::Typed:
        ui::enterMovesFocus(txtLtrs, move(EnterForm::Guarded, txtLR, txtProducerNo));
        ui::enterMovesFocus(txtLR, move(EnterForm::Guarded, txtFat, txtLtrs));
        ui::enterMovesFocus(txtFat, move(EnterForm::Guarded, cmdSave, txtLR));
        break;
    case QualityMoves::LeftArrowClears:
        // A receipt typed over again starts from empty fields.
        ui::enterMovesFocus(txtLtrs, move(EnterForm::GuardedClearing, txtLR, txtProducerNo));
        ui::enterMovesFocus(txtLR, move(EnterForm::GuardedClearing, txtFat, txtLtrs));
        ui::enterMovesFocus(txtFat, move(EnterForm::GuardedClearing, cmdSave, txtLR));
        break;
    case QualityMoves::Measured: {
        // FAT moves on to Save, which judges the FAT itself.
        EnterMove ltrs = move(EnterForm::Guarded, txtFat, txtProducerNo);
        ltrs.guard = ui::EnterGuard::NotEmptyNorZero;
        ui::enterMovesFocus(txtLtrs, ltrs);
        ui::enterMovesFocus(txtLR, move(EnterForm::Guarded, txtFat, txtLtrs));
        ui::enterMovesFocus(txtFat, move(EnterForm::TwoWay, cmdSave, txtLtrs));
        break;
    }
    // Only litres gets a move here, straight to Save. LR and FAT get no Enter move from this form.
    case QualityMoves::LitresToSave:
        ui::enterMovesFocus(txtLtrs, move(EnterForm::Guarded, cmdSave, txtProducerNo));
        break;
    // The producer goes to LR first, then litres, FAT and Save, each going back to the field
    // before it.
    case QualityMoves::LrFirst:
        ui::enterMovesFocus(txtProducerNo, move(EnterForm::GuardedClearing, txtLR, cmbSession));
        ui::enterMovesFocus(txtLR, move(EnterForm::Guarded, txtLtrs, txtProducerNo));
        ui::enterMovesFocus(txtLtrs, move(EnterForm::Guarded, txtFat, txtLR));
        ui::enterMovesFocus(txtFat, move(EnterForm::Guarded, cmdSave, txtLtrs));
        break;
    case QualityMoves::TypedRate:
        // Litres leads to the rate, and the rate leads only forward to Save, with no previous
        // field. LR and FAT keep the typed chain to Save.
        ui::enterMovesFocus(txtLtrs, move(EnterForm::Guarded, txtRate, txtProducerNo));
        ui::enterMovesFocus(txtRate, move(EnterForm::GuardedForwardOnly, cmdSave, nullptr));
        ui::enterMovesFocus(txtLR, move(EnterForm::Guarded, txtFat, txtLtrs));
        ui::enterMovesFocus(txtFat, move(EnterForm::Guarded, cmdSave, txtLR));
        break;
    }
}

// The variant's check gets the field's text and the milk type. Any refusal shows its message and
// keeps the focus, and it empties the field only when the refusal asks for that.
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

// All three ports are closed before openPorts, so each opening uses the settings read now.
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
        // Date and session are set with their signals blocked, so the lists load once, explicitly,
        // below. The session follows the clock: 11:59 gives AM and 12:00 gives PM.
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
    // The rate chart in force for today's date is looked up into pricing_ before any receipt is
    // priced.
    findChartInForce(variant_.pricing, services::mainDb(), dtpReceiptDate->date(), pricing_);
}

// Streaming and instrument screens open their own ports. A screen without a display device stops
// before reading any port setting.
void EntryScreen::openPorts()
{
    if (variant_.streamReading != StreamReading::None) {
        openStreamingPorts();
        return;
    }
    if (instruments_) {
        openInstrumentPorts();
        return;
    }
    // A screen without devices reads no port settings.
    if (!variant_.devices.display)
        return;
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
    // The frame goes out as Latin-1 bytes, so a character outside Latin-1 does not reach the board
    // as written.
    MSCOMMDISPLAY.output(frame.toLatin1());
}

// ---- lists -------------------------------------------------------------------------

void EntryScreen::fillEntryGrid(store::ReceiptListOrder order, bool wholeDay)
{
    // A list that cannot be read leaves the grid as it was; entry goes on.
    services::ignoringFailure("receipt list", [&] {
        // A whole-day list passes no session to the query. Otherwise only the current session's
        // receipts are listed.
        const auto session = wholeDay ? std::nullopt : std::optional(cmbSession->currentText());
        QSqlQuery rows = store::receiptList(services::mainDb(), dtpReceiptDate->date(), session, order);
        // The flag is held until the end of this block, so the current-cell moves caused by
        // refilling do not choose a receipt.
        const QScopedValueRollback refilling(refillingEntryGrid_, true);
        flgEntryGrid->setRows(2);
        flgEntryGrid->clearCells();
        ui::fillGridFromRecordset(rows, *flgEntryGrid);
        flgEntryGrid->setFormatString(kEntryHeading);
        showTotals();
    });
}

void EntryScreen::showTotals()
{
    // Cow ("C") and buffalo ("B") litres of the current date and session go to their labels. A
    // total that cannot be read shows as 0.
    for (const auto &[type, label] :
         {std::pair{QStringLiteral("C"), lblCowLtrs}, std::pair{QStringLiteral("B"), lblBuffaloLtrs}})
        label->setText(services::shortText(
            store::sessionLitres(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText(), type)
                .value_or(0)));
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
    // The sample number and the grid are reset first, so an empty session or a failed read leaves
    // "0" and an empty grid.
    txtSampleNo->setText(QStringLiteral("0"));
    flgLastGrid->setRows(2);
    flgLastGrid->clearCells();
    flgLastGrid->setFormatString(kLastHeading);
    if (cmbSession->currentText().isEmpty())
        return;
    services::ignoringFailure("last receipts", [&] {
        const QDate date = dtpReceiptDate->date();
        const QString session = cmbSession->currentText();
        // The sample number shown is the count of the session's receipts, for example "14" after
        // fourteen receipts.
        txtSampleNo->setText(QString::number(store::sessionReceiptCount(services::mainDb(), date, session)));
        QSqlQuery rows = store::receiptList(services::mainDb(), date, session, store::ReceiptListOrder::LatestFirst);
        ui::fillGridFromRecordset(rows, *flgLastGrid);
        flgLastGrid->setFormatString(kLastHeading);
    });
}

void EntryScreen::chooseRow(int row, bool fromClick)
{
    // Rows past the data, whose date cell is empty, are ignored.
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    txtRecordNo->setText(flgEntryGrid->textMatrix(row, 11));
    // A date that does not parse as dd/MM/yyyy leaves chosenDate_ invalid, and chosenOrScreenDate
    // then falls back to the date on screen.
    chosenDate_ = QDate::fromString(flgEntryGrid->textMatrix(row, 1), QStringLiteral("dd/MM/yyyy"));
    ui::markGridCell(flgEntryGrid, row, flgEntryGrid->col(), true);
    // Keyboard moves set only the record number and date. The fields matched when deleting come
    // from a click.
    if (!fromClick)
        return;
    selected_.producerNo = services::leadingNumber(flgEntryGrid->textMatrix(row, 2));
    selected_.milkType = flgEntryGrid->textMatrix(row, 4);
    selected_.session = flgEntryGrid->textMatrix(row, 5);
    // leadingNumber takes the number at the front of each cell's text for litres, LR and FAT.
    selected_.ltrs = services::leadingNumber(flgEntryGrid->textMatrix(row, 6));
    selected_.lr = services::leadingNumber(flgEntryGrid->textMatrix(row, 7));
    selected_.fat = services::leadingNumber(flgEntryGrid->textMatrix(row, 8));
}

// ---- leaving fields ----------------------------------------------------------------

bool EntryScreen::acceptDate()
{
    // A date after today is refused unless the variant accepts any receipt date.
    if (!variant_.anyReceiptDate && dtpReceiptDate->date() > services::today()) {
        services::critical(QStringLiteral("Receipt Date Should Not Be More Than System Date"));
        return false;
    }
    // A new date may fall under another rate chart, so pricing_ is looked up again before the
    // lists are refilled.
    findChartInForce(variant_.pricing, services::mainDb(), dtpReceiptDate->date(), pricing_);
    if (!cmbSession->currentText().isEmpty()) {
        loadEntryGrid();
        loadLastGrid();
    } else {
        const QScopedValueRollback refilling(refillingEntryGrid_, true);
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
    // readProducerCode yields the producer number and milk type, or a refusal. A refusal empties
    // the code and the three fields that follow from it.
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
    // An unknown producer leaves the code box as typed but empties name, milk type and member.
    if (!producer) {
        txtProducerName->clear();
        txtMilkType->clear();
        txtMember->clear();
        services::critical(kInvalidProducerNumber);
        return false;
    }
    txtProducerName->setText(producer->pname);
    txtMember->setText(producer->cat);
    // The box is rewritten with the producer number read from the code, and marked unedited so
    // that leaving it again passes at once.
    txtProducerNo->setText(services::shortText(producerNo_));
    producerCodeEdited_ = false;
    // The board gets the frames for the accepted producer before the variant's producerAccepted
    // step runs.
    for (const QString &frame : producerAcceptedFrames(txtProducerNo->text(), txtMilkType->text()))
        sendToBoard(frame);
    producerAccepted();
    return true;
}

// ---- pricing -----------------------------------------------------------------------

void EntryScreen::emptyAmountFromRate()
{
    // With rateRoundsAmount, the amount is worked out the same way as when litres change.
    // Otherwise it follows the pricing form's own amount rule.
    txtAmount->setText(variant_.rateRoundsAmount ? amountText(txtLtrs->text(), txtRate->text())
                                                 : amountFromRate(variant_.pricing, txtLtrs->text(), txtRate->text()));
}

void EntryScreen::priceOnLrChange()
{
    // On the screens that measure the SNF, LR and FAT are the analyzer's: their changes
    // start nothing by themselves.
    if (variant_.pricing == Pricing::MeasuredSnf || variant_.streamReading == StreamReading::Lactoscan)
        return;
    // Pricing needs producer, milk type, LR and FAT. If any is empty, the rate and SNF are emptied
    // instead.
    if (txtProducerNo->text().isEmpty() || txtMilkType->text().isEmpty() || txtLR->text().isEmpty() ||
        txtFat->text().isEmpty()) {
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    priceReceipt();
}

bool EntryScreen::priceReceipt(PricingTrigger trigger)
{
    // The rate is cleared first, so a refused pricing leaves no rate. Clearing it also works the
    // amount out again through the rate's change signal.
    txtRate->clear();
    const PricedReceipt priced =
        variant_.pricing == Pricing::TypedRate
            ? proposeStatementRate(draft(), milkTypeCode_, services::mainDb(), pricing_, trigger)
            : priceDraft(variant_.pricing, draft(), milkTypeCode_, services::mainDb(), services::snfDb(), pricing_);
    // The SNF is shown even when the pricing is then refused.
    if (priced.snf)
        txtSnf->setText(*priced.snf);
    if (priced.error) {
        // Every entry screen alike: the operator sees why, the milk keeps no rate, and
        // Save refuses the empty rate.
        services::critical(*priced.error);
        return false;
    }
    // A penalty SNF, when the pricing gives one, is kept in the program-wide app state.
    if (priced.penaltySnf)
        services::appState().penaltySnf = *priced.penaltySnf;
    if (priced.rate)
        txtRate->setText(*priced.rate);
    // A priced amount is set after the rate, so it replaces the amount that the rate's own change
    // worked out.
    if (priced.amount)
        txtAmount->setText(*priced.amount);
    return true;
}

void EntryScreen::priceOnFatChange()
{
    if (variant_.pricing == Pricing::MeasuredSnf || variant_.streamReading == StreamReading::Lactoscan)
        return;
    // FAT pricing needs producer, milk type and LR.
    if (txtProducerNo->text().isEmpty() || txtMilkType->text().isEmpty() || txtLR->text().isEmpty()) {
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    // An emptied FAT tells the board before rate and SNF are cleared.
    if (txtFat->text().isEmpty()) {
        for (const QString &frame : fatEmptiedFrames())
            sendToBoard(frame);
        txtRate->clear();
        txtSnf->clear();
        return;
    }
    // Without rate settings the refusal has been shown and nothing goes to the board.
    if (!priceReceipt(PricingTrigger::FatChange))
        return;
    // Each successful FAT pricing sends the new FAT, SNF, rate and amount to the board.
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

    // The variant's save check judges the fields. A refusal that points at the session or producer
    // stops Save before any field is changed.
    const auto refusal = variant_.saveCheck(saveFields(draft()));
    const auto refuse = [this](const SaveRefusal &r) {
        services::critical(r.message);
        if (r.focus == SaveFocus::Unchanged)
            return;
        QWidget *focus = r.focus == SaveFocus::Session      ? static_cast<QWidget *>(cmbSession)
                         : r.focus == SaveFocus::ProducerNo ? static_cast<QWidget *>(txtProducerNo)
                         : r.focus == SaveFocus::Ltrs       ? static_cast<QWidget *>(txtLtrs)
                         : r.focus == SaveFocus::LR         ? static_cast<QWidget *>(txtLR)
                         : r.focus == SaveFocus::Rate       ? static_cast<QWidget *>(txtRate)
                                                            : static_cast<QWidget *>(txtFat);
        focus->setFocus();
    };
    if (refusal && (refusal->focus == SaveFocus::Session || refusal->focus == SaveFocus::ProducerNo)) {
        refuse(*refusal);
        return;
    }
    if (txtProducerName->text().isEmpty())
        txtProducerName->setText(QStringLiteral("PName ") + txtProducerNo->text());
    // No scale reading since the last Save: 0 litres from the scale, also on the screen
    // when a limit of the milk type then refuses the receipt.
    const bool fillsScaleLitres = variant_.scaleLitresZeroWhenEmpty && (!refusal || refusal->qualityLimit);
    if (fillsScaleLitres && txtWeighingLtrs->text().isEmpty())
        txtWeighingLtrs->setText(QStringLiteral("0"));
    if (refusal) {
        refuse(*refusal);
        return;
    }

    // The amount is worked out once more from the final litres and rate, so the stored amount
    // matches them.
    txtAmount->setText(amountText(txtLtrs->text(), txtRate->text()));
    store::NewReceipt r = variant_.pricing == Pricing::TypedRate
                                    ? statementReceipt(draft())
                                    : receiptFromDraft(draft(), variant_.receiptType, variant_.memberFlag);
    // On variants that do not zero the scale litres, an empty value is marked unset instead.
    r.weighingLtrsUnset = !variant_.scaleLitresZeroWhenEmpty && txtWeighingLtrs->text().isEmpty();
    int recordNo = 0;
    try {
        // saveReceipt returns the new record number, which the slip uses.
        recordNo = store::saveReceipt(services::mainDb(), r, services::now());
    } catch (...) {
        // Nothing was stored: the operator keeps every field as typed and tries again.
        services::critical(services::currentFailureText(QStringLiteral("The receipt was not saved")));
        return;
    }

    // Board, receiptShown and recordNo_ are updated only after a stored receipt.
    showReceiptOnBoard();
    receiptShown();
    recordNo_ = recordNo;
    // The producer box is cleared first. Later changes to LR and FAT then find no producer, so
    // they clear rate and SNF instead of pricing again.
    for (QLineEdit *box : clearedAfterSave())
        box->clear();
    producerCodeEdited_ = false;
    // The slip is printed for the record just stored, before the lists are refilled.
    if (chkPrintSlip->isChecked())
        printSlip(recordNo_);
    resetForNextProducer();
    afterSave();
}

void EntryScreen::showReceiptOnBoard()
{
    // Outside save-only display, the receipt frame goes to the board through the port opened with
    // the screen, including the analyzer's water when there is one.
    if (!variant_.devices.displayAtSaveOnly) {
        sendToBoard(receiptFrame({txtProducerNo->text(), txtMilkType->text(), txtLtrs->text(), txtFat->text(),
                                  txtSnf->text(), txtRate->text(), txtAmount->text(), measuredWater()}));
        return;
    }
    const QString frame = savedReceiptFrame({txtProducerNo->text(), txtMilkType->text(), txtLtrs->text(),
                                             txtFat->text(), txtSnf->text(), txtRate->text(), txtAmount->text()});
    // Without a board on the port the receipt is stored all the same; the frames are lost.
    const devices::PortSetting display = devices::portSetting(devices::kDisplayDevice);
    if (devices::openDisplayPort(MSCOMMDISPLAY, display.port, display.settings))
        return;
    sendToBoard(kNewReceiptFrame);
    sendToBoard(frame);
    MSCOMMDISPLAY.close();
}

EntryDraft EntryScreen::draft() const
{
    // A snapshot of the fields. The producer number is the one last accepted, not whatever the
    // code box now shows.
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
    QList<QLineEdit *> cleared{txtProducerNo,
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
    // The analyzer's panel keeps its last reading; the buffers start afresh for the next
    // delivery, so the next scale reading is cut from what comes after this receipt.
    if (!instruments_)
        cleared.append(txtFATValue);
    // The weighing and FAT buffers are cleared as well. txtFATValue stays only when instruments_
    // is set.
    return cleared;
}

std::optional<QString> EntryScreen::measuredWater() const
{
    // Screens without an analyzer have no water box and send no water.
    if (!txtWater)
        return std::nullopt;
    return boardWater(txtWater->text());
}

void EntryScreen::resetForNextProducer()
{
    // After a save the can bars are emptied, both lists refilled, and focus goes back to the
    // producer box for the next delivery.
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
    // The record number is the number at the front of the record box.
    const double recordNo = services::leadingNumber(txtRecordNo->text());
    bool deleted = false;
    switch (variant_.deleteForm) {
    case DeleteForm::MatchChosenRow: {
        // The row last clicked is matched on producer, milk, session, litres, LR and FAT, plus the
        // screen's date and the record number.
        store::ReceiptMatch match = selected_;
        match.receiptDate = dtpReceiptDate->date();
        match.recordNo = recordNo;
        deleted = store::softDelete(services::mainDb(), match, services::now());
        break;
    }
    case DeleteForm::ByRowDate:
        // The receipt chosen in the grid, by its own date: a date changed after the choice
        // must not reach another day's receipt that has the same number.
        deleted = store::softDeleteRecord(services::mainDb(), chosenOrScreenDate(), recordNo, services::now());
        break;
    }
    // A delete that finds no receipt leaves every field as it was.
    if (!deleted) {
        services::critical(kNoRecordSelectedToDelete);
        return;
    }
    for (QLineEdit *box : {txtRecordNo, txtProducerNo, txtLtrs, txtFat, txtLR, txtSnf, txtRate, txtAmount})
        box->clear();
    // The chosen row date is forgotten once its receipt is gone, so a later delete or reprint
    // falls back to the screen's date.
    if (variant_.deleteForm == DeleteForm::ByRowDate)
        chosenDate_ = QDate();
    loadEntryGrid();
    loadLastGrid();
}

// ---- reports -----------------------------------------------------------------------

bool EntryScreen::handOverSession()
{
    // Every report needs a session. Without one, focus returns to the session box.
    if (cmbSession->currentText().isEmpty()) {
        services::critical(kSelectSession);
        cmbSession->setFocus();
        return false;
    }
    // The report screens read the receipt date and session from app state.
    services::appState().currentReceiptDate = dtpReceiptDate->date();
    services::appState().currentSession = cmbSession->currentText();
    return true;
}

void EntryScreen::viewReport()
{
    if (variant_.dayReport == DayReport::OlderDayBook) {
        viewOlderDayBook();
        return;
    }
    if (!handOverSession())
        return;
    // A report left open from an earlier session would otherwise go on showing that one:
    // its "View" by producer lists the session handed over now.
    const bool wasOpen = ui::openScreen(kInstantDayBook) != nullptr;
    QWidget *report = ui::showScreen(kInstantDayBook);
    if (report)
        handBackAfter(report);
    if (!report || !wasOpen)
        return;
    if (auto *view = report->findChild<QPushButton *>(QStringLiteral("Command4")))
        view->click();
}

void EntryScreen::viewOlderDayBook()
{
    services::appState().currentReceiptDate = dtpReceiptDate->date();
    services::appState().currentSession = cmbSession->currentText();
    if (!handOverSession())
        return;
    // The older day book's lines are made here and shown in the report screen's "List1" list.
    const QStringList lines =
        review::olderDayReportLines(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText());
    QWidget *report = ui::showScreen(kInstantDayBook);
    if (report)
        handBackAfter(report);
    if (auto *list = report ? report->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr)
        ui::viewTextReport(list, lines);
}

void EntryScreen::showDoubleEntries()
{
    if (!handOverSession())
        return;
    // The double entries of the date and session are collected into the work table before the
    // verification screen opens.
    review::collectDoubleEntries(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText());
    // A verification screen left open shows what the work table held before; it is made
    // afresh from the rows just collected.
    delete ui::openScreen(kDayBookVerification);
    if (QWidget *verification = ui::showScreen(kDayBookVerification))
        handBackAfter(verification);
}

void EntryScreen::xlStyleDayBook()
{
    // Only "AM" or "PM" builds the spreadsheet day book. An empty session and any other text get
    // their own message.
    const QString session = cmbSession->currentText();
    if (session.isEmpty() || (session != u"AM" && session != u"PM")) {
        services::critical(session.isEmpty() ? kSelectSession : QStringLiteral("Invalid Session"));
        cmbSession->setFocus();
        return;
    }
    // The day-book table is refilled for the date and session before the "DAY_BOOK" report is
    // shown. Focus comes back once the "REPORT" viewer closes.
    store::refillXlDayBook(services::mainDb(), dtpReceiptDate->date(), session);
    if (ui::showCrystalReport(QStringLiteral("DAY_BOOK")))
        if (QWidget *viewer = ui::openScreen(QStringLiteral("REPORT")))
            handBackAfter(viewer);
}

// Queued, the hand-back runs after the area has already chosen its next window. It then makes this
// screen's frame, or the window itself, active and focuses the last chain field.
void EntryScreen::handBackAfter(QWidget *opened)
{
    // Once the opened screen and its frame are gone and the area has made its own
    // choice of the next active window.
    connect(opened, &QObject::destroyed, this, ui::guarded([this] {
                QMetaObject::invokeMethod(this, ui::guarded([this] {
                                              if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
                                                  if (QMdiArea *area = frame->mdiArea())
                                                      area->setActiveSubWindow(frame);
                                              } else {
                                                  activateWindow();
                                              }
                                              if (fieldLeft_)
                                                  fieldLeft_->setFocus(Qt::OtherFocusReason);
                                          }),
                                          Qt::QueuedConnection);
            }));
}

void EntryScreen::verifyRateFormula()
{
    // The cow chart's FAT and LR pairs are written into the fields one by one.
    const QList<ChartPair> pairs = cowChartPairs(services::mainDb());
    // The report text file holds one report at a time; this check writes none.
    services::emptyReportFile();
    QList<VerifiedRate> rows;
    for (const ChartPair &pair : pairs) {
        // Each write runs the screen's own pricing for the producer and milk on screen.
        txtFat->setText(services::shortText(pair.fat));
        txtLR->setText(services::shortText(pair.lr));
        // Each row holds FAT, LR and the rate read back after the fields' change signals have run
        // the pricing. A value that is not a whole number is stored as 0. The fields keep the last
        // pair afterwards.
        rows.append({services::wholeNumber(txtFat->text()).value_or(0),
                     services::wholeNumber(txtLR->text()).value_or(0),
                     services::wholeNumber(txtRate->text()).value_or(0)});
    }
    // The verified rows are stored in the main database.
    storeVerifiedRates(services::mainDb(), rows);
}

// ---- slips and pass book -----------------------------------------------------------

void EntryScreen::printSlip(int recordNo)
{
    // A new receipt's slip is printed by the screen's date and the record number just stored.
    sendSlip(dtpReceiptDate->date(), recordNo, SlipForm::Print);
}

void EntryScreen::reprintSlip()
{
    // A reprint needs a record number in the record box.
    if (txtRecordNo->text().isEmpty()) {
        services::critical(kSelectRecordToPrint);
        return;
    }
    // The screens that delete the chosen row by its own receipt date reprint it by that
    // date too.
    const QDate date = variant_.deleteForm == DeleteForm::ByRowDate ? chosenOrScreenDate() : dtpReceiptDate->date();
    sendSlip(date, services::leadingNumber(txtRecordNo->text()), SlipForm::Reprint);
}

QDate EntryScreen::chosenOrScreenDate() const
{
    // The row's own date when a row with a readable date was chosen; otherwise the date on screen.
    return chosenDate_.isValid() ? chosenDate_ : dtpReceiptDate->date();
}

void EntryScreen::sendSlip(const QDate &date, double recordNo, SlipForm form)
{
    const QSqlDatabase db = services::mainDb();
    std::optional<QString> failure;
    // Mode "Mini3" draws the slip of the printer mode on the printer object; every other
    // slip is sent as text.
    if (variant_.slip != SlipPrinting::ByPrinterMode)
        failure = printTabSlip(db, date, recordNo, form, variant_.slip);
    else if (services::appState().printerMode == QLatin1String("Mini3"))
        failure = printMini3Slip(db, date, recordNo);
    else
        failure = printReceiptSlip(db, date, recordNo, form, variant_.miniSlip);
    // A slip that cannot be printed shows why; the receipt itself is not touched.
    if (failure)
        services::critical(*failure);
}

void EntryScreen::reprintFromGrid(int row)
{
    // A double click on an empty row does nothing.
    if (row < 1 || flgEntryGrid->textMatrix(row, 1).isEmpty())
        return;
    // The record number and the mark are set before reprintSlip reads the record box.
    txtRecordNo->setText(flgEntryGrid->textMatrix(row, 11));
    ui::markGridCell(flgEntryGrid, row, flgEntryGrid->col(), true);
    reprintSlip();
}

void EntryScreen::printSessionPassBook()
{
    // Kg pass books have their own printer. Both take the screen's date and session.
    const auto print = variant_.passBook == PassBook::Kg ? &printKgPassBook : &printPassBook;
    if (const auto failure = print(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText()))
        services::critical(*failure);
}

void EntryScreen::start()
{
    // The instruments are started before load opens their ports. Analyzer one is chosen, and auto
    // shift and auto tare are switched off each time.
    if (instruments_) {
        instruments_->start();
        optAnalyzerOne->setChecked(true);
        chkAnalyzerAutoShift->setChecked(false);
        chkAutoTare->setChecked(false);
    }
    load();
    // A maximised screen starts with focus on the date.
    if (opensMaximised())
        dtpReceiptDate->setFocus();
}

void registerEntryScreens()
{
    // Each of the six variants is registered under its own screen name.
    for (const EntryVariant *variant :
         {&manualEntry(), &olderEntry(), &ekomilkEntry(), &ekomilkTimerEntry(), &lactoscanEntry(), &milkcoEntry()})
        registerEntryScreen(*variant);
}

void registerEntryScreen(const EntryVariant &variant)
{
    // The factory keeps the variant's address, so the variant must stay alive for as long as the
    // registry can build screens.
    const EntryVariant *v = &variant;
    ui::registerScreen(v->screenName, {[v] {
                                           auto *screen = new EntryScreen(*v);
                                           screen->setObjectName(v->screenName);
                                           // start is queued, so it runs after the factory has
                                           // returned the named screen, and each new screen is
                                           // loaded afresh.
                                           QMetaObject::invokeMethod(
                                               screen, [screen] { screen->start(); }, Qt::QueuedConnection);
                                           return screen;
                                       },
                                       ui::ScreenKind::Child});
}

} // namespace daybook
