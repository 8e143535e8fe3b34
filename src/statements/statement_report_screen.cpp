/*
 * Runs the statement screen: the constructor adds three milk radio buttons to the shared
 * range-report controls, with Buffalo checked. View and Print both go through checkedRequest
 * before building lines with statementLines. View also empties the report text file inside its
 * line builder before the lines are made.
 */
#include "statements/statement_report_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace statements {
// The radio buttons are made before buildRangeReport and handed to it; Buffalo starts checked, so
// a milk choice is always set.
StatementReportScreen::StatementReportScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RPT_STATEMENT_NEW"));
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), this);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), this);
    optCow->setObjectName(QStringLiteral("optCow"));
    optBuffaloAndCow = new QRadioButton(QStringLiteral("Buffalo And Cow"), this);
    optBuffaloAndCow->setObjectName(QStringLiteral("optBuffaloAndCow"));
    optBuffalo->setChecked(true);
    const RangeReportControls c =
        buildRangeReport(this, QStringLiteral("STATEMENT REPORT ."), {optBuffalo, optCow, optBuffaloAndCow});
    dtpFromDateConsolidated = c.from;
    dtpToDateConsolidated = c.to;
    txtProducerNoFrom = c.producerFrom;
    txtProducerNoTo = c.producerTo;
    Command1 = c.view;
    Command4 = c.print;
    cmdExit = c.exit;
    List1 = c.list;
    txtProducerNoFrom->setAlignment(Qt::AlignCenter);
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

std::optional<StatementRequest> StatementReportScreen::checkedRequest()
{
    // Empty producer boxes are set to 0 on screen before being read, so blank From and To give 0
    // to 0, which statementLines takes as every producer.
    for (QLineEdit *box : {txtProducerNoFrom, txtProducerNoTo})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    const double from = services::leadingNumber(txtProducerNoFrom->text());
    const double to = services::leadingNumber(txtProducerNoTo->text());
    // Equal numbers pass; only a From above To, e.g. 20 to 10, is refused, with focus sent back to
    // the From box. The producer check here comes before the date check.
    if (from > to) {
        services::critical(kProducerFromMustBeLess);
        txtProducerNoFrom->setFocus();
        return std::nullopt;
    }
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    // Cow and Both are tested first; any other state is read as Buffalo.
    const MilkChoice milk = optCow->isChecked()             ? MilkChoice::Cow
                            : optBuffaloAndCow->isChecked() ? MilkChoice::BuffaloAndCow
                                                            : MilkChoice::Buffalo;
    return StatementRequest{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(), milk, from, to};
}

void StatementReportScreen::view()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    viewReport(List1, [&] {
        // A View leaves the report text file empty, as it always did.
        services::emptyReportFile();
        return statementLines(services::mainDb(), *request, ReportForm::View);
    });
}

void StatementReportScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // Print builds the lines in print form and sends them with kDraft12Draft12, where the payment
    // and rate screens use kDraft15Draft12.
    printReport([&] { return statementLines(services::mainDb(), *request, ReportForm::Print); }, ui::kDraft12Draft12);
}

} // namespace statements
