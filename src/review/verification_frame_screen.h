#pragma once
// What the day book review screens share: the receipt grids with their columns, the
// reading of a row's receipt back from its cells, the session checks of a delete, and
// the date picker, session box and buttons of their frame.

#include "store/work_tables.h"

#include <QList>
#include <QRect>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QFont;
class QPushButton;
class QWidget;

namespace ui {
class Grid;
}

namespace review {

const QString kInvalidRecord = QStringLiteral("Invalid Record");
const QString kSelectMilkSession = QStringLiteral("Select Milk Session");
const QString kInvalidMilkSession = QStringLiteral("Invalid Milk Session");

// The grid format of the receipt grids; the AM-PM screen heads column 0 "S No".
const QString kVerificationFormat = QStringLiteral(
    "|^ Rec No |^ Receipt Date  |^ PR No    |Pr Name         |^ Milk |^ AM/PM |^ Ltrs           |^ LR   |^ FAT "
    "|^ Rate      |^ Amount        |^ Rec No");

// Twips of the system's layout; 15 to a pixel.
QRect twips(int left, int top, int width, int height);

// "Bookman Old Style" 8.25, the review screens' font.
QFont reviewFont();

ui::Grid *receiptGrid(QWidget *screen, const char *name, const QRect &geometry);

// A bold button; Enter presses it when it has the focus.
QPushButton *boldButton(QWidget *screen, const char *name, const QString &caption, const QRect &geometry,
                        const QString &background = {});

// "Exit": sets the short-date format and closes the screen; Esc presses it too.
QPushButton *reviewExitButton(QWidget *screen, const QRect &geometry);

// Places the review screen (PlaceForm) in its fixed frame: no minimise or maximise box,
// its size fixed, not movable, so the operator finds it where it opened.
void placeFixedReviewScreen(QWidget *screen);

// The receipt date, today when the screen opens.
QDateEdit *receiptDatePicker(QWidget *screen, const QRect &geometry);

// The session box with "AM" and "PM", its text the clock's half of the day.
QComboBox *sessionBox(QWidget *screen, const QRect &geometry);

// Empties the grid and fills it from the rows that `select` reads; a grid that cannot be
// filled is said in the critical box and stays empty. The format is set in both cases.
void fillReceiptGrid(ui::Grid *grid, const std::function<QSqlQuery()> &select, const QString &format);

// FillVerificationGrids: the buffalo and the cow grid from the work table as it stands.
void fillVerificationGrids(ui::Grid *buffalo, ui::Grid *cow);

// The receipt a grid row lists, read back from its cells: its own date, session, milk
// type and record number, and its producer, litres, LR and FAT. Empty for a row without
// a receipt (the empty row of an empty grid).
struct RowReceipt {
    store::ListedReceipt receipt;
    store::ReceiptFigures figures;
};
std::optional<RowReceipt> rowReceipt(const ui::Grid *grid, int row);

// The row selection of a click: a row that lists a receipt shows the clicked cell red and
// gives its receipt; any other row changes nothing.
std::optional<RowReceipt> chooseRow(ui::Grid *grid, int row);

// What the double-click's soft delete matches besides the receipt's date, session, milk
// type and record number.
enum class RowMatch {
    RecordNo,
    Figures, // its producer, litres, LR and FAT too
};

// The double-click's soft delete. The receipt deleted is the one on the row, by its own
// values, whatever date and session the screen shows now. The session checks come first:
// an empty session gives "Select Milk Session" and any text other than "AM" or "PM"
// "Invalid Milk Session" (the focus to `sessionBox` when it is given); a row without a
// receipt is checked by the screen's session and then gives "Invalid Record", as does a
// receipt that is no longer in the day book. Returns the receipt when it was deleted
// (a receipt deleted before keeps its first deletion), nothing when refused.
std::optional<RowReceipt> deleteRowReceipt(const ui::Grid *grid, int row, const QString &screenSession,
                                           QWidget *sessionBox, RowMatch match);

// The double-click of a screen's receipt grids.
struct GridDelete {
    QComboBox *session = nullptr; // the screen's session box, shown or not
    bool focusesSession = true;   // a refused session puts the focus on the box
    RowMatch match = RowMatch::RecordNo;
    std::function<void()> refill; // the screen's grid fill after a delete
};

// Installs the frame's handlers on a screen's receipt grids, the buffalo grid first: the
// cell highlight (the buffalo grid marks its current cell, the cow grid never does), the
// row selection of a click into `selected`, and the soft delete of a double-click.
void connectReceiptGrids(QWidget *screen, const QList<ui::Grid *> &grids, RowReceipt *selected,
                         const GridDelete &onDoubleClick);

} // namespace review
