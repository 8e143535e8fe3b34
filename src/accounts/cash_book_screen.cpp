/*
 * Runs the cash book entry window across three tabs: the centre figures with centre recoveries and
 * expenses, the pass order with dairy arrears and recoveries, and the report. Leaving either
 * centre-tab date picker fills in the fortnight's to date and mirrors both dates onto the other
 * tabs' disabled pickers. It then runs Get, which loads the centre figures, the four line grids
 * and any saved excess and pass order values. Get remembers the figures and dates in got_, and
 * saving the centre transactions is refused unless got_ matches the current dates. Every list line
 * is saved for the centre tab's from date. A tab change is sent back to the centre tab until the
 * from date starts a fortnight.
 */
#include "accounts/cash_book_screen.h"

#include "accounts/account_screen_parts.h"
#include "accounts/amounts.h"
#include "accounts/cash_book_report.h"
#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "statements/fortnight.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts {
namespace {

// These values match the order of the addTab calls in the constructor.
enum Tab { CentreTab = 0, PassOrderTab = 1, ReportTab = 2 };

const QString kNeedsGet = QStringLiteral("Press Get Before Saving Center Transactions");

// Read-only, because these boxes only show what Get found.
QLineEdit *lockedBox(const char *name, QWidget *parent)
{
    QLineEdit *box = masters::textField(name, parent);
    box->setReadOnly(true);
    return box;
}

// The decimal key filter limits what can be typed into the box.
QLineEdit *amountBox(const char *name, QWidget *parent)
{
    QLineEdit *box = masters::textField(name, parent);
    ui::decimalKeyFilter(box);
    return box;
}

// A two-way Enter move; with no previous widget given, the move back is null.
ui::EnterMove focusMove(QWidget *next, QWidget *previous = nullptr)
{
    ui::EnterMove m;
    m.form = ui::EnterForm::TwoWay;
    m.next = next;
    m.previous = previous;
    return m;
}

QString plain(double v)
{
    return services::shortText(v);
}

} // namespace

// Builds the tabs in Tab order, then wires signals once every widget exists.
CashBookScreen::CashBookScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("CASH BOOK ENTRY"));
    setFont(masters::screenFont());
    auto *box = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildCentreTab(), QStringLiteral("&Center Transactions"));
    SSTab1->addTab(buildPassOrderTab(), QStringLiteral("Pass Order"));
    SSTab1->addTab(buildReportTab(), QStringLiteral("Final Cash Book Report"));
    box->addWidget(SSTab1);
    cmdExit = masters::commandButton("cmdExit", QStringLiteral("Exit"), this);
    box->addWidget(cmdExit, 0, Qt::AlignRight);
    wire();

    // The four type combos from their lists, in name order.
    for (LineList *lines : {recoveries_, expences_, dairyRecoveries_, arrears_})
        fillTypeCombo(lines->combo, lines->list->masterTable, lines->list->masterColumn);
    ui::placeForm(this);
    dtpFromDateConsolidated->setFocus(Qt::OtherFocusReason);
}

// closing_ is set before the base close runs, so a date picker losing focus as the window closes
// does not start applyFortnightDates and its messages.
void CashBookScreen::closeEvent(QCloseEvent *event)
{
    closing_ = true;
    QWidget::closeEvent(event);
}

// The LineList is owned by lists_ through a unique_ptr, so the returned reference and the pointers
// kept in recoveries_ and the other members stay valid as the vector grows. The combo is editable,
// but NoInsert keeps typed names out of its list. The format is kept so that every reload of the
// grid uses it.
CashBookScreen::LineList &CashBookScreen::makeList(const CashBookList &list, const char *combo, const char *amount,
                                                   const char *save, const QString &caption, const char *grid,
                                                   const QString &format, QWidget *parent)
{
    auto lines = std::make_unique<LineList>();
    lines->list = &list;
    lines->combo = new QComboBox(parent);
    lines->combo->setObjectName(QLatin1String(combo));
    lines->combo->setEditable(true);
    lines->combo->setInsertPolicy(QComboBox::NoInsert);
    lines->combo->setMinimumWidth(170);
    lines->amount = amountBox(amount, parent);
    lines->save = masters::commandButton(save, caption, parent);
    lines->grid = accountGrid(parent, grid);
    lines->grid->setMinimumSize(420, 150);
    lines->grid->setFormatString(format);
    lines->format = format;
    lists_.push_back(std::move(lines));
    return *lists_.back();
}

QWidget *CashBookScreen::buildCentreTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    dtpFromDateConsolidated = datePicker(page, "dtpFromDateConsolidated");
    dtpToDateConsolidated = datePicker(page, "dtpToDateConsolidated");
    Command2 = masters::commandButton("Command2", QStringLiteral("Get"), page);
    auto *dates = new QHBoxLayout;
    dates->addWidget(masters::fieldLabel(QStringLiteral("From Date ."), page));
    dates->addWidget(dtpFromDateConsolidated);
    dates->addWidget(masters::fieldLabel(QStringLiteral("To Date ."), page));
    dates->addWidget(dtpToDateConsolidated);
    dates->addWidget(Command2);
    dates->addStretch();
    grid->addLayout(dates, 0, 0, 1, 2);

    txtBuffaloLtrs = lockedBox("txtBuffaloLtrs", page);
    txtBuffaloAmount = lockedBox("txtBuffaloAmount", page);
    txtCowLtrs = lockedBox("txtCowLtrs", page);
    txtCowAmount = lockedBox("txtCowAmount", page);
    txtTotalLtrs = lockedBox("txtTotalLtrs", page);
    txtTotalAmount = lockedBox("txtTotalAmount", page);
    txtBuffaloMilkSampleLtrs = lockedBox("txtBuffaloMilkSampleLtrs", page);
    txtBuffaloSampleSaleAmount = lockedBox("txtBuffaloSampleSaleAmount", page);
    txtCowMilkSampleSales = lockedBox("txtCowMilkSampleSales", page);
    txtCowSamleSaleAmount = lockedBox("txtCowSamleSaleAmount", page);
    txtTotalSampleSaleLtrs = lockedBox("txtTotalSampleSaleLtrs", page);
    txtTotalSampleMilkAmount = lockedBox("txtTotalSampleMilkAmount", page);
    txtExcessAmount = amountBox("txtExcessAmount", page);
    Command1 = masters::commandButton("Command1", QStringLiteral("Save Center Transactions"), page);

    auto *figures = new QGridLayout;
    const struct {
        const char *label;
        QLineEdit *box;
    } boxes[] = {
        {"B Milk Ltrs", txtBuffaloLtrs},
        {"B Milk Amt", txtBuffaloAmount},
        {"B Sam Ltrs", txtBuffaloMilkSampleLtrs},
        {"Amount", txtBuffaloSampleSaleAmount},
        {"C Milk Ltrs", txtCowLtrs},
        {"C Milk Amt", txtCowAmount},
        {"C Sam Ltrs", txtCowMilkSampleSales},
        {"Amount", txtCowSamleSaleAmount},
        {"Total Liters", txtTotalLtrs},
        {"Total Amount", txtTotalAmount},
        {"T Sample Sale Ltrs", txtTotalSampleSaleLtrs},
        {"T Sample Sale Amt", txtTotalSampleMilkAmount},
    };
    // Twelve label and box pairs in three rows of four. For example, i = 5 (C Milk Amt) goes to
    // row 1, label in column 2 and box in column 3; the excess row follows at row 3.
    for (int i = 0; i < 12; ++i) {
        figures->addWidget(masters::fieldLabel(QLatin1String(boxes[i].label), page), i / 4, (i % 4) * 2);
        figures->addWidget(boxes[i].box, i / 4, (i % 4) * 2 + 1);
    }
    figures->addWidget(masters::fieldLabel(QStringLiteral("Excess Amount ."), page), 3, 0);
    figures->addWidget(txtExcessAmount, 3, 1);
    figures->addWidget(Command1, 3, 2, 1, 2);
    grid->addLayout(figures, 1, 0, 1, 2);

    recoveries_ = &makeList(
        centreRecoveries(), "cmbRecoveryName", "txtRecoveryAmount", "cmdSaveRecoveries",
        QStringLiteral("Add/Modify Recovery"), "flgCashBookRecoveriesGrid",
        QStringLiteral("^ S No   |^ FN Date       | Recovery Name         |^ Amount      |^ Record No  "), page);
    expences_ =
        &makeList(centreExpences(), "cmbExpences", "txtExpenceAmount", "cmdSaveExpence",
                  QStringLiteral("Add/Modify Expence"), "flgCashBookExpencesGrid",
                  QStringLiteral("^ S No   |^ FN Date       | Expence Name    |^ Amount   |^ Record No  "), page);
    int column = 0;
    // Recoveries take column 0 and expenses column 1, each as fields above its grid.
    for (LineList *lines : {recoveries_, expences_}) {
        auto *fields = new QGridLayout;
        const bool rec = lines == recoveries_;
        fields->addWidget(
            masters::fieldLabel(rec ? QStringLiteral("Type Of Recovery .") : QStringLiteral("Type Of Expence ."), page),
            0, 0);
        fields->addWidget(lines->combo, 0, 1);
        fields->addWidget(
            masters::fieldLabel(rec ? QStringLiteral("Recovery Amount") : QStringLiteral("Expence Amount"), page), 1,
            0);
        fields->addWidget(lines->amount, 1, 1);
        fields->addWidget(lines->save, 2, 1);
        grid->addLayout(fields, 2, column);
        grid->addWidget(lines->grid, 3, column);
        ++column;
    }
    return page;
}

QWidget *CashBookScreen::buildPassOrderTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // These pickers are disabled and only mirror the centre tab's dates. The pass order is saved
    // under the centre tab's dates.
    dtpPOFromDate = datePicker(page, "dtpPOFromDate");
    dtpPOTodate = datePicker(page, "dtpPOTodate");
    for (QDateEdit *picker : {dtpPOFromDate, dtpPOTodate})
        picker->setEnabled(false);
    txtPOCowAmount = amountBox("txtPOCowAmount", page);
    txtCenterAmount = amountBox("txtCenterAmount", page);
    Command6 = masters::commandButton("Command6", QStringLiteral("Save Pass Order And Center Amount"), page);
    auto *top = new QGridLayout;
    top->addWidget(dtpPOFromDate, 0, 0);
    top->addWidget(dtpPOTodate, 0, 1);
    top->addWidget(masters::fieldLabel(QStringLiteral("Pass Order Value ."), page), 1, 0);
    top->addWidget(txtPOCowAmount, 1, 1);
    top->addWidget(masters::fieldLabel(QStringLiteral("Center Value."), page), 2, 0);
    top->addWidget(txtCenterAmount, 2, 1);
    top->addWidget(Command6, 3, 0, 1, 2);
    grid->addLayout(top, 0, 0, 1, 2);

    arrears_ =
        &makeList(dairyArrears(), "cmbArrears", "txtArrearAmount", "cmdSaveArrears",
                  QStringLiteral("Add/Modify Arrear"), "flgArrears",
                  QStringLiteral("^ S No   |^ FN Date       | Arrear Name         |^ Amount    |^ Record No  "), page);
    dairyRecoveries_ = &makeList(
        dairyRecoveries(), "cmbPORecovery", "txtPORecoveryAmount", "cmdSavePORecovery",
        QStringLiteral("Add/Modify Recovery"), "flgDairyRecoveries",
        QStringLiteral("^ S No   |^ FN Date       | Recovery Name         |^ Amount      |^ Record No  "), page);
    int column = 0;
    // Arrears take column 0 and dairy recoveries column 1.
    for (LineList *lines : {arrears_, dairyRecoveries_}) {
        auto *fields = new QGridLayout;
        const bool arrear = lines == arrears_;
        fields->addWidget(masters::fieldLabel(
                              arrear ? QStringLiteral("Type Of Arrear .") : QStringLiteral("Type Of Recovery ."), page),
                          0, 0);
        fields->addWidget(lines->combo, 0, 1);
        fields->addWidget(
            masters::fieldLabel(arrear ? QStringLiteral("Arrear Amt") : QStringLiteral("Recovery Amt"), page), 1, 0);
        fields->addWidget(lines->amount, 1, 1);
        fields->addWidget(lines->save, 2, 1);
        grid->addLayout(fields, 1, column);
        grid->addWidget(lines->grid, 2, column);
        ++column;
    }
    return page;
}

QWidget *CashBookScreen::buildReportTab()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    // These pickers are disabled like the pass order ones; List1 receives the viewed report.
    dtpReportFromDate = datePicker(page, "dtpReportFromDate");
    dtpReportToDate = datePicker(page, "dtpReportToDate");
    for (QDateEdit *picker : {dtpReportFromDate, dtpReportToDate})
        picker->setEnabled(false);
    Command7 = masters::commandButton("Command7", QStringLiteral("View Report"), page);
    Command8 = masters::commandButton("Command8", QStringLiteral("Print Report"), page);
    auto *row = new QHBoxLayout;
    row->addWidget(dtpReportFromDate);
    row->addWidget(dtpReportToDate);
    row->addWidget(Command7);
    row->addWidget(Command8);
    row->addStretch();
    box->addLayout(row);
    List1 = new QListWidget(page);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumSize(860, 380);
    box->addWidget(List1);
    return page;
}

void CashBookScreen::wire()
{
    // Only the centre tab's fixed boxes and the two pass order amounts are listed here; the list
    // fields are handled in the loop below.
    for (QLineEdit *field :
         {txtBuffaloLtrs, txtBuffaloAmount, txtCowLtrs, txtCowAmount, txtTotalLtrs, txtTotalAmount, txtExcessAmount,
          txtBuffaloMilkSampleLtrs, txtBuffaloSampleSaleAmount, txtCowMilkSampleSales, txtCowSamleSaleAmount,
          txtTotalSampleSaleLtrs, txtTotalSampleMilkAmount, txtPOCowAmount, txtCenterAmount})
        ui::focusHighlight(field);
    ui::comboAutoComplete(recoveries_->combo);
    ui::enterMovesFocus(dtpFromDateConsolidated, focusMove(Command2));
    ui::enterMovesFocus(dtpToDateConsolidated, focusMove(txtBuffaloLtrs, dtpFromDateConsolidated));
    ui::enterMovesFocus(txtBuffaloLtrs, focusMove(txtBuffaloAmount, dtpToDateConsolidated));
    ui::enterMovesFocus(txtBuffaloAmount, focusMove(txtCowLtrs));
    ui::enterMovesFocus(txtCowLtrs, focusMove(txtCowAmount));
    ui::enterMovesFocus(txtCowAmount, focusMove(txtTotalLtrs, txtCowLtrs));
    ui::enterMovesFocus(txtTotalLtrs, focusMove(txtTotalAmount, txtCowAmount));
    ui::enterMovesFocus(txtTotalAmount, focusMove(txtExcessAmount, txtTotalLtrs));
    ui::enterMovesFocus(txtPOCowAmount, focusMove(txtCenterAmount));
    // For each list, Enter moves combo to amount to save and presses save. comboValueCheck refuses
    // names outside the type list with the list's invalidType message, and saveLine reuses that
    // same check.
    for (const auto &lines : lists_) {
        LineList *l = lines.get();
        if (l != expences_)
            ui::focusHighlight(l->amount);
        ui::focusHighlight(l->combo);
        ui::comboValueCheck(l->combo, ui::MasterList{l->list->masterTable, l->list->masterColumn},
                            {.message = l->list->invalidType});
        ui::gridFocusMark(l->grid);
        ui::enterMovesFocus(l->combo, focusMove(l->amount));
        ui::enterMovesFocus(l->amount, focusMove(l->save, l->combo));
        ui::enterPressesButton(l->save);
        connect(l->save, &QPushButton::clicked, this, ui::guarded([this, l] { saveLine(*l); }));
        connect(l->grid, &QTableWidget::cellClicked, this, ui::guarded([this, l] { chooseLine(*l); }));
    }
    for (QPushButton *b : {Command1, Command2, Command6, Command7, Command8})
        ui::enterPressesButton(b);
    // Leaving either date picker reapplies the fortnight dates and reloads, unless the window is
    // closing.
    for (QDateEdit *picker : {dtpFromDateConsolidated, dtpToDateConsolidated})
        ui::onFocusLost(picker, ui::guarded([this] {
                            if (!closing_)
                                applyFortnightDates();
                        }));
    // However the tab changes (a click, Ctrl+Tab, the arrows on the tab bar), the guard
    // looks at the tab it has changed to.
    connect(SSTab1, &QTabWidget::currentChanged, this, ui::guarded([this] { guardTab(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { get(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { saveCentreTransactions(); }));
    connect(Command6, &QPushButton::clicked, this, ui::guarded([this] { savePassOrder(); }));
    connect(Command7, &QPushButton::clicked, this, ui::guarded([this] { viewReport(); }));
    connect(Command8, &QPushButton::clicked, this, ui::guarded([this] { printReport(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
}

// When statements::fortnightDates finds no fortnight for the from date, this warns and refocuses
// without touching any date. Otherwise it sets the to date, copies both dates to the pass order
// and report pickers, and runs Get, so every tab shows the same fortnight.
void CashBookScreen::applyFortnightDates()
{
    const auto period = statements::fortnightDates(dtpFromDateConsolidated->date());
    if (!period) {
        services::critical(statements::kFromDateMustBe1Or16);
        dtpFromDateConsolidated->setFocus(Qt::OtherFocusReason);
        return;
    }
    dtpToDateConsolidated->setDate(period->to);
    dtpPOFromDate->setDate(period->from);
    dtpReportFromDate->setDate(period->from);
    dtpPOTodate->setDate(period->to);
    dtpReportToDate->setDate(period->to);
    get();
}

// If the from date is not a fortnight start, the tab is forced back to Center Transactions, so the
// report check below only views when the report tab was actually reached with a valid date.
void CashBookScreen::guardTab()
{
    if (!statements::isFortnightStart(dtpFromDateConsolidated->date()))
        SSTab1->setCurrentIndex(CentreTab);
    if (SSTab1->currentIndex() == ReportTab)
        viewReport();
}

// Refuses equal from and to dates, which a missed fortnight step leaves. The totals shown are
// summed from the unrounded figures. got_ records exactly which fortnight these figures belong to.
// The excess, pass order and centre boxes are emptied when nothing was saved, so values from an
// earlier fortnight are not left in them.
void CashBookScreen::get()
{
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    if (from == to) {
        services::critical(QStringLiteral("Select Correct FN Dates"));
        dtpFromDateConsolidated->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QSqlDatabase db = services::mainDb();
    const CentreFigures f = centreFigures(db, from, to);
    txtBuffaloLtrs->setText(plain(f.bmLtrs));
    txtBuffaloAmount->setText(plain(f.bmAmount));
    txtCowLtrs->setText(plain(f.cmLtrs));
    txtCowAmount->setText(plain(f.cmAmount));
    txtTotalLtrs->setText(plain(f.bmLtrs + f.cmLtrs));
    txtTotalAmount->setText(plain(f.bmAmount + f.cmAmount));
    txtBuffaloMilkSampleLtrs->setText(plain(f.sampleBmLtrs));
    txtBuffaloSampleSaleAmount->setText(plain(f.sampleBmAmount));
    txtCowMilkSampleSales->setText(plain(f.sampleCmLtrs));
    txtCowSamleSaleAmount->setText(plain(f.sampleCmAmount));
    txtTotalSampleSaleLtrs->setText(plain(f.sampleBmLtrs + f.sampleCmLtrs));
    txtTotalSampleMilkAmount->setText(plain(f.sampleBmAmount + f.sampleCmAmount));
    got_ = Got{from, to, f};
    for (LineList *lines : {recoveries_, expences_, dairyRecoveries_, arrears_})
        loadLines(*lines);
    const auto excess = savedExcessAmount(db, from, to);
    txtExcessAmount->setText(excess ? plain(*excess) : QString());
    const auto passOrder = accounts::savedPassOrder(db, from, to);
    txtPOCowAmount->setText(passOrder ? plain(passOrder->passOrderValue) : QString());
    txtCenterAmount->setText(passOrder ? plain(passOrder->centreValue) : QString());
}

// Every list, including the pass order tab's, loads by the centre tab's from date.
void CashBookScreen::loadLines(LineList &lines)
{
    const QDate from = dtpFromDateConsolidated->date();
    const CashBookList &list = *lines.list;
    loadAccountGrid(
        *lines.grid, [&list, from](const QSqlDatabase &db) { return cashBookLines(db, list, from); }, lines.format);
}

// Columns follow the grid format (S No, FN Date, name, amount, Record No), so column 2 is the type
// and column 3 the amount. Saving them again changes that type's existing line.
void CashBookScreen::chooseLine(LineList &lines)
{
    int row = 0;
    if (!chosenRow(*lines.grid, row))
        return;
    lines.combo->setEditText(lines.grid->textMatrix(row, 2));
    lines.amount->setText(lines.grid->textMatrix(row, 3));
}

// The checks run in order: the empty name, then the type list check, then the amount. An amount of
// 0 is accepted and stores a line that the lists and report leave out. After saving, the grid
// reloads and the fields clear for the next entry.
void CashBookScreen::saveLine(LineList &lines)
{
    const QString name = lines.combo->currentText();
    if (name.isEmpty()) {
        services::critical(lines.list->noType);
        lines.combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A name outside its list is refused as leaving the combo refuses it.
    if (!ui::runLeaveCheck(lines.combo))
        return;
    if (const auto refusal = amountRefusal(lines.amount->text(), lines.list->noAmount, ZeroAmount::Allowed)) {
        services::critical(*refusal);
        lines.amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Dereferenced only after amountRefusal returned nothing for this same text and zero rule.
    const double amount = *plainAmount(lines.amount->text(), ZeroAmount::Allowed);
    saveCashBookLine(services::mainDb(), *lines.list, dtpFromDateConsolidated->date(), name, amount);
    loadLines(lines);
    lines.combo->setEditText(QString());
    lines.amount->clear();
    lines.combo->setFocus(Qt::OtherFocusReason);
}

// Checks the excess, then the fortnight start, then that Get ran for these exact dates. The row
// stores the figures from got_, not the text in the read-only boxes.
void CashBookScreen::saveCentreTransactions()
{
    if (const auto refusal =
            amountRefusal(txtExcessAmount->text(), QStringLiteral("Enter Excess Amount"), ZeroAmount::Allowed)) {
        services::critical(*refusal);
        txtExcessAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    if (!statements::isFortnightStart(from)) {
        services::critical(statements::kFromDateMustBe1Or16);
        dtpFromDateConsolidated->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The figures stored are those "Get" found for this very fortnight; without them the
    // row would hold empty boxes as figures.
    if (!got_ || got_->from != from || got_->to != to) {
        services::critical(kNeedsGet);
        Command2->setFocus(Qt::OtherFocusReason);
        return;
    }
    accounts::saveCentreTransactions(services::mainDb(), from, to, got_->figures,
                                     *plainAmount(txtExcessAmount->text(), ZeroAmount::Allowed));
    services::plain(QStringLiteral("Cash Book Of Center Saved Successfully"));
}

// Both values may be 0. They are stored under the centre tab's dates, which this method does not
// check against a fortnight or against Get.
void CashBookScreen::savePassOrder()
{
    if (const auto refusal =
            amountRefusal(txtPOCowAmount->text(), QStringLiteral("Enter Pass Order Value"), ZeroAmount::Allowed)) {
        services::critical(*refusal);
        txtPOCowAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const auto refusal =
            amountRefusal(txtCenterAmount->text(), QStringLiteral("Enter Center Amount"), ZeroAmount::Allowed)) {
        services::critical(*refusal);
        txtCenterAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    accounts::savePassOrder(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                            {*plainAmount(txtPOCowAmount->text(), ZeroAmount::Allowed),
                             *plainAmount(txtCenterAmount->text(), ZeroAmount::Allowed)});
    services::plain(QStringLiteral("Pass Order And Center Amount Saved Successfully"));
}

// Builds the View form, where the first failing read ends the report.
void CashBookScreen::viewReport()
{
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    statements::viewReport(List1, [&] { return cashBookReport(services::mainDb(), from, to, ReportForm::View); });
    // The view opens the report text file and writes nothing into it, so a print's lines
    // never stay behind a view.
    services::emptyReportFile();
}

// Builds the Print form, where a failing read leaves its figure at 0 instead of stopping the
// report.
void CashBookScreen::printReport()
{
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    statements::printReport([&] { return cashBookReport(services::mainDb(), from, to, ReportForm::Print); },
                            ui::kDraft15Draft12);
}

} // namespace accounts
