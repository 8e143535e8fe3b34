/*
 * Drives the ui field idioms through real widgets and checks what a user would see. Each test lays
 * out a Screen, attaches one idiom to its fields and opens the screen so that focus and key events
 * behave as on a desktop. It then types, clicks or moves focus with QTest and checks focus, text,
 * selection, highlight colour and the messages a harness::Sandbox collects. Most tests are table
 * driven: a _data method fills columns, and the test of the same name reads one row per run with
 * QFETCH.
 */
#include "sandbox.h"
#include "services/database.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "society.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace services;
using namespace ui;

// Registers the idiom enums with the meta-type system, which addColumn and QFETCH need in order to
// hold them as table columns.
Q_DECLARE_METATYPE(ui::KeyFilter)
Q_DECLARE_METATYPE(ui::EnterForm)
Q_DECLARE_METATYPE(ui::EnterGuard)
Q_DECLARE_METATYPE(ui::GridMarkForm)
Q_DECLARE_METATYPE(ui::ExitForm)

class FieldIdiomsTest : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data();
    void keyFilters();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterPressesTheButtonItLandsOn();
    void enterKeyTab();
    void enteringSelectsTheWholeText_data();
    void enteringSelectsTheWholeText();
    void comboValueCheck_data();
    void comboValueCheck();
    void comboAutoComplete_data();
    void comboAutoComplete();
    void mirrorPickerDate();
    void placeFormPoint_data();
    void placeFormPoint();
    void gridFocusMark_data();
    void gridFocusMark();
    void optionalTextNA_data();
    void optionalTextNA();
    void exitButton_data();
    void exitButton();
};

namespace {

// A screen laid out top to bottom in the order its fields are added, which is also its
// tab order. It is shown and made active so that focus behaves as on a desktop.
class Screen : public QWidget {
public:
    // The layout is made with the screen as parent, which installs it as the layout add() appends
    // to.
    Screen() { new QVBoxLayout(this); }

    template <class W> W *add()
    {
        // Parented to the screen, so the widget is deleted with it and needs no cleanup in the
        // tests.
        auto *w = new W(this);
        layout()->addWidget(w);
        return w;
    }

    bool open()
    {
        show();
        activateWindow();
        // Returns false if the window never becomes active. Each test checks this first, since
        // focus changes and key clicks depend on an active window.
        return QTest::qWaitForWindowActive(this);
    }
};

// An editable AM/PM combo with no current item, so its text starts empty. enterMovesFocus uses it
// as the previous field.
QComboBox *sessionCombo(Screen &screen)
{
    auto *combo = screen.add<QComboBox>();
    combo->setEditable(true);
    combo->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    combo->setCurrentIndex(-1);
    return combo;
}

// A field counts as highlighted when its Base colour equals the application's ToolTipBase colour
// for that widget, which is the colour these tests expect focusHighlight to paint while the field
// is entered.
bool highlighted(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == QApplication::palette(field).color(QPalette::ToolTipBase);
}

// The four ways of leaving the combo that comboValueCheck is tested against: Tab, Enter, a mouse
// click on the next widget, or focus set from code.
enum class Leave { Tab, Enter, Click, Program };

// Counts the times a field gains the focus: its gaining handlers (opening a port,
// reading the scale) must never run for a value the field before it refused.
class FocusCount : public QObject {
public:
    // Parented to the field, so it is deleted with it. The filter only watches events and never
    // consumes one.
    explicit FocusCount(QWidget *field) : QObject(field) { field->installEventFilter(this); }
    int gained = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A FocusIn adds 1 and any other event adds 0. Returning false lets the field still
        // receive the event.
        gained += event->type() == QEvent::FocusIn;
        return false;
    }
};

} // namespace

// The macro must sit at global scope, so it comes after the anonymous namespace that defines
// Leave.
Q_DECLARE_METATYPE(Leave)

void FieldIdiomsTest::keyFilters_data()
{
    // Each row types its keys one by one into a filtered field and expects the text that is left.
    // A "\b" among the keys is a Backspace.
    QTest::addColumn<KeyFilter>("filter");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits drop the letter and the point") << KeyFilter::Digits << "12a.5"
                                                          << "125";
    QTest::newRow("decimal keeps the point") << KeyFilter::Decimal << "12a.5"
                                             << "12.5";
    // The decimal filter lets every point through without counting them, so "1..2" stays as typed.
    QTest::newRow("decimal does not count points") << KeyFilter::Decimal << "1..2"
                                                   << "1..2";
    QTest::newRow("brackets pass digits") << KeyFilter::Digits << "(9)"
                                          << "(9)";
    QTest::newRow("brackets pass decimal") << KeyFilter::Decimal << "(9.)"
                                           << "(9.)";
    // Backspace removes the 2, so typing "12", Backspace, then "3" leaves "13".
    QTest::newRow("Backspace passes") << KeyFilter::Digits << "12\b3"
                                      << "13";
    // The letter filter keeps the space and brackets but drops digits and points.
    QTest::newRow("letters keep the space, drop the digit") << KeyFilter::Letters << "Ram 2"
                                                            << "Ram ";
    QTest::newRow("letters keep brackets, drop the point") << KeyFilter::Letters << "(b.c)"
                                                           << "(bc)";
}

void FieldIdiomsTest::keyFilters()
{
    QFETCH(KeyFilter, filter);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Screen screen;
    auto *field = screen.add<QLineEdit>();
    switch (filter) {
    case KeyFilter::Digits:
        digitKeyFilter(field);
        break;
    case KeyFilter::Decimal:
        decimalKeyFilter(field);
        break;
    case KeyFilter::Letters:
        letterKeyFilter(field);
        break;
    }
    QVERIFY(screen.open());
    field->setFocus();
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), text);
}

void FieldIdiomsTest::enterMovesFocus_data()
{
    // Each row sets the field's text, presses one key while the field has focus, and expects where
    // focus lands and what the field and the amount field hold afterwards.
    QTest::addColumn<EnterForm>("form");
    QTest::addColumn<EnterGuard>("guard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus"); // "previous", "field" or "next"
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("amountAfter"); // the other field a clearing form empties

    using F = EnterForm;
    // NotEmpty refuses only an empty field; NotEmptyNorZero also refuses "0", which is what the
    // litres rows test.
    const auto any = EnterGuard::NotEmpty;
    const auto litres = EnterGuard::NotEmptyNorZero;
    const int enter = Qt::Key_Return;
    const int left = Qt::Key_Left;
    // Plain moves on with Enter but ignores Left, while TwoWay also goes back on Left.
    QTest::newRow("plain: Enter moves on") << F::Plain << any << "5" << enter << "next"
                                           << "5"
                                           << "9";
    QTest::newRow("plain: Left arrow stays in the field") << F::Plain << any << "5" << left << "field"
                                                          << "5"
                                                          << "9";
    QTest::newRow("two-way: Left arrow goes back") << F::TwoWay << any << "5" << left << "previous"
                                                   << "5"
                                                   << "9";
    // A guard refuses Enter on an empty field, yet Left still goes back. Keypad Enter counts the
    // same as Return.
    QTest::newRow("guarded: empty, Enter stays") << F::Guarded << any << "" << enter << "field"
                                                 << ""
                                                 << "9";
    QTest::newRow("guarded: keypad Enter moves on") << F::Guarded << any << "5" << int(Qt::Key_Enter) << "next"
                                                    << "5"
                                                    << "9";
    QTest::newRow("guarded: empty, Left arrow goes back") << F::Guarded << any << "" << left << "previous"
                                                          << ""
                                                          << "9";
    // GuardedClearing refuses an empty field on Enter. On Left it empties both the field and the
    // amount before going back to the session combo.
    QTest::newRow("empty producer number: Enter stays") << F::GuardedClearing << any << "" << enter << "field"
                                                        << ""
                                                        << "9";
    QTest::newRow("producer number: Left empties, back to session")
        << F::GuardedClearing << any << "12" << left << "previous"
        << ""
        << "";
    // Clearing has no guard, so an empty field moves on. Left empties the field and the amount and
    // goes back.
    QTest::newRow("clearing: empty, Enter moves on") << F::Clearing << any << "" << enter << "next"
                                                     << ""
                                                     << "9";
    QTest::newRow("clearing: Left empties, goes back") << F::Clearing << any << "RENT" << left << "previous"
                                                       << ""
                                                       << "";
    // GuardedForwardOnly keeps the focus on Left, and on Enter when the field is empty.
    QTest::newRow("forward only: empty, Enter stays") << F::GuardedForwardOnly << any << "" << enter << "field"
                                                      << ""
                                                      << "9";
    QTest::newRow("forward only: Left arrow stays") << F::GuardedForwardOnly << any << "5" << left << "field"
                                                    << "5"
                                                    << "9";
    // Under NotEmptyNorZero, "0" is refused and keeps the focus, while "0.5" is not zero and moves
    // on.
    QTest::newRow("litres 0: Enter stays") << F::Guarded << litres << "0" << enter << "field"
                                           << "0"
                                           << "9";
    QTest::newRow("litres 0.5: Enter moves on") << F::Guarded << litres << "0.5" << enter << "next"
                                                << "0.5"
                                                << "9";
}

void FieldIdiomsTest::enterMovesFocus()
{
    QFETCH(EnterForm, form);
    QFETCH(EnterGuard, guard);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QString, textAfter);
    QFETCH(QString, amountAfter);

    // The screen holds previous, field, next and amount in that order. The amount starts at "9" so
    // that a clearing form emptying it can be seen.
    Screen screen;
    QComboBox *previous = sessionCombo(screen);
    auto *field = screen.add<QLineEdit>();
    auto *next = screen.add<QLineEdit>();
    auto *amount = screen.add<QLineEdit>();
    amount->setText(QStringLiteral("9"));
    // The options name the form, the next and previous widgets, the fields a clearing form
    // empties, and the guard.
    ui::enterMovesFocus(field, {form, next, previous, {amount}, guard});
    QVERIFY(screen.open());
    field->setText(text);
    field->setFocus();

    QTest::keyClick(field, Qt::Key(key));
    // Maps the focus column's names to widgets, so focus is compared by widget identity.
    const QHash<QString, QWidget *> places{{"previous", previous}, {"field", field}, {"next", next}};
    QCOMPARE(QApplication::focusWidget(), places.value(focus));
    QCOMPARE(field->text(), textAfter);
    QCOMPARE(amount->text(), amountAfter);
}

// Enter in the field only moves the focus to Save. The button is pressed by a second Enter given
// to it, so one Enter never saves.
void FieldIdiomsTest::enterPressesTheButtonItLandsOn()
{
    Screen screen;
    auto *field = screen.add<QLineEdit>();
    auto *save = screen.add<QPushButton>();
    ui::enterMovesFocus(field, {EnterForm::Guarded, save});
    QSignalSpy pressed(save, &QPushButton::clicked);
    QVERIFY(screen.open());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("4.5"));

    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), save);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(save, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

// enterKeyTab makes Enter in fromDate act like Tab, moving to the next widget in tab order.
void FieldIdiomsTest::enterKeyTab()
{
    Screen screen;
    auto *fromDate = screen.add<QLineEdit>();
    auto *toDate = screen.add<QLineEdit>();
    ui::enterKeyTab(fromDate);
    QVERIFY(screen.open());
    fromDate->setFocus();
    QTest::keyClick(fromDate, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), toDate);
}

void FieldIdiomsTest::enteringSelectsTheWholeText_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("by Tab") << int(Qt::Key_Tab);
    QTest::newRow("by Enter") << int(Qt::Key_Return);
}

// Whether fat is reached by Tab or by Enter, it becomes highlighted with its whole text selected,
// so a single typed 5 replaces "4.5". Leaving by Backtab removes the highlight.
void FieldIdiomsTest::enteringSelectsTheWholeText()
{
    QFETCH(int, key);
    Screen screen;
    auto *before = screen.add<QLineEdit>();
    auto *fat = screen.add<QLineEdit>();
    fat->setText(QStringLiteral("4.5"));
    focusHighlight(fat);
    // The decimal filter is on as well, and it lets the digit 5 through.
    decimalKeyFilter(fat);
    ui::enterMovesFocus(before, {EnterForm::Plain, fat});
    QVERIFY(screen.open());
    before->setFocus();
    QVERIFY(!highlighted(fat));

    QTest::keyClick(before, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), fat);
    QVERIFY(highlighted(fat));
    QTest::keyClick(fat, Qt::Key_5);
    QCOMPARE(fat->text(), QStringLiteral("5"));

    QTest::keyClick(fat, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(!highlighted(fat));
}

void FieldIdiomsTest::comboValueCheck_data()
{
    QTest::addColumn<bool>("master"); // MASTER_EXPENCES instead of AM / PM
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("message"); // empty: accepted, focus moves on to Save
    QTest::addColumn<QString>("textAfter");

    const QString session = QStringLiteral("Invalid Session");
    // Session rows are matched with case: lower-case "am" is refused however the field is left,
    // and its text is emptied.
    QTest::newRow("am in lower case, left by Tab") << false << "am" << Leave::Tab << session << "";
    QTest::newRow("am in lower case, left by Enter") << false << "am" << Leave::Enter << session << "";
    QTest::newRow("am in lower case, left by a click") << false << "am" << Leave::Click << session << "";
    QTest::newRow("am in lower case, focus moved by the program") << false << "am" << Leave::Program << session << "";
    QTest::newRow("empty session accepted") << false << "" << Leave::Tab << ""
                                            << "";
    QTest::newRow("PM accepted") << false << "PM" << Leave::Click << ""
                                 << "PM";

    const QString expence = QStringLiteral("Invalid Expence Type");
    // Master rows ignore case, so "Rent" matches RENT. A refused master name keeps its text.
    QTest::newRow("master name in another case accepted") << true << "Rent" << Leave::Tab << ""
                                                          << "Rent";
    QTest::newRow("name outside the master kept, refused") << true << "Tea" << Leave::Enter << expence << "Tea";
    // The quote and OR are held as a plain name: it matches no master row and is refused like
    // "Tea".
    const QString quoted = QStringLiteral("x' OR '1'='1");
    QTest::newRow("quote in the name is only text") << true << quoted << Leave::Tab << expence << quoted;
}

void FieldIdiomsTest::comboValueCheck()
{
    QFETCH(bool, master);
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    QFETCH(QString, message);
    QFETCH(QString, textAfter);

    // The sandbox provides the databases and collects the boxes. RENT is the only master expence.
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    harness::masterExpence({.code = 1, .name = "RENT"});

    Screen screen;
    auto *combo = screen.add<QComboBox>();
    auto *next = screen.add<QPushButton>();
    QSignalSpy pressed(next, &QPushButton::clicked);
    combo->setEditable(true);
    focusHighlight(combo);
    ui::enterMovesFocus(combo, {EnterForm::Plain, next});
    if (master) {
        ui::comboValueCheck(combo, kMasterExpences, {QStringLiteral("Invalid Expence Type")});
    } else {
        combo->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
        ui::comboValueCheck(combo, QStringList{QStringLiteral("AM"), QStringLiteral("PM")},
                            {QStringLiteral("Invalid Session"), true});
    }
    QVERIFY(screen.open());
    combo->setFocus();
    // Clears the edit text so that the typed keys make up the whole value.
    combo->setEditText(QString());
    // Made after the combo has focus, so only gains caused by leaving the combo are counted. It is
    // parented to the button, which deletes it.
    const FocusCount *nextFocus = new FocusCount(next);
    QTest::keyClicks(combo, typed);

    switch (leave) {
    case Leave::Tab:
        QTest::keyClick(combo, Qt::Key_Tab);
        break;
    case Leave::Enter:
        QTest::keyClick(combo, Qt::Key_Return);
        break;
    case Leave::Click:
        // Clicks the centre of the button, mapped into the screen's coordinates, on the screen's
        // window.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, next->mapTo(&screen, next->rect().center()));
        break;
    case Leave::Program:
        next->setFocus();
        break;
    }

    const bool refused = !message.isEmpty();
    QCOMPARE(sandbox.messageTexts(), refused ? QStringList{message} : QStringList{});
    if (refused)
        QCOMPARE(sandbox.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(QApplication::focusWidget(), refused ? static_cast<QWidget *>(combo) : next);
    // A refused value must not hand the focus to the button even for a moment, so the button's
    // focus-gaining handlers never run.
    QCOMPARE(nextFocus->gained, refused ? 0 : 1);
    // Only an accepted click presses the button; Tab, Enter or code only move the focus.
    QCOMPARE(pressed.count(), leave == Leave::Click && !refused ? 1 : 0);
    // A refused combo keeps its highlight because the focus stays on it; an accepted one loses it.
    QCOMPARE(highlighted(combo), refused);
    QCOMPARE(combo->currentText(), textAfter);
}

void FieldIdiomsTest::comboAutoComplete_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The part the completion added and left selected, so the next key typed replaces it.
    QTest::addColumn<QString>("selected");

    const QStringList session{"AM", "PM"};
    QTest::newRow("p completes to PM, M selected") << session << "p"
                                                   << "PM"
                                                   << "M";
    QTest::newRow("Backspace empties the whole text") << session << "p\b"
                                                      << ""
                                                      << "";
    // The second key m overwrites the selected M, so the text is PM again with nothing selected.
    QTest::newRow("next key overwrites the completion") << session << "pm"
                                                        << "PM"
                                                        << "";
    QTest::newRow("no entry matches, text as typed") << session << "x"
                                                     << "x"
                                                     << "";
    const QStringList models{"Manual Entry", "Milk Co Tester", "Lacto Scan Milk Analyzer"};
    // The match ignores case: "MI" matches the start of Milk Co Tester, and the rest of that
    // entry, "lk Co Tester", is selected.
    QTest::newRow("first entry in list order, case ignored") << models << "MI"
                                                             << "Milk Co Tester"
                                                             << "lk Co Tester";
    // A 0 is kept as typed with no completion, even though both entries begin with 0.
    QTest::newRow("the 0 key does not complete") << QStringList{"01", "02"} << "0"
                                                 << "0"
                                                 << "";
}

void FieldIdiomsTest::comboAutoComplete()
{
    QFETCH(QStringList, list);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    Screen screen;
    auto *combo = screen.add<QComboBox>();
    combo->addItems(list);
    // No current item, so the combo's text starts empty before the keys are typed.
    combo->setCurrentIndex(-1);
    ui::comboAutoComplete(combo);
    QVERIFY(screen.open());
    combo->setFocus();
    QTest::keyClicks(combo, keys);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->lineEdit()->selectedText(), selected);
}

// The box follows the picker's date as dd/MM/yyyy, so 5 March 2019 shows as "05/03/2019".
void FieldIdiomsTest::mirrorPickerDate()
{
    QDateEdit picker(QDate(2019, 1, 1));
    QLineEdit box;
    ui::mirrorPickerDate(&picker, &box);
    picker.setDate(QDate(2019, 3, 5));
    QCOMPARE(box.text(), QStringLiteral("05/03/2019"));
}

void FieldIdiomsTest::placeFormPoint_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("form");
    QTest::addColumn<double>("topDivisor");
    QTest::addColumn<QPoint>("place");
    // The expected points fit x = (screen width - form width) / 2 and y = free height / divisor.
    // With a 1920x1080 screen and an 800x600 form, x is 560, and the free height of 480 gives 96
    // for a fifth and 240 for the splash's half.
    const QSize wide(1920, 1080);
    const QSize form(800, 600);
    QTest::newRow("a fifth of the free height down") << wide << form << kFormTopDivisor << QPoint(560, 96);
    // A form as tall as the screen leaves no free height, so the top is 0; x is (1024 - 600) / 2 =
    // 212.
    QTest::newRow("as tall as the screen: top 0")
        << QSize(1024, 768) << QSize(600, 768) << kFormTopDivisor << QPoint(212, 0);
    QTest::newRow("splash centred both ways") << wide << form << kSplashTopDivisor << QPoint(560, 240);
    // kIncomesTopDivisor puts these screens at 87, higher on the screen than the 96 of other
    // forms.
    QTest::newRow("incomes screens a little lower") << wide << form << kIncomesTopDivisor << QPoint(560, 87);
}

void FieldIdiomsTest::placeFormPoint()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, form);
    QFETCH(double, topDivisor);
    QFETCH(QPoint, place);
    // placeFormPoint is pure arithmetic on sizes, so no screen is opened.
    QCOMPARE(ui::placeFormPoint(screen, form, topDivisor), place);
}

void FieldIdiomsTest::gridFocusMark_data()
{
    QTest::addColumn<GridMarkForm>("form");
    QTest::addColumn<bool>("marks");
    QTest::newRow("entry grid marks its current cell") << GridMarkForm::Mark << true;
    QTest::newRow("cow grid only resets") << GridMarkForm::ResetOnly << false;
}

void FieldIdiomsTest::gridFocusMark()
{
    QFETCH(GridMarkForm, form);
    QFETCH(bool, marks);

    Screen screen;
    auto *grid = screen.add<Grid>();
    auto *other = screen.add<QLineEdit>();
    // Four rows by three columns, with names in textMatrix rows 1 and 2 of column 1.
    grid->setRows(4);
    grid->setCols(3);
    grid->setTextMatrix(1, 1, QStringLiteral("RAMAN"));
    grid->setTextMatrix(2, 1, QStringLiteral("SITA"));
    ui::gridFocusMark(grid, form);
    QVERIFY(screen.open());
    grid->setFocus();

    // Checks the item at row - 1, column 1 against the expected mark: red text at point size 9
    // when marked, the palette's text colour at size 8 when not.
    const auto cellIs = [grid](int row, bool marked) {
        const QTableWidgetItem *cell = grid->item(row - 1, 1);
        const QColor colour = marked ? QColor(Qt::red) : grid->palette().color(QPalette::Text);
        return cell && cell->foreground().color() == colour && cell->font().pointSize() == (marked ? 9 : 8);
    };
    // Under Mark, making a cell current marks it; moving on resets the previous cell, and leaving
    // the grid resets the current one. ResetOnly never marks a cell but still resets.
    grid->setCurrent(1, 1);
    QVERIFY(cellIs(1, marks));
    grid->setCurrent(2, 1);
    QVERIFY(cellIs(1, false));
    QVERIFY(cellIs(2, marks));
    other->setFocus();
    QVERIFY(cellIs(2, false));
    // Marking changes only colour and font, never the cell's text.
    QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("SITA"));
}

void FieldIdiomsTest::optionalTextNA_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty becomes NA") << ""
                                      << "NA";
    QTest::newRow("typed text kept") << "SBI"
                                     << "SBI";
}

// An empty field reads as "NA", which is also written back into it; typed text is returned
// unchanged.
void FieldIdiomsTest::optionalTextNA()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QLineEdit field(typed);
    QCOMPARE(ui::optionalTextNA(&field), stored);
    QCOMPARE(field.text(), stored);
}

void FieldIdiomsTest::exitButton_data()
{
    QTest::addColumn<ExitForm>("form");
    QTest::addColumn<bool>("formatSet");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("plain Exit closes") << ExitForm::Plain << false << QStringList{};
    // ForcesShortDate closes the form only when the short date can be set. When it is refused, the
    // form shows "Regional Settings Failed." and stays open.
    QTest::newRow("short date set, closes") << ExitForm::ForcesShortDate << true << QStringList{};
    QTest::newRow("short date refused, stays open")
        << ExitForm::ForcesShortDate << false << QStringList{"Regional Settings Failed."};
}

void FieldIdiomsTest::exitButton()
{
    QFETCH(ExitForm, form);
    QFETCH(bool, formatSet);
    QFETCH(QStringList, messages);

    harness::Sandbox sandbox;
    // The setter is replaced so that each row decides whether setting the short date succeeds.
    setShortDateSetter([formatSet] { return formatSet; });
    Screen screen;
    auto *exit = screen.add<QPushButton>();
    ui::exitButton(exit, &screen, form);
    QVERIFY(screen.open());
    exit->click();
    QCOMPARE(sandbox.messageTexts(), messages);
    // The form is still visible exactly when a message was shown.
    QCOMPARE(screen.isVisible(), !messages.isEmpty());
}

QTEST_MAIN(FieldIdiomsTest)
#include "tst_field_idioms.moc"
