/*
 * Builds a form that takes a range of dates, refills the chosen work table for it while a progress
 * bar follows the days, and then opens the matching template. review::buildTemplateForm supplies
 * the pickers, progress bar and exit button; only Command2 is added here. which_ picks the titles,
 * the fill function and the template name.
 */
#include "sales/sales_template_screen.h"

#include "review/template_form_screen.h"
#include "sales/sales_template_rows.h"
#include "services/database.h"
#include "statements/statement_screen_parts.h"
#include "ui/handler_guard.h"
#include "ui/report_viewer.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

namespace sales {
using review::twips;

SalesTemplateScreen::SalesTemplateScreen(Report which, QWidget *parent) : QWidget(parent), which_(which)
{
    const bool sample = which_ == Report::SampleSales;
    const QString name =
        sample ? QStringLiteral("RPT_SAMPLE_SALES") : QStringLiteral("RPT_DAIRY_ACKNOWLEDGEMENT_VALUES");
    const review::TemplateForm form = review::buildTemplateForm(
        this, name,
        sample ? QStringLiteral("SAMPLE SALES REPORT .") : QStringLiteral("DAIRY ACKNOWLEDGEMENT (VALUES) ."),
        {twips(2520, 1280, 6000, 375), twips(2520, 1680, 5295, 2295), 960, 2880, {}});
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    ProgressBar1 = form.progress;
    cmdExit = form.exit;
    Command2 =
        review::formButton(form.frame, "Command2",
                           sample ? QStringLiteral("View Sample Sales Report") : QStringLiteral("View Dairy Register"),
                           twips(960, 1320, 3615, 615));
    // Enter on To goes to Command2, and Tab runs From, To, Command2, Exit.
    statements::enterMoves(dtpToDateConsolidated, Command2);
    setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
    setTabOrder(dtpToDateConsolidated, Command2);
    setTabOrder(Command2, cmdExit);
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    dtpFromDateConsolidated->setFocus();
}

void SalesTemplateScreen::view()
{
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    const bool sample = which_ == Report::SampleSales;
    {
        // The block ends the progress object's life once the fill is done, before the template
        // opens.
        const review::DaysProgress progress(ProgressBar1, from, to);
        const auto dayDone = [&](int done) { progress(done); };
        if (sample)
            fillSampleSalesRows(services::mainDb(), from, to, dayDone);
        else
            fillAcknowledgementRows(services::mainDb(), from, to, dayDone);
    }
    // The template opens only after the fill has returned.
    ui::showCrystalReport(sample ? QStringLiteral("SAMPLE_SALES") : QStringLiteral("DAIRY_ACKNOWLEDGEMENT_VALUES"));
}

} // namespace sales
