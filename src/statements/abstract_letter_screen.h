#pragma once
// RPT_ABSTRACT_NEW: the abstract letter to the dairy for a fortnight, with or without the
// transport section, viewed in the list and printed.

#include "statements/abstract_letter.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace statements {

class AbstractLetterScreen : public QWidget {
    Q_OBJECT
public:
    explicit AbstractLetterScreen(QWidget *parent = nullptr);

private:
    // FortnightDates on the pickers: false (the message shown, the focus on the From
    // picker) when the From date is not on day 1 or 16.
    bool applyFortnightRule();
    // The rule, the date check and the empty boxes set to "0"; nothing when refused.
    std::optional<AbstractLetterRequest> checkedRequest();
    void view();
    void print();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QDateEdit *dtpLastFortNightFromDate = nullptr, *dtpLastFortNightToDate = nullptr;
    QLineEdit *txtCenterTransport = nullptr, *txtDairyTransport = nullptr, *txtArrears = nullptr;
    QRadioButton *optWithTrasport = nullptr, *optWithOutTransport = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;
    // Set as the screen closes: the pickers lose the focus then, and no rule runs.
    bool closing_ = false;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
