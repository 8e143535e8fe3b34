#pragma once
// DAY_BOOK_VERIFICATION: the producers entered more than once in one session, buffalo
// milk in one grid and cow milk in the other, as the entry screen's "Show Double
// Entries" has just collected them into the work table; a double-click soft-deletes the
// receipt of that row.

#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace ui {
class Grid;
}

namespace review {

class DayBookVerificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookVerificationScreen(QWidget *parent = nullptr);

    // FillVerificationGrids: both grids from the work table as it stands.
    void fillVerificationGrids();

    double selectedRecordNo() const { return selectedRecordNo_; }

private:
    void selectRow(ui::Grid *grid, int row);
    void deleteRow(ui::Grid *grid, int row, const QString &milkType);

    ui::Grid *flgEntryGrid = nullptr, *flgCow = nullptr;
    QPushButton *cmdExit = nullptr;
    // SelectedRecordNo: the receipt last chosen in either grid.
    double selectedRecordNo_ = 0;

    ui::ScreenTeardown teardown_{this};
};

// CollectMultipleEntries with an entry screen's date and session box: refuses an empty
// session ("Select Session", focus to the box), hands the date and session over and
// refills the work table. False when refused or when the refill failed (said in a
// critical box).
bool collectMultipleEntries(const QDate &receiptDate, QComboBox *session);

// "Show Double Entries": collects, then shows DAY_BOOK_VERIFICATION; an open one shows
// the new collection.
void showDoubleEntries(const QDate &receiptDate, QComboBox *session);

} // namespace review
