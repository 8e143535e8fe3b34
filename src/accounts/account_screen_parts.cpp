/*
 * Builds the widgets the accounts screens share and reads the producer and grid choices back from
 * them. Placement and grid loading are handed to the masters helpers, and the check on a typed
 * producer number is handed to amounts.
 */
#include "accounts/account_screen_parts.h"

#include "accounts/amounts.h"
#include "accounts/type_lists.h"
#include "masters/screen_parts.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "store/producers.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDateEdit>

namespace accounts {

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(services::today(), parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

ui::Grid *accountGrid(QWidget *parent, const char *name)
{
    auto *grid = new ui::Grid(parent);
    grid->setObjectName(QLatin1String(name));
    // Two rows, so row 1 exists as the blank row that chosenRow turns down until its column 1 is
    // filled.
    grid->setRows(2);
    return grid;
}

void placeAccountScreen(QWidget *screen, double topDivisor)
{
    ui::placeForm(screen, topDivisor);
    masters::fixedChildFrame(screen);
    // Fixing the size to the size hint after placing keeps the form from being resized.
    screen->setFixedSize(screen->sizeHint());
}

void loadAccountGrid(ui::Grid &grid, const std::function<QSqlQuery(const QSqlDatabase &)> &rows, const QString &format)
{
    masters::loadGrid(grid, rows, format);
}

void fillTypeCombo(QComboBox *combo, const QString &table, const QString &column)
{
    combo->clear();
    combo->addItems(typeNames(services::mainDb(), table, column));
    // Index -1 and an empty edit text leave no type picked, so the operator has to choose one.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

std::optional<QString> producerNameOf(const QString &numberText)
{
    const auto number = producerNumber(numberText);
    if (!number)
        return std::nullopt;
    std::optional<QString> name;
    // name stays empty when no producer row is found or the look-up throws; a found row with a
    // blank pname gives an empty string instead.
    services::ignoringFailure("producer look-up", [&] {
        if (const auto producer = store::producerForEntry(services::mainDb(), *number))
            name = producer->pname;
    });
    return name;
}

bool chosenRow(const ui::Grid &grid, int &row)
{
    row = grid.row();
    // Row 0 and rows at or past the end are refused; `row` is written even when false is returned.
    return row >= 1 && row < grid.rows() && !grid.textMatrix(row, 1).isEmpty();
}

} // namespace accounts
