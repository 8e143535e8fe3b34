#pragma once
// RPT_BANK_STATEMENT: the bank lists of a period by bank and by the sign of the net
// amount, each viewed in the grid or printed; the bulk-transfer sheet of one bank; and
// the copy of whatever the grid shows into a new spreadsheet.

#include "statements/bank_lists.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace statements {

class BankStatementScreen : public QWidget {
    Q_OBJECT
public:
    explicit BankStatementScreen(QWidget *parent = nullptr);

    void viewList(BankListFamily family, Sign sign);
    void printList(BankListFamily family, Sign sign);
    void viewTransferSheet(); // Command17, "View BOI Format"
    QString exportList();     // Command2, "Export To Excel"
    QString exportTransfer(); // Command18, "Export Excel (BOI)"

private:
    // The date check and, where the list needs one, the bank check.
    std::optional<BankListRequest> checkedRequest(bool needsBank);

    QComboBox *cmbBankName = nullptr;
    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QLineEdit *txtTotalAmount = nullptr;
    QPushButton *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
