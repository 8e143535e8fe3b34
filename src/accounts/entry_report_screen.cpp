/*
 * Builds one of three report screens, chosen by the Kind given to the constructor: the expenses
 * summary, the recoveries summary or the recoveries statement. Every action button runs its
 * handler through ui::guarded, checks the date range, then asks entry_reports for the lines, which
 * are shown in List1 or printed. The summaries get a View and Print pair for each Arrangement; the
 * statement gets only the first pair. The producer number boxes and the Buffalo and Cow choice
 * take input, but lines() reads only the two dates.
 */
#include "accounts/entry_report_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/report_file.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {
namespace {

// A producer number box that takes digits only and is highlighted while it has focus.
QLineEdit *producerBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    ui::focusHighlight(box);
    ui::digitKeyFilter(box);
    return box;
}

} // namespace

EntryReportScreen::EntryReportScreen(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    const bool expences = kind_ == Kind::Expences;
    const bool statement = kind_ == Kind::RecoveriesStatement;
    setWindowTitle(expences    ? QStringLiteral("EXPENCES REPORT")
                   : statement ? QStringLiteral("RPT_RECOVERIES_STATEMENT")
                               : QStringLiteral("RPT_RECOVERIES_SUMMERY"));
    statements::useReportFont(this);
    auto *outer = new QGridLayout(this);
    outer->addWidget(statements::titleLabel(this, expences    ? QStringLiteral("EXPENCES SUMMERY REPORT .")
                                                  : statement ? QStringLiteral("RECOVERIES STATEMENT REPORT .")
                                                              : QStringLiteral("RECOVERIES SUMMERY REPORT .")),
                     0, 0, 1, 2);
    auto *Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    // panel_ must be set before the first call to button(), which parents each new button to it.
    panel_ = Frame2;
    auto *frame = new QVBoxLayout(Frame2);
    dtpFromDateConsolidated = statements::datePicker(Frame2, "dtpFromDateConsolidated");
    dtpToDateConsolidated = statements::datePicker(Frame2, "dtpToDateConsolidated");
    auto *dates = new QGridLayout;
    dates->addWidget(statements::captionLabel(Frame2, "Label5", QStringLiteral("From Date .")), 0, 0);
    dates->addWidget(dtpFromDateConsolidated, 0, 1);
    dates->addWidget(statements::captionLabel(Frame2, "Label4", QStringLiteral("To Date .")), 1, 0);
    dates->addWidget(dtpToDateConsolidated, 1, 1);
    txtProducerNoFrom = producerBox(Frame2, "txtProducerNoFrom");
    txtProducerNoTo = producerBox(Frame2, "txtProducerNoTo");
    dates->addWidget(statements::captionLabel(Frame2, "Label6", QStringLiteral("Pr No From .")), 2, 0);
    dates->addWidget(txtProducerNoFrom, 2, 1);
    dates->addWidget(statements::captionLabel(Frame2, "Label7", QStringLiteral("Pr No To .")), 3, 0);
    dates->addWidget(txtProducerNoTo, 3, 1);
    frame->addLayout(dates);
    // The group makes Buffalo and Cow exclusive; Buffalo is checked further down.
    auto *milk = new QButtonGroup(Frame2);
    optBuffalo = new QRadioButton(QStringLiteral("Buffalo"), Frame2);
    optBuffalo->setObjectName(QStringLiteral("optBuffalo"));
    optCow = new QRadioButton(QStringLiteral("Cow"), Frame2);
    optCow->setObjectName(QStringLiteral("optCow"));
    auto *milkRow = new QHBoxLayout;
    for (QRadioButton *b : {optBuffalo, optCow}) {
        milk->addButton(b);
        milkRow->addWidget(b);
    }
    frame->addLayout(milkRow);
    frame->addWidget(statements::horizontalRule(Frame2));

    // The first pair uses the by-name arrangement; the statement does not use the arrangement at
    // all.
    QPushButton *viewButton = button("Command1", QStringLiteral("View"), [this] { view(Arrangement::ByName); });
    QPushButton *printButton = button("Command4", QStringLiteral("Print"), [this] { print(Arrangement::ByName); });
    frame->addLayout(statements::buttonRow(viewButton, printButton));
    // Only the summaries get the by-date and by-name-and-date pairs.
    if (!statement) {
        frame->addLayout(statements::buttonRow(
            button("Command6", QStringLiteral("    View     (By Date)"), [this] { view(Arrangement::ByDate); }),
            button("Command5", QStringLiteral("    Print     (By Date)"), [this] { print(Arrangement::ByDate); })));
        frame->addLayout(statements::buttonRow(
            button("Command8", expences ? QStringLiteral("View By Expences") : QStringLiteral("View By Recovery"),
                   [this] { view(Arrangement::ByNameAndDate); }),
            button("Command7", expences ? QStringLiteral("Print By Expences") : QStringLiteral("Print By Recovery"),
                   [this] { print(Arrangement::ByNameAndDate); })));
    }
    // No screen offers that payment list: its button is kept by name, hidden and disabled.
    QPushButton *payments = statements::commandButton(Frame2, "Command2", QStringLiteral("View Payment Report"));
    payments->setEnabled(false);
    payments->hide();
    // The milk centre's consolidation has no action on these screens.
    frame->addWidget(statements::commandButton(Frame2, "Command3", QStringLiteral("Milk Center Consolidated")));
    auto *ProgressBar1 = new QProgressBar(Frame2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    frame->addWidget(ProgressBar1);
    frame->addStretch();
    const statements::PanelTail tail = statements::placePanelExitAndList(outer, this, Frame2, 1);
    cmdExit = tail.exit;
    List1 = tail.list;
    List1->setFont(QFont(QStringLiteral("Arial Narrow"), 9));
    List1->setMinimumSize(600, 440);

    optBuffalo->setChecked(true);
    statements::enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    statements::enterMoves(dtpToDateConsolidated, viewButton);
    statements::enterMoves(txtProducerNoFrom, txtProducerNoTo);
    statements::enterMoves(txtProducerNoTo, payments, txtProducerNoFrom);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

// Makes a button on the panel that Enter also presses and that runs action through ui::guarded
// when clicked.
QPushButton *EntryReportScreen::button(const char *name, const QString &caption, const std::function<void()> &action)
{
    QPushButton *b = statements::commandButton(panel_, name, caption);
    ui::enterPressesButton(b);
    connect(b, &QPushButton::clicked, this, ui::guarded(action));
    return b;
}

// Returning false stops view and print before any report is read.
bool EntryReportScreen::checkedRange()
{
    return ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1);
}

// Builds the lines from the two dates only. The statement ignores the arrangement, and the
// summaries pick their book from the kind, e.g. Kind::Expences reads EntryBook::Expences.
QStringList EntryReportScreen::lines(Arrangement arrangement, ReportForm form) const
{
    const QDate from = dtpFromDateConsolidated->date();
    const QDate to = dtpToDateConsolidated->date();
    if (kind_ == Kind::RecoveriesStatement)
        return recoveriesStatement(services::mainDb(), from, to, form);
    return entrySummary(services::mainDb(), kind_ == Kind::Expences ? EntryBook::Expences : EntryBook::Recoveries,
                        arrangement, from, to, form);
}

void EntryReportScreen::view(Arrangement arrangement)
{
    // After the date check, fills List1 with the view form of the lines.
    if (!checkedRange())
        return;
    statements::viewReport(List1, [&] { return lines(arrangement, ReportForm::View); });
    // The summaries' first view leaves the report text file empty, as it always did.
    if (kind_ != Kind::RecoveriesStatement && arrangement == Arrangement::ByName)
        services::emptyReportFile();
}

void EntryReportScreen::print(Arrangement arrangement)
{
    // Print asks for the print form of the lines, whose rules are narrower than the view's.
    if (!checkedRange())
        return;
    statements::printReport([&] { return lines(arrangement, ReportForm::Print); }, ui::kDraft12Draft12);
}

} // namespace accounts
