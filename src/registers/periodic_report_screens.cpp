/*
 * Screens for the periodic reports and registers, each built on RangeReportForm. Every constructor
 * links View and Print clicks, through ui::guarded, to a method that first calls checkedRequest
 * and stops on no request. Otherwise it hands a lambda that builds the Report to showReport (into
 * List1) or printReport. MonthlyScreen also has a grid path for both milk kinds: it refills
 * MILK_RECEIPTS_REPORT, reads the rows back, loads them into flgEntryGrid, and the export copies
 * that grid. FortnightMonthScreen keeps the month's middle date in a hidden picker that the month
 * rule fills when either date picker loses focus.
 */
#include "registers/periodic_report_screens.h"

#include "registers/acquittance_register.h"
#include "registers/centre_register.h"
#include "registers/individual_report.h"
#include "registers/monthly_statement.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/report_file.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/spreadsheet.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {

namespace {

RangeFormOptions monthlyOptions(const QString &name, const QString &caption, const QString &title)
{
    // The five strings are name, caption, title and the two producer box captions; all three flags
    // are set, so the kinds options, the Buffalo And Cow option and the fixed frame are all
    // present.
    return {name, caption, title, QStringLiteral("Pr From"), QStringLiteral("Pr To"), true, true, true};
}

} // namespace

MonthlyScreen::MonthlyScreen(QWidget *parent)
    : RangeReportForm(monthlyOptions(QStringLiteral("RPT_MONTHLY"), QStringLiteral("MONTHLY REPORT"),
                                     QStringLiteral("MONTHLY REPORT .")),
                      parent)
{
    // Placed in row 3, column 0 of the outer grid, below cmdExit, which the base form puts in row
    // 2.
    Command2 = statements::commandButton(this, "Command2", QStringLiteral("View"));
    outer_->addWidget(Command2, 3, 0);
    auto *right = new QVBoxLayout;
    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    flgEntryGrid->setCols(8);
    flgEntryGrid->setRows(2);
    flgEntryGrid->setFormatString(kBothKindsGridFormat);
    right->addWidget(flgEntryGrid, 1);
    cmdExport = statements::commandButton(this, "cmdExport", QStringLiteral("Export Data To Excel Sheet"));
    right->addWidget(cmdExport);
    // The grid and the export button span rows 1 to 3 of a third column, to the right of List1 in
    // column 1.
    outer_->addLayout(right, 1, 2, 3, 1);
    outer_->setColumnStretch(2, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(9);
    // Row 4 spans all three columns, below everything else.
    outer_->addWidget(ProgressBar1, 4, 0, 1, 3);
    setMinimumSize(1000, 600);
    ui::enterPressesButton(Command2);
    // Command1 always gives the text statement, even for Buffalo And Cow. Command2 sends only
    // Buffalo And Cow to the grid; any other kind falls through to the same list view.
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(false); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { view(true); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    connect(cmdExport, &QPushButton::clicked, this, ui::guarded([this] {
                ui::exportGridToExcel(*flgEntryGrid, {QStringLiteral("A:C")}, QStringLiteral("A:F"));
            }));
}

void MonthlyScreen::view(bool toGrid)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // The grid holds only the both-kinds layout, so a single kind never comes here.
    if (toGrid && request->kind == Kind::BuffaloAndCow) {
        // The list is emptied so an earlier text report does not stay beside the new grid.
        List1->clear();
        statements::WaitCursor wait;
        // The header says this throws SqlError and refills the table whole or not at all. A throw
        // leaves before the grid is touched.
        fillBothKindsRows(services::mainDb(), *request);
        QSqlQuery rows = bothKindsRows(services::mainDb());
        // The grid goes back to two rows and empty cells so that rows from an earlier view do not
        // mix with the new fill.
        flgEntryGrid->setRows(2);
        flgEntryGrid->clearCells();
        ui::fillGridFromRecordset(rows, *flgEntryGrid);
        // The format string is applied again after the fill, as in the constructor, so the
        // headings stay those of kBothKindsGridFormat.
        flgEntryGrid->setFormatString(kBothKindsGridFormat);
        return;
    }
    showReport(List1, [&] { return monthlyStatement(services::mainDb(), *request, Form::View); });
}

void MonthlyScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // Printing always produces the text statement, including for Buffalo And Cow.
    printReport([&] { return monthlyStatement(services::mainDb(), *request, Form::Print); }, ui::kDraft15Draft12);
}

FortnightMonthScreen::FortnightMonthScreen(QWidget *parent)
    : RangeReportForm(monthlyOptions(QStringLiteral("RPT_MONTHLY_FORT_NIGHT"), QStringLiteral("RPT_MONTHLY_FORT_NIGHT"),
                                     QStringLiteral("MONTHLY REPORT (FN BFC.)")),
                      parent)
{
    // Parented to the frame but never added to its layout. It only stores the middle date that run
    // reads.
    dtpToDateDummy = statements::datePicker(frame_, "dtpToDateDummy");
    dtpToDateDummy->hide();
    // Enter from either picker goes on to the producer boxes.
    statements::enterMoves(dtpFromDateConsolidated, txtProducerNoFrom);
    // The pickers lose the focus as the screen closes too: no rule then.
    ui::onClosing(this, [this] { closing_ = true; });
    // Both pickers apply the rule, so editing To and leaving it still resets To to the month's
    // last day.
    for (QDateEdit *picker : {dtpFromDateConsolidated, dtpToDateConsolidated})
        ui::onFocusLost(picker, [this] {
            if (!closing_)
                applyMonthRule();
        });
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { run(Form::View); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { run(Form::Print); }));
    dtpFromDateConsolidated->setFocus();
}

void FortnightMonthScreen::applyMonthRule()
{
    // For a From date on the first of a 30-day month, To becomes the 30th and the hidden picker
    // the 15th. Any other From day shows the message and returns focus to From, leaving both other
    // dates as they were.
    const auto dates = monthDates(dtpFromDateConsolidated->date());
    if (!dates) {
        services::critical(kFromDateMustBe1);
        dtpFromDateConsolidated->setFocus();
        return;
    }
    dtpToDateConsolidated->setDate(dates->to);
    dtpToDateDummy->setDate(dates->mid);
}

void FortnightMonthScreen::run(Form form)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // run does not apply the month rule again. mid is whatever the last focus change left in the
    // hidden picker.
    const QDate mid = dtpToDateDummy->date();
    if (form == Form::View)
        showReport(List1, [&] { return fortnightStatement(services::mainDb(), *request, mid, form); });
    else
        printReport([&] { return fortnightStatement(services::mainDb(), *request, mid, form); }, ui::kDraft15Draft12);
}

IndividualScreen::IndividualScreen(bool legacy, QWidget *parent)
    : RangeReportForm(monthlyOptions(legacy ? QStringLiteral("RPT_MONTHLY_INDIVIDUAL_OLD_DATA")
                                            : QStringLiteral("RPT_MONTHLY_INDIVIDUAL"),
                                     legacy ? QStringLiteral("PERIODIC REPORT OF OLD DATA (INDIVIDUAL)")
                                            : QStringLiteral("PERIODIC REPORT (INDIVIDUAL)"),
                                     QStringLiteral("PERIODIC REPORT .")),
                      parent),
      legacy_(legacy)
{
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { run(Form::View); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { run(Form::Print); }));
}

void IndividualScreen::run(Form form)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // One lambda serves both View and Print. legacy_ only chooses between the legacy day-book
    // report and the current one.
    const auto make = [&] {
        return legacy_ ? legacyIndividualReport(services::mainDb(), *request, form)
                       : individualReport(services::mainDb(), *request, form);
    };
    if (form == Form::View)
        showReport(List1, make);
    else
        printReport(make, ui::kDraft15Draft12);
}

// Both flags are false, so this screen has no milk options and chosenKind stays Buffalo. The
// producer boxes are captioned Pr No From and Pr No To.
AcquittanceTextScreen::AcquittanceTextScreen(QWidget *parent)
    : RangeReportForm({QStringLiteral("RPT_AQUDANCE_NEW"), QStringLiteral("RPT_AQUDANCE_NEW"),
                       QStringLiteral("AQUDANCE REPORT ."), QStringLiteral("Pr No From"), QStringLiteral("Pr No To"),
                       false, false},
                      parent)
{
    // A button the screen keeps out of sight; it does nothing.
    Command3 = statements::commandButton(this, "Command3", QStringLiteral("Milk Center Consolidated"));
    Command3->hide();
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { run(Form::View); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { run(Form::Print); }));
}

void AcquittanceTextScreen::run(Form form)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    if (form == Form::View)
        showReport(List1, [&] { return acquittanceRegister(services::mainDb(), *request, form); });
    else
        printReport([&] { return acquittanceRegister(services::mainDb(), *request, form); }, ui::kDraft15Draft12);
}

// The empty producer captions mean no producer boxes, so the checked request carries only dates.
// Kinds are on but the both option is off.
CentreRegisterTextScreen::CentreRegisterTextScreen(QWidget *parent)
    : RangeReportForm({QStringLiteral("RPT_SOCIETY_REGISTER_NEW"),
                       QStringLiteral("RPT_SOCIETY_REGISTER_NEW"),
                       QStringLiteral("CENTER REGISTER REPORT ."),
                       {},
                       {},
                       true,
                       false},
                      parent)
{
    statements::enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { run(Form::View); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { run(Form::Print); }));
}

void CentreRegisterTextScreen::run(Form form)
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // Only Buffalo and Cow exist on this screen, so testing optCow alone covers every choice. The
    // register gets just the dates and this kind.
    const Kind kind = optCow->isChecked() ? Kind::Cow : Kind::Buffalo;
    if (form == Form::View)
        showReport(List1, [&] { return centreRegister(services::mainDb(), request->from, request->to, kind, form); });
    else
        printReport([&] { return centreRegister(services::mainDb(), request->from, request->to, kind, form); },
                    ui::kDraft15Draft12);
}

} // namespace registers
