/*
 * Shows deleted receipts over a range of days. The shared template form supplies the From and To
 * pickers, the progress bar, Exit and a frame that gets a rule and the single report button.
 * Viewing checks the range, copies the range's deleted receipts into the work table with
 * day-by-day progress, and opens the DAY_BOOK_DELETED template.
 */
#include "review/deleted_list_screen.h"

#include "review/template_form_screen.h"
#include "services/database.h"
#include "services/errors.h"
#include "statements/statement_screen_parts.h"
#include "store/template_feeds.h"
#include "ui/handler_guard.h"
#include "ui/report_viewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

namespace review {

DeletedListScreen::DeletedListScreen(QWidget *parent) : QWidget(parent)
{
    const TemplateForm form =
        buildTemplateForm(this, QStringLiteral("RPT_DELETED_LIST"), QStringLiteral("DELETED RECORDS STATEMENT ."),
                          {twips(2520, 1380, 6000, 375), twips(2520, 1800, 5295, 2295), 960, 2880, {}});
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    ProgressBar1 = form.progress;
    cmdExit = form.exit;
    // The rule separates the pickers from the report button below them.
    statements::horizontalRule(form.frame)->setGeometry(twips(0, 1200, 5295, 60));
    Command2 = formButton(form.frame, "Command2", QStringLiteral("View Deleted Records Statement Report"),
                          twips(120, 1320, 5055, 855));
    // Enter on the To picker jumps to the button. Tab runs From, To, the button, then Exit.
    statements::enterMoves(dtpToDateConsolidated, Command2);
    setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
    setTabOrder(dtpToDateConsolidated, Command2);
    setTabOrder(Command2, cmdExit);
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { viewDeletedRecords(); }));
    dtpFromDateConsolidated->setFocus();
}

void DeletedListScreen::viewDeletedRecords()
{
    if (!rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    // The template opens on whatever the work table holds when the copy fails.
    services::ignoringFailure("deleted records: copying the receipts", [&] {
        // The bar spans the range's days and advances as the copy reports each finished day.
        const DaysProgress progress(ProgressBar1, dtpFromDateConsolidated->date(), dtpToDateConsolidated->date());
        store::copyDeletedReceipts(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                                   [&](int done) { progress(done); });
    });
    // Opened even when the copy failed inside ignoringFailure.
    ui::showCrystalReport(QStringLiteral("DAY_BOOK_DELETED"));
}

} // namespace review
