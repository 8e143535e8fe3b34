#pragma once
// RPT_DAY_BOOK: the day book of a day through the report templates: one session or both
// ("View Day Book"), the consolidated day book ("Day Consolidated"), and, reached with
// the Tab key alone, the milk centre's consolidation ("Milk Center Consolidated").

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace review {

class DayBookTemplateScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookTemplateScreen(QWidget *parent = nullptr);

private:
    void viewDayBook();
    void dayConsolidated();

    QDateEdit *dtpFromDate = nullptr, *dtpToDate = nullptr;
    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QRadioButton *optAM = nullptr, *optPM = nullptr, *optAMPM = nullptr;
    QPushButton *Command5 = nullptr, *Command2 = nullptr, *Command10 = nullptr, *cmdExit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
