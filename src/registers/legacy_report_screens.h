#pragma once
// The screens of the earlier program's tables: the periodic statement of the legacy day
// book and the insurance scheme's nominee list.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace registers {

// RPT_PERIODIC_STATEMENT_OLD_DATA: each producer's litres and amount of a period of
// DAIRY, with the period's grand total.
class LegacyStatementScreen : public QWidget {
    Q_OBJECT
public:
    explicit LegacyStatementScreen(QWidget *parent = nullptr);

    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;
    QLineEdit *txtdate = nullptr, *txtdat = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr, *txtProducerNoTo = nullptr;
    QRadioButton *optBuffalo = nullptr, *optCow = nullptr, *optBuffaloAndCow = nullptr;
    QPushButton *cmdview = nullptr, *cmdprint = nullptr, *cmdexit = nullptr;
    QListWidget *List1 = nullptr;

private:
    void run(bool print);

    ui::ScreenTeardown teardown_{this};
};

// RPT_JANASREE_REPORT: the nominees, listed as the screen opens; Print writes the
// shorter form and hands it to the outside script.
class NomineeListScreen : public QWidget {
    Q_OBJECT
public:
    explicit NomineeListScreen(QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr, *cmdExit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    void print();

    ui::ScreenTeardown teardown_{this};
};

} // namespace registers
