#pragma once
// The conventions every screen follows for placing itself, marking the field that has
// the keyboard focus, filtering keys, moving on with Enter and checking and storing
// typed values. A screen states only its own parameters (which field is next, which
// list a combo accepts, which message it shows) and installs the idioms on its fields.
//
// The idioms act on real widgets: text fields (QLineEdit), combo boxes (QComboBox),
// date pickers (QDateEdit), buttons (QAbstractButton) and the data grid (Grid). Each
// field carries one small hook object that handles its events in a fixed order, so
// the idioms of one field combine: Enter and Left arrow are taken before the field
// sees them, a leave-check runs before focus moves on, key filters see only typed
// characters (text set by the program is never filtered).

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace ui {

class Grid;

// ---- PlaceForm ---------------------------------------------------------------------

// Screens open a fifth of the free height down, so the top of a form stays near
// the menu; the splash screen is centred both ways.
constexpr double kFormTopDivisor = 5.0;
constexpr double kSplashTopDivisor = 2.0;
// INCOMES_MASTER and INCOMES_ENTRY sit a little lower.
constexpr double kIncomesTopDivisor = 5.5;

// Left = (screen width - form width) / leftDivisor, Top = (screen height - form
// height) / topDivisor. A form as large as the screen (or larger) opens at 0, so its
// title bar is always reachable. DATE_TIME takes only .x() with leftDivisor 2.08;
// USER_LOGIN uses leftDivisor 1 and topDivisor 1.08.
QPoint placeFormPoint(const QSize &screen, const QSize &form, double topDivisor = kFormTopDivisor,
                      double leftDivisor = 2.0);

// Moves the screen to placeFormPoint, measured against the full size of the screen it
// is on: at once when it is showing, otherwise when it first shows (the main window
// puts a screen into its MDI sub-window only after building it). A screen inside the
// MDI area moves its sub-window, whose position is relative to the area.
void placeForm(QWidget *form, double topDivisor = kFormTopDivisor, double leftDivisor = 2.0);

// ---- FocusHighlight ----------------------------------------------------------------

// On gaining focus the whole text is selected (typing replaces it) and the background
// takes the info-background colour; on leaving it goes back to the window background.
// A text field or combo box; read-only fields follow it too.
void focusHighlight(QWidget *field);

// The gaining half of FocusHighlight applied by the program: a reading written into a
// field, even one without the focus, is shown selected on the info background.
void highlightField(QWidget *field);

// ---- Focus handlers ----------------------------------------------------------------

// The field's own work when the operator (or the program) really enters or leaves it;
// a box or popup that takes the keyboard for a while runs neither. The gaining handler
// runs before the highlight, so a reading it writes is selected; when it moves the
// focus elsewhere the field is left without its highlight. The losing handler runs
// before the field's own leaving work (its highlight going, a late leave-check).
void onFocusGained(QWidget *field, std::function<void()> handler);
void onFocusLost(QWidget *field, std::function<void()> handler);

// ---- GridFocusMark -----------------------------------------------------------------

enum class GridMarkForm {
    Mark,            // the current cell is marked when the cell changes
    MarkAlsoOnFocus, // ... and again when the grid gains focus
    ResetOnly,       // the cow grids and EXPENCES_ENTRY's flgRecoveries: never marked
    // The entry screens' receipt lists: marked when the grid gains focus; on a change of
    // cell the screen marks the new cell itself, only on a row that holds a receipt.
    MarkOnFocusOnly,
};

// The current cell's text is red at 9 points; a cell that is left, and the current
// cell when the grid loses focus, go back to the window-text colour at 8 points.
void gridFocusMark(Grid *grid, GridMarkForm form = GridMarkForm::Mark);

// Marks (red, 9 points) or resets (window text, 8 points) one cell, in grid
// coordinates (row 1 is the first data row), for grids that do their own work on a
// change of cell.
void markGridCell(Grid *grid, int row, int col, bool marked);

// ---- Key filters -------------------------------------------------------------------

enum class KeyFilter { Digits, Decimal, Letters };

// Whether a typed character reaches a field of that filter. Backspace always passes;
// every other control character is discarded.
bool keyPasses(KeyFilter filter, QChar typed);

// "0"-"9", "(" and ")": producer numbers, LR, ages, counts, mobile numbers.
void digitKeyFilter(QWidget *field);
// As digitKeyFilter, and ".": litres, FAT, SNF, rates, amounts. More than one "." may
// be typed; the screen's own checks deal with it.
void decimalKeyFilter(QWidget *field);
// "a"-"z", "A"-"Z", "(", ")" and space: the code-list masters' names. Lower case stays
// as typed; storeUpperCase does the rest at save.
void letterKeyFilter(QWidget *field);

// ---- EnterMovesFocus ---------------------------------------------------------------

enum class EnterForm {
    Plain,              // Enter: next.                      Left: reaches the field.
    TwoWay,             // Enter: next.                      Left: previous.
    Guarded,            // Enter: next when text is there.   Left: previous.
    GuardedClearing,    // Enter: next when text is there.   Left: empties, previous.
    Clearing,           // Enter: next.                      Left: empties, previous.
    GuardedForwardOnly, // Enter: next when text is there.   Left: reaches the field.
};

enum class EnterGuard {
    NotEmpty,        // the field's text is not empty
    NotEmptyNorZero, // the litres of the Ekomilk and Indiz screens: neither empty nor "0"
};

struct EnterMove {
    EnterForm form = EnterForm::Plain;
    QWidget *next = nullptr;     // none: Enter is taken and does nothing
    QWidget *previous = nullptr; // none: Left arrow is taken and does nothing
    // Emptied with the field by Left arrow in the clearing forms (the amount and type
    // fields of the accounts entry screens).
    QList<QWidget *> alsoCleared;
    EnterGuard guard = EnterGuard::NotEmpty;
    // Replaces the guard where the condition is another field (PRODUCERS_OTHER_DETAILS'
    // txtProducerNo moves on only when the name beside it is filled).
    std::function<bool()> canMoveOn;
    // VIEW_SERIAL_PORTS: an empty cmbDevice or cmbSpeed ignores Left arrow too.
    bool guardsLeftArrow = false;
};

// Enter moves to the next control, Left arrow to the previous one, as the form says.
// The field's leave-check runs first; a refused value keeps the focus. A command
// button named as a target is pressed by Enter once it has the focus.
void enterMovesFocus(QWidget *field, const EnterMove &move);

// Where Enter moves from the field, or nullptr when the field has no such move.
QWidget *enterMovesTo(QWidget *field);

// Enter on the focused button presses it.
void enterPressesButton(QAbstractButton *button);

// ---- EnterKeyTab -------------------------------------------------------------------

// Enter acts as the Tab key: focus goes to the next control in tab order.
void enterKeyTab(QWidget *field);

// ---- MirrorPickerDate --------------------------------------------------------------

// Every change of the picker writes its date as dd/MM/yyyy into the box; the screens
// build their queries from the box.
void mirrorPickerDate(QDateEdit *picker, QLineEdit *box);

// ---- ComboAutoComplete -------------------------------------------------------------

// On key release: Backspace empties the whole text; then the "0" key or an empty text
// stops; otherwise the first list entry whose first n characters equal the typed text
// (n its length, both in lower case) replaces the text and the completed rest is
// selected, so the next typed character overwrites it. No match leaves the text as
// typed. The combo is made editable and loses Qt's own completer.
void comboAutoComplete(QComboBox *combo);

// ---- Leave-checks and ComboValueCheck ----------------------------------------------

// A check that runs when the field is left, before focus moves on (Enter, Tab, Left
// arrow, a mouse click elsewhere on the screen, or focus set by the program). It shows
// its own message and returns false to refuse: focus stays in (or returns to) the
// field, which keeps its highlight. On acceptance the highlight goes.
void leaveCheck(QWidget *field, std::function<bool()> accepts);

// Runs the field's leave-check now, as Save does before storing; a refused value puts
// the focus back on the field. True when accepted or when the field has no check.
bool runLeaveCheck(QWidget *field);

struct ComboCheck {
    QString message;             // shown with the critical icon on refusal
    bool emptiesRefused = false; // the session combos of the entry screens
    bool restoresColour = true;  // cmbDayBookModel keeps the highlight on acceptance
};

// A code list kept in the main database: the text is accepted when the column holds it
// under the database's own text comparison.
struct MasterList {
    QString table;
    QString column;
};
const MasterList kMasterExpences{QStringLiteral("MASTER_EXPENCES"), QStringLiteral("expence_name")};
const MasterList kMasterIncomes{QStringLiteral("MASTER_INCOMES"), QStringLiteral("income_name")};
const MasterList kMasterRecoveries{QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_name")};
const MasterList kMasterArrearsDairy{QStringLiteral("MASTER_ARREARS_DAIRY"), QStringLiteral("arrear_name")};
const MasterList kMasterRecoveriesDairy{QStringLiteral("MASTER_RECOVERIES_DAIRY"), QStringLiteral("recovery_name")};

// Whether the master list holds the text. Throws SqlError.
bool masterListHolds(const MasterList &list, const QString &text);

// On leaving, an empty combo is accepted; a text outside the fixed list (exact,
// case-sensitive) is refused with the check's message.
void comboValueCheck(QComboBox *combo, const QStringList &accepted, const ComboCheck &check);
// The same against a master list of the main database. A failing select shows the
// engine's message and lets the focus go.
void comboValueCheck(QComboBox *combo, const MasterList &list, const ComboCheck &check);

// ---- Saving texts ------------------------------------------------------------------

// Name-like texts are stored in upper case; the field keeps what was typed.
QString storeUpperCase(const QString &text);

// An empty optional text is stored as "NA"; the field itself is set to "NA" so the
// screen shows what was stored. Returns the text to store.
QString optionalTextNA(QLineEdit *field);
QString optionalTextNA(QComboBox *field);

// ---- ExitButton --------------------------------------------------------------------

enum class ExitForm {
    Plain,
    // The day book review screens and two reports set the short-date format first; when
    // that fails the screen says "Regional Settings Failed." and stays open.
    ForcesShortDate,
};

// The button closes its screen and does nothing else.
void exitButton(QAbstractButton *button, QWidget *screen, ExitForm form = ExitForm::Plain);

// Esc anywhere on the screen presses the button (the Exit button of most screens).
void escapePresses(QAbstractButton *button, QWidget *screen);

// Runs `handler` when the screen's close event arrives (Exit, Esc, the frame's close
// box), before the screen goes and its fields lose the focus: a check that speaks when
// its field is left learns here that the operator is not leaving the field but the
// screen.
void onClosing(QWidget *screen, std::function<void()> handler);

} // namespace ui
