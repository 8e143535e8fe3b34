/*
 * Runs a handler, catching anything it throws and showing its error text as critical.
 */
#include "ui/handler_guard.h"

#include "services/errors.h"
#include "services/messages.h"

namespace ui {

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        services::critical(services::currentErrorText());
    }
}

} // namespace ui
