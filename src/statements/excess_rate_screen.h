#pragma once
// RPT_EXCESS_RATE_AMOUNT: the excess rate report of a period and one milk type at the
// dairy's and the centre's rates typed for the run, viewed in the list and printed.

#include "statements/excess_rate_report.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace statements {

class ExcessRateScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExcessRateScreen(QWidget *parent = nullptr);

private:
    // The rate boxes, then the dates; a refusal says why and ends the button.
    std::optional<ExcessRateRequest> checkedRequest();
    void view();
    void print();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QRadioButton *optBuffalo = nullptr, *optCow = nullptr;
    QLineEdit *txtDairyKGFATRate = nullptr, *txtCenterRate = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
