#pragma once
// Every handler connected to a signal runs inside this guard. An error that escapes the
// handler (a database error, an unreadable file, anything thrown) ends that handler and
// is shown in the critical "Quelm" box; the program goes on and what is stored stays as
// it was, since every save is one transaction.
//
//     connect(cmdSave, &QPushButton::clicked, this, ui::guarded([this] { save(); }));

#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// Runs `handler`, turning whatever it throws into the critical box.
void runGuarded(const std::function<void()> &handler);

template <typename Handler> class Guarded {
public:
    explicit Guarded(Handler handler) : handler_(std::move(handler)) {}

    // Callable with the arguments the handler takes, so a signal with more arguments
    // connects as it would to the handler itself.
    template <typename... Args>
    auto operator()(Args &&...args) -> decltype(std::invoke(std::declval<Handler &>(), std::forward<Args>(args)...),
                                                void())
    {
        runGuarded([&] { std::invoke(handler_, std::forward<Args>(args)...); });
    }

private:
    Handler handler_;
};

// The handler as a guarded slot for QObject::connect.
template <typename Handler> Guarded<std::decay_t<Handler>> guarded(Handler &&handler)
{
    return Guarded<std::decay_t<Handler>>(std::forward<Handler>(handler));
}

} // namespace ui
