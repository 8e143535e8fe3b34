#pragma once
// The Indiz entry screen (MILK_ENTRY_INDIZ): the Ekomilk timer screen with an INDIZ
// analyzer as analyzer One, a scale read at every tick while the litres box has the
// focus, and its own slip. Its variant value and the few rules of its readings that
// the other instrument screens do not share.

#include "daybook/entry_variant.h"

#include <QString>
#include <optional>

namespace daybook {

const EntryVariant &indizEntry();

// The litres frame of a scale tick: the whole part and the decimals up to a second
// point ("12.5.7" shows 12.5). Nothing when the litres do not fit the frame; the board
// then keeps what it shows rather than being sent an older receipt's litres.
std::optional<QString> tickLitresFrame(const QString &ltrs);

// The added water in the quality frame: an INDIZ reading measures none, and the board
// shows 00.0 for it as for a sample without added water.
QString boardWater(const QString &water);

} // namespace daybook
