#pragma once
// What the fortnight report screens share: their title, captioned pickers and buttons
// made with the system's names, the hourglass while a report is made, and the printing
// of a report's lines through the report text file.

#include "ui/report_output.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

class QDateEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;

class QPushButton;
class QWidget;

namespace statements {

// The pointer shows the hourglass while a report is made.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The screens' font, "Bookman Old Style" 8.25.
void useReportFont(QWidget *screen);
QLabel *titleLabel(QWidget *parent, const QString &caption);
QLabel *captionLabel(QWidget *parent, const char *name, const QString &caption);
// A dd/MM/yyyy picker showing today.
QDateEdit *datePicker(QWidget *parent, const char *name);
QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption);
// Two buttons side by side (View and Print).
QHBoxLayout *buttonRow(QPushButton *left, QPushButton *right);

// The left panel at `row` of the screen's grid, Exit (cmdExit) under it and the report
// list List1 filling the right side.
struct PanelTail {
    QPushButton *exit = nullptr;
    QListWidget *list = nullptr;
};
PanelTail placePanelExitAndList(QGridLayout *outer, QWidget *screen, QWidget *panel, int row);

// A horizontal line across a frame, setting off its groups of controls.
QFrame *horizontalRule(QWidget *parent);

// The controls of a report screen of a period and a producer range: the title, the
// frame Frame2 with the pickers, the `between` controls (the milk options), the producer
// boxes and the View and Print buttons, Exit under the frame and the list List1 on the
// right. Enter moves from picker to picker, to the boxes and on to View.
struct RangeReportControls {
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    QLineEdit *producerFrom = nullptr;
    QLineEdit *producerTo = nullptr;
    QPushButton *view = nullptr;
    QPushButton *print = nullptr;
    QPushButton *exit = nullptr;
    QListWidget *list = nullptr;
};
RangeReportControls buildRangeReport(QWidget *screen, const QString &title, const QList<QWidget *> &between = {});

// FortnightDates on the pickers: a From date on day 1 or 16 sets the To date (and the
// previous fortnight's pickers when given); another day shows "From Date Must Be 1 Or
// 16" and gives the From picker the focus. False when refused.
bool applyFortnightRule(QDateEdit *from, QDateEdit *to, QDateEdit *previousFrom = nullptr,
                        QDateEdit *previousTo = nullptr);

// Enter moves to `next`; with a `previous`, Left arrow moves back to it.
void enterMoves(QWidget *field, QWidget *next, QWidget *previous = nullptr);

// View: the report made under the hourglass, shown in the list after emptying it.
void viewReport(QListWidget *list, const std::function<QStringList()> &makeLines);
// Print: the report made under the hourglass, then printed as printReportLines does.
void printReport(const std::function<QStringList()> &makeLines, const ui::FontPair &fonts,
                 ui::PrintCommand command = ui::PrintCommand::Standard);

// Empties the report text file, writes the lines and prints them by the printer mode; a
// file that could not be written whole is never printed.
void printReportLines(const QStringList &lines, const ui::FontPair &fonts,
                      ui::PrintCommand command = ui::PrintCommand::Standard);

} // namespace statements
