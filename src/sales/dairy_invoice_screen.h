/*
 * Each screen declares raw widget pointers that its constructor fills, plus the key fields that a
 * grid click sets for Delete. Each also has a ui::ScreenTeardown bound to the widget. The invoice
 * screen additionally keeps the last society totals it fetched or saved.
 */
#pragma once
// DAIRY_INVOICE_RATES: the dairy's and the centre's base rates per milk type.
// DAIRY_INVOICE_NEW: the dairy's acknowledged figures per date, session and milk type,
// valued at those rates and stored beside the society's own totals.

#include "sales/dairy_invoices.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace sales {

class DairyInvoiceRatesScreen : public QWidget {
    Q_OBJECT
public:
    explicit DairyInvoiceRatesScreen(QWidget *parent = nullptr);

private:
    void loadRateGrid();
    void save();
    void chooseRow();
    void deleteRates();

    // The milk type of the last grid row clicked. deleteRates acts on this, not on the combo box
    // text.
    QString selectedMilkType_;
    QComboBox *cmbMilkType = nullptr;
    QLineEdit *txtRate = nullptr;
    QLineEdit *txtSocietyRate = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    // A hidden picker whose date is stored as the effective date of each saved pair.
    QDateEdit *dtpEffectiveDate = nullptr;
    ui::Grid *flgSamplsSaleRates = nullptr;

    // Declared last, so it is constructed after every other member and, by C++ member order,
    // destroyed before them.
    ui::ScreenTeardown teardown_{this};
};

class DairyInvoiceScreen : public QWidget {
    Q_OBJECT
public:
    explicit DairyInvoiceScreen(QWidget *parent = nullptr);

private:
    void build();
    void wireFields();
    void loadInvoiceGrid();
    void loadInvoiceRates();
    void loadSocietyTotals();
    void recalculateInvoice();
    void clearOnKgs();
    void clearOnLtrs();
    // Gathers the typed figures and the shown rates into one InvoiceFigures for valuation.
    InvoiceFigures typedFigures() const;
    void save();
    void chooseRow();
    void deleteInvoice();

    // Totals of the society's active receipts for the current key, set by loadSocietyTotals and by
    // save.
    SocietyTotals society_;
    // The key of the last invoice row clicked. The date stays invalid until chooseRow parses one,
    // and until then deleteInvoice deletes nothing.
    QDate selectedReceiptDate_;
    QString selectedSession_;
    QString selectedMilkType_;

    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QComboBox *cmbMilkType = nullptr;
    QLineEdit *txtKGs = nullptr;
    QLineEdit *txtLtrs = nullptr;
    QLineEdit *txtFat = nullptr;
    QLineEdit *txtSnf = nullptr;
    QLineEdit *txtDairyRate = nullptr;
    QLineEdit *txtSocietyRate = nullptr;
    QLineEdit *txtDairyRatePerLtr = nullptr;
    QLineEdit *txtDairyAmount = nullptr;
    QLineEdit *txtDairyLtrsAmount = nullptr;
    QLineEdit *txtSocietyRatePerLtr = nullptr;
    QLineEdit *txtSocietyAmount = nullptr;
    QLineEdit *txtSocKgs = nullptr;
    QLineEdit *txtSocLtrs = nullptr;
    QLineEdit *txtSocFAT = nullptr;
    QLineEdit *txtSocSNF = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    ui::Grid *flgEntryGrid = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
