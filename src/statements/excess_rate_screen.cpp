/*
 * Builds the RPT_EXCESS_RATE_AMOUNT screen: a boxed panel with the dates, a Buffalo/Cow choice,
 * the dairy and centre rate boxes, and View and Print buttons, beside the list that shows the
 * report. Both buttons go through checkedRequest, which checks the rate boxes before the dates and
 * packs the texts as typed into an ExcessRateRequest. View fills List1 with the View form of
 * excessRateLines, and print hands the Print form to printReport. Buffalo starts checked, so the
 * milk type is "B" unless Cow is chosen.
 */
#include "statements/excess_rate_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statements {
namespace {

// A centred red bold caption placed above a rate box.
QLabel *rateCaption(QWidget *parent, const char *name, const QString &caption)
{
    QLabel *label = captionLabel(parent, name, caption);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return label;
}

// A centred line edit with ui::decimalKeyFilter and ui::focusHighlight applied. Its text reaches
// the report as typed; only its leading number enters the figures.
QLineEdit *rateBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    ui::decimalKeyFilter(box);
    ui::focusHighlight(box);
    return box;
}

} // namespace

ExcessRateScreen::ExcessRateScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RPT_EXCESS_RATE_AMOUNT"));
    useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(titleLabel(this, QStringLiteral("EXCESS RATE AMOUNT REPORT.")), 0, 0, 1, 2);

    auto *Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    auto *frame = new QVBoxLayout(Frame2);
    dtpFromDateConsolidated = datePicker(Frame2, "dtpFromDateConsolidated");
    dtpToDateConsolidated = datePicker(Frame2, "dtpToDateConsolidated");
    frame->addWidget(captionLabel(Frame2, "Label5", QStringLiteral("From Date .")));
    frame->addWidget(dtpFromDateConsolidated);
    frame->addWidget(captionLabel(Frame2, "Label4", QStringLiteral("To Date .")));
    frame->addWidget(dtpToDateConsolidated);
    frame->addWidget(horizontalRule(Frame2));

    // The group makes Buffalo and Cow exclusive, so exactly one is checked once Buffalo is set
    // below.
    auto *milk = new QButtonGroup(Frame2);
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame2);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame2);
    optCow->setObjectName(QStringLiteral("optCow"));
    auto *milkRow = new QHBoxLayout;
    for (QRadioButton *b : {optBuffalo, optCow}) {
        b->setStyleSheet(QStringLiteral("color: darkblue; font-weight: bold;"));
        milk->addButton(b);
        milkRow->addWidget(b);
    }
    frame->addLayout(milkRow);
    frame->addWidget(horizontalRule(Frame2));

    txtDairyKGFATRate = rateBox(Frame2, "txtDairyKGFATRate");
    txtCenterRate = rateBox(Frame2, "txtCenterRate");
    frame->addWidget(rateCaption(Frame2, "Label6", QStringLiteral("Dairy Rate")));
    frame->addWidget(txtDairyKGFATRate);
    frame->addWidget(rateCaption(Frame2, "Label2", QStringLiteral("Center Rate")));
    frame->addWidget(txtCenterRate);
    frame->addWidget(horizontalRule(Frame2));

    Command1 = commandButton(Frame2, "Command1", QStringLiteral("View"));
    Command4 = commandButton(Frame2, "Command4", QStringLiteral("Print"));
    frame->addLayout(buttonRow(Command1, Command4));
    frame->addStretch();
    const PanelTail tail = placePanelExitAndList(outer, this, Frame2, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    List1->setFont(QFont(QStringLiteral("Arial Narrow"), 9));
    resize(980, 620);

    optBuffalo->setChecked(true);
    enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    enterMoves(dtpToDateConsolidated, optBuffalo);
    // Either milk button passes on to the dairy rate box.
    enterMoves(optBuffalo, txtDairyKGFATRate);
    enterMoves(optCow, txtDairyKGFATRate);
    enterMoves(txtDairyKGFATRate, txtCenterRate);
    enterMoves(txtCenterRate, Command1);
    for (QPushButton *b : {Command1, Command4})
        ui::enterPressesButton(b);
    // The explicit tab chain runs in panel order: dates, milk type, rates, buttons, exit, then the
    // list.
    const QList<QWidget *> tabs{dtpFromDateConsolidated,
                                dtpToDateConsolidated,
                                optBuffalo,
                                optCow,
                                txtDairyKGFATRate,
                                txtCenterRate,
                                Command1,
                                Command4,
                                cmdExit,
                                List1};
    // Starting at 1 chains each widget after the one before it, so ten widgets give nine
    // setTabOrder calls.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

std::optional<ExcessRateRequest> ExcessRateScreen::checkedRequest()
{
    // The dairy rate is checked first: with both boxes empty only its message shows, and focus
    // goes to it.
    if (txtDairyKGFATRate->text().isEmpty()) {
        services::critical(kEnterDairyRate);
        txtDairyKGFATRate->setFocus();
        return std::nullopt;
    }
    if (txtCenterRate->text().isEmpty()) {
        services::critical(kEnterCenterRate);
        txtCenterRate->setFocus();
        return std::nullopt;
    }
    // The dates are checked only after both rates are filled.
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    // The rate texts are stored unparsed; the report reads the number at their start and prints
    // the texts themselves on its rates line.
    return ExcessRateRequest{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                             optCow->isChecked() ? QStringLiteral("C") : QStringLiteral("B"), txtDairyKGFATRate->text(),
                             txtCenterRate->text()};
}

void ExcessRateScreen::view()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // The View form gives the wide rules and no signature block.
    viewReport(List1, [&] { return excessRateLines(services::mainDb(), *request, ReportForm::View); });
}

void ExcessRateScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // The Print form gives the 89-dash rules and ends with the signature block.
    printReport([&] { return excessRateLines(services::mainDb(), *request, ReportForm::Print); }, ui::kDraft15Draft12);
}

} // namespace statements
