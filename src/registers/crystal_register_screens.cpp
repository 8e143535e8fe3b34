/*
 * Builds one screen type for three template reports, chosen by the Register given to the
 * constructor. The constructor lays out a shared template form whose view button calls the view
 * method for that register. Each view method checks the date range, fills or marks the work rows
 * in the main database, then opens the named template report. A hidden, disabled frame holds a
 * day-book section with its own dates and session options. Its buttons copy the day book or show
 * the milk-centre consolidation, sharing the form's progress bar.
 */
#include "registers/crystal_register_screens.h"

#include "registers/acquittance_register.h"
#include "registers/centre_register.h"
#include "registers/legacy_reports.h"
#include "review/template_form_screen.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "store/template_feeds.h"
#include "ui/handler_guard.h"
#include "ui/report_viewer.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace registers {
using review::twips;

namespace {

// Placed by absolute geometry. The three options made in Frame1 share that parent, so Qt's
// auto-exclusive radio buttons let only one of them be checked.
QRadioButton *sessionOption(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    o->setGeometry(geometry);
    return o;
}

struct Names {
    QString screen, title, button;
};

// Gives the screen's object name, its title and the view button's caption. Yearly breaks out to
// the return below, which also serves any value outside the three cases.
Names namesOf(CrystalRegisterScreen::Register which)
{
    using R = CrystalRegisterScreen::Register;
    switch (which) {
    case R::Acquittance:
        return {QStringLiteral("RPT_AQUDANCE"), QStringLiteral("AQUDANCE REPORT"),
                QStringLiteral("View Aqudance Report")};
    case R::Centre:
        return {QStringLiteral("RPT_SOCIETY_REGISTER"), QStringLiteral("DAIRY ACKNOWLEDGEMENT (KG FAT) ."),
                QStringLiteral("View Society Register")};
    case R::Yearly:
        break;
    }
    return {QStringLiteral("RPT_VARENTA"), QStringLiteral("YEARLY REPORT ."), QStringLiteral("View Yearly Report")};
}

// A report left open from an earlier run no longer answers the operator's request.
void closeOpenReports()
{
    // Searches every widget in the application for ones named REPORT. Inside an MDI subwindow, the
    // subwindow itself is closed so its frame goes too; otherwise the widget is closed.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("REPORT")) {
            auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
            sub ? sub->close() : w->close();
        }
}

} // namespace

CrystalRegisterScreen::CrystalRegisterScreen(Register which, QWidget *parent) : QWidget(parent)
{
    const Names names = namesOf(which);
    // The form supplies the two period pickers, the progress bar, the exit button and the frame
    // that the view button is placed in.
    const review::TemplateForm form = review::buildTemplateForm(
        this, names.screen, names.title, {twips(2520, 1280, 6000, 375), twips(2520, 1680, 5295, 2295), 960, 2880, {}});
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    ProgressBar1 = form.progress;
    cmdExit = form.exit;
    Command2 = review::formButton(form.frame, "Command2", names.button, twips(960, 1320, 3615, 615));
    statements::enterMoves(dtpToDateConsolidated, Command2);

    // Beyond the frame's right edge, disabled and hidden: no code shows them.
    txtProducerNoFrom = new QLineEdit(form.frame);
    txtProducerNoFrom->setObjectName(QStringLiteral("txtProducerNoFrom"));
    txtProducerNoTo = new QLineEdit(form.frame);
    txtProducerNoTo->setObjectName(QStringLiteral("txtProducerNoTo"));
    txtProducerNoFrom->setGeometry(twips(5400, 720, 1695, 330));
    txtProducerNoTo->setGeometry(twips(7200, 720, 1695, 330));
    for (QLineEdit *box : {txtProducerNoFrom, txtProducerNoTo}) {
        box->setEnabled(false);
        box->hide();
    }
    Command3 = statements::commandButton(form.frame, "Command3", QStringLiteral("Milk Center Consolidated"));
    Command3->setGeometry(twips(5400, 1320, 2415, 615));
    Command3->hide();

    // The day book frame, disabled beyond the screen's right edge.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(10500, 1680, 5295, 2895));
    Frame1->setEnabled(false);
    optAM = sessionOption(Frame1, "optAM", QStringLiteral("AM"), twips(240, 240, 855, 255));
    optPM = sessionOption(Frame1, "optPM", QStringLiteral("PM"), twips(1200, 240, 855, 255));
    optAMPM = sessionOption(Frame1, "optAMPM", QStringLiteral("AM And PM"), twips(2160, 240, 1455, 255));
    // AM starts checked, so the day book copies the AM session unless another option is chosen.
    optAM->setChecked(true);
    dtpFromDate = statements::datePicker(Frame1, "dtpFromDate");
    dtpFromDate->setGeometry(twips(240, 840, 1695, 375));
    dtpToDate = statements::datePicker(Frame1, "dtpToDate");
    dtpToDate->setGeometry(twips(2160, 840, 1695, 375));
    Command10 = statements::commandButton(Frame1, "Command10", QStringLiteral("Milk Center Consolidated"));
    Command10->setGeometry(twips(240, 1560, 2415, 615));
    Command5 = statements::commandButton(Frame1, "Command5", QStringLiteral("Day Bifurcation"));
    Command5->setGeometry(twips(2760, 1560, 2415, 615));
    Frame1->hide();

    // Tab runs from date to date, then to the view button and exit. Frame1's controls and the
    // hidden boxes stay out of this chain.
    setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
    setTabOrder(dtpToDateConsolidated, Command2);
    setTabOrder(Command2, cmdExit);
    // The lambda captures which, so each screen's button calls only its own register's view.
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this, which] {
                switch (which) {
                case Register::Acquittance:
                    return viewAcquittance();
                case Register::Centre:
                    return viewCentreRegister();
                case Register::Yearly:
                    return viewYearly();
                }
            }));
    // Wired even though Frame1 is disabled and hidden. Command10 and Command5 respond only once
    // the frame is both shown and enabled.
    connect(Command10, &QPushButton::clicked, this,
            ui::guarded([this] { review::showMilkCenterConsolidated(dtpFromDate, dtpToDate, ProgressBar1); }));
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { dayBifurcation(); }));
    dtpFromDateConsolidated->setFocus();
}

void CrystalRegisterScreen::viewAcquittance()
{
    // A refused range stops here, before any table is touched.
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    {
        // The wait cursor lives only in this block, so it is gone before the report opens. An
        // SqlError from the fill leaves this method, and the report is not opened.
        statements::WaitCursor wait;
        fillAcquittanceRows(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date());
    }
    ui::showCrystalReport(QStringLiteral("AQUDANCE"));
}

void CrystalRegisterScreen::viewCentreRegister()
{
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    {
        // Lives only for the fill; the callback passes it the count of days done.
        const review::DaysProgress progress(ProgressBar1, dtpFromDateConsolidated->date(),
                                            dtpToDateConsolidated->date());
        fillCentreRegisterRows(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                               [&](int done) { progress(done); });
    }
    ui::showCrystalReport(QStringLiteral("SOCIETY_REGISTER"));
}

void CrystalRegisterScreen::viewYearly()
{
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    // Unlike the other two views, this one catches SqlError itself. It closes any open REPORT
    // window, shows the failure text and opens no report.
    try {
        statements::WaitCursor wait;
        markYearlyRows(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date());
    } catch (const services::SqlError &) {
        closeOpenReports();
        services::critical(services::currentFailureText(QStringLiteral("The yearly report could not be prepared")));
        return;
    }
    ui::showCrystalReport(QStringLiteral("OLD_YEARLY"), {{QStringLiteral("flag"), kYearlyShownFlag}});
}

void CrystalRegisterScreen::dayBifurcation()
{
    if (!review::rangeAccepted(dtpFromDate, dtpToDate))
        return;
    // Both when AM And PM is checked, PM when PM is checked, otherwise AM. Since AM starts checked
    // and the options exclude each other, one of the three always applies.
    const auto sessions = optAMPM->isChecked() ? store::DayBookSessions::Both
                          : optPM->isChecked() ? store::DayBookSessions::PM
                                               : store::DayBookSessions::AM;
    {
        // The range check and the progress use the day-book dates, not the period pickers.
        const review::DaysProgress progress(ProgressBar1, dtpFromDate->date(), dtpToDate->date());
        store::copyDayBook(services::mainDb(), dtpFromDate->date(), dtpToDate->date(), sessions,
                           [&](int done) { progress(done); });
    }
    ui::showCrystalReport(QStringLiteral("DAY_BOOK"));
}

} // namespace registers
