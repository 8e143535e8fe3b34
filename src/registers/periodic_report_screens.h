#pragma once
// The text report screens of the periodic reports and registers.

#include "registers/report_screen_parts.h"
#include "ui/screen_teardown.h"

class QDateEdit;
class QProgressBar;

namespace ui {
class Grid;
}

namespace registers {

// RPT_MONTHLY: the monthly statement in the list, printed, and for both kinds in the
// grid flgEntryGrid that the export copies into a spreadsheet.
class MonthlyScreen : public RangeReportForm {
    Q_OBJECT
public:
    explicit MonthlyScreen(QWidget *parent = nullptr);
    QPushButton *Command2 = nullptr; // the second View: both kinds go to the grid
    ui::Grid *flgEntryGrid = nullptr;
    QPushButton *cmdExport = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    void view(bool toGrid);
    void print();

    ui::ScreenTeardown teardown_{this};
};

// RPT_MONTHLY_FORT_NIGHT: one month split into its fortnights. The From picker takes the
// first of a month; leaving either picker sets To to the month's last day and the
// hidden dtpToDateDummy to the 15th.
class FortnightMonthScreen : public RangeReportForm {
    Q_OBJECT
public:
    explicit FortnightMonthScreen(QWidget *parent = nullptr);
    QDateEdit *dtpToDateDummy = nullptr;

private:
    bool closing_ = false;
    void applyMonthRule();
    void run(Form form);

    ui::ScreenTeardown teardown_{this};
};

// RPT_MONTHLY_INDIVIDUAL: each producer's milk day by day; RPT_MONTHLY_INDIVIDUAL_OLD_DATA
// the same on the legacy day book.
class IndividualScreen : public RangeReportForm {
    Q_OBJECT
public:
    explicit IndividualScreen(bool legacy = false, QWidget *parent = nullptr);

private:
    bool legacy_;
    void run(Form form);

    ui::ScreenTeardown teardown_{this};
};

// RPT_AQUDANCE_NEW: the acquittance register as text.
class AcquittanceTextScreen : public RangeReportForm {
    Q_OBJECT
public:
    explicit AcquittanceTextScreen(QWidget *parent = nullptr);
    QPushButton *Command3 = nullptr; // out of sight; does nothing

private:
    void run(Form form);

    ui::ScreenTeardown teardown_{this};
};

// RPT_SOCIETY_REGISTER_NEW: the centre register of one milk type as text.
class CentreRegisterTextScreen : public RangeReportForm {
    Q_OBJECT
public:
    explicit CentreRegisterTextScreen(QWidget *parent = nullptr);

private:
    void run(Form form);

    ui::ScreenTeardown teardown_{this};
};

} // namespace registers
