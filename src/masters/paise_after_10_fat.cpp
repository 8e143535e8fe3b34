/*
 * Checks the excess-FAT premium twice: loosely when its box is left, and strictly on Save. Save
 * returns a refusal, and only a passing value is stored.
 */
#include "masters/paise_after_10_fat.h"

#include "services/database.h"
#include "services/numbers.h"
#include "store/rate_settings.h"

namespace masters {
namespace {
const QString kField = QStringLiteral("txtRecoveryName");
}

std::optional<QString> checkPaiseBox(const QString &text)
{
    if (!text.isEmpty() && services::leadingNumber(text) > 1)
        return kPaiseOverOneRupee;
    return std::nullopt;
}

std::optional<Refusal> savePaise(const QString &text)
{
    SaveChecks checks(services::mainDb(), store::kPaiseAfter10Fat);
    checks.required(kField, text, QStringLiteral("Enter Paise"));
    const double paise = checks.number(kField, QStringLiteral("Paise"), text);
    // The leave-check reads only the number the text starts with; Save reads it whole.
    if (checks.passed() && paise > 1)
        checks.refuse(kField, kPaiseOverOneRupee);
    if (!checks.passed())
        return checks.refusal();
    store::storePaise(services::mainDb(), paise);
    return std::nullopt;
}

} // namespace masters
