#pragma once
// The checks of the Lactoscan and Milkco entry screens: the typed LR of the Milkco
// screen when it is left, and each screen's Save. Each gives the first refusal with the
// system's message, or nothing when the value passes.

#include "daybook/field_checks.h"

#include <QString>
#include <optional>

namespace daybook {

// txtLR on the Milkco screen: empty or "0" passes unchecked (the rate is emptied); LR
// 20 to 30, cow milk from 22.
std::optional<FieldRefusal> milkcoLrLeaveCheck(const QString &lr, const QString &milkType);

// Save on the Lactoscan screen: session, producer, litres, the derived LR, FAT and the
// rate, then cow FAT 2.8 to 12 with SNF from 7.7 and buffalo FAT 5 to 17 with SNF from 8.
// Litres, LR, FAT or SNF that are not numbers as a whole are refused: the receipt's
// weight is worked out from them.
std::optional<SaveRefusal> lactoscanSaveCheck(const SaveFields &fields);

// Save on the Milkco screen: as the Lactoscan screen up to the rate, with its own
// messages, then cow FAT at most 50, buffalo FAT from 5 and cow LR at most 30; no SNF
// limit.
std::optional<SaveRefusal> milkcoSaveCheck(const SaveFields &fields);

} // namespace daybook
