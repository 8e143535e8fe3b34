#pragma once
// What an error says, and the one way to pass over a failure on purpose.

#include <QString>
#include <utility>

namespace services {

// The text of the exception being handled (call inside a catch block): the engine's
// message of a database error, the text of any other error.
QString currentErrorText();

// A step whose failure the system passes over (a display board that is not there, a
// cosmetic reload): the failure is written to the log and the caller goes on. Every
// place that ignores an error says so through this helper.
void logIgnoredFailure(const char *step, const QString &text);

template <typename Work> void ignoringFailure(const char *step, Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        logIgnoredFailure(step, currentErrorText());
    }
}

} // namespace services
