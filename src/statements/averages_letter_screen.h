#pragma once
// RPT_ABSTRACT_STATEMENT_REPORT: the statement, recoveries and averages letter of a
// fortnight, viewed in the list and printed.

#include "statements/averages_letter.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace statements {

class AveragesLetterScreen : public QWidget {
    Q_OBJECT
public:
    explicit AveragesLetterScreen(QWidget *parent = nullptr);

private:
    // The fortnight rule and the date check; false when refused.
    bool datesAccepted();
    void view();
    void print();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;
    // Set as the screen closes: the pickers lose the focus then, and no rule runs.
    bool closing_ = false;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
