/*
 * Builds RPT_DAY_BOOK_NEW. It is a frame holding the receipt date, the AM or PM choice, the milk
 * choice, View and Print in producer and entry order, the mini View and Print, a progress bar and
 * Milk Center Consolidated, with Exit and List1 placed beside the frame. Each report action first
 * checks the dates and then makes a DayBookRequest from the controls as they stand. Views go
 * through viewLines, which empties the report text file once the lines are made. Prints go to
 * statements::printReport with the draft fonts, and the mini form adds the PrintMini command.
 */
#include "review/day_book_report_screen.h"
#include "review/template_form_screen.h"

#include "services/database.h"
#include "services/report_file.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_output.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace review {
namespace {

using statements::captionLabel;
using statements::commandButton;
using statements::horizontalRule;

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A View leaves the report text file empty, as it always did.
void viewLines(QListWidget *list, const std::function<QStringList()> &makeLines)
{
    // The file is emptied only after the lines are made, so if making them throws, the file is
    // left as it was.
    statements::viewReport(list, [&] {
        QStringList lines = makeLines();
        services::emptyReportFile();
        return lines;
    });
}

} // namespace

DayBookReportScreen::DayBookReportScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RPT_DAY_BOOK_NEW"));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    auto *Label1 = statements::titleLabel(this, QStringLiteral("DAY BOOK REPORT ."));
    Label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(Label1, 0, 0, 1, 2);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame = new QVBoxLayout(Frame1);
    dtpFromDate = statements::datePicker(Frame1, "dtpFromDate");
    frame->addWidget(captionLabel(Frame1, "Label2", QStringLiteral("Receipt Dt.")));
    frame->addWidget(dtpFromDate);
    // The To date always follows the From date and is never shown.
    dtpToDate = statements::datePicker(Frame1, "dtpToDate");
    auto *Label3 = captionLabel(Frame1, "Label3", QStringLiteral("To Date     :"));
    dtpToDate->hide();
    Label3->hide();

    // Each group is exclusive on its own, so the session choice and the milk choice do not clear
    // each other although all their buttons share Frame1.
    auto *sessions = new QButtonGroup(Frame1);
    optAM = option(Frame1, "optAM", QStringLiteral("AM"));
    optPM = option(Frame1, "optPM", QStringLiteral("PM"));
    auto *sessionRow = new QHBoxLayout;
    for (QRadioButton *b : {optAM, optPM}) {
        sessions->addButton(b);
        sessionRow->addWidget(b);
    }
    frame->addLayout(sessionRow);
    frame->addWidget(horizontalRule(Frame1));

    auto *milk = new QButtonGroup(Frame1);
    optBuffaloCow = option(Frame1, "optBuffaloCow", QStringLiteral("B And Cow"));
    optBuffalo = option(Frame1, "optBuffalo", QStringLiteral("B"));
    optCow = option(Frame1, "optCow", QStringLiteral("C"));
    for (QRadioButton *b : {optBuffaloCow, optBuffalo, optCow}) {
        milk->addButton(b);
        frame->addWidget(b);
    }
    frame->addWidget(horizontalRule(Frame1));

    Command5 = commandButton(Frame1, "Command5", QStringLiteral("View"));
    Command1 = commandButton(Frame1, "Command1", QStringLiteral("Print"));
    // This View and Print pair differs from Command5 and Command1 only in the receipt order it is
    // connected to.
    Command2 = commandButton(Frame1, "Command2", QStringLiteral("View"));
    Command3 = commandButton(Frame1, "Command3", QStringLiteral("Print"));
    Command8 = commandButton(Frame1, "Command8", QStringLiteral("View Mini"));
    Command9 = commandButton(Frame1, "Command9", QStringLiteral("Print Mini"));
    frame->addWidget(captionLabel(Frame1, "Label4", QStringLiteral("Producer No Order .")));
    frame->addLayout(statements::buttonRow(Command5, Command1));
    frame->addWidget(horizontalRule(Frame1));
    frame->addWidget(captionLabel(Frame1, "Label5", QStringLiteral("By Entry Order .")));
    frame->addLayout(statements::buttonRow(Command2, Command3));
    frame->addLayout(statements::buttonRow(Command8, Command9));
    // The bar is used only by the consolidated report, which gets it as an argument.
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(9);
    ProgressBar1->setValue(0);
    frame->addWidget(ProgressBar1);
    // Reached with Tab after Exit.
    Command10 = commandButton(Frame1, "Command10", QStringLiteral("Milk Center Consolidated"));
    frame->addWidget(Command10);
    frame->addStretch();
    // Exit answers Esc; it stands under the frame, outside it.
    const statements::PanelTail tail = statements::placePanelExitAndList(outer, this, Frame1, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    resize(980, 620);

    // The screen opens on AM with both kinds chosen.
    optAM->setChecked(true);
    optBuffaloCow->setChecked(true);
    statements::enterMoves(dtpFromDate, optAM);
    // The To date is copied only when From loses focus, so it is as current as the last time the
    // operator left the From picker.
    ui::onFocusLost(dtpFromDate, [this] { dtpToDate->setDate(dtpFromDate->date()); });
    for (QPushButton *b : {Command5, Command1, Command2, Command3, Command8, Command9, Command10})
        ui::enterPressesButton(b);
    // This list sets the Tab order, putting Command10 after cmdExit.
    const QList<QWidget *> tabs{dtpFromDate, optAM,    optPM,    optBuffaloCow, optBuffalo, optCow,  Command5,
                                Command1,    Command2, Command3, Command8,      Command9,   cmdExit, Command10};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    using store::ReceiptOrder;
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { view(ReceiptOrder::Producer); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { view(ReceiptOrder::Entry); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { print(ReceiptOrder::Producer); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { print(ReceiptOrder::Entry); }));
    connect(Command8, &QPushButton::clicked, this, ui::guarded([this] { viewMini(); }));
    connect(Command9, &QPushButton::clicked, this, ui::guarded([this] { printMini(); }));
    connect(Command10, &QPushButton::clicked, this,
            ui::guarded([this] { showMilkCenterConsolidated(dtpFromDate, dtpToDate, ProgressBar1); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
}

bool DayBookReportScreen::datesAccepted()
{
    return ui::checkDateRange(dtpFromDate, dtpToDate, List1);
}

DayBookRequest DayBookReportScreen::request() const
{
    // Any choice other than B or C counts as both kinds; the session is AM unless PM is checked.
    const DayBookMilk milk = optBuffalo->isChecked() ? DayBookMilk::Buffalo
                             : optCow->isChecked()   ? DayBookMilk::Cow
                                                     : DayBookMilk::BuffaloAndCow;
    return {dtpFromDate->date(), optPM->isChecked() ? QStringLiteral("PM") : QStringLiteral("AM"), milk};
}

void DayBookReportScreen::view(store::ReceiptOrder order)
{
    if (!datesAccepted())
        return;
    // The request is read inside the lambda, when viewReport makes the lines.
    viewLines(List1, [&] { return dayBookReportLines(services::mainDb(), request(), order, DayBookForm::View); });
}

void DayBookReportScreen::print(store::ReceiptOrder order)
{
    if (!datesAccepted())
        return;
    // The full report prints with the kDraft15Draft12 fonts and the default print command.
    statements::printReport(
        [&] { return dayBookReportLines(services::mainDb(), request(), order, DayBookForm::Print); },
        ui::kDraft15Draft12);
}

void DayBookReportScreen::viewMini()
{
    if (!datesAccepted())
        return;
    viewLines(List1, [&] { return miniDayBookLines(services::mainDb(), request(), DayBookForm::View); });
}

void DayBookReportScreen::printMini()
{
    if (!datesAccepted())
        return;
    // The mini form uses the same fonts but the PrintMini command.
    statements::printReport([&] { return miniDayBookLines(services::mainDb(), request(), DayBookForm::Print); },
                            ui::kDraft15Draft12, ui::PrintCommand::PrintMini);
}

} // namespace review
