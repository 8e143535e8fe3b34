// The program's message box and masked input box as the operator meets them: the
// screen under a box is active again once the box has closed, with its field focused.

#include "services/input_box.h"
#include "services/messages.h"
#include "ui/dialogs.h"
#include "ui/field_idioms.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function, so both data rows and the highlight test open their
    // boxes through the dialogs installed here.
    void initTestCase() { ui::installDialogs(); }
    void aClosedBoxGivesTheActivationBack_data();
    void aClosedBoxGivesTheActivationBack();
    void theHighlightFollowsTheFocusAfterABox();
};

void DialogsTest::aClosedBoxGivesTheActivationBack_data()
{
    QTest::addColumn<int>("box");
    // Row 0 opens the critical message box through services::critical; row 1 opens the code prompt
    // through services::inputBoxEx.
    QTest::newRow("message box") << 0;
    QTest::newRow("code box") << 1;
}

void DialogsTest::aClosedBoxGivesTheActivationBack()
{
    QFETCH(int, box);
    // The screen has two line edits and the focused field is the second, so focus landing on the
    // screen's first field after the box would fail the comparison.
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *field = new QLineEdit(&screen);
    layout->addWidget(new QLineEdit(&screen));
    layout->addWidget(field);
    screen.show();
    screen.activateWindow();
    // The screen must be the active window before setFocus; QApplication::focusWidget reports only
    // a widget in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // The operator closes the box with Esc.
    QTimer::singleShot(100, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            QTest::keyClick(open, Qt::Key_Escape);
    });
    if (box == 0)
        services::critical(QStringLiteral("Invalid Producer Number"));
    else
        services::inputBoxEx({.prompt = QStringLiteral("Enter The Code")});
    // Once the call returns, no modal widget is left open.
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::activeWindow(), &screen);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Typing into whatever holds the focus, then reading field's text, shows the keys really reach
    // field and not just that focusWidget names it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(field->text(), QStringLiteral("12"));
}

void DialogsTest::theHighlightFollowsTheFocusAfterABox()
{
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *code = new QLineEdit(&screen);
    auto *litres = new QLineEdit(&screen);
    layout->addWidget(code);
    layout->addWidget(litres);
    for (QLineEdit *field : {code, litres})
        ui::focusHighlight(field);
    // Enter on code goes to litres only when the leave check below accepts the text.
    ui::enterMovesFocus(code, {.form = ui::EnterForm::Guarded, .next = litres});
    // A code other than 121 is refused with a box.
    ui::leaveCheck(code, [code] {
        if (code->text() == u"121")
            return true;
        services::critical(QStringLiteral("Invalid Producer Number"));
        return false;
    });
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // litres has not had the focus yet, so its base colour is the unhighlighted one.
    const QColor normal = litres->palette().color(QPalette::Active, QPalette::Base);
    code->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), code);
    const QColor highlighted = code->palette().color(QPalette::Active, QPalette::Base);
    QVERIFY(highlighted != normal);

    // Each refused code ("38", then "99") opens a critical box that Esc closes; the focus must
    // return to code both times, so a second refusal after a box behaves like the first.
    for (const char *typed : {"38", "99"}) {
        QTimer::singleShot(100, [] {
            if (QWidget *open = QApplication::activeModalWidget())
                QTest::keyClick(open, Qt::Key_Escape);
        });
        // Cleared first so the field holds exactly the typed code rather than the previous one
        // with more digits appended.
        code->clear();
        QTest::keyClicks(code, QLatin1String(typed));
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), code);
    }
    code->clear();
    // Typing into the focus widget rather than code confirms the focus really sits on code after
    // the refusals.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("121"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // "121" passes the check, so Enter now moves the focus on to litres.
    QTRY_COMPARE(QApplication::focusWidget(), litres);
    // The accepted code goes back to the window colour; the field with the focus is marked.
    QCOMPARE(code->palette().color(QPalette::Active, QPalette::Base), normal);
    QCOMPARE(litres->palette().color(QPalette::Active, QPalette::Base), highlighted);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
