/*
 * Builds the common frame of the report forms: the title label, the box frame with its From and To
 * pickers, the progress bar and Exit. A screen calls buildTemplateForm first and then adds its own
 * buttons to the frame. DaysProgress drives the bar over a range of days and resets it to 0 when
 * it goes out of scope. showMilkCenterConsolidated uses both, with the range check first, the
 * refill next and the report opened last.
 */
#include "review/template_form_screen.h"

#include "masters/screen_parts.h"
#include "review/verification_frame_screen.h"
#include "services/database.h"
#include "statements/statement_screen_parts.h"
#include "store/template_feeds.h"
#include "ui/field_idioms.h"
#include "ui/report_fields.h"
#include "ui/report_viewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace review {

namespace {

// The form's client area in twips.
constexpr int kFormWidth = 10335;
// 10335 / 15 = 689 and 6105 / 15 = 407 pixels, the size given to setFixedSize.
constexpr int kFormHeight = 6105;

// The caption label gets an explicit geometry because the frame has no layout.
QLabel *frameLabel(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *label = statements::captionLabel(parent, name, caption);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// Works like boldButton but takes a point size and has no background colour.
QPushButton *formButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry, double points)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    QFont bold = reviewFont();
    bold.setPointSizeF(points);
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(geometry);
    ui::enterPressesButton(button);
    return button;
}

TemplateForm buildTemplateForm(QWidget *screen, const QString &name, const QString &title,
                               const TemplateFormLayout &layout)
{
    screen->setObjectName(name);
    // The window title is the form's name; the `title` argument goes only to the label.
    screen->setWindowTitle(name);
    screen->setFont(reviewFont());
    screen->setFixedSize(kFormWidth / 15, kFormHeight / 15);

    TemplateForm form;
    form.title = statements::titleLabel(screen, title);
    form.title->setGeometry(layout.title);

    form.frame = new QFrame(screen);
    form.frame->setObjectName(QStringLiteral("Frame2"));
    form.frame->setFrameShape(QFrame::Box);
    form.frame->setGeometry(layout.frame);
    frameLabel(form.frame, "Label5", QStringLiteral("From Date ."), twips(layout.fromLeft, 450, 1695, 255));
    frameLabel(form.frame, "Label4", QStringLiteral("To Date ."), twips(layout.toLeft, 450, 1695, 255));
    form.from = statements::datePicker(form.frame, "dtpFromDateConsolidated");
    form.from->setGeometry(twips(layout.fromLeft, 720, 1695, 375));
    form.to = statements::datePicker(form.frame, "dtpToDateConsolidated");
    form.to->setGeometry(twips(layout.toLeft, 720, 1695, 375));

    form.progress = new QProgressBar(screen);
    form.progress->setObjectName(QStringLiteral("ProgressBar1"));
    form.progress->setTextVisible(false);
    form.progress->setValue(0);
    // The default bar sits 8 pixels under the frame's bottom edge, with the frame's left edge and
    // width and a height of 135 / 15 = 9 pixels.
    const QRect under(layout.frame.left(), layout.frame.bottom() + 8, layout.frame.width(), 135 / 15);
    // An empty layout.progress means the default bar; any other rectangle is used as given.
    form.progress->setGeometry(layout.progress.isNull() ? under : layout.progress);

    form.exit = formButton(screen, "cmdExit", QStringLiteral("Exit"), twips(8880, 5400, 1215, 495));
    ui::exitButton(form.exit, screen);
    ui::escapePresses(form.exit, screen);

    // Enter moves from the From picker to the To picker only; the calling screen decides where
    // Enter goes from To.
    statements::enterMoves(form.from, form.to);
    ui::placeForm(screen);
    // The report forms keep their fixed border: no minimise or maximise box, not movable.
    masters::fixedChildFrame(screen);
    return form;
}

DaysProgress::DaysProgress(QProgressBar *bar, const QDate &from, const QDate &to) : bar_(bar)
{
    bar_->setMinimum(0);
    // The maximum counts both end days: from the 1st to the 3rd, daysTo gives 2, so the maximum is
    // 3. A reversed range would give a maximum of 0 or less, which is why callers check the range
    // first.
    bar_->setMaximum(int(from.daysTo(to)) + 1);
    // The bar starts at 1, so it shows progress as soon as the first day begins.
    bar_->setValue(1);
}

DaysProgress::~DaysProgress()
{
    // Runs on every exit from the scope, including a thrown error, so the bar never stays
    // part-filled.
    bar_->setValue(0);
}

void DaysProgress::operator()(int done) const
{
    bar_->setValue(done);
}

bool rangeAccepted(QDateEdit *from, QDateEdit *to)
{
    return ui::checkDateRange(from, to);
}

void showMilkCenterConsolidated(QDateEdit *from, QDateEdit *to, QProgressBar *bar)
{
    if (!rangeAccepted(from, to))
        return;
    {
        const DaysProgress progress(bar, from->date(), to->date());
        store::fillMilkCentreConsolidation(services::mainDb(), from->date(), to->date(),
                                           [&](int done) { progress(done); });
    }
    ui::showCrystalReport(QStringLiteral("MILK_CENTERS_CONSOLIDATED"));
}

} // namespace review
