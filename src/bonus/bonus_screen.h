#pragma once
// The bonus screens of the current day book, one per basis: rupees per litre
// (BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA), a percentage of the amount
// (BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA) and the amount divided by a number of
// fortnights (BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA). Each views the bonus of a
// period in its grid with three totals, prints the statement or the bank-wise lists and
// the acquittance list, and copies its grid into a spreadsheet; the fortnight screen also
// makes one bank's NEFT sheet.
// The same screens on the legacy day book DAIRY (BONUS_CALCULATION_REPORT_BY_LITERS,
// _BY_PERCENTAGE, _BY_MONTHS) view the bonus in the grid under its heading, print the
// statement and the acquittance list and copy the grid; they have no bank lists and no
// totals boxes.

#include "bonus/bonus_lists.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace bonus {

class BonusScreen : public QWidget {
    Q_OBJECT
public:
    explicit BonusScreen(Basis basis, DayBook book = DayBook::Current, QWidget *parent = nullptr);

private:
    enum class GridForm { Bank, BankList, Acquittance, Producers };

    // The figure check and, where the button needs one, the bank check; the request
    // from the screen's fields when both pass.
    std::optional<BonusRequest> checkedRequest(bool needsBank);
    Kind kind() const;
    // A view or print starts from an empty screen, so a run that fails leaves nothing
    // of an earlier one on show.
    void clearResults();
    void showResult(const ViewResult &result);
    void showRows(GridForm form);

    void view(ViewKeep keep, GridForm form, bool needsBank);
    void viewOldData();
    void viewNeftSheet();
    void printStatement();
    void printAcquittance();
    void printBankList(BankLayout layout);
    void createEmptyDatabase();

    QPushButton *button(const char *name, const QString &caption);
    void buildButtons();
    void buildOldDataButtons();
    QString loadFormat() const;

    Basis basis_;
    DayBook book_;
    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;
    QLineEdit *txtdate = nullptr, *txtdat = nullptr;
    QRadioButton *optBuffalo = nullptr, *optCow = nullptr, *optBuffaloAndCow = nullptr;
    QLineEdit *txtRs = nullptr;
    QComboBox *cmbBankName = nullptr;
    QListWidget *List1 = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QLineEdit *txtTotalLtrs = nullptr, *txtTotalAmount = nullptr, *txtBonusAmount = nullptr;
    QWidget *buttonPanel_ = nullptr;
    QWidget *exportRow_ = nullptr;
    QPushButton *cmdexit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace bonus
