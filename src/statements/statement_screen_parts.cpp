/*
 * Builds the shared widgets of the fortnight report screens and runs their View and Print steps.
 * The widget factories (captions, date pickers, buttons, rules) create each widget under the given
 * parent and give it an object name, so Qt's parent tree owns it. buildRangeReport assembles them
 * into a grid with the report list on the right and chains Enter from field to field.
 * applyFortnightRule derives the To date, and optionally the previous fortnight, from the From
 * date. viewReport and printReport both call the caller's line maker under a WaitCursor, and
 * printing goes through printReportLines, which prints only when the report file closes without
 * error.
 */
#include "statements/statement_screen_parts.h"

#include "services/app_state.h"
#include "services/messages.h"
#include "services/report_file.h"
#include "statements/fortnight.h"

#include "ui/field_idioms.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace statements {

void useReportFont(QWidget *screen)
{
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    screen->setFont(font);
}

QLabel *titleLabel(QWidget *parent, const QString &caption)
{
    // The font is copied from the parent rather than built anew. When useReportFont has already
    // run on the parent, the title keeps that family and is only enlarged to 11.25 points and made
    // bold.
    auto *label = captionLabel(parent, "Label1", caption);
    QFont title = parent->font();
    title.setPointSizeF(11.25);
    title.setBold(true);
    label->setFont(title);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}

QLabel *captionLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    // The picker starts on services::today() rather than on a fixed date, and its calendar popup
    // lets a day be chosen with the mouse.
    auto *picker = new QDateEdit(services::today(), parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout *buttonRow(QPushButton *left, QPushButton *right)
{
    // The layout is created without a parent. The caller has to add it to another layout, which
    // then takes ownership.
    auto *row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right);
    return row;
}

PanelTail placePanelExitAndList(QGridLayout *outer, QWidget *screen, QWidget *panel, int row)
{
    PanelTail tail;
    // The grid is the same as the one buildRangeReport makes. For example, with row 1 the panel
    // goes to (1,0), Exit to (2,0), and the list spans rows 1 and 2 of column 1. Stretching column
    // 1 and the panel's row lets the list and the panel take the spare space, while Exit keeps its
    // natural height.
    outer->addWidget(panel, row, 0);
    tail.exit = commandButton(screen, "cmdExit", QStringLiteral("Exit"));
    outer->addWidget(tail.exit, row + 1, 0);
    tail.list = new QListWidget(screen);
    tail.list->setObjectName(QStringLiteral("List1"));
    tail.list->setFont(QFont(QStringLiteral("Monospace"), 9));
    outer->addWidget(tail.list, row, 1, 2, 1);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(row, 1);
    return tail;
}

QFrame *horizontalRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

void enterMoves(QWidget *field, QWidget *next, QWidget *previous)
{
    ui::EnterMove move;
    // Two-way movement is chosen only when a previous widget is given; otherwise Enter only moves
    // forward.
    move.form = previous ? ui::EnterForm::TwoWay : ui::EnterForm::Plain;
    move.next = next;
    move.previous = previous;
    ui::enterMovesFocus(field, move);
}

namespace {

// Each producer box accepts only digit keys and is highlighted while it has the focus.
QLineEdit *producerBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    ui::digitKeyFilter(box);
    ui::focusHighlight(box);
    return box;
}

} // namespace

RangeReportControls buildRangeReport(QWidget *screen, const QString &title, const QList<QWidget *> &between)
{
    // The report font is set first, because titleLabel copies the screen's font when it is called
    // on the next lines.
    useReportFont(screen);
    RangeReportControls c;
    auto *outer = new QGridLayout(screen);
    outer->addWidget(titleLabel(screen, title), 0, 0, 1, 2);

    auto *Frame2 = new QFrame(screen);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    auto *frame = new QVBoxLayout(Frame2);
    c.from = datePicker(Frame2, "dtpFromDateConsolidated");
    c.to = datePicker(Frame2, "dtpToDateConsolidated");
    frame->addWidget(captionLabel(Frame2, "Label5", QStringLiteral("From Date .")));
    frame->addWidget(c.from);
    frame->addWidget(captionLabel(Frame2, "Label4", QStringLiteral("To Date .")));
    frame->addWidget(c.to);
    frame->addWidget(horizontalRule(Frame2));
    // The caller's controls are added only when there are some. The second rule is added only
    // then, so an empty list never leaves two rules next to each other. Adding a widget to the
    // frame's layout reparents it into Frame2.
    if (!between.isEmpty()) {
        for (QWidget *w : between)
            frame->addWidget(w);
        frame->addWidget(horizontalRule(Frame2));
    }
    c.producerFrom = producerBox(Frame2, "txtProducerNoFrom");
    c.producerTo = producerBox(Frame2, "txtProducerNoTo");
    frame->addWidget(captionLabel(Frame2, "Label6", QStringLiteral("Pr No From")));
    frame->addWidget(c.producerFrom);
    frame->addWidget(captionLabel(Frame2, "Label7", QStringLiteral("Pr No To")));
    frame->addWidget(c.producerTo);
    frame->addWidget(horizontalRule(Frame2));
    c.view = commandButton(Frame2, "Command1", QStringLiteral("View"));
    c.print = commandButton(Frame2, "Command4", QStringLiteral("Print"));
    frame->addWidget(c.view);
    frame->addWidget(c.print);
    frame->addStretch();
    outer->addWidget(Frame2, 1, 0);
    c.exit = commandButton(screen, "cmdExit", QStringLiteral("Exit"));
    outer->addWidget(c.exit, 2, 0);

    c.list = new QListWidget(screen);
    c.list->setObjectName(QStringLiteral("List1"));
    c.list->setFont(QFont(QStringLiteral("Monospace"), 9));
    outer->addWidget(c.list, 1, 1, 2, 1);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    screen->resize(980, 620);

    // Enter goes from From to To, then to the two producer boxes, and finally to View. Only the To
    // producer box is given a way back, which leads to the From producer box.
    enterMoves(c.from, c.to);
    enterMoves(c.to, c.producerFrom);
    enterMoves(c.producerFrom, c.producerTo);
    enterMoves(c.producerTo, c.view, c.producerFrom);
    // Both the Exit button and the Escape key are tied to closing this screen.
    ui::exitButton(c.exit, screen);
    ui::escapePresses(c.exit, screen);
    return c;
}

bool applyFortnightRule(QDateEdit *from, QDateEdit *to, QDateEdit *previousFrom, QDateEdit *previousTo)
{
    // When fortnightDates returns no period, the From day was refused. In that case the To picker
    // is left as it was.
    const auto period = fortnightDates(from->date());
    if (!period) {
        services::critical(kFromDateMustBe1Or16);
        from->setFocus();
        return false;
    }
    to->setDate(period->to);
    // The previous fortnight's pickers are set only when both of them are given; if only one is
    // passed, neither changes.
    if (previousFrom && previousTo) {
        previousFrom->setDate(period->previousFrom);
        previousTo->setDate(period->previousTo);
    }
    return true;
}

void viewReport(QListWidget *list, const std::function<QStringList()> &makeLines)
{
    // The list is cleared before the lines are made. The WaitCursor lives until the function
    // returns, so the hourglass also covers filling the list, and its destructor restores the
    // pointer even if makeLines throws.
    list->clear();
    WaitCursor wait;
    ui::viewTextReport(list, makeLines());
}

void printReport(const std::function<QStringList()> &makeLines, const ui::FontPair &fonts, ui::PrintCommand command)
{
    QStringList lines;
    {
        WaitCursor wait;
        lines = makeLines();
    }
    printReportLines(lines, fonts, command);
}

void printReportLines(const QStringList &lines, const ui::FontPair &fonts, ui::PrintCommand command)
{
    services::ReportTextFile file;
    file.writeLines(lines);
    // close() reports a failure as an error text. When there is one, the message is shown and
    // nothing is printed.
    if (const auto error = file.close()) {
        services::critical(QStringLiteral("The report was not printed: ") + *error);
        return;
    }
    // printTextReport is given only the fonts and the printer mode, not the lines themselves.
    ui::printTextReport(fonts, command);
}

} // namespace statements
