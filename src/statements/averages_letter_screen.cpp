/*
 * Takes a From and To date and applies the fortnight rule to the two pickers when either loses the
 * focus. On View or Print it checks the dates and builds the averages letter from the main
 * database, with the society name held in the app state. closing_ is set by the closing hook and
 * read by the focus-lost hooks, so the rule does not run while the screen closes. The letter is
 * built from the pickers' dates as they stand at the click.
 */
#include "statements/averages_letter_screen.h"

#include "masters/screen_parts.h"
#include "services/app_state.h"
#include "services/database.h"
#include "statements/fortnight.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace statements {

// Unlike the abstract screen, this one has no title label and sets no starting focus.
AveragesLetterScreen::AveragesLetterScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("FN STATEMENT - RECOVERIES - AVERAGES REPORT"));
    useReportFont(this);
    auto *outer = new QGridLayout(this);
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
    Command1 = commandButton(panel, "Command1", QStringLiteral("View"));
    Command4 = commandButton(panel, "Command4", QStringLiteral("Print"));
    frame->addLayout(buttonRow(Command1, Command4));
    frame->addStretch();
    const PanelTail tail = placePanelExitAndList(outer, this, panel, 0);
    cmdExit = tail.exit;
    List1 = tail.list;
    // The letter shows in the screen's own font.
    List1->setFont(font());
    resize(700, 460);

    enterMoves(dtpFromDateConsolidated, Command1);
    for (QPushButton *b : {Command1, Command4})
        ui::enterPressesButton(b);
    setTabOrder(dtpFromDateConsolidated, dtpToDateConsolidated);
    setTabOrder(dtpToDateConsolidated, Command1);
    setTabOrder(Command1, Command4);
    setTabOrder(Command4, cmdExit);
    // The pickers lose the focus as the screen closes too: no rule then.
    ui::onClosing(this, [this] { closing_ = true; });
    for (QDateEdit *picker : {dtpFromDateConsolidated, dtpToDateConsolidated})
        ui::onFocusLost(picker, [this] {
            if (!closing_)
                applyFortnightRule(dtpFromDateConsolidated, dtpToDateConsolidated);
        });
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

bool AveragesLetterScreen::datesAccepted()
{
    // Leaving the From picker for the button has already said why a date is refused.
    if (!fortnightDates(dtpFromDateConsolidated->date()))
        return false;
    // The rule's own result is not checked here: the From date has already passed fortnightDates
    // above. The rule runs so that the pickers hold its dates before the range check decides.
    applyFortnightRule(dtpFromDateConsolidated, dtpToDateConsolidated);
    return ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1);
}

void AveragesLetterScreen::view()
{
    if (!datesAccepted())
        return;
    // View and Print both pass the society name kept in the app state. The letter's body uses that
    // name, while its account line reads the society from the database.
    viewReport(List1, [&] {
        return averagesLetterLines(services::mainDb(), dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(),
                                   services::appState().societyName, ReportForm::View);
    });
}

void AveragesLetterScreen::print()
{
    if (!datesAccepted())
        return;
    // Only the print setting differs from View: kDraft15Draft12 here, where the abstract letter
    // prints with kDraft12Draft12.
    printReport(
        [&] {
            return averagesLetterLines(services::mainDb(), dtpFromDateConsolidated->date(),
                                       dtpToDateConsolidated->date(), services::appState().societyName,
                                       ReportForm::Print);
        },
        ui::kDraft15Draft12);
}

} // namespace statements
