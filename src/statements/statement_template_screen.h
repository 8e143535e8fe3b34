#pragma once
// RPT_STATEMENT and RPT_PRODUCERS_BANK_STATEMENT: the statement work tables of a period
// (statement lines with their recovery shares, sample sales, society recoveries) refilled
// and a template opened on them: STATEMENT or ABSTRACT, or PRODUCERS_BANK_STATEMENT.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace statements {

class StatementTemplateScreen : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Statement, ProducersBankStatement };
    explicit StatementTemplateScreen(Kind kind, QWidget *parent = nullptr);

private:
    void run(const QString &templateName);

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// RPT_PAYMENTS: the individual payments of a period and a producer range, opened in the
// template PAYMENTS_INDIVIDUAL.
class PaymentsTemplateScreen : public QWidget {
    Q_OBJECT
public:
    explicit PaymentsTemplateScreen(QWidget *parent = nullptr);

private:
    void run();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr, *txtProducerNoTo = nullptr;
    QPushButton *Command2 = nullptr, *cmdExit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
