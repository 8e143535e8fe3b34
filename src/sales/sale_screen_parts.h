#pragma once
// What the sales screens share.

#include "ui/field_idioms.h"

#include <optional>

namespace sales {

// Enter moves on to `next`, Left arrow back to `previous`.
ui::EnterMove twoWay(QWidget *next, QWidget *previous);

// Shows the refusal (critical icon) and gives the field the focus; true when there was
// one.
bool refused(QWidget *field, const std::optional<QString> &refusal);

} // namespace sales
