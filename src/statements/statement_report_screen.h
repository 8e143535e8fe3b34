#pragma once
// RPT_STATEMENT_NEW: the fortnight statement of a period and a producer range, shown in
// the list and printed.

#include "statements/statement_report.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace statements {

class StatementReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit StatementReportScreen(QWidget *parent = nullptr);

    void view();  // Command1, "View"
    void print(); // Command4, "Print"

private:
    // The checks both buttons make first; the request when the report may go on.
    std::optional<StatementRequest> checkedRequest();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QRadioButton *optBuffalo = nullptr, *optCow = nullptr, *optBuffaloAndCow = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr, *txtProducerNoTo = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
