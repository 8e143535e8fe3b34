#pragma once
// RPT_EXPENCES, RPT_RECOVERIES_SUMMERY and RPT_RECOVERIES_STATEMENT: the expenses and
// recoveries over a period, viewed in the list or printed; the summaries in three
// arrangements, the statement one producer after another.

#include "accounts/entry_reports.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace accounts {

class EntryReportScreen : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Expences, RecoveriesSummary, RecoveriesStatement };
    explicit EntryReportScreen(Kind kind, QWidget *parent = nullptr);

private:
    QPushButton *button(const char *name, const QString &caption, const std::function<void()> &action);
    bool checkedRange();
    void view(Arrangement arrangement);
    void print(Arrangement arrangement);
    QStringList lines(Arrangement arrangement, ReportForm form) const;

    Kind kind_;
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr;
    QLineEdit *txtProducerNoTo = nullptr;
    QRadioButton *optBuffalo = nullptr;
    QRadioButton *optCow = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *cmdExit = nullptr;
    QWidget *panel_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
