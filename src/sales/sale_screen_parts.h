#pragma once
// What the sales screens share.

#include "ui/field_idioms.h"

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace ui {
class Grid;
}

namespace sales {

// Enter moves on to `next`, Left arrow back to `previous`.
ui::EnterMove twoWay(QWidget *next, QWidget *previous);

// Shows the refusal (critical icon) and gives the field the focus; true when there was
// one.
bool refused(QWidget *field, const std::optional<QString> &refusal);

// The field under its label, as the entry screens set their fields in one row.
QVBoxLayout *labelled(const QString &label, QWidget *field, QWidget *parent);

// The screen's grid of stored rows (two rows while empty) under its fields, and under the
// grid the Delete and Exit buttons side by side.
ui::Grid *rowsGrid(QWidget *screen, const char *name, const QSize &minimum, QPushButton *deleteButton,
                   QPushButton *exitButton);

} // namespace sales
