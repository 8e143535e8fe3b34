#pragma once
// LOANS_RECOVERIES: the producers' loans ("Loans"), the instalments paid back against
// them ("Recoveries") and the two summaries over a period ("Reports"). Each grid keeps
// its own chosen row: the loan buttons act only on a loan chosen in the loans grid, the
// instalment Modify only on an instalment chosen in its grid.

#include "accounts/loans.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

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

class LoansScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoansScreen(QWidget *parent = nullptr);

private:
    QWidget *buildLoansTab();
    QWidget *buildRecoveriesTab();
    QWidget *buildReportsTab();
    void wireLoans();
    void wireRecoveries();
    void wireReports();

    void loadAllLoans();
    void loadLoansOfDate();
    void loadInstalments();

    void chooseLoan();
    void saveLoanClicked();
    void modifyLoanClicked();
    void deleteLoanClicked();

    void lookUpRecoveryProducer();
    void chooseLoanDate();
    void chooseInstalment();
    void saveInstalmentClicked();
    void modifyInstalmentClicked();
    void clearInstalmentFields();

    enum class Report { Loans, Recoveries };
    void viewReport(Report report);
    void printReport(Report report);

    QTabWidget *SSTab1 = nullptr;
    // Loans
    QDateEdit *dtpLoanDate = nullptr;
    QLineEdit *txtProducerNo = nullptr;
    QLineEdit *txtProducerName = nullptr;
    QLineEdit *txtLoanAmount = nullptr;
    QPushButton *cmdSaveLoan = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdDExit = nullptr;
    ui::Grid *flgLoans = nullptr;
    // Recoveries
    QDateEdit *dtpRecoveryDate = nullptr;
    QLineEdit *txtProducerNoRecovery = nullptr;
    QLineEdit *txtProducerNameRecovery = nullptr;
    QComboBox *cmbLoanDates = nullptr;
    QLineEdit *txtLoanAmountRecovery = nullptr;
    QLineEdit *txtRecoveryAmount = nullptr;
    QPushButton *cmdSaveRecovery = nullptr;
    QPushButton *Command4 = nullptr;
    ui::Grid *flgLoanRecoveries = nullptr;
    // Reports
    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QListWidget *List1 = nullptr;

    std::optional<LoanKey> chosenLoan_;
    std::optional<InstalmentKey> chosenInstalment_;

    ui::ScreenTeardown teardown_{this};
};

} // namespace accounts
