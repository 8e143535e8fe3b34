#pragma once
// RPT_DAY_BOOK_NEW: the day book report of one session of one day, viewed in the list
// and printed, by producer and by entry order, and the mini day book for the slip
// printer, and the milk centre's consolidation in its template.

#include "review/day_book_report.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace review {

class DayBookReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookReportScreen(QWidget *parent = nullptr);

private:
    // The date check; a refusal empties the list and ends the button.
    bool datesAccepted();
    DayBookRequest request() const;
    void view(store::ReceiptOrder order);
    void print(store::ReceiptOrder order);
    void viewMini();
    void printMini();

    QDateEdit *dtpFromDate = nullptr, *dtpToDate = nullptr;
    QRadioButton *optAM = nullptr, *optPM = nullptr;
    QRadioButton *optBuffaloCow = nullptr, *optBuffalo = nullptr, *optCow = nullptr;
    QPushButton *Command5 = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QPushButton *Command8 = nullptr, *Command9 = nullptr, *Command10 = nullptr, *cmdExit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
