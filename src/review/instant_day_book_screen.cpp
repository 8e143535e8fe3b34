/*
 * Shows and prints the instant day book for the date and session held in the app state. The screen
 * never takes them from a caller, so handOverSession has to store them before a view. Four buttons
 * view or print in producer or entry order, and the list is filled in producer order as the screen
 * opens. The free functions let entry screens refuse an empty session, hand the date and session
 * over, and open the shared RPT_DAY_BOOK_INSTANT screen or refresh it when it is already open. The
 * older day report is written into that same list.
 */
#include "review/instant_day_book_screen.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/report_file.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/report_output.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace review {
namespace {

// Prints the report lines through the report text file, by the printer mode.
void printReportLines(const QStringList &lines)
{
    // The lines go to the report text file first. close returns an error text on failure, which
    // stops the print.
    services::ReportTextFile file;
    file.writeLines(lines);
    if (const auto error = file.close()) {
        services::critical(QStringLiteral("The report was not printed: ") + *error);
        return;
    }
    // Printed in the kDraft15Draft12 printer mode.
    ui::printTextReport(ui::kDraft15Draft12);
}

const QString kInstantName = QStringLiteral("RPT_DAY_BOOK_INSTANT");

// Fixed at 1575 / 15 = 105 by 1455 / 15 = 97 pixels, tall enough for captions wrapped one word a
// line.
QPushButton *reportButton(QWidget *parent, const char *name, const QString &caption, const QString &colour)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    b->setFont(font);
    b->setFixedSize(1575 / 15, 1455 / 15);
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    return b;
}

// The pointer shows the hourglass while a report is made.
struct WaitCursor {
    // The cursor is restored when the object leaves scope, including when an exception from the
    // report read passes through.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// An empty session is refused with focus sent to the box. Otherwise the date and session go into
// the app state, where the instant day book screen reads them.
bool handOverSession(const QDate &receiptDate, QComboBox *session)
{
    if (session->currentText().isEmpty()) {
        services::critical(kSelectSession);
        session->setFocus();
        return false;
    }
    services::appState().currentReceiptDate = receiptDate;
    services::appState().currentSession = session->currentText();
    return true;
}

// Inside an MDI area the sub-window is maximized rather than the bare widget.
void openMaximized(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->showMaximized();
    else
        screen->showMaximized();
}

InstantDayBookScreen::InstantDayBookScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("INSTANT DAY BOOK REPORT"));
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto *outer = new QGridLayout(this);
    auto *Label1 = new QLabel(QStringLiteral("DAY BOOK REPORT ."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = font;
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    outer->addWidget(Label1, 0, 0, 1, 2);

    const QString lightBlue = QStringLiteral("#c0e0ff");
    const QString pink = QStringLiteral("#ffc0e0");
    Command4 = reportButton(this, "Command4", QStringLiteral("View Producer Order"), lightBlue);
    Command1 = reportButton(this, "Command1", QStringLiteral("Print Producer Order"), lightBlue);
    Command3 = reportButton(this, "Command3", QStringLiteral("       View        Entry Order"), pink);
    Command5 = reportButton(this, "Command5", QStringLiteral("Print By Entry Order"), pink);
    // Example: "       View        Entry Order" is simplified to "View Entry Order" and becomes
    // "View\nEntry\nOrder".
    for (QPushButton *b : {Command4, Command1, Command3, Command5}) {
        // The captions wrap inside the tall buttons.
        b->setText(b->text().simplified().replace(QStringLiteral(" "), QStringLiteral("\n")));
    }
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Command4, Command1, Command3, Command5})
        buttons->addWidget(b);
    buttons->addStretch();
    outer->addLayout(buttons, 1, 0);

    // A fixed-pitch font keeps the report's tab-separated columns lined up.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("Monospace"), 9));
    outer->addWidget(List1, 1, 1, 2, 1);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    outer->addWidget(cmdExit, 2, 0);
    // Column 1 and row 1 take the spare room, so the list grows with the window.
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);

    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { viewReport(ReceiptOrder::Producer); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { viewReport(ReceiptOrder::Entry); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { printReport(ReceiptOrder::Producer); }));
    connect(Command5, &QPushButton::clicked, this, ui::guarded([this] { printReport(ReceiptOrder::Entry); }));
    // Exit gets the ForcesShortDate form, and Esc presses it.
    ui::exitButton(cmdExit, this, ui::ExitForm::ForcesShortDate);
    ui::escapePresses(cmdExit, this);

    // A newly opened screen shows producer order straight away.
    viewReport(ReceiptOrder::Producer);
}

void InstantDayBookScreen::viewReport(ReceiptOrder order)
{
    // Also run at opening and by an entry screen that hands a new session over, so the
    // guard stands here rather than at the buttons alone.
    ui::runGuarded([this, order] {
        const auto &state = services::appState();
        WaitCursor wait;
        // The list uses the wider 138-dash rule.
        ui::viewTextReport(List1, instantDayBookLines(services::mainDb(), state.currentReceiptDate,
                                                      state.currentSession, order, kListRule));
    });
}

void InstantDayBookScreen::printReport(ReceiptOrder order)
{
    const auto &state = services::appState();
    QStringList lines;
    {
        // A report that could not be read whole is never printed as if it were: the
        // error ends the handler before the report file is touched.
        WaitCursor wait;
        // The print uses the 81-dash rule to fit the page.
        lines =
            instantDayBookLines(services::mainDb(), state.currentReceiptDate, state.currentSession, order, kPrintRule);
    }
    // Runs after the wait cursor is restored, so any message box shows the normal pointer.
    printReportLines(lines);
}

void showInstantDayBook(const QDate &receiptDate, QComboBox *session)
{
    if (!handOverSession(receiptDate, session))
        return;
    // A screen left open from an earlier session would otherwise go on showing that one.
    const bool wasOpen = ui::openScreen(kInstantName) != nullptr;
    auto *screen = qobject_cast<InstantDayBookScreen *>(ui::showScreen(kInstantName));
    if (screen && wasOpen)
        screen->viewReport(ReceiptOrder::Producer);
}

void showOlderDayReport(const QDate &receiptDate, QComboBox *session)
{
    services::appState().currentReceiptDate = receiptDate;
    services::appState().currentSession = session->currentText();
    if (!handOverSession(receiptDate, session))
        return;
    QStringList lines;
    try {
        // Reads with the passed date and the box's session directly, not from the app state.
        lines = olderDayReportLines(services::mainDb(), receiptDate, session->currentText());
    } catch (...) {
        // Called from the older entry screen's button: the error is said here and the
        // list is left as it was.
        services::critical(services::currentErrorText());
        return;
    }
    // If the screen is new, its producer-order view from the constructor is replaced at once by
    // the older report's lines.
    if (auto *screen = qobject_cast<InstantDayBookScreen *>(ui::showScreen(kInstantName)))
        ui::viewTextReport(screen->list(), lines);
}

} // namespace review
