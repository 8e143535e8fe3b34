/*
 * Builds the small widgets the settings screens share. Each function creates its widget under the
 * given parent, which owns it as a Qt child, gives it its object name and look, and returns it.
 */
#include "settings/screen_widgets.h"

#include "ui/field_idioms.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace settings {

QLabel *screenTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont big = title->font();
    // The title grows from the font it inherits, not from a fixed size, so it stays six points
    // above whatever font the parent gives.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QPushButton *commandButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(34);
    ui::enterPressesButton(button);
    return button;
}

} // namespace settings
