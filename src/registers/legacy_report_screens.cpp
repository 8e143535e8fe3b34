/*
 * Builds two screens over the earlier program's tables. LegacyStatementScreen places its pickers,
 * producer range and kind options in the shared list form. Its View and Print buttons both go
 * through run, which checks the range, builds a LegacyStatementRequest and hands legacyStatement
 * to showReport or printReport. NomineeListScreen fills its list with the view form of nomineeList
 * as it opens. Its Print button builds the print form, writes it to a report text file and runs
 * the report script. Every button handler is wrapped by ui::guarded.
 */
#include "registers/legacy_report_screens.h"

#include "registers/legacy_reports.h"
#include "registers/report_screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {
using statements::captionLabel;
using statements::commandButton;

LegacyStatementScreen::LegacyStatementScreen(QWidget *parent) : QWidget(parent)
{
    // openListForm returns the outer grid, the frame and the frame's layout f. The fields are
    // added to f before finishListForm takes f and adds the buttons and the list.
    const auto [outer, frame, f] =
        openListForm(this, QStringLiteral("RPT_PERIODIC_STATEMENT_OLD_DATA"), QStringLiteral("PERIODIC STATEMENT"),
                     QStringLiteral("Periodic Statement Report."));
    DTPicker1 = statements::datePicker(frame, "DTPicker1");
    DTPicker2 = statements::datePicker(frame, "DTPicker2");
    txtdate = box(frame, "txtdate", QStringLiteral(" "));
    txtdat = box(frame, "txtdat", QStringLiteral(" "));
    ui::mirrorPickerDate(DTPicker1, txtdate);
    ui::mirrorPickerDate(DTPicker2, txtdat);
    ui::enterKeyTab(txtdate);
    ui::enterKeyTab(txtdat);
    // The mirrors only show the dates; the statement reads the pickers.
    txtdate->hide();
    txtdat->hide();
    f->addWidget(captionLabel(frame, "Label1", QStringLiteral("From .")));
    f->addWidget(DTPicker1);
    f->addWidget(captionLabel(frame, "Label2", QStringLiteral("To .")));
    f->addWidget(DTPicker2);
    txtProducerNoFrom = box(frame, "txtProducerNoFrom", QString());
    txtProducerNoTo = box(frame, "txtProducerNoTo", QString());
    // Both producer boxes get the same focus highlight and digit key filter.
    for (QLineEdit *b : {txtProducerNoFrom, txtProducerNoTo}) {
        ui::focusHighlight(b);
        ui::digitKeyFilter(b);
    }
    f->addWidget(captionLabel(frame, "Label3", QStringLiteral("Pr No From")));
    f->addWidget(txtProducerNoFrom);
    f->addWidget(captionLabel(frame, "Label4", QStringLiteral("Pr No To")));
    f->addWidget(txtProducerNoTo);
    optBuffalo = option(frame, "optBuffalo", QStringLiteral("Buffalo"));
    optCow = option(frame, "optCow", QStringLiteral("Cow"));
    optBuffaloAndCow = option(frame, "optBuffaloAndCow", QStringLiteral("Buffalo And Cow"));
    // Buffalo starts checked. run also falls back to Buffalo when neither Cow nor Buffalo And Cow
    // is checked.
    optBuffalo->setChecked(true);
    f->addWidget(optBuffalo);
    f->addWidget(optCow);
    f->addWidget(optBuffaloAndCow);
    const ListFormParts parts = finishListForm(this, frame, f, outer);
    cmdview = parts.view;
    cmdprint = parts.print;
    cmdexit = parts.exit;
    List1 = parts.list;
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    setMinimumSize(900, 560);
    ui::exitButton(cmdexit, this);
    // View and Print share run and differ only in the form they ask for.
    connect(cmdview, &QPushButton::clicked, this, ui::guarded([this] { run(false); }));
    connect(cmdprint, &QPushButton::clicked, this, ui::guarded([this] { run(true); }));
    ui::placeForm(this);
}

void LegacyStatementScreen::run(bool print)
{
    // An empty box takes 0 and shows it; a To number of 0 takes every producer.
    for (QLineEdit *b : {txtProducerNoFrom, txtProducerNoTo})
        if (b->text().isEmpty())
            b->setText(QStringLiteral("0"));
    // If both boxes are empty, both become 0: the check passes and the statement covers every
    // producer. From 5 with To 0 stops at the check below.
    const double lo = services::leadingNumber(txtProducerNoFrom->text());
    const double hi = services::leadingNumber(txtProducerNoTo->text());
    if (lo > hi) {
        services::critical(QStringLiteral("Producer No From Must Be Lesser Than Producer No To"));
        txtProducerNoFrom->setFocus();
        return;
    }
    const LegacyStatementRequest request{DTPicker1->date(), DTPicker2->date(), lo, hi,
                                         optCow->isChecked()             ? Kind::Cow
                                         : optBuffaloAndCow->isChecked() ? Kind::BuffaloAndCow
                                                                         : Kind::Buffalo};
    const Form form = print ? Form::Print : Form::View;
    // make is only called later by printReport or showReport, which decide when the report is
    // built.
    const auto make = [&] { return legacyStatement(services::mainDb(), request, form); };
    if (print)
        printReport(make, ui::kDraft15Draft12);
    else
        showReport(List1, make);
}

NomineeListScreen::NomineeListScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RPT_JANASREE_REPORT"));
    setWindowTitle(QStringLiteral("JANASREE REPORT"));
    statements::useReportFont(this);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(statements::titleLabel(this, QStringLiteral("JANASREE REPORT .")));
    List1 = reportList(this);
    outer->addWidget(List1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(9);
    outer->addWidget(ProgressBar1);
    auto *buttons = new QHBoxLayout;
    Command1 = commandButton(this, "Command1", QStringLiteral("Print"));
    cmdExit = commandButton(this, "cmdExit", QStringLiteral("Exit"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    setMinimumSize(900, 560);
    ui::exitButton(cmdExit, this, ui::ExitForm::ForcesShortDate);
    ui::escapePresses(cmdExit, this);
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    // The view form is built once, when the screen opens. Nothing here rebuilds it afterwards.
    showReport(List1, [] { return nomineeList(services::mainDb(), Form::View); });
    ui::placeForm(this);
}

void NomineeListScreen::print()
{
    Report report;
    {
        // The wait cursor lasts only for the build and ends before mayPrint runs.
        statements::WaitCursor wait;
        report = nomineeList(services::mainDb(), Form::Print);
    }
    if (!mayPrint(report))
        return;
    services::ReportTextFile file;
    file.writeLines(report.lines);
    // The script runs only when close reports no error. Otherwise the error is shown and nothing
    // is printed.
    if (const auto error = file.close()) {
        services::critical(QStringLiteral("The report was not printed: ") + *error);
        return;
    }
    // This list always goes to the outside script, whatever the printer mode.
    services::runReportScript();
}

} // namespace registers
