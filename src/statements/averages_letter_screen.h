#pragma once
// RPT_ABSTRACT_STATEMENT_REPORT: the statement, recoveries and averages letter of a
// fortnight, viewed in the list and printed.

#include "statements/averages_letter.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace statements {

class AveragesLetterScreen : public QWidget {
    Q_OBJECT
public:
    explicit AveragesLetterScreen(QWidget *parent = nullptr);
    ~AveragesLetterScreen() override;

private:
    // The fortnight rule and the date check; false when refused.
    bool datesAccepted();
    void view();
    void print();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    QListWidget *List1 = nullptr;
    // Set while the screen is destroyed: the pickers lose the focus then.
    bool closing_ = false;
};

} // namespace statements
