#include "review/day_book_verification_screen.h"

#include "review/work_table.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/sql.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QFont>
#include <QPushButton>

namespace review {
namespace {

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
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row) { selectRow(grid, row + 1); });
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid, type](int row) { deleteRow(grid, row + 1, type); });
    }
    ui::placeForm(this);
    fillVerificationGrids();
}

void DayBookVerificationScreen::fillVerificationGrids()
{
    for (auto [grid, type] : {std::pair{flgEntryGrid, QStringLiteral("B")}, std::pair{flgCow, QStringLiteral("C")}}) {
        grid->setRows(2);
        grid->clearCells();
        try {
            QSqlQuery rows = services::runSql(services::mainDb(), QStringLiteral(R"(
                SELECT record_no, receipt_date, producer_no, producer_name, milk_type, milk_session, ltrs, lr, fat,
                       rate, amount, record_no
                FROM MILK_RECEIPTS_REPORT WHERE milk_type = :t ORDER BY producer_no, record_no ASC)"),
                                              {{QStringLiteral("t"), type}});
            ui::fillGridFromRecordset(rows, *grid);
        } catch (const services::SqlError &e) {
            services::critical(e.message);
        }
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
        services::critical(QStringLiteral("Invalid Record"));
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
    try {
        if (softDeleteReceipt(services::mainDb(), date, session, milkType, recordNo, services::now()) ==
            SoftDeleteResult::NotFound) {
            services::critical(QStringLiteral("Invalid Record"));
            return;
        }
    } catch (const services::SqlError &e) {
        services::critical(e.message);
        return;
    }
    fillVerificationGrids();
}

bool collectMultipleEntries(const QDate &receiptDate, QComboBox *session)
{
    if (session->currentText().isEmpty()) {
        services::critical(QStringLiteral("Select Session"));
        session->setFocus();
        return false;
    }
    services::appState().currentReceiptDate = receiptDate;
    services::appState().currentSession = session->currentText();
    try {
        collectDoubleEntries(services::mainDb(), receiptDate, session->currentText());
    } catch (const services::SqlError &e) {
        services::critical(e.message);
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
