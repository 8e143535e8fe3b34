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
    // Runs `event` now when no handler is running, otherwise after the outermost one ends.
    static void deliver(std::function<void()> event);

    // Marks a handler as running for its lifetime.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    static bool holding();

private:
    static void release();
};

} // namespace services
