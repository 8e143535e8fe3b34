#pragma once
// The Crystal report form: the frame of the screens that refill a work table for a range
// of dates and open a report template on it. A fixed window of 10335 by 6105 twips with
// its title, the frame Frame2 holding the range pickers and the screen's own buttons, the
// thin progress bar ProgressBar1 under the frame and Exit. Also the "Milk Center
// Consolidated" button's work, shared by the screens that carry it.

#include <QDate>
#include <QRect>
#include <QString>

class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace review {

// Twips of the system's layout; 15 to a pixel.
QRect twips(int left, int top, int width, int height);

struct TemplateFormLayout {
    QRect title;        // Label1
    QRect frame;        // Frame2
    int fromLeft = 960; // the From label and picker inside the frame; the To pair beside it
    int toLeft = 2880;
    // ProgressBar1; empty: a thin bar under the frame.
    QRect progress;
};

struct TemplateForm {
    QLabel *title = nullptr;
    QFrame *frame = nullptr;
    QDateEdit *from = nullptr; // dtpFromDateConsolidated
    QDateEdit *to = nullptr;   // dtpToDateConsolidated
    QProgressBar *progress = nullptr;
    QPushButton *exit = nullptr;
};

// Builds the frame on the screen, named and captioned `name`, centred a fifth of the
// spare height down. Enter moves from the From picker to the To picker; the caller names
// where Enter goes from there.
TemplateForm buildTemplateForm(QWidget *screen, const QString &name, const QString &title,
                               const TemplateFormLayout &layout);

// A button of the form, `points` in size, bold; Enter presses it.
QPushButton *formButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                        double points = 8.25);

// The bar's run over the days of a range: 0 to the number of days, 1 at the start, the
// days done after each day and 0 again at the end.
class DaysProgress {
public:
    DaysProgress(QProgressBar *bar, const QDate &from, const QDate &to);
    ~DaysProgress();
    DaysProgress(const DaysProgress &) = delete;
    DaysProgress &operator=(const DaysProgress &) = delete;
    void operator()(int done) const;

private:
    QProgressBar *bar_;
};

// ShowMilkCenterConsolidated: RECEIPTS_ENTRY_FO_DUMMY refilled day by day over the
// pickers' range and the template MILK_CENTERS_CONSOLIDATED opened on it. A reversed
// range is refused with its message and the focus on `from`; nothing is emptied then.
void showMilkCenterConsolidated(QDateEdit *from, QDateEdit *to, QProgressBar *bar);

// A date check of the form's buttons: "Invalid From Or To Dates" (critical) and the focus
// on `from` when From is later than To.
bool rangeAccepted(QDateEdit *from, QDateEdit *to);

} // namespace review
