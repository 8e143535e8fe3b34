#pragma once
// What an error says, and the one way to pass over a failure on purpose.

#include <QString>
#include <utility>

namespace services {

// The text of the exception being handled (call inside a catch block): the engine's
// message of a database error, the text of any other error. A write that found the disk
// full says so first, "Nothing was saved: the disk is full.", the engine's text after it.
QString currentErrorText();

// The same for a step the operator asked for: "<notDone>: <text>", or on a full disk
// "<notDone>: the disk is full." and the engine's text on the next line
// ("The receipt was not saved").
QString currentFailureText(const QString &notDone);

// "<notDone>: the disk is full." and the engine's text on the next line.
QString diskFullText(const QString &notDone, const QString &engineText);
const QString kNothingSaved = QStringLiteral("Nothing was saved");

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
