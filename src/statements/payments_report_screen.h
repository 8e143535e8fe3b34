#pragma once
// RPT_PAYMENTS_NEW: the payment page of each producer of a number range for a period,
// shown in the list and printed.

#include "statements/payments_report.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace statements {

class PaymentsReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit PaymentsReportScreen(QWidget *parent = nullptr);

    void view();  // Command1, "View"
    void print(); // Command4, "Print"

private:
    std::optional<PaymentsRequest> checkedRequest();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr, *txtProducerNoTo = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
