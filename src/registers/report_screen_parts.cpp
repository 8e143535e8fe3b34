/*
 * Shared building blocks for the register report screens. openListForm names the screen, sets the
 * report font and adds a title row, returning an outer grid and a boxed frame that the caller
 * still has to place. RangeReportForm uses it to lay out date pickers, optional producer boxes,
 * optional milk options, View/Print, Exit and List1, then chains Enter through those fields.
 * checkedRequest turns the fields into a RangeRequest after checks. showReport and printReport run
 * a Report builder under a wait cursor and report any failed steps. finishListForm gives the other
 * list screens their View/Print/Exit buttons and list.
 */
#include "registers/report_screen_parts.h"

#include "masters/screen_parts.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/report_fields.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {
using statements::captionLabel;
using statements::commandButton;
using statements::enterMoves;

namespace {

// Centred, digits only through the key filter, and highlighted while it has focus.
QLineEdit *producerBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    ui::digitKeyFilter(box);
    ui::focusHighlight(box);
    return box;
}

} // namespace

// The frame and its layout come back unplaced; the caller adds the frame to the outer grid.
ListFormOpening openListForm(QWidget *screen, const QString &name, const QString &caption, const QString &title,
                             int titleSpan)
{
    screen->setObjectName(name);
    screen->setWindowTitle(caption);
    statements::useReportFont(screen);
    auto *outer = new QGridLayout(screen);
    outer->addWidget(statements::titleLabel(screen, title), 0, 0, 1, titleSpan);
    auto *frame = new QFrame(screen);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    return {outer, frame, new QVBoxLayout(frame)};
}

RangeReportForm::RangeReportForm(const RangeFormOptions &options, QWidget *parent) : QWidget(parent)
{
    const ListFormOpening opening = openListForm(this, options.name, options.caption, options.title);
    outer_ = opening.outer;
    frame_ = opening.frame;
    frameLayout_ = opening.frameLayout;
    dtpFromDateConsolidated = statements::datePicker(frame_, "dtpFromDateConsolidated");
    dtpToDateConsolidated = statements::datePicker(frame_, "dtpToDateConsolidated");
    frameLayout_->addWidget(captionLabel(frame_, "Label5", QStringLiteral("From Date .")));
    frameLayout_->addWidget(dtpFromDateConsolidated);
    frameLayout_->addWidget(captionLabel(frame_, "Label4", QStringLiteral("To Date .")));
    frameLayout_->addWidget(dtpToDateConsolidated);
    // The boxes exist only when a From caption is given. checkedRequest and the Enter chain test
    // txtProducerNoFrom to know whether they are there.
    if (!options.producerFromLabel.isEmpty()) {
        frameLayout_->addWidget(statements::horizontalRule(frame_));
        txtProducerNoFrom = producerBox(frame_, "txtProducerNoFrom");
        txtProducerNoTo = producerBox(frame_, "txtProducerNoTo");
        frameLayout_->addWidget(captionLabel(frame_, "Label6", options.producerFromLabel));
        frameLayout_->addWidget(txtProducerNoFrom);
        frameLayout_->addWidget(captionLabel(frame_, "Label7", options.producerToLabel));
        frameLayout_->addWidget(txtProducerNoTo);
    }
    if (options.kinds) {
        frameLayout_->addWidget(statements::horizontalRule(frame_));
        optBuffalo = option(frame_, "optBuffalo", QStringLiteral("Buffalo"));
        optCow = option(frame_, "optCow", QStringLiteral("Cow"));
        frameLayout_->addWidget(optBuffalo);
        frameLayout_->addWidget(optCow);
        // bothKinds has an effect only when kinds is set.
        if (options.bothKinds) {
            optBuffaloAndCow = option(frame_, "optBuffaloAndCow", QStringLiteral("Buffalo And Cow"));
            frameLayout_->addWidget(optBuffaloAndCow);
        }
        // Buffalo is checked from the start, so chosenKind begins as Buffalo.
        optBuffalo->setChecked(true);
    }
    frameLayout_->addWidget(statements::horizontalRule(frame_));
    Command1 = commandButton(frame_, "Command1", QStringLiteral("View"));
    Command4 = commandButton(frame_, "Command4", QStringLiteral("Print"));
    frameLayout_->addLayout(statements::buttonRow(Command1, Command4));
    frameLayout_->addStretch();
    // The frame sits in row 1, column 0, Exit in row 2 and List1 in rows 1 to 2 of column 1.
    // Subclasses add further rows and columns around these.
    outer_->addWidget(frame_, 1, 0);
    cmdExit = commandButton(this, "cmdExit", QStringLiteral("Exit"));
    outer_->addWidget(cmdExit, 2, 0);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont listFont(QStringLiteral("Arial Narrow"));
    listFont.setPointSizeF(8.25);
    List1->setFont(listFont);
    outer_->addWidget(List1, 1, 1, 2, 1);
    outer_->setColumnStretch(1, 1);
    outer_->setRowStretch(1, 1);
    setMinimumSize(900, 560);

    // Enter walks the period, the boxes and on to the milk options (or View).
    QWidget *afterBoxes = optBuffalo ? static_cast<QWidget *>(optBuffalo) : Command1;
    enterMoves(dtpFromDateConsolidated, dtpToDateConsolidated);
    if (txtProducerNoFrom) {
        enterMoves(dtpToDateConsolidated, txtProducerNoFrom);
        enterMoves(txtProducerNoFrom, txtProducerNoTo);
        enterMoves(txtProducerNoTo, afterBoxes, txtProducerNoFrom);
    }
    ui::enterPressesButton(Command1);
    ui::enterPressesButton(Command4);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    ui::placeForm(this);
    if (options.fixedFrame)
        masters::fixedChildFrame(this);
}

// Cow wins if checked, then the both option. Buffalo is the fallback, including on screens without
// options.
Kind RangeReportForm::chosenKind() const
{
    if (optCow && optCow->isChecked())
        return Kind::Cow;
    if (optBuffaloAndCow && optBuffaloAndCow->isChecked())
        return Kind::BuffaloAndCow;
    return Kind::Buffalo;
}

// The date range is checked first. The producer range is checked only when boxes exist; otherwise
// producerFrom and producerTo stay 0.
std::optional<RangeRequest> RangeReportForm::checkedRequest()
{
    if (!ui::checkDateRange(dtpFromDateConsolidated, dtpToDateConsolidated, List1))
        return std::nullopt;
    RangeRequest request{dtpFromDateConsolidated->date(), dtpToDateConsolidated->date(), 0, 0, chosenKind()};
    if (txtProducerNoFrom) {
        if (!ui::checkProducerRange(txtProducerNoFrom, txtProducerNoTo))
            return std::nullopt;
        request.producerFrom = services::leadingNumber(txtProducerNoFrom->text());
        request.producerTo = services::leadingNumber(txtProducerNoTo->text());
    }
    return request;
}

void showReport(QListWidget *list, const std::function<Report()> &make)
{
    // The list is cleared before building, so a builder that throws leaves it empty and not
    // holding the previous report.
    list->clear();
    Report report;
    {
        statements::WaitCursor wait;
        report = make();
        ui::viewTextReport(list, report.lines);
    }
    // Lines are shown even when steps failed; the message then names the failed steps.
    if (!report.failedSteps.isEmpty())
        services::critical(failedStepsMessage(report.failedSteps));
}

bool mayPrint(const Report &report)
{
    if (report.failedSteps.isEmpty())
        return true;
    // If any step failed, the user decides whether the partial report is printed.
    return services::askYesNo(failedStepsMessage(report.failedSteps) + QStringLiteral(" Print it all the same?"));
}

void printReport(const std::function<Report()> &make, const ui::FontPair &fonts)
{
    Report report;
    {
        statements::WaitCursor wait;
        report = make();
    }
    if (mayPrint(report))
        statements::printReportLines(report.lines, fonts);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

QLineEdit *box(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QListWidget *reportList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("List1"));
    // A monospace font keeps the fixed-width columns of the text reports lined up.
    list->setFont(QFont(QStringLiteral("Monospace"), 9));
    return list;
}

ListFormParts finishListForm(QWidget *screen, QFrame *frame, QVBoxLayout *frameLayout, QGridLayout *outer)
{
    // The buttons go into the frame in the order View, Print, Exit, with a stretch below them. The
    // frame takes row 1, column 0 and the list row 1, column 1.
    ListFormParts parts{statements::commandButton(frame, "cmdview", QStringLiteral("&View")),
                        statements::commandButton(frame, "cmdprint", QStringLiteral("&Print")),
                        statements::commandButton(frame, "cmdexit", QStringLiteral("&Exit")), reportList(screen)};
    frameLayout->addWidget(parts.view);
    frameLayout->addWidget(parts.print);
    frameLayout->addWidget(parts.exit);
    frameLayout->addStretch();
    outer->addWidget(frame, 1, 0);
    outer->addWidget(parts.list, 1, 1);
    return parts;
}

} // namespace registers
