#pragma once
// What the two rate screens share around their own fields: the heading, the rows
// stacked top to bottom, the Exit button at the bottom right (Esc presses it), the
// fixed child-window frame and the place the screen opens at.

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace masters {

// Gives `screen` its name and caption, stacks the heading `heading` (named
// Label1), then `rows`, then cmdExit, and frames and places the screen. Returns the Exit
// button.
QPushButton *frameRateScreen(QWidget *screen, const QString &name, const QString &caption, const QString &heading,
                             const QList<QWidget *> &rows);

} // namespace masters
