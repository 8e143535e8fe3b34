#include "services/event_gate.h"

namespace services {
namespace {
int depth = 0;
QList<std::function<void()>> &pending()
{
    static QList<std::function<void()>> list;
    return list;
}
} // namespace

void EventGate::deliver(std::function<void()> event)
{
    if (depth > 0) {
        pending().append(std::move(event));
        return;
    }
    Hold hold;
    event();
}

EventGate::Hold::Hold()
{
    ++depth;
}

EventGate::Hold::~Hold()
{
    if (--depth == 0)
        release();
}

bool EventGate::holding()
{
    return depth > 0;
}

void EventGate::release()
{
    while (!pending().isEmpty()) {
        auto next = pending().takeFirst();
        ++depth;
        next();
        --depth;
    }
}

} // namespace services
