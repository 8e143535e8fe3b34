/*
 * Builds the screen that turns a range of dates and a milk choice into the local or sample sales
 * report, listed or printed. The constructor lays out the date pickers, the three milk buttons,
 * View, Print and Exit beside the list. View and Print both start with checkedRequest, which
 * checks the range and reads the buttons, and then hand the same request to salesReport with their
 * own ReportForm. Only kind_, fixed at construction, changes the titles, one button's caption and
 * the print fonts.
 */
#include "sales/sales_report_screen.h"

#include "services/database.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sales {

SalesReportScreen::SalesReportScreen(SaleKind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    // kind_ picks the window title, the heading and the caption of the third milk button; the rest
    // of the layout is the same for both kinds.
    const bool local = kind_ == SaleKind::Local;
    setWindowTitle(local ? QStringLiteral("LOCAL SALES REPORT") : QStringLiteral("RPT_SAMPLE_SALES_NEW"));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(statements::titleLabel(this, local ? QStringLiteral("LOCAL SALES REPORT .")
                                                        : QStringLiteral("SAMPLE SALES REPORT .")),
                     0, 0, 1, 2);
    auto *Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    auto *frame = new QVBoxLayout(Frame2);
    dtpFromDateConsolidated = statements::datePicker(Frame2, "dtpFromDateConsolidated");
    dtpToDateConsolidated = statements::datePicker(Frame2, "dtpToDateConsolidated");
    frame->addWidget(statements::captionLabel(Frame2, "Label5", QStringLiteral("From Date .")));
    frame->addWidget(dtpFromDateConsolidated);
    frame->addWidget(statements::captionLabel(Frame2, "Label4", QStringLiteral("To Date .")));
    frame->addWidget(dtpToDateConsolidated);
    frame->addWidget(statements::horizontalRule(Frame2));
    // The group makes the three milk buttons exclusive, so checking one unchecks the other two.
    auto *milk = new QButtonGroup(Frame2);
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame2);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame2);
    optCow->setObjectName(QStringLiteral("optCow"));
    optBuffaloCow = new QRadioButton(
        local ? QStringLiteral("Buffalo And Cow") : QStringLiteral(" Buffalo       And          Cow"), Frame2);
    optBuffaloCow->setObjectName(QStringLiteral("optBuffaloCow"));
    for (QRadioButton *b : {optBuffalo, optCow, optBuffaloCow}) {
        milk->addButton(b);
        frame->addWidget(b);
    }
    frame->addWidget(statements::horizontalRule(Frame2));
    Command1 = statements::commandButton(Frame2, "Command1", QStringLiteral("View"));
    Command4 = statements::commandButton(Frame2, "Command4", QStringLiteral("Print"));
    frame->addLayout(statements::buttonRow(Command1, Command4));
    frame->addStretch();
    const statements::PanelTail tail = statements::placePanelExitAndList(outer, this, Frame2, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    // The list shows the report's long lines; it takes the width the screen can give.
    List1->setMinimumSize(640, 420);

    // Buffalo starts checked, which agrees with checkedRequest's fallback when neither Both nor
    // Cow is set.
    optBuffalo->setChecked(true);
    statements::enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    for (QPushButton *b : {Command1, Command4})
        ui::enterPressesButton(b);
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
}

std::optional<SalesReportRequest> SalesReportScreen::checkedRequest()
{
    // salesReport expects From not later than To; when ui::checkDateRange refuses the range, no
    // request is made and neither View nor Print builds anything.
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    // Both is tested first, then Cow, and anything else means Buffalo; for example, with Cow
    // checked the request carries MilkChoice::Cow.
    const MilkChoice milk = optBuffaloCow->isChecked() ? MilkChoice::Both
                            : optCow->isChecked()      ? MilkChoice::Cow
                                                       : MilkChoice::Buffalo;
    return SalesReportRequest{kind_, dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(), milk};
}

void SalesReportScreen::view()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // View asks for the list form, whose lines carry 142-character rules and end with the last
    // totals or grand line.
    statements::viewReport(List1, [&] { return salesReport(services::mainDb(), *request, ReportForm::View); });
}

void SalesReportScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // Local reports print with the kDraft15Draft12 pair and sample reports with kDraft12Draft12;
    // the lines come from the Print form.
    const ui::FontPair fonts = kind_ == SaleKind::Local ? ui::kDraft15Draft12 : ui::kDraft12Draft12;
    statements::printReport([&] { return salesReport(services::mainDb(), *request, ReportForm::Print); }, fonts);
}

} // namespace sales
