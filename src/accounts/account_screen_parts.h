#pragma once
// What the accounts screens share: a dated picker showing today, the fixed child frame
// placed as the screens place themselves, and the grids read back from their tables.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace ui {
class Grid;
}

namespace accounts {

// A dd/MM/yyyy picker showing today.
QDateEdit *datePicker(QWidget *parent, const char *name);

// A grid named `name`, its current cell marked as the operator moves through it.
ui::Grid *accountGrid(QWidget *parent, const char *name);

// Places the screen a fifth (or `topDivisor`) of the spare height down, fixes its size
// and keeps it from being moved.
void placeAccountScreen(QWidget *screen, double topDivisor = 5.0);

// Reads the grid back: emptied to its blank row, filled from `rows` and headed by
// `format`; an error is shown and leaves the grid empty.
void loadAccountGrid(ui::Grid &grid, const std::function<QSqlQuery(const QSqlDatabase &)> &rows, const QString &format);

// Fills a type combo with the names of its list, empty text shown.
void fillTypeCombo(QComboBox *combo, const QString &table, const QString &column);

// The producer's name for the number typed (empty when his register row has none), or
// nothing when the text names no producer; a failing look-up reads as no producer.
std::optional<QString> producerNameOf(const QString &numberText);

// Whether the selected row of the grid holds a row (its column 1 is not empty).
bool chosenRow(const ui::Grid &grid, int &row);

} // namespace accounts
