#pragma once
// The text report form of the periodic reports and registers: a frame with the period
// pickers, the producer boxes and the milk options where the report has them, View and
// Print, Exit under the frame and the report list List1 beside it. A report made with
// a step that could not be read says so on the screen and before it is printed.

#include "registers/report_steps.h"
#include "ui/report_output.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QFrame;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace registers {

struct RangeFormOptions {
    QString name;              // the screen's system name
    QString caption;           // its window caption
    QString title;             // Label1
    QString producerFromLabel; // empty: no producer boxes
    QString producerToLabel;
    bool kinds = true;     // the milk options
    bool bothKinds = true; // with "Buffalo And Cow"
    // A fixed frame: no minimise or maximise box, not movable.
    bool fixedFrame = false;
};

class RangeReportForm : public QWidget {
    Q_OBJECT
public:
    RangeReportForm(const RangeFormOptions &options, QWidget *parent = nullptr);

    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr;
    QLineEdit *txtProducerNoTo = nullptr;
    QRadioButton *optBuffalo = nullptr;
    QRadioButton *optCow = nullptr;
    QRadioButton *optBuffaloAndCow = nullptr;
    QPushButton *Command1 = nullptr; // View
    QPushButton *Command4 = nullptr; // Print
    QPushButton *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

protected:
    // The checks of View and Print: the period (a refusal empties List1), then the
    // producer boxes in their strict form. The request with the boxes read once.
    std::optional<RangeRequest> checkedRequest();
    Kind chosenKind() const;

    QFrame *frame_ = nullptr;
    QVBoxLayout *frameLayout_ = nullptr;
    QGridLayout *outer_ = nullptr;

private:
    ui::ScreenTeardown teardown_{this};
};

// The report's lines in the list after emptying it; a report with failed steps then
// says which.
void showReport(QListWidget *list, const std::function<Report()> &make);
// The report into the report text file and printed by the printer mode; one with failed
// steps is printed only when the operator says so.
void printReport(const std::function<Report()> &make, const ui::FontPair &fonts);
// Whether a made report goes to the printer: true when whole, else the operator's answer.
bool mayPrint(const Report &report);

// Controls of the report screens made under their system names: an option button, a
// text box, and the report list List1 in the fixed-width font of the text reports.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption);
QLineEdit *box(QWidget *parent, const char *name, const QString &text);
QListWidget *reportList(QWidget *parent);

// The end of a list form: the frame's View, Print and Exit under its other controls, the
// frame at the left of the screen's grid and the report list List1 beside it.
// The opening every list form shares: the screen's name and caption, the report font, the
// title over `titleSpan` columns of the outer grid, and the boxed frame Frame1 under it.
struct ListFormOpening {
    QGridLayout *outer;
    QFrame *frame;
    QVBoxLayout *frameLayout;
};
ListFormOpening openListForm(QWidget *screen, const QString &name, const QString &caption, const QString &title,
                             int titleSpan = 2);

struct ListFormParts {
    QPushButton *view, *print, *exit;
    QListWidget *list;
};
ListFormParts finishListForm(QWidget *screen, QFrame *frame, QVBoxLayout *frameLayout, QGridLayout *outer);

} // namespace registers
