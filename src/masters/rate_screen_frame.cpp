/*
 * Builds the frame that both rate screens put around their own fields. It names and captions the
 * screen, then stacks the heading, the caller's rows and a right-aligned Exit row in one vertical
 * layout. It then wires Exit to Enter and Esc, frames the screen as a fixed child window and
 * places it.
 */
#include "masters/rate_screen_frame.h"

#include "masters/screen_parts.h"
#include "ui/field_idioms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

QPushButton *frameRateScreen(QWidget *screen, const QString &name, const QString &caption, const QString &heading,
                             const QList<QWidget *> &rows)
{
    screen->setObjectName(name);
    screen->setWindowTitle(caption);

    QLabel *label = headingLabel(heading, screen);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    QPushButton *exit = commandButton("cmdExit", QStringLiteral("Exit"), screen);

    auto *layout = new QVBoxLayout(screen);
    layout->addWidget(label);
    // Rows go in the order of the list, so the caller's list order is the top-to-bottom order on
    // screen.
    for (QWidget *row : rows)
        layout->addWidget(row);
    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(exit);
    layout->addLayout(exitRow);
    // The fixed size constraint holds the screen at the size its contents need, which the fixed
    // child frame then takes over for its sub-window on first show.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::enterPressesButton(exit);
    ui::exitButton(exit, screen);
    ui::escapePresses(exit, screen);
    fixedChildFrame(screen);
    ui::placeForm(screen);
    return exit;
}

} // namespace masters
