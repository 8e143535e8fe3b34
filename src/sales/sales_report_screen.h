#pragma once
// RPT_LOCAL_SALES and RPT_SAMPLE_SALES_NEW: the local or sample sales over a range of
// dates, a line a day, for buffalo milk, cow milk or both; View lists it, Print prints it.

#include "sales/sales_report.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace sales {

class SalesReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit SalesReportScreen(SaleKind kind, QWidget *parent = nullptr);

private:
    std::optional<SalesReportRequest> checkedRequest();
    void view();
    void print();

    SaleKind kind_;
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QRadioButton *optBuffalo = nullptr;
    QRadioButton *optCow = nullptr;
    QRadioButton *optBuffaloCow = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
