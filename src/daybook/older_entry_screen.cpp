/*
 * Sets up the older manual entry screen on top of EntryScreen: Enter moves and leave checks at
 * construction, a receipt date taken from the grid's chosen row, and its own delete, slip and day
 * report. The chosen date lets delete and reprint reach the receipt of that row's day rather than
 * the date picker's. registerOlderEntryScreen creates the screen on demand and queues its load, so
 * the load runs only after the factory has returned the screen.
 */
#include "daybook/older_entry_screen.h"

#include "daybook/entry_draft.h"
#include "daybook/slip_printing.h"
#include "review/instant_day_book.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace daybook {

OlderEntryScreen::OlderEntryScreen(QWidget *parent) : EntryScreen(olderEntry(), parent)
{
    Command2->setText(QStringLiteral("View Day Book"));
    installFieldChecks();

    // currentCellChanged gives row -1 when no cell is current; the +1 turns that into 0, which
    // noteChosenRow ignores.
    connect(flgEntryGrid, &QTableWidget::currentCellChanged, this,
            ui::guarded([this](int row) { noteChosenRow(row + 1); }));
    connect(flgEntryGrid, &QTableWidget::cellClicked, this, ui::guarded([this](int row) { noteChosenRow(row + 1); }));
}

void OlderEntryScreen::installFieldChecks()
{
    using namespace services;
    using namespace ui;
    // Left arrow empties litres, LR and FAT as it leaves them, so a receipt typed over
    // again starts from empty fields.
    const auto clearingMove = [](QWidget *next, QWidget *previous) {
        EnterMove move;
        move.form = EnterForm::GuardedClearing;
        move.next = next;
        move.previous = previous;
        return move;
    };
    enterMovesFocus(txtLtrs, clearingMove(txtLR, txtProducerNo));
    enterMovesFocus(txtLR, clearingMove(txtFat, txtLtrs));
    enterMovesFocus(txtFat, clearingMove(cmdSave, txtLR));

    // Leaving litres when they are empty or "0", or when no milk type is set, zeroes both milk
    // progress bars; the check always returns true, so the focus moves on.
    leaveCheck(txtLtrs, [this] {
        if (txtLtrs->text().isEmpty() || txtLtrs->text() == u"0" || txtMilkType->text().isEmpty()) {
            prgBuffaloMilk->setValue(0);
            prgCowMilk->setValue(0);
        }
        return true;
    });
    checkOnLeave(txtLR, &olderLrLeaveCheck);
    checkOnLeave(txtFat, &olderFatLeaveCheck);
}

void OlderEntryScreen::noteChosenRow(int gridRow)
{
    // Row 0 and rows with an empty date column keep the previous choice.
    if (gridRow < 1 || flgEntryGrid->textMatrix(gridRow, 1).isEmpty())
        return;
    // A date that does not parse gives an invalid QDate, and delete and reprint then use the
    // picker's date.
    chosenDate_ = QDate::fromString(flgEntryGrid->textMatrix(gridRow, 1), QStringLiteral("dd/MM/yyyy"));
}

void OlderEntryScreen::deleteRecord()
{
    if (txtRecordNo->text().isEmpty()) {
        services::critical(kSelectRecordToDelete);
        return;
    }
    // The receipt chosen in the grid, by its own date: a date changed after the choice
    // must not reach another day's receipt that has the same number.
    const QDate date = chosenDate_.isValid() ? chosenDate_ : dtpReceiptDate->date();
    // The record number is read as its leading number. A false return is reported and leaves the
    // boxes and the chosen date as they were.
    if (!store::softDeleteRecord(services::mainDb(), date, services::leadingNumber(txtRecordNo->text()),
                                 services::now())) {
        services::critical(kNoRecordSelectedToDelete);
        return;
    }
    for (QLineEdit *box : {txtRecordNo, txtProducerNo, txtLtrs, txtFat, txtLR, txtSnf, txtRate, txtAmount})
        box->clear();
    // The choice is cleared, so the next delete or reprint uses the picker's date until a row is
    // chosen again.
    chosenDate_ = QDate();
    loadEntryGrid();
    loadLastGrid();
}

void OlderEntryScreen::viewReport()
{
    // The date and session are stored in the app state before handOverSession; its false result
    // stops the report.
    services::appState().currentReceiptDate = dtpReceiptDate->date();
    services::appState().currentSession = cmbSession->currentText();
    if (!handOverSession())
        return;
    const QStringList lines =
        review::olderDayReportLines(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText());
    // If showScreen gives null, or the report has no List1, the lines are not shown.
    QWidget *report = ui::showScreen(kInstantDayBook);
    if (auto *list = report ? report->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr)
        ui::viewTextReport(list, lines);
}

void OlderEntryScreen::printSlip(int recordNo)
{
    if (const auto failure = printOlderSlip(services::mainDb(), dtpReceiptDate->date(), recordNo))
        services::critical(*failure);
}

void OlderEntryScreen::reprintSlip()
{
    if (txtRecordNo->text().isEmpty()) {
        services::critical(kSelectRecordToPrint);
        return;
    }
    // The row chosen in the grid carries its own receipt date.
    const QDate date = chosenDate_.isValid() ? chosenDate_ : dtpReceiptDate->date();
    if (const auto failure = printOlderSlip(services::mainDb(), date, services::leadingNumber(txtRecordNo->text())))
        services::critical(*failure);
}

void registerOlderEntryScreen()
{
    ui::registerScreen(QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR"),
                       {[] {
                            auto *screen = new OlderEntryScreen;
                            screen->setObjectName(QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR"));
                            QMetaObject::invokeMethod(
                                screen, [screen] { screen->load(); }, Qt::QueuedConnection);
                            return screen;
                        },
                        ui::ScreenKind::Child});
}

} // namespace daybook
