#include "sales/sale_screen_parts.h"

#include "services/messages.h"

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
    if (!refusal)
        return false;
    services::critical(*refusal);
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace sales
