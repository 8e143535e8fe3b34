#include "services/event_gate.h"

#include <QCoreApplication>
#include <QTimer>

namespace services {
namespace {
int depth = 0;
bool releaseScheduled = false;
QList<std::function<void()>> &pending()
{
    static QList<std::function<void()>> list;
    return list;
}
} // namespace

// What waits is delivered from the event loop, once the handler that held it has
// returned; a box that closes in the middle of its handler lets nothing run there.
void EventGate::scheduleRelease()
{
    if (releaseScheduled || depth > 0 || pending().isEmpty() || !QCoreApplication::instance())
        return;
    releaseScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        releaseScheduled = false;
        // A box opened since then holds them again; its end schedules the next release.
        if (depth == 0)
            releaseWaiting();
    });
}

void EventGate::deliver(std::function<void()> event)
{
    // An event that arrives while earlier ones still wait goes behind them.
    if (depth > 0 || !pending().isEmpty()) {
        pending().append(std::move(event));
        scheduleRelease();
        return;
    }
    ++depth;
    event();
    --depth;
    scheduleRelease();
}

EventGate::Hold::Hold()
{
    ++depth;
}

EventGate::Hold::~Hold()
{
    --depth;
    scheduleRelease();
}

bool EventGate::holding()
{
    return depth > 0;
}

qsizetype EventGate::waiting()
{
    return pending().size();
}

void EventGate::releaseWaiting()
{
    // Each waiting event runs as a handler of its own; what arrives meanwhile (while one
    // of them shows a box) goes behind the rest.
    ++depth;
    while (!pending().isEmpty())
        pending().takeFirst()();
    --depth;
    scheduleRelease();
}

} // namespace services
