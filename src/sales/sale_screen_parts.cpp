/*
 * Helpers shared by the sales screens. They build a two-way Enter move, show a refusal and focus
 * its field, stack a label over a field, and add the stored-rows grid with its Delete and Exit
 * buttons under a screen's fields.
 */
#include "sales/sale_screen_parts.h"

#include "masters/screen_parts.h"
#include "services/messages.h"
#include "ui/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace sales {

ui::EnterMove twoWay(QWidget *next, QWidget *previous)
{
    ui::EnterMove move;
    move.form = ui::EnterForm::TwoWay;
    move.next = next;
    move.previous = previous;
    return move;
}

bool refused(QWidget *field, const std::optional<QString> &refusal)
{
    // No refusal means the value passed: nothing is shown and the focus stays where it is.
    if (!refusal)
        return false;
    services::critical(*refusal);
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

QVBoxLayout *labelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->addWidget(masters::fieldLabel(label, parent));
    column->addWidget(field);
    return column;
}

ui::Grid *rowsGrid(QWidget *screen, const char *name, const QSize &minimum, QPushButton *deleteButton,
                   QPushButton *exitButton)
{
    auto *grid = new ui::Grid(screen);
    grid->setObjectName(QLatin1String(name));
    // Two rows: the header row and one blank row, so an empty grid still shows a body row.
    grid->setRows(2);
    grid->setMinimumSize(minimum);
    // The screen's layout must already be a QVBoxLayout; the cast is not checked.
    auto *box = static_cast<QVBoxLayout *>(screen->layout());
    box->addWidget(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton);
    buttons->addWidget(exitButton);
    box->addLayout(buttons);
    return grid;
}

} // namespace sales
