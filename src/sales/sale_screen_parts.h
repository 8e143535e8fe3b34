#pragma once
// What the sales screens share.

#include "ui/field_idioms.h"

#include <optional>

class QVBoxLayout;

namespace sales {

// Enter moves on to `next`, Left arrow back to `previous`.
ui::EnterMove twoWay(QWidget *next, QWidget *previous);

// Shows the refusal (critical icon) and gives the field the focus; true when there was
// one.
bool refused(QWidget *field, const std::optional<QString> &refusal);

// The field under its label, as the entry screens set their fields in one row.
QVBoxLayout *labelled(const QString &label, QWidget *field, QWidget *parent);

} // namespace sales
