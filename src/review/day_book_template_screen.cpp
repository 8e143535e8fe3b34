/*
 * Builds the day book screen that works through report templates, with two frames. The shared
 * template form supplies the consolidated date pair, the progress bar, Exit and a frame that gets
 * the "Day Consolidated" button. A second frame holds one visible day picker, a session choice and
 * "View Day Book". Viewing copies the chosen day's receipts for the chosen session into the work
 * table, with day-by-day progress, and then opens a template picked by the session. The hidden To
 * picker follows the From picker whenever focus leaves it, so every range checked here spans a
 * single day.
 */
#include "review/day_book_template_screen.h"

#include "review/template_form_screen.h"
#include "services/database.h"
#include "services/errors.h"
#include "statements/statement_screen_parts.h"
#include "store/template_feeds.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_viewer.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace review {

namespace {

// Only creates and places the option; the caller adds it to the session group.
QRadioButton *sessionOption(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    option->setGeometry(geometry);
    return option;
}

} // namespace

DayBookTemplateScreen::DayBookTemplateScreen(QWidget *parent) : QWidget(parent)
{
    // The consolidated pair and the progress bar are the frame's, in a frame of their own.
    const TemplateForm form =
        buildTemplateForm(this, QStringLiteral("RPT_DAY_BOOK"), QStringLiteral("DAY BOOK REPORTS ."),
                          {twips(2520, 420, 6000, 375), twips(2520, 3600, 5295, 1455), 240, 240, {}});
    // The template form's pickers, progress bar and Exit are kept as members so the handlers can
    // reach them.
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    ProgressBar1 = form.progress;
    cmdExit = form.exit;
    // The form's labels are found by their object names, so these lines depend on the form still
    // naming them Label5 and Label4.
    form.frame->findChild<QLabel *>(QStringLiteral("Label5"))->setText(QStringLiteral("From Date :"));
    form.frame->findChild<QLabel *>(QStringLiteral("Label5"))->setGeometry(twips(240, 240, 1100, 375));
    form.frame->findChild<QLabel *>(QStringLiteral("Label4"))->setText(QStringLiteral("To Date     :"));
    form.frame->findChild<QLabel *>(QStringLiteral("Label4"))->setGeometry(twips(240, 840, 1100, 375));
    dtpFromDateConsolidated->setGeometry(twips(1380, 240, 1695, 375));
    dtpToDateConsolidated->setGeometry(twips(1380, 840, 1695, 375));
    Command2 = formButton(form.frame, "Command2", QStringLiteral("Day Consolidated"), twips(3240, 240, 1935, 975));

    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(twips(2520, 840, 5295, 2295));
    auto *Label2 = statements::captionLabel(Frame1, "Label2", QStringLiteral("From Date :"));
    Label2->setGeometry(twips(960, 300, 1200, 375));
    dtpFromDate = statements::datePicker(Frame1, "dtpFromDate");
    dtpFromDate->setGeometry(twips(2280, 240, 1935, 375));
    // The To date is never seen: it is always the From date once the From picker has
    // been left.
    dtpToDate = statements::datePicker(Frame1, "dtpToDate");
    dtpToDate->hide();

    // The group lets only one of the three session options be checked at a time.
    auto *sessions = new QButtonGroup(Frame1);
    optAM = sessionOption(Frame1, "optAM", QStringLiteral("AM"), twips(600, 840, 1035, 375));
    optPM = sessionOption(Frame1, "optPM", QStringLiteral("PM"), twips(1920, 840, 1035, 375));
    optAMPM = sessionOption(Frame1, "optAMPM", QStringLiteral("AM And PM"), twips(3240, 840, 1695, 375));
    for (QRadioButton *option : {optAM, optPM, optAMPM})
        sessions->addButton(option);
    auto *Line1 = statements::horizontalRule(Frame1);
    Line1->setGeometry(twips(0, 1320, 5295, 60));
    Command5 = formButton(Frame1, "Command5", QStringLiteral("View Day Book"), twips(120, 1440, 5055, 735), 12);
    // Reached with Tab after Exit; it stands in sight beside Exit.
    Command10 = formButton(this, "Command10", QStringLiteral("Milk Center Consolidated"), twips(2520, 5400, 3135, 495));

    // AM starts checked. With nothing checked, viewDayBook would still fall through to AM.
    optAM->setChecked(true);
    // Enter passes the unseen To picker by.
    statements::enterMoves(dtpFromDate, Command5);
    statements::enterMoves(dtpToDateConsolidated, Command2);
    // Copying on focus loss makes the hidden To date equal the visible day, so the range check and
    // the copy cover just that day.
    ui::onFocusLost(dtpFromDate, [this] { dtpToDate->setDate(dtpFromDate->date()); });
    // Each widget is chained to the next one. Tab therefore runs through the day frame, then the
    // consolidated pickers, Exit, and last Command10.
    const QList<QWidget *> tabs{dtpFromDate,           optAM,    optPM,   optAMPM,  Command5, dtpFromDateConsolidated,
                                dtpToDateConsolidated, Command2, cmdExit, Command10};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { viewDayBook(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { dayConsolidated(); }));
    // The milk centre consolidation takes the day frame's pickers, not the consolidated pair, so
    // it covers the picked day.
    connect(Command10, &QPushButton::clicked, this,
            ui::guarded([this] { showMilkCenterConsolidated(dtpFromDate, dtpToDate, ProgressBar1); }));
    dtpFromDate->setFocus();
}

void DayBookTemplateScreen::viewDayBook()
{
    if (!rangeAccepted(dtpFromDate, dtpToDate))
        return;
    // "AM And PM" takes precedence, then PM. Any other state means AM.
    const auto sessions = optAMPM->isChecked() ? store::DayBookSessions::Both
                          : optPM->isChecked() ? store::DayBookSessions::PM
                                               : store::DayBookSessions::AM;
    // The template opens on whatever the work table holds when the copy fails.
    services::ignoringFailure("day book template: copying the receipts", [&] {
        // The progress bar spans the range's days; the copy reports each finished day through the
        // callback.
        const DaysProgress progress(ProgressBar1, dtpFromDate->date(), dtpToDate->date());
        store::copyDayBook(services::mainDb(), dtpFromDate->date(), dtpToDate->date(), sessions,
                           [&](int done) { progress(done); });
    });
    // Both sessions open DAY_BOOK_AM_PM. A single session, AM or PM, opens DAY_BOOK.
    ui::showCrystalReport(sessions == store::DayBookSessions::Both ? QStringLiteral("DAY_BOOK_AM_PM")
                                                                   : QStringLiteral("DAY_BOOK"));
}

void DayBookTemplateScreen::dayConsolidated()
{
    if (!rangeAccepted(dtpFromDate, dtpToDate))
        return;
    // Only the range check comes first; nothing is copied into the work table here before the
    // template opens.
    ui::showCrystalReport(QStringLiteral("DAY_BOOK_CONSOLIDATED"));
}

} // namespace review
