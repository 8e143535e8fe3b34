/*
 * Collects a period, a milk type and, for the Report kind only, a typed dairy rate, then checks
 * them into a DairyRegisterRequest. The kind chosen at construction decides whether
 * dairyRegisterReport or dairyRegister builds the lines, always from the main database. View puts
 * the View form of the lines in the list on the screen; Print sends the Print form with a font
 * pair chosen by the kind. The rate field exists only for the Report kind, and its null pointer is
 * what later code tests instead of the kind.
 */
#include "sales/dairy_register_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_output.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sales {

// Only the Report kind creates txtDairyRate. For the Register it stays null, which checkedRequest
// relies on to skip the rate check and send a null rate text.
DairyRegisterScreen::DairyRegisterScreen(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("DAIRY REGISTER REPORT"));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(statements::titleLabel(this, QStringLiteral("DAIRY REGISTER REPORT .")), 0, 0, 1, 2);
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
    // Both milk buttons share one group, so checking one clears the other.
    auto *milk = new QButtonGroup(Frame2);
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame2);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame2);
    optCow->setObjectName(QStringLiteral("optCow"));
    for (QRadioButton *b : {optBuffalo, optCow}) {
        milk->addButton(b);
        frame->addWidget(b);
    }
    if (kind_ == Kind::Report) {
        frame->addWidget(statements::captionLabel(Frame2, "Label1", QStringLiteral("Dairy Rate")));
        txtDairyRate = masters::textField("txtDairyRate", Frame2);
        txtDairyRate->setAlignment(Qt::AlignCenter);
        ui::decimalKeyFilter(txtDairyRate);
        frame->addWidget(txtDairyRate);
    }
    frame->addWidget(statements::horizontalRule(Frame2));
    Command1 = statements::commandButton(Frame2, "Command1", QStringLiteral("View"));
    Command4 = statements::commandButton(Frame2, "Command4", QStringLiteral("Print"));
    frame->addLayout(statements::buttonRow(Command1, Command4));
    frame->addStretch();
    const statements::PanelTail tail = statements::placePanelExitAndList(outer, this, Frame2, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    List1->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    List1->setMinimumSize(720, 420);

    // Buffalo starts checked, so a request has a milk type before the user picks one.
    optBuffalo->setChecked(true);
    statements::enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    for (QPushButton *b : {Command1, Command4})
        ui::enterPressesButton(b);
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    // A screen of fixed size that stays where it opened.
    masters::placeFixedScreen(this);
}

// Returns nothing when the date-range check fails, when the Report's rate field is empty (after a
// message and focus on that field), or when neither milk type is checked. The rate goes into the
// request exactly as typed.
std::optional<DairyRegisterRequest> DairyRegisterScreen::checkedRequest()
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    if (txtDairyRate && txtDairyRate->text().isEmpty()) {
        services::critical(QStringLiteral("Enter Dairy Rate"));
        txtDairyRate->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (!optBuffalo->isChecked() && !optCow->isChecked())
        return std::nullopt;
    return DairyRegisterRequest{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(), optBuffalo->isChecked(),
                                txtDairyRate ? txtDairyRate->text() : QString()};
}

QStringList DairyRegisterScreen::lines(const DairyRegisterRequest &request, ReportForm form) const
{
    // Both builders take the same request; a Register request carries a null rate text, which
    // dairyRegister never reads.
    return kind_ == Kind::Report ? dairyRegisterReport(services::mainDb(), request, form)
                                 : dairyRegister(services::mainDb(), request, form);
}

void DairyRegisterScreen::view()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // Both View and Print run checkedRequest first, so an unchecked request builds no lines.
    statements::viewReport(List1, [&] { return lines(*request, ReportForm::View); });
}

void DairyRegisterScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // The font pair depends only on the kind, and both kinds print the Print form of their lines.
    const ui::FontPair fonts = kind_ == Kind::Report ? ui::kDraft20Draft20 : ui::kDraft20Draft15;
    statements::printReport([&] { return lines(*request, ReportForm::Print); }, fonts);
}

} // namespace sales
