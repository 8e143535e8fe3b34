/*
 * Runs the payment report screen: the constructor takes its widgets from the shared range-report
 * builder. View and Print both first pass checkedRequest, which checks the dates and the producer
 * range. They then build the lines with paymentLines for the list or the printer.
 */
#include "statements/payments_report_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/numbers.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace statements {

// The widgets come from buildRangeReport and are kept under the member names; each button's
// handler is wrapped with ui::guarded.
PaymentsReportScreen::PaymentsReportScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RPT_PAYMENTS_NEW"));
    const RangeReportControls c = buildRangeReport(this, QStringLiteral("PAYMENTS REPORT ."));
    dtpFromDateConsolidated = c.from;
    dtpToDateConsolidated = c.to;
    txtProducerNoFrom = c.producerFrom;
    txtProducerNoTo = c.producerTo;
    Command1 = c.view;
    Command4 = c.print;
    cmdExit = c.exit;
    List1 = c.list;
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

// Returns nothing when either check fails. The date check runs first, so a bad date range is
// reported before a bad producer range, and the producer numbers are the leading number of each
// box's text.
std::optional<PaymentsRequest> PaymentsReportScreen::checkedRequest()
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    if (!ui::checkProducerRange(txtProducerNoFrom, txtProducerNoTo, services::ProducerRangeForm::Strict))
        return std::nullopt;
    return PaymentsRequest{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                           services::leadingNumber(txtProducerNoFrom->text()),
                           services::leadingNumber(txtProducerNoTo->text())};
}

void PaymentsReportScreen::view()
{
    if (const auto request = checkedRequest())
        viewReport(List1, [&] { return paymentLines(services::mainDb(), *request, ReportForm::View); });
}

void PaymentsReportScreen::print()
{
    // Print builds the same lines in print form and sends them with the kDraft15Draft12 setting.
    if (const auto request = checkedRequest())
        printReport([&] { return paymentLines(services::mainDb(), *request, ReportForm::Print); }, ui::kDraft15Draft12);
}

} // namespace statements
