/*
 * Builds what the review screens share and wires it together. It holds the twips and font helpers,
 * the grid, button, picker and session-box builders, and the refill of a grid from a query. A
 * row's receipt is read back from its cell texts by column position, so these positions must
 * follow kVerificationFormat. connectReceiptGrids ties everything to a screen: a click reads the
 * row into the screen's selection, and a double-click goes through deleteRowReceipt and, on
 * success, the screen's refill.
 */
#include "review/verification_frame_screen.h"

#include "masters/screen_parts.h"
#include "review/session_review.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QPushButton>

namespace review {

QRect twips(int left, int top, int width, int height)
{
    // Integer division truncates each value, so 1695 twips give 113 pixels and 100 twips give 6.
    return {left / 15, top / 15, width / 15, height / 15};
}

QFont reviewFont()
{
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    return font;
}

ui::Grid *receiptGrid(QWidget *screen, const char *name, const QRect &geometry)
{
    auto *grid = new ui::Grid(screen);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(geometry);
    // Two rows: row 0 and one empty row, which rowReceipt treats as listing no receipt.
    grid->setRows(2);
    grid->setFormatString(kVerificationFormat);
    return grid;
}

QPushButton *boldButton(QWidget *screen, const char *name, const QString &caption, const QRect &geometry,
                        const QString &background)
{
    auto *button = new QPushButton(caption, screen);
    button->setObjectName(QLatin1String(name));
    QFont bold = reviewFont();
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(geometry);
    // An empty background leaves the button's default style untouched.
    if (!background.isEmpty())
        button->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    ui::enterPressesButton(button);
    return button;
}

QPushButton *reviewExitButton(QWidget *screen, const QRect &geometry)
{
    QPushButton *cmdExit = boldButton(screen, "cmdExit", QStringLiteral("Exit"), geometry);
    // This Exit also sets the short-date format as it closes; the report forms' Exit does not.
    ui::exitButton(cmdExit, screen, ui::ExitForm::ForcesShortDate);
    ui::escapePresses(cmdExit, screen);
    return cmdExit;
}

void placeFixedReviewScreen(QWidget *screen)
{
    ui::placeForm(screen);
    masters::fixedChildFrame(screen);
}

QDateEdit *receiptDatePicker(QWidget *screen, const QRect &geometry)
{
    auto *picker = new QDateEdit(services::today(), screen);
    picker->setObjectName(QStringLiteral("dtpReceiptDate"));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setGeometry(geometry);
    return picker;
}

QComboBox *sessionBox(QWidget *screen, const QRect &geometry)
{
    auto *box = new QComboBox(screen);
    box->setObjectName(QStringLiteral("cmbSession"));
    // The box is editable, so the operator can type any text. This is why every delete checks the
    // session with isMilkSession.
    box->setEditable(true);
    box->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    // Before 12:00 the box shows "AM"; from 12:00 onward it shows "PM".
    box->setEditText(services::now().time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    box->setGeometry(geometry);
    ui::comboAutoComplete(box);
    return box;
}

void fillReceiptGrid(ui::Grid *grid, const std::function<QSqlQuery()> &select, const QString &format)
{
    // The grid is reset before the query runs, so a failed select leaves the grid empty and shows
    // none of the old rows.
    grid->setRows(2);
    grid->clearCells();
    ui::runGuarded([&] {
        QSqlQuery rows = select();
        ui::fillGridFromRecordset(rows, *grid);
    });
    // The format is set again after the fill, and also when the fill failed, so the headings
    // always come back.
    grid->setFormatString(format);
}

void fillVerificationGrids(ui::Grid *buffalo, ui::Grid *cow)
{
    // The buffalo grid lists milk type "B" and the cow grid lists "C"; both read the work table as
    // it stands.
    for (auto [grid, type] : {std::pair{buffalo, QStringLiteral("B")}, std::pair{cow, QStringLiteral("C")}}) {
        // A grid that cannot be filled stays empty; the other grid is filled all the same.
        fillReceiptGrid(
            grid, [type] { return store::doubleEntryRows(services::mainDb(), type); }, kVerificationFormat);
    }
}

std::optional<RowReceipt> rowReceipt(const ui::Grid *grid, int row)
{
    // Rejects row 0, any row past the end, and any row whose Rec No cell in column 1 is empty.
    if (row < 1 || row >= grid->rows() || grid->textMatrix(row, 1).isEmpty())
        return std::nullopt;
    const auto number = [&](int col) { return services::leadingNumber(grid->textMatrix(row, col)); };
    // The columns follow kVerificationFormat: 2 is the date as dd/MM/yyyy, 6 is AM/PM, 5 is Milk
    // and 12 is Rec No. The figures come from 3 (PR No), 7 (Ltrs), 8 (LR) and 9 (FAT), each read
    // as its leading number.
    return RowReceipt{{QDate::fromString(grid->textMatrix(row, 2), QStringLiteral("dd/MM/yyyy")),
                       grid->textMatrix(row, 6), grid->textMatrix(row, 5), number(12)},
                      {number(3), number(7), number(8), number(9)}};
}

std::optional<RowReceipt> chooseRow(ui::Grid *grid, int row)
{
    auto chosen = rowReceipt(grid, row);
    // Only a row that lists a receipt marks the clicked cell.
    if (chosen)
        ui::markGridCell(grid, row, grid->col(), true);
    return chosen;
}

std::optional<RowReceipt> deleteRowReceipt(const ui::Grid *grid, int row, const QString &screenSession,
                                           QWidget *sessionBox, RowMatch match)
{
    const auto chosen = rowReceipt(grid, row);
    // The row's own session takes precedence. The screen's session is checked only for a row
    // without a receipt, which then falls through to "Invalid Record".
    const QString session = chosen ? chosen->receipt.session : screenSession;
    if (!isMilkSession(session)) {
        services::critical(session.isEmpty() ? kSelectMilkSession : kInvalidMilkSession);
        if (sessionBox)
            sessionBox->setFocus();
        return std::nullopt;
    }
    const auto deleted = [&] {
        const QSqlDatabase db = services::mainDb();
        return match == RowMatch::Figures
                   ? store::softDeleteListedReceipt(db, chosen->receipt, chosen->figures, services::now())
                   : store::softDeleteListedReceipt(db, chosen->receipt, services::now());
    };
    // The short-circuit means deleted() runs only when a receipt was read, so `chosen` is never
    // empty inside it. Only NotFound is refused; any other result counts as deleted.
    if (!chosen || deleted() == store::SoftDeleteResult::NotFound) {
        services::critical(kInvalidRecord);
        return std::nullopt;
    }
    return chosen;
}

void connectReceiptGrids(QWidget *screen, const QList<ui::Grid *> &grids, RowReceipt *selected,
                         const GridDelete &onDoubleClick)
{
    for (ui::Grid *grid : grids) {
        // Only the first grid in the list marks its current cell; the others only reset.
        ui::gridFocusMark(grid, grid == grids.first() ? ui::GridMarkForm::Mark : ui::GridMarkForm::ResetOnly);
        // The signal's row is 0-based, so it is shifted by one into the grid's numbering, where
        // row 0 never holds a receipt.
        QObject::connect(grid, &QTableWidget::cellClicked, screen, ui::guarded([grid, selected](int row) {
                             if (auto chosen = chooseRow(grid, row + 1))
                                 *selected = *chosen;
                         }));
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, screen,
                         ui::guarded([grid, selected, onDoubleClick](int row) {
                             // GridDelete::session must be set, because its text is read on every
                             // double-click, even when the box does not take the focus.
                             QComboBox *box = onDoubleClick.session;
                             if (auto deleted = deleteRowReceipt(grid, row + 1, box->currentText(),
                                                                 onDoubleClick.focusesSession ? box : nullptr,
                                                                 onDoubleClick.match)) {
                                 *selected = *deleted;
                                 // The refill and the new selection follow only a delete that
                                 // succeeded; a refused row leaves both grids and `selected` as
                                 // they were.
                                 onDoubleClick.refill();
                             }
                         }));
    }
}

} // namespace review
