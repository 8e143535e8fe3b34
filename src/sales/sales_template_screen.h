#pragma once
// RPT_SAMPLE_SALES and RPT_DAIRY_ACKNOWLEDGEMENT_VALUES: the report forms that refill a
// work table for a period and open its template, SAMPLE_SALES on the sample sales and
// DAIRY_ACKNOWLEDGEMENT_VALUES on the dairy's invoices beside the society's totals.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace sales {

class SalesTemplateScreen : public QWidget {
    Q_OBJECT
public:
    enum class Report { SampleSales, DairyAcknowledgement };
    explicit SalesTemplateScreen(Report which, QWidget *parent = nullptr);

private:
    void view();

    Report which_;
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QPushButton *Command2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
