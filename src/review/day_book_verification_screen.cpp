#include "review/day_book_verification_screen.h"

#include "review/instant_day_book_screen.h"
#include "review/verification_frame_screen.h"
#include "review/work_table.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "store/work_tables.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QPushButton>

namespace review {

DayBookVerificationScreen::DayBookVerificationScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("DAY BOOK MULITIPLE ENTRY VERIFICATION AND DELETION SCREEN"));
    setFont(reviewFont());
    setFixedSize(10395 / 15, 7335 / 15);

    flgEntryGrid = receiptGrid(this, "flgEntryGrid", twips(120, 120, 10095, 3255));
    flgCow = receiptGrid(this, "flgCow", twips(120, 3480, 10095, 3135));
    // Below the cow grid, where the operator can see it; Esc presses it too.
    cmdExit = reviewExitButton(this, twips(2760, 6720, 5175, 495));

    ui::gridFocusMark(flgEntryGrid, ui::GridMarkForm::Mark);
    ui::gridFocusMark(flgCow, ui::GridMarkForm::ResetOnly);
    for (auto [grid, type] : {std::pair{flgEntryGrid, QStringLiteral("B")}, std::pair{flgCow, QStringLiteral("C")}}) {
        connect(grid, &QTableWidget::cellClicked, this,
                ui::guarded([this, grid](int row) { selectRow(grid, row + 1); }));
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                ui::guarded([this, grid, type](int row) { deleteRow(grid, row + 1, type); }));
    }
    placeFixedReviewScreen(this);
    fillVerificationGrids();
}

void DayBookVerificationScreen::fillVerificationGrids()
{
    review::fillVerificationGrids(flgEntryGrid, flgCow);
}

void DayBookVerificationScreen::selectRow(ui::Grid *grid, int row)
{
    if (auto chosen = chooseRow(grid, row))
        selectedRecordNo_ = chosen->receipt.recordNo;
}

void DayBookVerificationScreen::deleteRow(ui::Grid *grid, int row, const QString &milkType)
{
    // The receipt deleted is the one on the row: its own date, session and record
    // number, whatever date and session another screen has handed over since.
    if (row < 1 || grid->textMatrix(row, 1).isEmpty()) {
        services::critical(kInvalidRecord);
        return;
    }
    const QString session = grid->textMatrix(row, 6);
    if (session != u"AM" && session != u"PM") {
        services::critical(kInvalidMilkSession);
        return;
    }
    const QDate date = QDate::fromString(grid->textMatrix(row, 2), QStringLiteral("dd/MM/yyyy"));
    const double recordNo = services::leadingNumber(grid->textMatrix(row, 12));
    selectedRecordNo_ = recordNo;
    if (softDeleteReceipt(services::mainDb(), date, session, milkType, recordNo, services::now()) ==
        SoftDeleteResult::NotFound) {
        services::critical(kInvalidRecord);
        return;
    }
    fillVerificationGrids();
}

bool collectMultipleEntries(const QDate &receiptDate, QComboBox *session)
{
    if (!handOverSession(receiptDate, session))
        return false;
    try {
        collectDoubleEntries(services::mainDb(), receiptDate, session->currentText());
    } catch (...) {
        // The caller learns that nothing was collected and shows no screen.
        services::critical(services::currentErrorText());
        return false;
    }
    return true;
}

void showDoubleEntries(const QDate &receiptDate, QComboBox *session)
{
    if (!collectMultipleEntries(receiptDate, session))
        return;
    // A screen left open from an earlier collection would otherwise show rows that no
    // longer stand in the work table.
    const bool wasOpen = ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")) != nullptr;
    auto *screen = qobject_cast<DayBookVerificationScreen *>(ui::showScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));
    if (screen && wasOpen)
        screen->fillVerificationGrids();
}

} // namespace review
