/*
 * Shows the form for one bonus basis, fixed when it is built. The basis chooses the texts, the day
 * book and the formula. View checks the request and fills MILK_RECEIPTS_REPORT with
 * rangeProducers' figures, then loads those rows into the grid. Print and Print Aqudance make the
 * same checks but take their lines straight from the database, without reading the grid or the
 * work table. The grid and its export button stay hidden until a view succeeds.
 */
#include "bonus/range_bonus_screen.h"

#include "services/database.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_output.h"
#include "ui/spreadsheet.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace bonus {
using statements::captionLabel;
using statements::commandButton;

RangeBonusScreen::RangeBonusScreen(Basis basis, QWidget *parent) : QWidget(parent), basis_(basis)
{
    // Object name, caption and the figure's label come from the basis's row in rangeTexts.
    const RangeTexts &texts = rangeTexts(basis);
    setObjectName(QLatin1String(texts.screenName));
    setWindowTitle(QLatin1String(texts.caption));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    QLabel *Label1 = statements::titleLabel(this, QStringLiteral("BONUS CALCULATION ."));
    Label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(Label1, 0, 0, 1, 2);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fields = new QGridLayout(Frame1);
    dtpFromDateConsolidated = statements::datePicker(Frame1, "dtpFromDateConsolidated");
    dtpToDateConsolidated = statements::datePicker(Frame1, "dtpToDateConsolidated");
    txtProducerNoFrom = new QLineEdit(Frame1);
    txtProducerNoFrom->setObjectName(QStringLiteral("txtProducerNoFrom"));
    txtProducerNoTo = new QLineEdit(Frame1);
    txtProducerNoTo->setObjectName(QStringLiteral("txtProducerNoTo"));
    fields->addWidget(captionLabel(Frame1, "Label3", QStringLiteral("From Date .")), 0, 0);
    fields->addWidget(dtpFromDateConsolidated, 0, 1);
    fields->addWidget(captionLabel(Frame1, "Label4", QStringLiteral("To Date .")), 1, 0);
    fields->addWidget(dtpToDateConsolidated, 1, 1);
    fields->addWidget(captionLabel(Frame1, "Label5", QStringLiteral("Pr From")), 2, 0);
    fields->addWidget(txtProducerNoFrom, 2, 1);
    fields->addWidget(captionLabel(Frame1, "Label6", QStringLiteral("Pr To")), 3, 0);
    fields->addWidget(txtProducerNoTo, 3, 1);
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame1);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame1);
    optCow->setObjectName(QStringLiteral("optCow"));
    optBuffaloAndCow = new QRadioButton(QStringLiteral("Buffalo And Cow"), Frame1);
    optBuffaloAndCow->setObjectName(QStringLiteral("optBuffaloAndCow"));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(optBuffalo);
    kinds->addWidget(optCow);
    kinds->addWidget(optBuffaloAndCow);
    fields->addLayout(kinds, 4, 0, 1, 2);
    // One option is checked from the start, so kind() always has an answer.
    optBuffalo->setChecked(true);
    txtRs = new QLineEdit(Frame1);
    txtRs->setObjectName(QStringLiteral("txtRs"));
    fields->addWidget(captionLabel(Frame1, "Label2", QLatin1String(texts.figureLabel)), 5, 0);
    fields->addWidget(txtRs, 5, 1);

    auto *Command1 = commandButton(Frame1, "Command1", QStringLiteral("View"));
    auto *Command4 = commandButton(Frame1, "Command4", QStringLiteral("Print"));
    auto *Command2 = commandButton(Frame1, "Command2", QStringLiteral("Print Aqudance"));
    auto *cmdExit = commandButton(Frame1, "cmdExit", QStringLiteral("Exit"));
    fields->addWidget(Command1, 6, 0);
    fields->addWidget(Command4, 6, 1);
    fields->addWidget(Command2, 7, 0);
    fields->addWidget(cmdExit, 7, 1);
    auto *ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    fields->addWidget(ProgressBar1, 8, 0, 1, 2);
    fields->setRowStretch(9, 1);
    outer->addWidget(Frame1, 1, 0);

    // The grid lies over the list: once a run shows it, it covers the list.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    flgEntryGrid->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    outer->addWidget(List1, 1, 1);
    // The grid is placed in the same cell as the list and after it, so whichever is visible fills
    // the cell.
    outer->addWidget(flgEntryGrid, 1, 1);
    cmdExport = commandButton(this, "cmdExport", QStringLiteral("Export Data To Excel Sheet"));
    outer->addWidget(cmdExport, 2, 1, Qt::AlignLeft);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    // The grid starts with the both-kinds headings and hidden, together with the export button.
    flgEntryGrid->setFormatString(rangeGridFormat(basis, Kind::Both, QString()));
    showGrid(false);

    ui::focusHighlight(txtProducerNoFrom);
    ui::focusHighlight(txtProducerNoTo);
    // Producer fields take only digit keys; txtRs also takes a decimal point.
    ui::digitKeyFilter(txtProducerNoFrom);
    ui::digitKeyFilter(txtProducerNoTo);
    ui::decimalKeyFilter(txtRs);
    statements::enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    statements::enterMoves(dtpToDateConsolidated, txtProducerNoFrom);
    statements::enterMoves(txtProducerNoFrom, txtProducerNoTo);
    statements::enterMoves(txtProducerNoTo, optBuffalo, txtProducerNoFrom);
    const QList<QWidget *> order{dtpFromDateConsolidated,
                                 dtpToDateConsolidated,
                                 txtProducerNoFrom,
                                 txtProducerNoTo,
                                 optBuffalo,
                                 optCow,
                                 optBuffaloAndCow,
                                 txtRs,
                                 Command1,
                                 Command4,
                                 cmdExit,
                                 List1,
                                 Command2,
                                 cmdExport,
                                 flgEntryGrid};
    // Each widget in the list is tabbed after the one before it, so Tab follows the list's order,
    // not the layout.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Each handler is wrapped by ui::guarded, which catches what the handler throws and reports
    // it.
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(false); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { print(true); }));
    connect(cmdExport, &QPushButton::clicked, this, ui::guarded([this] { ui::exportGridToExcel(*flgEntryGrid); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);

    setMinimumSize(940, 560);
    ui::placeForm(this);
}

Kind RangeBonusScreen::kind() const
{
    if (optBuffalo->isChecked())
        return Kind::Buffalo;
    if (optCow->isChecked())
        return Kind::Cow;
    // Reached when neither single kind is checked.
    return Kind::Both;
}

void RangeBonusScreen::showGrid(bool shown)
{
    flgEntryGrid->setVisible(shown);
    cmdExport->setVisible(shown);
    // The export is disabled as well as hidden, so it cannot be reached while no grid is shown.
    cmdExport->setEnabled(shown);
}

std::optional<RangeRequest> RangeBonusScreen::checkedRequest()
{
    // The checks run in order (dates, producer range, figure), and the first failure ends the
    // request.
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    if (!ui::checkProducerRange(txtProducerNoFrom, txtProducerNoTo))
        return std::nullopt;
    if (const auto refusal = rangeFigureRefusal(basis_, txtRs->text())) {
        // Shows the basis's own message and puts the cursor back in txtRs.
        services::critical(*refusal);
        txtRs->setFocus();
        return std::nullopt;
    }
    return RangeRequest{dtpFromDateConsolidated->date(),
                        dtpToDateConsolidated->date(),
                        txtProducerNoFrom->text(),
                        txtProducerNoTo->text(),
                        kind(),
                        txtRs->text()};
}

void RangeBonusScreen::view()
{
    // Only the percentage and fortnight bases hide the grid before the checks; on the per-litre
    // basis a refused request leaves the earlier grid showing.
    if (basis_ != Basis::PerLitre)
        showGrid(false);
    const auto request = checkedRequest();
    if (!request)
        return;
    List1->clear();
    statements::WaitCursor wait;
    try {
        const QSqlDatabase db = services::mainDb();
        // The producers are computed and written to the work table before the grid reads them
        // back.
        writeRangeRows(db, rangeProducers(db, basis_, *request));
        flgEntryGrid->setRows(2);
        // A one-kind run gets six columns; a both-kinds run leaves the column count alone.
        if (request->kind != Kind::Both)
            flgEntryGrid->setCols(6);
        flgEntryGrid->clearCells();
        QSqlQuery rows = rangeGridRows(db, request->kind);
        ui::fillGridFromRecordset(rows, *flgEntryGrid);
        // The headings are set after filling, so they match the kind and figure of this run.
        flgEntryGrid->setFormatString(rangeGridFormat(basis_, request->kind, request->figureText));
    } catch (...) {
        // A run that fails shows nothing of the one before it; the guard says why.
        showGrid(false);
        throw;
    }
    showGrid(true);
}

void RangeBonusScreen::print(bool acquittance)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    statements::printReport(
        [&] {
            const QSqlDatabase db = services::mainDb();
            // Runs only when printReport calls it, and rebuilds the lines from the database each
            // time it is called.
            return acquittance ? rangeAcquittanceLines(db, basis_, *request)
                               : rangeStatementLines(db, basis_, *request);
        },
        ui::kDraft15Draft12);
}

} // namespace bonus
