// A handler that fails shows its error in the critical box and the program goes on; a
// failure passed over on purpose is only logged.

#include "sandbox.h"
#include "services/errors.h"
#include "services/sql.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

class HandlerGuardTest : public QObject {
    Q_OBJECT
private slots:
    void errorsEndTheHandlerInTheCriticalBox();
    void handlerTakesFewerArgumentsThanTheSignal();
    void ignoredFailureShowsNothing();
};

// Three throw kinds are tried: SqlError, a std::exception and a plain int; the last has no text,
// so the box shows "Unexpected error.".
void HandlerGuardTest::errorsEndTheHandlerInTheCriticalBox()
{
    harness::Sandbox sandbox;
    QPushButton button;
    int steps = 0;
    const std::function<void()> throws[] = {
        [] { throw services::SqlError(QStringLiteral("database is locked")); },
        [] { throw std::runtime_error("disk full"); },
        [] { throw 42; },
    };
    for (const auto &thrower : throws) {
        // Connected anew for each thrower and disconnected after the click, so each click runs
        // only the current handler; otherwise steps and messages would pile up.
        QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded([&] {
                             ++steps;
                             thrower();
                             ++steps; // never reached
                         }));
        button.click();
        button.disconnect();
    }
    // 3 means the first increment ran once per handler and the one after the throw never did.
    QCOMPARE(steps, 3);
    QCOMPARE(sandbox.messageTexts(),
             (QStringList{"database is locked", "disk full", "Unexpected error."}));
    for (const auto &m : sandbox.messages) {
        QCOMPARE(m.icon, services::MessageIcon::Critical);
        QCOMPARE(m.title, QStringLiteral("Quelm"));
    }
}

void HandlerGuardTest::handlerTakesFewerArgumentsThanTheSignal()
{
    harness::Sandbox sandbox;
    QComboBox combo;
    // Adding items to an empty combo makes "AM" current before any connection, so only the change
    // to "PM" is seen.
    combo.addItems({"AM", "PM"});
    QStringList seen;
    int plainCalls = 0;
    QObject::connect(&combo, &QComboBox::currentTextChanged, &combo,
                     ui::guarded([&](const QString &text) { seen << text; }));
    // guarded takes a handler with the signal's QString or with no argument; the single emission
    // reaches both.
    QObject::connect(&combo, &QComboBox::currentTextChanged, &combo, ui::guarded([&] { ++plainCalls; }));
    combo.setCurrentIndex(1);
    QCOMPARE(seen, QStringList{"PM"});
    QCOMPARE(plainCalls, 1);
    QVERIFY(sandbox.messages.isEmpty());
}

void HandlerGuardTest::ignoredFailureShowsNothing()
{
    harness::Sandbox sandbox;
    bool after = false;
    // The throw does not escape ignoringFailure: the next line runs and no box is recorded.
    services::ignoringFailure("board frame", [] { throw services::SqlError(QStringLiteral("no such table")); });
    after = true;
    QVERIFY(after);
    QVERIFY(sandbox.messages.isEmpty());
}

QTEST_MAIN(HandlerGuardTest)
#include "tst_handler_guard.moc"
