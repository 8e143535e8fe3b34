#pragma once
// The excess-FAT premium of the dated rate chart: rupees added per 0.1 FAT above the
// chart's highest FAT, the one row of PAISE_AFTER_10_FAT.

#include "masters/checks.h"

#include <QString>
#include <optional>

namespace masters {

const QString kPaiseOverOneRupee = QStringLiteral("Not More Than 1 Rupee");

// The check when the premium box is left: a text whose leading number is above 1
// rupee is refused with kPaiseOverOneRupee; an empty box and 1 itself pass.
std::optional<QString> checkPaiseBox(const QString &text);

// "Save / Modify": the premium is required, a whole number and at most 1 rupee; it is
// stored in the first row (added when there is none). Refusals name txtRecoveryName.
// Throws services::SqlError.
std::optional<Refusal> savePaise(const QString &text);

} // namespace masters
