#include "review/day_book_verification_screen.h"

#include "review/instant_day_book_screen.h"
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
#include <QFont>
#include <QPushButton>

namespace review {
namespace {

const QString kInvalidRecord = QStringLiteral("Invalid Record");

const QString kVerificationFormat = QStringLiteral(
    "|^ Rec No |^ Receipt Date  |^ PR No    |Pr Name         |^ Milk |^ AM/PM |^ Ltrs           |^ LR   |^ FAT "
    "|^ Rate      |^ Amount        |^ Rec No");

// Twips of the system's layout; 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

} // namespace

DayBookVerificationScreen::DayBookVerificationScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("DAY BOOK MULITIPLE ENTRY VERIFICATION AND DELETION SCREEN"));
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(10395 / 15, 7335 / 15);

    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    flgEntryGrid->setGeometry(twips(120, 120, 10095, 3255));
    flgCow = new ui::Grid(this);
    flgCow->setObjectName(QStringLiteral("flgCow"));
    flgCow->setGeometry(twips(120, 3480, 10095, 3135));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    QFont bold = font;
    bold.setBold(true);
    cmdExit->setFont(bold);
    // Below the cow grid, where the operator can see it; Esc presses it too.
    cmdExit->setGeometry(twips(2760, 6720, 5175, 495));
    ui::exitButton(cmdExit, this, ui::ExitForm::ForcesShortDate);
    ui::escapePresses(cmdExit, this);

    ui::gridFocusMark(flgEntryGrid, ui::GridMarkForm::Mark);
    ui::gridFocusMark(flgCow, ui::GridMarkForm::ResetOnly);
    for (auto [grid, type] : {std::pair{flgEntryGrid, QStringLiteral("B")}, std::pair{flgCow, QStringLiteral("C")}}) {
        connect(grid, &QTableWidget::cellClicked, this,
                ui::guarded([this, grid](int row) { selectRow(grid, row + 1); }));
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                ui::guarded([this, grid, type](int row) { deleteRow(grid, row + 1, type); }));
    }
    ui::placeForm(this);
    fillVerificationGrids();
}

void DayBookVerificationScreen::fillVerificationGrids()
{
    for (auto [grid, type] : {std::pair{flgEntryGrid, QStringLiteral("B")}, std::pair{flgCow, QStringLiteral("C")}}) {
        grid->setRows(2);
        grid->clearCells();
        // A grid that cannot be filled is said in the critical box and stays empty; the
        // other grid is filled all the same.
        ui::runGuarded([grid, type] {
            QSqlQuery rows = store::doubleEntryRows(services::mainDb(), type);
            ui::fillGridFromRecordset(rows, *grid);
        });
        grid->setFormatString(kVerificationFormat);
    }
}

void DayBookVerificationScreen::selectRow(ui::Grid *grid, int row)
{
    if (row < 1 || grid->textMatrix(row, 1).isEmpty())
        return;
    selectedRecordNo_ = services::leadingNumber(grid->textMatrix(row, 12));
    ui::markGridCell(grid, row, grid->col(), true);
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
        services::critical(QStringLiteral("Invalid Milk Session"));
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
