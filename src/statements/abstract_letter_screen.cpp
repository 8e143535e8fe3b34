/*
 * Collects a fortnight's From and To dates, the three amount boxes and the transport choice, and
 * turns them into an AbstractLetterRequest that abstractLetterLines writes into the list or sends
 * to the printer. Each of the two shown pickers runs the fortnight rule as it loses the focus, and
 * that rule fills the two hidden pickers with the previous fortnight. checkedRequest runs the rule
 * once more before it reads all four dates, so View and Print carry a previous period worked from
 * the From date as it stands at the click. closing_ is set by the closing hook and read by the
 * focus-lost hooks, so the rule is skipped while the screen goes away.
 */
#include "statements/abstract_letter_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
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

// A bare line edit with its object name. Only the centre transport box gets the digit filter
// below, so the dairy transport and arrears boxes take any typed text.
QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

AbstractLetterScreen::AbstractLetterScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("ABSTRACT REPORT"));
    useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(titleLabel(this, QStringLiteral("ABSTRACT REPORT .")), 0, 0, 1, 2);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame2"));
    panel->setFrameShape(QFrame::Box);
    auto *frame = new QVBoxLayout(panel);
    dtpFromDateConsolidated = datePicker(panel, "dtpFromDateConsolidated");
    dtpToDateConsolidated = datePicker(panel, "dtpToDateConsolidated");
    frame->addWidget(captionLabel(panel, "Label5", QStringLiteral("From Date .")));
    frame->addWidget(dtpFromDateConsolidated);
    frame->addWidget(captionLabel(panel, "Label4", QStringLiteral("To Date .")));
    frame->addWidget(dtpToDateConsolidated);
    // The previous fortnight that the rule derives is kept but never shown.
    dtpLastFortNightFromDate = datePicker(panel, "dtpLastFortNightFromDate");
    dtpLastFortNightToDate = datePicker(panel, "dtpLastFortNightToDate");
    dtpLastFortNightFromDate->hide();
    dtpLastFortNightToDate->hide();

    txtCenterTransport = amountBox(panel, "txtCenterTransport");
    ui::digitKeyFilter(txtCenterTransport);
    txtDairyTransport = amountBox(panel, "txtDairyTransport");
    txtArrears = amountBox(panel, "txtArrears");
    frame->addWidget(captionLabel(panel, "Label6", QStringLiteral("Transportation")));
    frame->addWidget(txtCenterTransport);
    frame->addWidget(captionLabel(panel, "Label7", QStringLiteral("Dairy Transport")));
    frame->addWidget(txtDairyTransport);
    frame->addWidget(captionLabel(panel, "Label8", QStringLiteral("Arrears")));
    frame->addWidget(txtArrears);

    // The group makes the two transport buttons exclusive. With Transport starts unchecked, so
    // withTransport is false until it is picked.
    auto *transport = new QButtonGroup(panel);
    optWithTrasport = new QRadioButton(QStringLiteral("With Transport"), panel);
    optWithTrasport->setObjectName(QStringLiteral("optWithTrasport"));
    optWithOutTransport = new QRadioButton(QStringLiteral("WithOut Transport"), panel);
    optWithOutTransport->setObjectName(QStringLiteral("optWithOutTransport"));
    for (QRadioButton *b : {optWithTrasport, optWithOutTransport}) {
        transport->addButton(b);
        frame->addWidget(b);
    }
    Command1 = commandButton(panel, "Command1", QStringLiteral("View"));
    Command4 = commandButton(panel, "Command4", QStringLiteral("Print"));
    frame->addLayout(buttonRow(Command1, Command4));
    frame->addStretch();
    const PanelTail tail = placePanelExitAndList(outer, this, panel, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    resize(700, 460);

    optWithOutTransport->setChecked(true);
    enterMoves(dtpFromDateConsolidated, Command1);
    for (QPushButton *b : {Command1, Command4})
        ui::enterPressesButton(b);
    // Each widget tabs to the next, so ten widgets give nine links from the From picker to Exit.
    // The hidden pickers are left out of the chain.
    const QList<QWidget *> tabs{
        dtpFromDateConsolidated, dtpToDateConsolidated, txtCenterTransport, txtDairyTransport, txtArrears,
        optWithTrasport,         optWithOutTransport,   Command1,           Command4,          cmdExit};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
    // The pickers lose the focus as the screen closes too: no rule then.
    ui::onClosing(this, [this] { closing_ = true; });
    for (QDateEdit *picker : {dtpFromDateConsolidated, dtpToDateConsolidated})
        ui::onFocusLost(picker, [this] {
            if (!closing_)
                applyFortnightRule();
        });
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
    dtpFromDateConsolidated->setFocus();
}

// Returns the rule's verdict: the focus-lost hooks ignore it, and checkedRequest refuses the
// request on false.
bool AbstractLetterScreen::applyFortnightRule()
{
    return statements::applyFortnightRule(dtpFromDateConsolidated, dtpToDateConsolidated, dtpLastFortNightFromDate,
                                          dtpLastFortNightToDate);
}

std::optional<AbstractLetterRequest> AbstractLetterScreen::checkedRequest()
{
    // Leaving the From picker for the button has already said why a date is refused.
    if (!fortnightDates(dtpFromDateConsolidated->date()))
        return std::nullopt;
    // The rule runs again here so the hidden previous-fortnight pickers match the present From
    // date, and only then is the date range checked.
    if (!applyFortnightRule() || !ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    // An empty box is written back as "0" in the box itself, so the list and the request both see
    // 0 and not an empty text. Typed text is left as it is.
    for (QLineEdit *box : {txtCenterTransport, txtDairyTransport, txtArrears})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    // The period takes the dates in the order current From, current To, previous From, previous
    // To, all read after the rule has run.
    return AbstractLetterRequest{{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                                  dtpLastFortNightFromDate->date(), dtpLastFortNightToDate->date()},
                                 txtCenterTransport->text(),
                                 txtDairyTransport->text(),
                                 txtArrears->text(),
                                 optWithTrasport->isChecked()};
}

void AbstractLetterScreen::view()
{
    const auto request = checkedRequest();
    // A refused request leaves the list as it was.
    if (!request)
        return;
    viewReport(List1, [&] { return abstractLetterLines(services::mainDb(), *request, ReportForm::View); });
}

void AbstractLetterScreen::print()
{
    const auto request = checkedRequest();
    if (!request)
        return;
    // This is the same request as View, built in the Print form with the kDraft12Draft12 print
    // setting.
    printReport([&] { return abstractLetterLines(services::mainDb(), *request, ReportForm::Print); },
                ui::kDraft12Draft12);
}

} // namespace statements
