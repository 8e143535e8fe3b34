/*
 * Declares the tabbed cash book widget: three tab builders, a wire step that connects the
 * controls, and handlers for Get, the line lists, the saves and the report. The four line lists
 * share one set of methods. Each list is bundled with its own combo, amount box, save button and
 * grid in a LineList, which loadLines, chooseLine and saveLine take by reference. The control
 * pointers keep their form names and start null.
 */
#pragma once
// CASH_BOOK: the cash book of one fortnight on three tabs: the centre's transactions
// with its recoveries and expenses, the dairy's pass order with its arrears and
// recoveries, and the cash book report.

#include "accounts/cash_book.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

// Forward declarations are enough here because the header holds only pointers to these widgets.
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace ui {
class Grid;
}

namespace accounts {

class CashBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit CashBookScreen(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // One of the four line lists with its controls.
    struct LineList {
        const CashBookList *list = nullptr;
        QComboBox *combo = nullptr;
        QLineEdit *amount = nullptr;
        QPushButton *save = nullptr;
        ui::Grid *grid = nullptr;
        QString format;
    };

    QWidget *buildCentreTab();
    QWidget *buildPassOrderTab();
    QWidget *buildReportTab();
    void wire();
    LineList &makeList(const CashBookList &list, const char *combo, const char *amount, const char *save,
                       const QString &caption, const char *grid, const QString &format, QWidget *parent);
    void applyFortnightDates();
    void guardTab();
    void get();
    void loadLines(LineList &lines);
    void chooseLine(LineList &lines);
    void saveLine(LineList &lines);
    void saveCentreTransactions();
    void savePassOrder();
    void viewReport();
    void printReport();

    bool closing_ = false;
    // The fortnight and figures of the last "Get": what "Save Center Transactions" stores.
    struct Got {
        QDate from;
        QDate to;
        CentreFigures figures;
    };
    // Starts empty, so the screen can tell "no Get has run yet" apart from a Get whose figures
    // were all zero.
    std::optional<Got> got_;

    QTabWidget *SSTab1 = nullptr;
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QPushButton *Command2 = nullptr;
    QLineEdit *txtBuffaloLtrs = nullptr;
    QLineEdit *txtBuffaloAmount = nullptr;
    QLineEdit *txtCowLtrs = nullptr;
    QLineEdit *txtCowAmount = nullptr;
    QLineEdit *txtTotalLtrs = nullptr;
    QLineEdit *txtTotalAmount = nullptr;
    QLineEdit *txtBuffaloMilkSampleLtrs = nullptr;
    QLineEdit *txtBuffaloSampleSaleAmount = nullptr;
    QLineEdit *txtCowMilkSampleSales = nullptr;
    QLineEdit *txtCowSamleSaleAmount = nullptr;
    QLineEdit *txtTotalSampleSaleLtrs = nullptr;
    QLineEdit *txtTotalSampleMilkAmount = nullptr;
    QLineEdit *txtExcessAmount = nullptr;
    QPushButton *Command1 = nullptr;
    QDateEdit *dtpPOFromDate = nullptr;
    QDateEdit *dtpPOTodate = nullptr;
    QLineEdit *txtPOCowAmount = nullptr;
    QLineEdit *txtCenterAmount = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QListWidget *List1 = nullptr;
    QDateEdit *dtpReportFromDate = nullptr;
    QDateEdit *dtpReportToDate = nullptr;
    QPushButton *cmdExit = nullptr;
    // Each LineList sits behind a unique_ptr, so its address stays fixed when the vector grows and
    // a LineList& or LineList* taken from it does not dangle.
    std::vector<std::unique_ptr<LineList>> lists_;
    LineList *recoveries_ = nullptr;
    LineList *expences_ = nullptr;
    LineList *arrears_ = nullptr;
    LineList *dairyRecoveries_ = nullptr;

    // Declared last, so it is constructed after every other member and destroyed before them.
    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
