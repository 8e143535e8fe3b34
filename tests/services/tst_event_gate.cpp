// The event gate: serial characters and timer ticks that come while a handler runs, or
// while a box it opened is up, run after that handler has ended, in the order they came.

#include "services/event_gate.h"
#include "services/messages.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using services::EventGate;

class EventGateTest : public QObject {
    Q_OBJECT
private slots:
    // These tests open the real boxes.
    void initTestCase() { ui::installDialogs(); }
    void anEventWithNothingRunningRunsAtOnce();
    void eventsDuringAHoldWaitInOrder();
    void aBoxClosingInsideItsHandlerLetsNothingRunThere();
    void aTimerTickDuringABoxRunsAfterTheHandler();
    void anEventThatOpensABoxKeepsTheRestBehindIt();
};

// With no Hold alive, deliver runs the callable at once, and the gate is not holding afterwards.
void EventGateTest::anEventWithNothingRunningRunsAtOnce()
{
    QStringList log;
    EventGate::deliver([&] { log << QStringLiteral("a"); });
    QCOMPARE(log, QStringList{QStringLiteral("a")});
    QVERIFY(!EventGate::holding());
}

void EventGateTest::eventsDuringAHoldWaitInOrder()
{
    QStringList log;
    {
        // While this Hold lives, each delivered event is queued instead of run. Once it ends, the
        // queued events run from the event loop in delivery order.
        EventGate::Hold handler;
        for (const char *c : {"1", "2", "3"})
            EventGate::deliver([&log, c] { log << QLatin1String(c); });
        log << QStringLiteral("handler ends");
    }
    // Nothing runs until the event loop has the turn again.
    QCOMPARE(log, QStringList{QStringLiteral("handler ends")});
    // QTRY_COMPARE spins the event loop until the queued events have run; after that, nothing is
    // left waiting.
    QTRY_COMPARE(log, (QStringList{"handler ends", "1", "2", "3"}));
    QCOMPARE(EventGate::waiting(), 0);
}

// A handler that shows a box: a character that comes while the box is up runs after the
// handler's last step, not when the box closes.
void EventGateTest::aBoxClosingInsideItsHandlerLetsNothingRunThere()
{
    // Every 10 ms while the box is up: the first tick finds nothing waiting and delivers a
    // character, and a later tick, seeing it queued, accepts the box.
    QStringList log;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (EventGate::waiting() == 0) {
            EventGate::deliver([&] { log << QStringLiteral("character"); });
            return;
        }
        closer.stop();
        box->accept();
    });
    closer.start();
    // The handler runs from the event loop, so its box is opened the way a real event would open
    // it.
    QTimer::singleShot(0, this, [&] {
        log << QStringLiteral("handler starts");
        services::critical(QStringLiteral("Select Session"));
        log << QStringLiteral("handler ends");
    });
    QTRY_COMPARE(log, (QStringList{"handler starts", "handler ends", "character"}));
}

// The nested single shot waits until a tick is queued before accepting the box, so the tick must
// land after "handler ends".
void EventGateTest::aTimerTickDuringABoxRunsAfterTheHandler()
{
    QStringList log;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&] {
        EventGate::deliver([&] {
            log << QStringLiteral("tick");
            timer.stop();
        });
    });
    QTimer::singleShot(0, this, [&] {
        log << QStringLiteral("handler starts");
        timer.start();
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(EventGate::waiting() > 0);
            if (auto *box = QApplication::activeModalWidget())
                static_cast<QMessageBox *>(box)->accept();
        });
        services::critical(QStringLiteral("Invalid Session"));
        log << QStringLiteral("handler ends");
    });
    // Only the first three entries are compared, because ticks queued before the first one runs
    // can each add another "tick".
    QTRY_COMPARE(log.mid(0, 3), (QStringList{"handler starts", "handler ends", "tick"}));
}

// The first event, run once the Hold ends, opens a box. The event delivered while that box is up
// waits behind "next character", which was queued earlier, and runs last.
void EventGateTest::anEventThatOpensABoxKeepsTheRestBehindIt()
{
    QStringList log;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            EventGate::deliver([&] { log << QStringLiteral("during the box"); });
            closer.stop();
            box->accept();
        }
    });
    {
        EventGate::Hold handler;
        EventGate::deliver([&] {
            log << QStringLiteral("record");
            closer.start();
            services::critical(
                QStringLiteral("Rate Chart Not Available. Add Rates In Manual Rate Chart And Try Again."));
            log << QStringLiteral("record done");
        });
        EventGate::deliver([&] { log << QStringLiteral("next character"); });
    }
    QTRY_COMPARE(log, (QStringList{"record", "record done", "next character", "during the box"}));
}

QTEST_MAIN(EventGateTest)
#include "tst_event_gate.moc"
