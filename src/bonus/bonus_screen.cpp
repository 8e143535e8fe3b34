/*
 * Drives one bonus screen for a given basis and day book. The constructor lays out the dates, the
 * milk-kind options and the figure box; on the current book only, it adds a bank combo and three
 * total boxes, then builds one of two button sets. Each handler first builds a BonusRequest with
 * checkedRequest, which refuses a bad figure or a missing bank. It then either clears the results
 * and runs a bonus_lists view against the main database, showing its heading, totals and
 * work-table rows, or hands a line builder to printReport. Widgets absent on the legacy book stay
 * null.
 */
#include "bonus/bonus_screen.h"

#include "masters/screen_parts.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/program_folder.h"
#include "statements/statement_screen_parts.h"
#include "store/statements.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_output.h"
#include "ui/spreadsheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace bonus {
using statements::captionLabel;
using statements::WaitCursor;

namespace {

const QString kPlainFormat = QStringLiteral(
    "^ S No |^ Pr No |Producer Name         |^ AC No |^ Ltrs           |^ Amount         |^ Bonus      |Milk");
const QString kBankFormat = QStringLiteral("^ S No |^ Pr No |Producer Name         |Bank Name   |IFSC   |^ AC No "
                                           "|^ Ltrs        |^ Amount         |^ Bonus      |Milk");
const QString kBankListFormat =
    QStringLiteral("^ S No |Producer Name         |Bank Name   |IFSC   |^ AC No       |^ Bonus Amt    ");
const QString kAcquittanceFormat =
    QStringLiteral("^ S No |^ Pr No |Producer Name         |^ Ltrs        |^ Amount         |^ Bonus      |Milk");
const QString kNeftFormat = QStringLiteral(
    "^ S No |^ PAYSYS ID(RTGS/NEFT) |^ DEBIT ACCOUNT |^ TRAN AMOUNT   |^ BENEFICIARY ACCOUNT |^ BENEFICIARY "
    "ACCOUNT TYPE |^ BENEFICIARY NAME  |^ BENEFICIARY ADD1   |^ BENEFICIARY ADD2   |^ BENEFICIARY IFSC  |^ "
    "SENDER TO RECEIVER INFO");
const QString kOldDataFormat =
    QStringLiteral("^ S No |^ Pr No |Producer Name         |^ Ltrs           |^ Amount         |^ Bonus      |Milk");
const QString kExportCaption = QStringLiteral("Export Data To Excel Sheet");

void fill(ui::Grid *grid, QSqlQuery rows, std::optional<int> cols, const QString &format)
{
    // Resets to two rows and clears the cells before the recordset fills the grid; a column count
    // is set only for the layouts with a fixed six.
    grid->setRows(2);
    if (cols)
        grid->setCols(*cols);
    grid->clearCells();
    ui::fillGridFromRecordset(rows, *grid);
    grid->setFormatString(format);
}

QLineEdit *totalBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(140);
    return box;
}

} // namespace

BonusScreen::BonusScreen(Basis basis, DayBook book, QWidget *parent) : QWidget(parent), basis_(basis), book_(book)
{
    // current decides which widgets exist: the bank combo and the total boxes are made only for
    // the current book and stay null otherwise.
    const bool current = book == DayBook::Current;
    const BasisTexts &texts = basisTexts(basis, book);
    setObjectName(QLatin1String(texts.screenName));
    setWindowTitle(QLatin1String(texts.caption));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    QLabel *title = statements::titleLabel(this, QLatin1String(texts.title));
    title->setObjectName(QStringLiteral("Label5"));
    outer->addWidget(title, 0, 0, 1, 2);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fields = new QVBoxLayout(Frame1);
    auto *dates = new QGridLayout;
    DTPicker1 = statements::datePicker(Frame1, "DTPicker1");
    DTPicker2 = statements::datePicker(Frame1, "DTPicker2");
    dates->addWidget(captionLabel(Frame1, "Label1", QStringLiteral("From")), 0, 0);
    dates->addWidget(DTPicker1, 0, 1);
    dates->addWidget(captionLabel(Frame1, "Label2", QStringLiteral("To")), 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    fields->addLayout(dates);
    auto *kinds = new QHBoxLayout;
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame1);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame1);
    optCow->setObjectName(QStringLiteral("optCow"));
    optBuffaloAndCow = new QRadioButton(QLatin1String(texts.bothCaption), Frame1);
    optBuffaloAndCow->setObjectName(QStringLiteral("optBuffaloAndCow"));
    kinds->addWidget(optBuffalo);
    kinds->addWidget(optCow);
    kinds->addWidget(optBuffaloAndCow);
    fields->addLayout(kinds);
    optBuffalo->setChecked(true);

    auto *figure = new QGridLayout;
    txtRs = new QLineEdit(Frame1);
    txtRs->setObjectName(QStringLiteral("txtRs"));
    // The old-data screens take the figure in whole numbers on every basis.
    if (basis == Basis::Fortnights || !current)
        ui::digitKeyFilter(txtRs);
    else
        ui::decimalKeyFilter(txtRs);
    figure->addWidget(captionLabel(Frame1, "Label3", QLatin1String(texts.figureLabel)), 0, 0);
    figure->addWidget(txtRs, 0, 1);
    if (current) {
        cmbBankName = new QComboBox(Frame1);
        cmbBankName->setObjectName(QStringLiteral("cmbBankName"));
        cmbBankName->setEditable(true);
        figure->addWidget(captionLabel(Frame1, "Label4", QLatin1String(texts.bankLabel)), 1, 0);
        figure->addWidget(cmbBankName, 1, 1);
    }
    fields->addLayout(figure);
    buttonPanel_ = new QWidget(Frame1);
    fields->addWidget(buttonPanel_);
    fields->addStretch();
    outer->addWidget(Frame1, 1, 0, 2, 1);

    auto *right = new QVBoxLayout;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("Monospace"), 8));
    // List1 holds the six heading lines of a view.
    List1->setFixedHeight(96);
    right->addWidget(List1);
    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    right->addWidget(flgEntryGrid, 1);
    if (current) {
        auto *totals = new QHBoxLayout;
        txtTotalLtrs = totalBox(this, "txtTotalLtrs");
        txtTotalAmount = totalBox(this, "txtTotalAmount");
        txtBonusAmount = totalBox(this, "txtBonusAmount");
        totals->addWidget(captionLabel(this, "Label6", QStringLiteral("Total Ltrs .")));
        totals->addWidget(txtTotalLtrs);
        totals->addWidget(captionLabel(this, "Label7", QStringLiteral("Total Amt .")));
        totals->addWidget(txtTotalAmount);
        totals->addWidget(captionLabel(this, "Label8", QStringLiteral("Bonus Amt .")));
        totals->addWidget(txtBonusAmount);
        right->addLayout(totals);
    }
    exportRow_ = new QWidget(this);
    right->addWidget(exportRow_);
    outer->addLayout(right, 1, 1, 2, 1);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);

    // The mirrors of the pickers that the headings take their dates from.
    txtdate = new QLineEdit(this);
    txtdate->setObjectName(QStringLiteral("txtdate"));
    txtdat = new QLineEdit(this);
    txtdat->setObjectName(QStringLiteral("txtdat"));
    for (QLineEdit *mirror : {txtdate, txtdat}) {
        mirror->hide();
        ui::enterKeyTab(mirror);
    }
    // The mirrors start with the pickers' dates and are kept in step by mirrorPickerDate;
    // checkedRequest takes the headings' period texts from them.
    txtdate->setText(DTPicker1->date().toString(QStringLiteral("dd/MM/yyyy")));
    txtdat->setText(DTPicker2->date().toString(QStringLiteral("dd/MM/yyyy")));
    ui::mirrorPickerDate(DTPicker1, txtdate);
    ui::mirrorPickerDate(DTPicker2, txtdat);

    if (current)
        buildButtons();
    else
        buildOldDataButtons();
    // The grid shows the empty format of its layout until a view fills it.
    flgEntryGrid->setFormatString(loadFormat());
    setMinimumSize(940, 560);
    ui::placeForm(this);
    // The new-data screens keep a fixed frame: no minimise or maximise box, not movable.
    if (book_ == DayBook::Current)
        masters::fixedChildFrame(this);

    if (cmbBankName) {
        cmbBankName->clear();
        cmbBankName->addItems(store::bankNames(services::mainDb()));
        // No bank starts selected and the edit text is empty, so the bank views refuse until a
        // bank is chosen or typed.
        cmbBankName->setCurrentIndex(-1);
        cmbBankName->setEditText(QString());
    }
}

QString BonusScreen::loadFormat() const
{
    if (book_ == DayBook::Legacy)
        return kOldDataFormat;
    // Fortnight screens open on the bank grid layout, the other current screens on the plain one.
    return basis_ == Basis::Fortnights ? kBankFormat : kPlainFormat;
}

QPushButton *BonusScreen::button(const char *name, const QString &caption)
{
    return statements::commandButton(this, name, caption);
}

void BonusScreen::buildButtons()
{
    auto *buttons = new QGridLayout(buttonPanel_);
    buttons->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    // Buttons fill a two-column grid in the order added: slot 0 goes to row 0 column 0, slot 5 to
    // row 2 column 1.
    const auto add = [&](const char *name, const QString &caption, auto handler) {
        QPushButton *b = button(name, caption);
        buttons->addWidget(b, at / 2, at % 2);
        ++at;
        connect(b, &QPushButton::clicked, this, ui::guarded(handler));
        return b;
    };
    auto *exports = new QHBoxLayout(exportRow_);
    exports->setContentsMargins(0, 0, 0, 0);
    const auto addExport = [&](const char *name, bool formatted) {
        QPushButton *b = button(name, kExportCaption);
        exports->addWidget(b);
        connect(b, &QPushButton::clicked, this, ui::guarded([this, formatted] {
                    // The first six columns hold numbers and names that stay text.
                    if (formatted)
                        ui::exportGridToExcel(*flgEntryGrid, QStringLiteral("A:F"));
                    else
                        ui::exportGridToExcel(*flgEntryGrid);
                }));
    };

    if (basis_ == Basis::Fortnights) {
        // On the fortnight screen, the bank views need a bank. The supervisor's view and the
        // no-account view share the Bank grid layout, the bank's view has its own, and the
        // acquittance view keeps everybody.
        add("cmdview", QStringLiteral("View Bank Vise (Sup)"), [this] { view(ViewKeep::Bank, GridForm::Bank, true); });
        add("cmdprint", QStringLiteral("Print Bank Vise (Sup)"), [this] { printBankList(BankLayout::Supervisor); });
        add("Command4", QStringLiteral("View Bank Vise (Bank)"),
            [this] { view(ViewKeep::Bank, GridForm::BankList, true); });
        add("Command5", QStringLiteral("Print Bank Vise (Bank)"), [this] { printBankList(BankLayout::Bank); });
        add("Command2", QStringLiteral("View No A/C (Supervisor)"),
            [this] { view(ViewKeep::NoAccount, GridForm::Bank, false); });
        add("Command3", QStringLiteral("Print No A/C (Supervisor)"), [this] { printBankList(BankLayout::NoAccount); });
        add("Command6", QStringLiteral("View Aquadance"),
            [this] { view(ViewKeep::Everybody, GridForm::Acquittance, false); });
        add("Command1", QStringLiteral("Print Aquadance"), [this] { printAcquittance(); });
        add("Command7", QStringLiteral("View IOB Format"), [this] { viewNeftSheet(); });
        addExport("cmdExport", true);
    } else {
        // On per-litre and percentage the View button does not require a bank; with the combo
        // empty, runBonusView keeps every producer.
        add("cmdview", QStringLiteral("&View"), [this] { view(ViewKeep::Bank, GridForm::Bank, false); });
        add("cmdprint", QStringLiteral("&Print"), [this] { printStatement(); });
        add("Command4", QStringLiteral("View No A/C"), [this] { view(ViewKeep::NoAccount, GridForm::Bank, false); });
        add("Command1", QStringLiteral("Print Aquadance"), [this] { printAcquittance(); });
        if (basis_ == Basis::Percentage) {
            // Kept out of sight: nothing in the program uses the file it makes.
            QPushButton *createMdb = add("Command2", QStringLiteral("Create MDB"), [this] { createEmptyDatabase(); });
            // add has already advanced the slot counter for the hidden button.
            createMdb->hide();
            // The percentage screen gets two exports: Command3 keeps columns A to F as text, and
            // cmdExport exports the grid as it stands.
            addExport("Command3", true);
            addExport("cmdExport", false);
        } else {
            addExport("cmdExport", true);
        }
    }
    // Exit lies out of sight; Esc presses it.
    cmdexit = button("cmdexit", QStringLiteral("&Exit"));
    cmdexit->hide();
    ui::exitButton(cmdexit, this);
    ui::escapePresses(cmdexit, this);
}

void BonusScreen::buildOldDataButtons()
{
    auto *buttons = new QGridLayout(buttonPanel_);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char *name, const QString &caption, int row, int col, auto handler) {
        QPushButton *b = button(name, caption);
        buttons->addWidget(b, row, col);
        connect(b, &QPushButton::clicked, this, ui::guarded(handler));
    };
    // The legacy set places its three buttons by hand: View and Print on the first row, the
    // acquittance print under View.
    add("cmdview", QStringLiteral("&View"), 0, 0, [this] { viewOldData(); });
    add("cmdprint", QStringLiteral("&Print"), 0, 1, [this] { printStatement(); });
    add("Command1", QStringLiteral("Print Aquadance"), 1, 0, [this] { printAcquittance(); });
    QPushButton *cmdExport = button("cmdExport", kExportCaption);
    auto *exports = new QHBoxLayout(exportRow_);
    exports->setContentsMargins(0, 0, 0, 0);
    exports->addWidget(cmdExport);
    exports->addStretch();
    // The legacy export never keeps columns as text.
    connect(cmdExport, &QPushButton::clicked, this, ui::guarded([this] { ui::exportGridToExcel(*flgEntryGrid); }));
    // Exit lies out of sight; Esc presses it.
    cmdexit = button("cmdExit", QStringLiteral("&Exit"));
    cmdexit->hide();
    ui::exitButton(cmdexit, this);
    ui::escapePresses(cmdexit, this);
}

Kind BonusScreen::kind() const
{
    if (optBuffalo->isChecked())
        return Kind::Buffalo;
    if (optCow->isChecked())
        return Kind::Cow;
    // Anything other than Buffalo or Cow, including no option checked, counts as both kinds; the
    // constructor checks Buffalo first.
    return Kind::Both;
}

// Returns none after showing the message and focusing the field at fault.
std::optional<BonusRequest> BonusScreen::checkedRequest(bool needsBank)
{
    // The figure is checked before the bank, so when both are missing the figure is reported
    // first.
    if (const auto refusal = figureRefusal(basis_, txtRs->text())) {
        services::critical(*refusal);
        txtRs->setFocus();
        return std::nullopt;
    }
    const QString bank = cmbBankName ? cmbBankName->currentText() : QString();
    // needsBank is true only from buttons made by buildButtons, which runs only on the current
    // book, where the combo exists.
    if (needsBank && bank.isEmpty()) {
        services::critical(kSelectTheBankName);
        cmbBankName->setFocus();
        return std::nullopt;
    }
    BonusRequest request;
    request.from = DTPicker1->date();
    request.to = DTPicker2->date();
    // The headings take the period from the mirror texts, the queries from the picker dates.
    request.fromText = txtdate->text();
    request.toText = txtdat->text();
    request.kind = kind();
    request.figureText = txtRs->text();
    request.bankName = bank;
    request.book = book_;
    return request;
}

void BonusScreen::clearResults()
{
    List1->clear();
    for (QLineEdit *box : {txtTotalLtrs, txtTotalAmount, txtBonusAmount})
        if (box)
            box->clear();
    // The grid goes back to two empty rows and the screen's own format before a new run.
    flgEntryGrid->setRows(2);
    flgEntryGrid->clearCells();
    flgEntryGrid->setFormatString(loadFormat());
}

void BonusScreen::showResult(const ViewResult &result)
{
    List1->addItems(result.heading);
    // Totals show only when the run returned them and the screen has total boxes; the legacy views
    // have neither.
    if (result.totals && txtTotalLtrs) {
        txtTotalLtrs->setText(result.totals->value(0));
        txtTotalAmount->setText(result.totals->value(1));
        txtBonusAmount->setText(result.totals->value(2));
    }
}

void BonusScreen::showRows(GridForm form)
{
    const QSqlDatabase db = services::mainDb();
    switch (form) {
    case GridForm::Bank:
        // The bank layouts read the rows that runBonusView has just left in the work table.
        fill(flgEntryGrid, bankGridRows(db), std::nullopt, kBankFormat);
        break;
    case GridForm::BankList:
        fill(flgEntryGrid, bankListGridRows(db), 6, kBankListFormat);
        break;
    case GridForm::Acquittance:
        fill(flgEntryGrid, acquittanceGridRows(db), 6, kAcquittanceFormat);
        break;
    case GridForm::Producers:
        fill(flgEntryGrid, producerGridRows(db), std::nullopt, kOldDataFormat);
        break;
    }
}

// keep chooses which producers the work table keeps, and form chooses the grid layout that shows
// them.
void BonusScreen::view(ViewKeep keep, GridForm form, bool needsBank)
{
    const auto request = checkedRequest(needsBank);
    if (!request)
        return;
    // Clearing comes after the request check, so a refused figure or bank leaves the previous
    // results on screen.
    clearResults();
    // wait stays in scope through the run and the grid fill.
    WaitCursor wait;
    showResult(runBonusView(services::mainDb(), basis_, *request, keep));
    showRows(form);
}

void BonusScreen::viewOldData()
{
    const auto request = checkedRequest(false);
    if (!request)
        return;
    clearResults();
    WaitCursor wait;
    showResult(runOldDataView(services::mainDb(), basis_, *request));
    showRows(GridForm::Producers);
}

void BonusScreen::viewNeftSheet()
{
    const auto request = checkedRequest(true);
    if (!request)
        return;
    clearResults();
    WaitCursor wait;
    // The sender information is the society name held in the application state.
    showResult(runNeftSheet(services::mainDb(), *request, services::appState().societyName));
    // The NEFT grid reads the NEFT rows, not the bonus rows the run also leaves.
    fill(flgEntryGrid, neftGridRows(services::mainDb()), std::nullopt, kNeftFormat);
}

void BonusScreen::printStatement()
{
    const auto request = checkedRequest(false);
    if (!request)
        return;
    // The line builder runs inside printReport, so the queries run when the report is made;
    // request is captured by reference and outlives that call.
    statements::printReport([&] { return statementLines(services::mainDb(), basis_, *request); }, ui::kDraft15Draft12);
}

void BonusScreen::printAcquittance()
{
    const auto request = checkedRequest(false);
    if (!request)
        return;
    statements::printReport([&] { return acquittanceLines(services::mainDb(), basis_, *request); },
                            ui::kDraft15Draft12);
}

void BonusScreen::printBankList(BankLayout layout)
{
    // The bank lists need a bank, except the list of producers without bank details.
    const auto request = checkedRequest(layout != BankLayout::NoAccount);
    if (!request)
        return;
    statements::printReport([&] { return bankListLines(services::mainDb(), *request, layout); }, ui::kDraft15Draft12);
}

// The bonus:: qualification reaches the free function that takes a path rather than this member;
// the file is mydb.mdb in the program's folder.
void BonusScreen::createEmptyDatabase()
{
    // An existing file is left as it is; nothing is said either way.
    bonus::createEmptyDatabase(services::programPath(QStringLiteral("mydb.mdb")));
}

} // namespace bonus
