#include "ui/field_idioms.h"

#include "services/database.h"
#include "services/messages.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

namespace ui {
using namespace services;
namespace {

// ---- plain helpers over the kinds of field ----------------------------------------

QString fieldText(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->text();
    return QString();
}

void emptyField(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->clear();
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        if (combo->isEditable())
            combo->clearEditText();
        else
            combo->setCurrentIndex(-1);
    }
}

void selectWholeText(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// Paints the field's background with one of the system colours. Only the active and
// inactive groups change: a disabled field keeps its own look.
void paintBackground(QWidget *field, QPalette::ColorRole systemColour)
{
    const QPalette system = QApplication::palette(field);
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base, system.color(group, systemColour));
    field->setPalette(palette);
}

// The screen a widget belongs to: its MDI sub-window or its top-level window.
QWidget *screenOf(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isWindow() || qobject_cast<QMdiSubWindow *>(widget))
            return widget;
    }
    return nullptr;
}

// The widget a mouse press on `target` gives the focus to, as Qt decides it: the
// first enabled widget upwards that takes focus by click, through its focus proxy.
QWidget *clickFocusTaker(QWidget *target)
{
    for (QWidget *w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            while (w->focusProxy())
                w = w->focusProxy();
            return w;
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Window activation, popups and the menu bar take the keyboard for a while without
// the field being left; the system never ran its gaining or losing handlers for them.
bool passingFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isGuarded(EnterForm form)
{
    return form == EnterForm::Guarded || form == EnterForm::GuardedClearing || form == EnterForm::GuardedForwardOnly;
}

bool takesLeftArrow(EnterForm form)
{
    return form != EnterForm::Plain && form != EnterForm::GuardedForwardOnly;
}

// ---- the hooks of one field --------------------------------------------------------

enum class Verdict { Accepted, AcceptedKeepsHighlight, Refused };

class FieldHooks : public QObject {
public:
    static FieldHooks *of(QWidget *field);
    static FieldHooks *find(QWidget *field);

    bool highlight = false;
    std::optional<KeyFilter> keyFilter;
    std::optional<EnterMove> move;
    bool enterTab = false;
    bool pressOnEnter = false;
    bool autoComplete = false;
    std::function<Verdict()> check;
    std::function<void()> onGained;
    std::function<void()> onLost;

    // Runs the leave-check before focus goes; false keeps the focus in the field.
    bool mayLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldHooks(QWidget *field);

    bool keyPress(QKeyEvent *key);
    void keyRelease(QKeyEvent *key);
    void gained();
    void lost();
    void returnFocus();
    bool canMoveOn() const;
    void enterPressed();
    void leftPressed();
    void moveTo(QWidget *target);

    QWidget *field_;
    // Set between the gaining and the losing handler: a passing focus change (a box,
    // a popup) in between is not a new visit.
    bool inFocus_ = false;
    // The text a leave-check accepted just before focus went, so that the losing
    // handler does not ask again.
    struct Passed {
        QString text;
        Verdict verdict;
    };
    std::optional<Passed> passed_;
};

void installClickGuard();

FieldHooks::FieldHooks(QWidget *field) : QObject(field), field_(field)
{
    field->installEventFilter(this);
}

FieldHooks *FieldHooks::find(QWidget *field)
{
    if (!field)
        return nullptr;
    for (QObject *child : field->children()) {
        if (auto *hooks = dynamic_cast<FieldHooks *>(child))
            return hooks;
    }
    return nullptr;
}

FieldHooks *FieldHooks::of(QWidget *field)
{
    if (FieldHooks *hooks = find(field))
        return hooks;
    return new FieldHooks(field);
}

bool FieldHooks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        keyRelease(static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::FocusIn:
        if (!(passingFocusChange(static_cast<QFocusEvent *>(event)->reason()) && inFocus_))
            gained();
        return false;
    case QEvent::FocusOut:
        if (!passingFocusChange(static_cast<QFocusEvent *>(event)->reason()) && inFocus_)
            lost();
        return false;
    default:
        return false;
    }
}

bool FieldHooks::keyPress(QKeyEvent *key)
{
    const int code = key->key();
    if (isEnterKey(code)) {
        if (enterTab) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(field_, &tab);
            return true;
        }
        if (move) {
            enterPressed();
            return true;
        }
        if (pressOnEnter) {
            if (auto *button = qobject_cast<QAbstractButton *>(field_))
                button->click();
            return true;
        }
    }
    if (code == Qt::Key_Left && move && takesLeftArrow(move->form)) {
        leftPressed();
        return true;
    }
    if ((code == Qt::Key_Tab || code == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return !mayLeave();
    // Delete edits but is no typed character, nor is Ctrl+Tab, which moves between the
    // tabs of a tabbed screen; every other key with text is one.
    if (keyFilter && code != Qt::Key_Delete && code != Qt::Key_Tab && code != Qt::Key_Backtab) {
        const QString typed = key->text();
        return std::any_of(typed.cbegin(), typed.cend(), [this](QChar c) { return !keyPasses(*keyFilter, c); });
    }
    return false;
}

void FieldHooks::keyRelease(QKeyEvent *key)
{
    auto *combo = qobject_cast<QComboBox *>(field_);
    if (!autoComplete || !combo || !combo->lineEdit())
        return;
    const int code = key->key();
    // Tab and Enter belong to the field that was left; their release only lands here.
    // A modifier only goes with the character typed before it.
    switch (code) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return;
    default:
        break;
    }
    if (code == Qt::Key_Backspace)
        combo->clearEditText();
    const QString typed = combo->currentText();
    const bool zeroKey = code == Qt::Key_0 && !(key->modifiers() & Qt::KeypadModifier);
    if (zeroKey || typed.isEmpty())
        return;
    const qsizetype n = typed.size();
    const QString lower = typed.toLower();
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = combo->itemText(i);
        if (entry.left(n).toLower() == lower) {
            combo->setEditText(entry);
            combo->lineEdit()->setSelection(int(n), int(entry.size() - n));
            return;
        }
    }
}

void FieldHooks::gained()
{
    inFocus_ = true;
    passed_.reset();
    if (onGained) {
        onGained();
        if (!field_->hasFocus())
            return;
    }
    if (highlight) {
        selectWholeText(field_);
        paintBackground(field_, QPalette::ToolTipBase);
    }
}

void FieldHooks::lost()
{
    inFocus_ = false;
    if (onLost)
        onLost();
    Verdict verdict = Verdict::Accepted;
    if (passed_ && passed_->text == fieldText(field_)) {
        verdict = passed_->verdict;
    } else if (check) {
        // Focus set by the program within the same screen: the check runs late but
        // still runs. Focus going to another screen, or nowhere, leaves nothing.
        QWidget *to = QApplication::focusWidget();
        if (to && to != field_ && screenOf(to) == screenOf(field_))
            verdict = check();
    }
    passed_.reset();
    if (verdict == Verdict::Refused) {
        returnFocus();
        return;
    }
    if (highlight && verdict == Verdict::Accepted)
        paintBackground(field_, QPalette::Base);
}

bool FieldHooks::mayLeave()
{
    const Verdict verdict = check ? check() : Verdict::Accepted;
    if (verdict == Verdict::Refused) {
        passed_.reset();
        returnFocus();
        return false;
    }
    passed_ = Passed{fieldText(field_), verdict};
    return true;
}

// After a refusal the field is entered again, as if focus had come back to it: the
// text is selected and the highlight stays.
void FieldHooks::returnFocus()
{
    if (field_->hasFocus())
        gained();
    else
        field_->setFocus(Qt::OtherFocusReason);
}

bool FieldHooks::canMoveOn() const
{
    if (move->canMoveOn)
        return move->canMoveOn();
    const QString text = fieldText(field_);
    if (move->guard == EnterGuard::NotEmptyNorZero)
        return !text.isEmpty() && text != u"0";
    return !text.isEmpty();
}

void FieldHooks::enterPressed()
{
    if (isGuarded(move->form) && !canMoveOn())
        return;
    moveTo(move->next);
}

void FieldHooks::leftPressed()
{
    switch (move->form) {
    case EnterForm::Clearing:
    case EnterForm::GuardedClearing:
        emptyField(field_);
        for (QWidget *other : std::as_const(move->alsoCleared))
            emptyField(other);
        break;
    default:
        if (move->guardsLeftArrow && !canMoveOn())
            return;
        break;
    }
    moveTo(move->previous);
}

void FieldHooks::moveTo(QWidget *target)
{
    if (target && mayLeave()) {
        // A move by key is a keyboard focus change: the styles then mark the focused
        // control (the Save button that Enter will press).
        target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        target->setFocus(Qt::OtherFocusReason);
    }
}

// A mouse press reaches the window before Qt gives the focus to the widget under it;
// that is the last moment a leave-check can keep the focus where it is.
class ClickGuard : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || QApplication::activePopupWidget())
            return false;
        QWidget *focused = QApplication::focusWidget();
        FieldHooks *hooks = FieldHooks::find(focused);
        if (!hooks || !hooks->check)
            return false;
        QWidget *top = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == window)
                top = w;
        }
        if (!top)
            return false;
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QWidget *target = top->childAt(at);
        QWidget *taker = clickFocusTaker(target ? target : top);
        QWidget *screen = screenOf(focused);
        if (!taker || taker == focused || taker == screen || screenOf(taker) != screen)
            return false;
        return !hooks->mayLeave();
    }
};

void installClickGuard()
{
    static QPointer<ClickGuard> guard;
    if (guard || !qApp)
        return;
    guard = new ClickGuard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}

void setLeaveCheck(QWidget *field, std::function<Verdict()> check)
{
    FieldHooks::of(field)->check = std::move(check);
    installClickGuard();
}

// Qt's editable combo would add every entered text to its list and complete on its
// own; the system's combos do neither.
void plainEditableCombo(QComboBox *combo)
{
    if (!combo->isEditable())
        combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
}

// An empty combo is always accepted; otherwise `holds` decides. A failing lookup shows
// the engine's message and ends the check without keeping the focus.
void installComboCheck(QComboBox *combo, const ComboCheck &check, std::function<bool(const QString &)> holds)
{
    plainEditableCombo(combo);
    setLeaveCheck(combo, [combo, check, holds = std::move(holds)] {
        const QString text = combo->currentText();
        if (text.isEmpty())
            return Verdict::Accepted;
        try {
            if (holds(text))
                return check.restoresColour ? Verdict::Accepted : Verdict::AcceptedKeepsHighlight;
        } catch (const SqlError &e) {
            // The field is let go: a list that cannot be read refuses no value.
            critical(e.message);
            return Verdict::Accepted;
        }
        if (check.emptiesRefused)
            emptyField(combo);
        critical(check.message);
        return Verdict::Refused;
    });
}

// ---- PlaceForm ---------------------------------------------------------------------

void placeNow(QWidget *form, double topDivisor, double leftDivisor)
{
    QWidget *frame = form;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame = sub;
    const QScreen *screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    // A maximised frame fills its area already; moved, it would reach past the area's foot.
    if (!screen || frame->isMaximized())
        return;
    frame->move(placeFormPoint(screen->geometry().size(), frame->frameGeometry().size(), topDivisor, leftDivisor));
}

// A screen is built before the main window puts it into its MDI sub-window; the place
// is taken when it first shows, in whatever frame it then has.
class PlaceOnShow : public QObject {
public:
    PlaceOnShow(QWidget *form, double topDivisor, double leftDivisor)
        : QObject(form), form_(form), top_(topDivisor), left_(leftDivisor)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form_ && event->type() == QEvent::Show) {
            form_->removeEventFilter(this);
            placeNow(form_, top_, left_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *form_;
    double top_;
    double left_;
};

// ---- GridFocusMark -----------------------------------------------------------------

class GridMarker : public QObject {
public:
    GridMarker(Grid *grid, GridMarkForm form) : QObject(grid), grid_(grid), form_(form)
    {
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::currentCellChanged, this,
                guarded([this](int row, int col, int oldRow, int oldCol) {
                    if (oldRow >= 0 && oldCol >= 0)
                        markGridCell(grid_, oldRow + 1, oldCol, false);
                    if (row >= 0 && col >= 0)
                        markGridCell(grid_, row + 1, col,
                                     form_ == GridMarkForm::Mark || form_ == GridMarkForm::MarkAlsoOnFocus);
                }));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != grid_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        if (passingFocusChange(static_cast<QFocusEvent *>(event)->reason()) || grid_->currentRow() < 0 ||
            grid_->currentColumn() < 0)
            return false;
        if (event->type() == QEvent::FocusOut)
            markGridCell(grid_, grid_->row(), grid_->col(), false);
        else if (form_ == GridMarkForm::MarkAlsoOnFocus || form_ == GridMarkForm::MarkOnFocusOnly)
            markGridCell(grid_, grid_->row(), grid_->col(), true);
        return false;
    }

private:
    Grid *grid_;
    GridMarkForm form_;
};

void installKeyFilter(QWidget *field, KeyFilter filter)
{
    FieldHooks::of(field)->keyFilter = filter;
}

} // namespace

// ---- PlaceForm ---------------------------------------------------------------------

QPoint placeFormPoint(const QSize &screen, const QSize &form, double topDivisor, double leftDivisor)
{
    const int left = qRound((screen.width() - form.width()) / leftDivisor);
    const int top = qRound((screen.height() - form.height()) / topDivisor);
    return QPoint(std::max(0, left), std::max(0, top));
}

void placeForm(QWidget *form, double topDivisor, double leftDivisor)
{
    if (form->isVisible())
        placeNow(form, topDivisor, leftDivisor);
    else
        new PlaceOnShow(form, topDivisor, leftDivisor);
}

// ---- FocusHighlight ----------------------------------------------------------------

void focusHighlight(QWidget *field)
{
    FieldHooks::of(field)->highlight = true;
}

void highlightField(QWidget *field)
{
    selectWholeText(field);
    paintBackground(field, QPalette::ToolTipBase);
}

void onFocusGained(QWidget *field, std::function<void()> handler)
{
    FieldHooks::of(field)->onGained = std::move(handler);
}

void onFocusLost(QWidget *field, std::function<void()> handler)
{
    FieldHooks::of(field)->onLost = std::move(handler);
}

// ---- GridFocusMark -----------------------------------------------------------------

void gridFocusMark(Grid *grid, GridMarkForm form)
{
    new GridMarker(grid, form);
}

void markGridCell(Grid *grid, int row, int col, bool marked)
{
    if (row < 1 || row >= grid->rows() || col < 0 || col >= grid->cols())
        return;
    // Styling a cell is no change of its contents: screens that watch cell changes
    // must not hear it.
    const QSignalBlocker quiet(grid);
    if (!grid->item(row - 1, col))
        grid->setTextMatrix(row, col, QString());
    QTableWidgetItem *cell = grid->item(row - 1, col);
    cell->setForeground(marked ? QColor(255, 0, 0) : grid->palette().color(QPalette::Text));
    QFont font = grid->font();
    font.setPointSize(marked ? 9 : 8);
    cell->setFont(font);
}

// ---- Key filters -------------------------------------------------------------------

bool keyPasses(KeyFilter filter, QChar typed)
{
    const char16_t c = typed.unicode();
    if (c == u'\b' || c == u'(' || c == u')')
        return true;
    switch (filter) {
    case KeyFilter::Digits:
        return c >= u'0' && c <= u'9';
    case KeyFilter::Decimal:
        return (c >= u'0' && c <= u'9') || c == u'.';
    case KeyFilter::Letters:
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ';
    }
    return false;
}

void digitKeyFilter(QWidget *field)
{
    installKeyFilter(field, KeyFilter::Digits);
}

void decimalKeyFilter(QWidget *field)
{
    installKeyFilter(field, KeyFilter::Decimal);
}

void letterKeyFilter(QWidget *field)
{
    installKeyFilter(field, KeyFilter::Letters);
}

// ---- EnterMovesFocus ---------------------------------------------------------------

void enterMovesFocus(QWidget *field, const EnterMove &move)
{
    FieldHooks::of(field)->move = move;
    for (QWidget *target : {move.next, move.previous}) {
        auto *button = qobject_cast<QAbstractButton *>(target);
        // Option buttons and check boxes have their own Enter handling, if any.
        if (button && !button->isCheckable())
            enterPressesButton(button);
    }
}

QWidget *enterMovesTo(QWidget *field)
{
    const FieldHooks *hooks = FieldHooks::find(field);
    return hooks && hooks->move ? hooks->move->next : nullptr;
}

void enterPressesButton(QAbstractButton *button)
{
    FieldHooks::of(button)->pressOnEnter = true;
}

// ---- EnterKeyTab -------------------------------------------------------------------

void enterKeyTab(QWidget *field)
{
    FieldHooks::of(field)->enterTab = true;
}

// ---- MirrorPickerDate --------------------------------------------------------------

void mirrorPickerDate(QDateEdit *picker, QLineEdit *box)
{
    QObject::connect(picker, &QDateEdit::dateChanged, box,
                     guarded([box](QDate date) { box->setText(date.toString(QStringLiteral("dd/MM/yyyy"))); }));
}

// ---- ComboAutoComplete -------------------------------------------------------------

void comboAutoComplete(QComboBox *combo)
{
    plainEditableCombo(combo);
    combo->setCompleter(nullptr);
    FieldHooks::of(combo)->autoComplete = true;
}

// ---- Leave-checks and ComboValueCheck ----------------------------------------------

void leaveCheck(QWidget *field, std::function<bool()> accepts)
{
    setLeaveCheck(field, [accepts = std::move(accepts)] { return accepts() ? Verdict::Accepted : Verdict::Refused; });
}

bool runLeaveCheck(QWidget *field)
{
    FieldHooks *hooks = FieldHooks::find(field);
    return !hooks || hooks->mayLeave();
}

bool masterListHolds(const MasterList &list, const QString &text)
{
    // The table and column come from the constants above, never from what was typed;
    // the typed text is bound.
    const QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %2 = :text").arg(list.table, list.column);
    return scalar(mainDb(), sql, {{QStringLiteral("text"), text}}).isValid();
}

void comboValueCheck(QComboBox *combo, const QStringList &accepted, const ComboCheck &check)
{
    installComboCheck(combo, check,
                      [accepted](const QString &text) { return accepted.contains(text, Qt::CaseSensitive); });
}

void comboValueCheck(QComboBox *combo, const MasterList &list, const ComboCheck &check)
{
    installComboCheck(combo, check, [list](const QString &text) { return masterListHolds(list, text); });
}

// ---- Saving texts ------------------------------------------------------------------

QString storeUpperCase(const QString &text)
{
    return text.toUpper();
}

QString optionalTextNA(QLineEdit *field)
{
    if (field->text().isEmpty())
        field->setText(QStringLiteral("NA"));
    return field->text();
}

QString optionalTextNA(QComboBox *field)
{
    if (field->currentText().isEmpty())
        field->setEditText(QStringLiteral("NA"));
    return field->currentText();
}

// ---- ExitButton --------------------------------------------------------------------

void exitButton(QAbstractButton *button, QWidget *screen, ExitForm form)
{
    QObject::connect(button, &QAbstractButton::clicked, screen, guarded([screen, form] {
                         if (form == ExitForm::ForcesShortDate && !forceShortDateOrRefuse())
                             return;
                         screen->close();
                     }));
}

void escapePresses(QAbstractButton *button, QWidget *screen)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

namespace {
class CloseWatch : public QObject {
public:
    CloseWatch(QWidget *screen, std::function<void()> handler) : QObject(screen), handler_(std::move(handler))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Close)
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};
} // namespace

void onClosing(QWidget *screen, std::function<void()> handler)
{
    new CloseWatch(screen, std::move(handler));
}

} // namespace ui
