#pragma once
// Screens that build dates as text rely on the program's short-date format being
// "dd/MM/yyyy". Setting it can fail (on Windows the user's locale may refuse it); each
// place of use decides what a failure means.

#include <QString>
#include <functional>

namespace services {

// A screen that cannot set the format refuses with this text in a critical box.
const QString kRegionalSettingsFailed = QStringLiteral("Regional Settings Failed.");
// The start and the closing backup say it in a plain box, without the full stop.
const QString kRegionalSettingsFailedNotice = QStringLiteral("Regional Settings Failed");

// Sets the program's short-date format and reports success.
bool forceShortDateFormat();

// The common failure action: "Regional Settings Failed." in a critical box.
// Returns true when the format was set.
bool forceShortDateOrRefuse();

// Tests put a setter in place of the real one; an empty one restores it.
void setShortDateSetter(std::function<bool()> setter);

} // namespace services
