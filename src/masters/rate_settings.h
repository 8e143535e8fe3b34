#pragma once
// The manual rate settings, the one row of RATE_CHART_OLD_MODEL from which the entry
// screens price milk: the SNF constant of the SNF formula, the buffalo and cow rates and
// the two FAT increments of the fixed tables.

#include "masters/checks.h"

#include <QString>
#include <optional>

namespace masters {

// The five fields of RATE_CHART_OLD_MODEL as typed, in the order of the columns.
struct RateSettingsTexts {
    QString snf;
    QString buffaloRate;
    QString cowRate;
    QString buffaloExcessFat;
    QString cowExcessFat;
};

// The increments an empty field stands for: rupees per 0.1 FAT above the fixed tables.
const QString kDefaultBuffaloExcessFat = QStringLiteral("0.08");
const QString kDefaultCowExcessFat = QStringLiteral("0.05");

struct RateSettingsSave {
    // The texts the fields show after the checks: an empty increment shows its default
    // once the required fields have passed.
    RateSettingsTexts shown;
    // Nothing: the five values are stored.
    std::optional<Refusal> refusal;
};

// "SAVE / MODIFY": the required fields, the rates that may not be 0, the default
// increments, then every field converted as a whole number; the five values go into
// the first row (added when there is none) in one statement, or nothing is stored.
// Refusals name the field by its control name (txtSnf, ...). Throws services::SqlError.
RateSettingsSave saveRateSettings(const RateSettingsTexts &texts);

// "DELETE": every row goes; the entry screens then price as without rate settings.
// Throws services::SqlError.
void deleteRateSettings();

} // namespace masters
