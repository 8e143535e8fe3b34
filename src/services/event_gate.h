#pragma once
// The original program ran every handler to its end before the next event: a serial
// byte or a timer tick never ran in the middle of another handler, even while that
// handler showed a modal box. Device and timer callbacks go through this gate, which
// holds them while a handler (or a box it opened) is running and delivers them in
// order afterwards.

#include <QList>
#include <functional>

namespace services {

class EventGate {
public:
    // Runs `event` now when no handler is running and nothing is waiting, otherwise after
    // those that came before it, once the handler that held them has returned.
    static void deliver(std::function<void()> event);

    // Marks a handler as running for its lifetime. What was held is delivered from the
    // event loop, after the handler that opened the outermost hold has ended, never
    // inside it (a box closes in the middle of its handler).
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    static bool holding();
    // Events waiting for delivery.
    static qsizetype waiting();

private:
    static void scheduleRelease();
    static void releaseWaiting();
};

} // namespace services
