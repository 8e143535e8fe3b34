// The masked input box, shown for real: what it returns and how it is set up.

#include "sandbox.h"
#include "services/input_box.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Answers the next real box: types `text` (replacing the selected default) and presses
// Enter, or presses Esc when `text` is empty.
QString seenTitle, seenPrompt, seenDefault;
bool seenMasked = false;
// Queues the answer on a 50 ms single-shot timer, so it runs inside the modal box's own event loop
// once the box is up; it must be called before the call that opens the box. It copies the title,
// the first label's text, the edit's starting text and its echo mode into the globals before
// typing, so a test can check the set-up after the box closes.
void answerNextBox(const QString &text)
{
    QTimer::singleShot(50, [text] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("txtInput"));
        seenTitle = dialog->windowTitle();
        // The prompt is read from the first QLabel child the dialog has.
        seenPrompt = dialog->findChild<QLabel *>()->text();
        seenDefault = edit->text();
        seenMasked = edit->echoMode() == QLineEdit::Password;
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        // keyClicks types over the prefilled default because that default is selected, so the
        // returned text is only what is typed here.
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

} // namespace

class InputBoxTest : public QObject {
    Q_OBJECT
private slots:
    // These tests open the real boxes.
    void initTestCase() { ui::installDialogs(); }
    void accessCodeBoxIsMaskedAndPrefilled();
    void cancelReturnsEmptyOrRaisesWhenAsked();
    void emptyTitleIsTheProgramsTitle();
};

void InputBoxTest::accessCodeBoxIsMaskedAndPrefilled()
{
    // An empty responder lets the call reach the real dialog that answerNextBox drives, rather
    // than a scripted reply.
    services::setInputBoxResponder({});
    answerNextBox(QStringLiteral("4321"));
    QCOMPARE(services::askAccessCode(QStringLiteral("Enter Code")), QStringLiteral("4321"));
    QCOMPARE(seenTitle, QStringLiteral("InputBoxEx"));
    QCOMPARE(seenPrompt, QStringLiteral("Enter Code"));
    QCOMPARE(seenDefault, QStringLiteral("password"));
    QVERIFY(seenMasked);
}

void InputBoxTest::cancelReturnsEmptyOrRaisesWhenAsked()
{
    services::setInputBoxResponder({});
    // Empty text makes the helper press Esc; with cancelError left unset, a cancelled box gives
    // back an empty string rather than throwing.
    answerNextBox(QString());
    QCOMPARE(services::askAccessCode(QStringLiteral("Enter Code")), QString());

    services::InputBoxRequest req;
    req.prompt = QStringLiteral("Enter Code");
    req.cancelError = true;
    answerNextBox(QString());
    try {
        services::inputBoxEx(req);
        // Reached only if inputBoxEx returns instead of throwing InputBoxCancelled.
        QFAIL("a cancelled box asked to raise returned");
    } catch (const services::InputBoxCancelled &e) {
        QCOMPARE(e.number, -2147221503);
        QCOMPARE(e.description, QStringLiteral("User Pressed \"Cancel\""));
    }
}

void InputBoxTest::emptyTitleIsTheProgramsTitle()
{
    // The sandbox records each request in sandbox.inputs, so this checks the request as filled in:
    // an empty title becomes the program's title, and a black foreground is turned into an invalid
    // colour, meaning the system colour.
    harness::Sandbox sandbox;
    services::InputBoxRequest req;
    req.prompt = QStringLiteral("Enter Password");
    req.foreColor = Qt::black; // black keeps the system colour
    services::inputBoxEx(req);
    QCOMPARE(sandbox.inputs.size(), 1);
    QCOMPARE(sandbox.inputs.first().title, QStringLiteral("Quelm"));
    QVERIFY(!sandbox.inputs.first().foreColor.isValid());
}

QTEST_MAIN(InputBoxTest)
#include "tst_input_box.moc"
