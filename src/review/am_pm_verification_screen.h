#pragma once
// DAY_BOOK_VERIFICATION_AMPM: the two sessions of one day compared. "AM - PM DAY BOOK"
// lists every active receipt of the day; "NON AM OR PM DAY BOOK" those of the producers
// who did not deliver in both sessions. A double-click soft-deletes the receipt of that
// row, whatever its milk type and session.

#include "review/session_review.h"
#include "review/verification_frame_screen.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace review {

class AmPmVerificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit AmPmVerificationScreen(QWidget *parent = nullptr);

    // The two buttons.
    void listDay(DayProducers producers);
    // The single-grid fill from the work table as it stands.
    void fillGrid();

    // SelectedRecordNo: the receipt last chosen in the grid.
    double selectedRecordNo() const { return selected_.receipt.recordNo; }

private:
    QDateEdit *dtpReceiptDate = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *cmdExit = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    // The screen's session, set from the clock when it opens; never shown.
    QComboBox *cmbSession = nullptr;
    RowReceipt selected_;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
