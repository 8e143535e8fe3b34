/*
 * Two report screens refill database work tables for a chosen period and then open a named report
 * template through ui::showCrystalReport. Both build their form with review::buildTemplateForm,
 * which supplies the date pickers, the Exit button, the frame and the progress bar, and then add
 * their own buttons, Enter moves and tab order. The Statement kind of StatementTemplateScreen has
 * View Statement and View Abstract buttons that open STATEMENT or ABSTRACT, while the other kind
 * has one button for PRODUCERS_BANK_STATEMENT. PaymentsTemplateScreen also checks a producer range
 * and fills the individual payments with a day-based progress bar. All button handlers are wrapped
 * in ui::guarded.
 */
#include "statements/statement_template_screen.h"

#include "review/template_form_screen.h"
#include "services/database.h"
#include "services/numbers.h"
#include "statements/statement_screen_parts.h"
#include "store/statements.h"
#include "store/template_feeds.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_viewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace statements {
using review::twips;

StatementTemplateScreen::StatementTemplateScreen(Kind kind, QWidget *parent) : QWidget(parent)
{
    const bool statement = kind == Kind::Statement;
    // The kind picks both the form's name and its title. Positions and sizes are given in twips
    // and converted by review::twips.
    const review::TemplateForm form = review::buildTemplateForm(
        this, statement ? QStringLiteral("RPT_STATEMENT") : QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT"),
        statement ? QStringLiteral("STATEMENT / ABSTRCT REPORT .") : QStringLiteral("PRODUCERS BANK STATEMENT ."),
        {twips(2520, 1280, 6000, 375), twips(2520, 1680, 5295, 2295), 960, 2880, {}});
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    cmdExit = form.exit;
    // These screens show no progress: the run is one pass over the period.
    form.progress->hide();
    auto *Line2 = horizontalRule(form.frame);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(twips(0, 1200, 5295, 60));
    if (statement) {
        // View Abstract sits on the left as Command2 and View Statement on the right as Command1.
        // The handlers below follow the object names, not the positions.
        Command2 = review::formButton(form.frame, "Command2", QStringLiteral("View Abstract"),
                                      twips(120, 1320, 2625, 855), 12);
        Command1 = review::formButton(form.frame, "Command1", QStringLiteral("View Statement"),
                                      twips(2760, 1320, 2415, 855), 12);
        // In the Statement kind, Tab runs From, To, View Abstract, Exit and then View Statement,
        // so View Statement is reached only after Exit.
        setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
        setTabOrder(dtpToDateConsolidated, Command2);
        setTabOrder(Command2, cmdExit);
        setTabOrder(cmdExit, Command1);
        connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { run(QStringLiteral("STATEMENT")); }));
        connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { run(QStringLiteral("ABSTRACT")); }));
    } else {
        // The single button spans the width that the two Statement buttons share.
        Command2 = review::formButton(form.frame, "Command2", QStringLiteral("View Producers Bank Statement"),
                                      twips(120, 1320, 5055, 855));
        setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
        setTabOrder(dtpToDateConsolidated, Command2);
        setTabOrder(Command2, cmdExit);
        connect(Command2, &QPushButton::clicked, this,
                ui::guarded([this] { run(QStringLiteral("PRODUCERS_BANK_STATEMENT")); }));
    }
    // Enter on the To picker goes to Command2 in both kinds, so in the Statement kind it lands on
    // View Abstract.
    enterMoves(dtpToDateConsolidated, Command2);
    dtpFromDateConsolidated->setFocus();
}

void StatementTemplateScreen::run(const QString &templateName)
{
    // A refused range returns before any work table is touched.
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    {
        // The hourglass ends with this block, so it covers only the refill and not the opening of
        // the template.
        WaitCursor wait;
        store::fillStatementWorkTables(services::mainDb(),
                                       {dtpFromDateConsolidated->date(), dtpToDateConsolidated->date()});
    }
    ui::showCrystalReport(templateName);
}

PaymentsTemplateScreen::PaymentsTemplateScreen(QWidget *parent) : QWidget(parent)
{
    // Unlike the statement form, this form is given a place for its progress bar, which stays
    // visible here.
    const review::TemplateForm form = review::buildTemplateForm(
        this, QStringLiteral("RPT_PAYMENTS"), QStringLiteral("PAYMENTS REPORT ."),
        {twips(2520, 920, 6000, 375), twips(2520, 1320, 5295, 3255), 840, 2760, twips(2520, 4680, 5295, 135)});
    dtpFromDateConsolidated = form.from;
    dtpToDateConsolidated = form.to;
    ProgressBar1 = form.progress;
    cmdExit = form.exit;
    auto *Line2 = horizontalRule(form.frame);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(twips(0, 1320, 5295, 60));
    QFont bold = font();
    bold.setBold(true);
    // The labels named Label5 and Label4 inside the form's frame are found by object name and made
    // bold, along with the two producer captions added below.
    for (const char *name : {"Label5", "Label4"})
        form.frame->findChild<QWidget *>(QLatin1String(name))->setFont(bold);
    auto *Label6 = captionLabel(form.frame, "Label6", QStringLiteral("Pr No From ."));
    Label6->setGeometry(twips(840, 1530, 1695, 255));
    auto *Label7 = captionLabel(form.frame, "Label7", QStringLiteral("Producer No To ."));
    Label7->setGeometry(twips(2760, 1530, 1695, 255));
    for (QWidget *label : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(Label7)})
        label->setFont(bold);
    txtProducerNoFrom = new QLineEdit(form.frame);
    txtProducerNoFrom->setObjectName(QStringLiteral("txtProducerNoFrom"));
    txtProducerNoFrom->setGeometry(twips(840, 1800, 1695, 330));
    txtProducerNoTo = new QLineEdit(form.frame);
    txtProducerNoTo->setObjectName(QStringLiteral("txtProducerNoTo"));
    txtProducerNoTo->setGeometry(twips(2760, 1800, 1660, 330));
    // Both boxes get the same digit filter and focus highlight that producerBox gives the range
    // report's boxes.
    for (QLineEdit *box : {txtProducerNoFrom, txtProducerNoTo}) {
        ui::digitKeyFilter(box);
        ui::focusHighlight(box);
    }
    Command2 =
        review::formButton(form.frame, "Command2", QStringLiteral("View Payment Report"), twips(840, 2400, 3615, 615));

    // Enter runs To, From producer, To producer, and then the button. Only the To producer box is
    // given a way back.
    enterMoves(dtpToDateConsolidated, txtProducerNoFrom);
    enterMoves(txtProducerNoFrom, txtProducerNoTo);
    enterMoves(txtProducerNoTo, Command2, txtProducerNoFrom);
    const QList<QWidget *> tabs{
        dtpFromDateConsolidated, dtpToDateConsolidated, txtProducerNoFrom, txtProducerNoTo, Command2, cmdExit};
    // Each widget is chained to the one before it; for example, six widgets give five setTabOrder
    // calls, from the From picker through to Exit.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { run(); }));
    dtpFromDateConsolidated->setFocus();
}

void PaymentsTemplateScreen::run()
{
    // The date range is checked before the producer range, so a bad period is reported first. The
    // Lenient form of the range check is used here.
    if (!review::rangeAccepted(dtpFromDateConsolidated, dtpToDateConsolidated))
        return;
    if (!ui::checkProducerRange(txtProducerNoFrom, txtProducerNoTo, services::ProducerRangeForm::Lenient))
        return;
    const store::Period period{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date()};
    {
        // The progress object and the fill share one block, so the progress display ends before
        // the template is opened.
        const review::DaysProgress progress(ProgressBar1, period.from, period.to);
        // Only the To box's text "0" takes every producer: "00" is a range up to producer 0.
        const store::PaymentsRange range{services::leadingNumber(txtProducerNoFrom->text()),
                                         services::leadingNumber(txtProducerNoTo->text()),
                                         txtProducerNoTo->text() != u"0"};
        // The fill reports each count it has done, and the lambda passes that count straight to
        // the progress display.
        store::fillIndividualPayments(services::mainDb(), period, range, [&](int done) { progress(done); });
    }
    ui::showCrystalReport(QStringLiteral("PAYMENTS_INDIVIDUAL"));
}

} // namespace statements
