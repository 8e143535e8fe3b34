#pragma once
// The bonus screens of a producer range, one per basis: rupees per litre
// (RPT_BONUS_CALCULATION_RS_PER_LITER) and a percentage of the amount
// (RPT_BONUS_CALCULATION_PERCENTAGE_NEW) on the legacy day book, the amount divided by a
// number of fortnights (RPT_BONUS_CALCULATION_MONTHS) on the current one. View shows one
// producer bonus row per producer in the grid, which then covers the list; the prints
// give the bonus statement and the acquittance register; the grid goes to a spreadsheet.

#include "bonus/range_bonus.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <optional>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace bonus {

class RangeBonusScreen : public QWidget {
    Q_OBJECT
public:
    explicit RangeBonusScreen(Basis basis, QWidget *parent = nullptr);

private:
    // The date, producer and figure checks; the request when all pass.
    std::optional<RangeRequest> checkedRequest();
    Kind kind() const;
    void showGrid(bool shown);
    void view();
    void print(bool acquittance);

    Basis basis_;
    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QLineEdit *txtProducerNoFrom = nullptr, *txtProducerNoTo = nullptr;
    QRadioButton *optBuffalo = nullptr, *optCow = nullptr, *optBuffaloAndCow = nullptr;
    QLineEdit *txtRs = nullptr;
    QListWidget *List1 = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QPushButton *cmdExport = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace bonus
