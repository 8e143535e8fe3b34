#pragma once
// DELETE_DAY_BOOK: a session's active buffalo and cow receipts in two grids; "Delete
// Buffalo Milk" and "Delete Cow Milk" soft-delete the whole session's milk of that type
// after the access code and a confirmation, and a double-click soft-deletes the receipt
// of that row.

#include "review/verification_frame_screen.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace review {

class DeleteDayBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit DeleteDayBookScreen(QWidget *parent = nullptr);

    // "View Day Book".
    void viewDayBook();
    // DeleteSessionDayBook: "B" or "C".
    void deleteSessionDayBook(const QString &milkType);

    // SelectedRecordNo: the receipt last chosen in either grid.
    double selectedRecordNo() const { return selected_.receipt.recordNo; }

private:
    bool sessionChosen();

    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *cmdExit = nullptr;
    ui::Grid *flgEntryGrid = nullptr, *flgCow = nullptr;
    RowReceipt selected_;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
