#pragma once
// RPT_DAIRY_REGISTER_NEW_REPORT: the dairy register report, the dairy's milk priced
// again at a typed dairy rate. RPT_DAIRY_REGISTER_NEW: the dairy register, with the
// amounts the invoices stored. View lists the register, Print prints it.

#include "sales/dairy_register.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace sales {

class DairyRegisterScreen : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Report, Register };
    explicit DairyRegisterScreen(Kind kind, QWidget *parent = nullptr);

private:
    std::optional<DairyRegisterRequest> checkedRequest();
    QStringList lines(const DairyRegisterRequest &request, ReportForm form) const;
    void view();
    void print();

    Kind kind_;
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QRadioButton *optBuffalo = nullptr;
    QRadioButton *optCow = nullptr;
    QLineEdit *txtDairyRate = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *cmdExit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
