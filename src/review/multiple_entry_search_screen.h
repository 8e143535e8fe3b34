#pragma once
// DAY_BOOK_VERIFICATION_LATER: the double-entry check of any day and session, without
// an entry screen: "View Multiple Entries" collects every active receipt of each producer
// entered more than once for one milk type, buffalo milk in one grid and cow milk in the
// other; a double-click soft-deletes the receipt of that row, matched by its producer,
// litres, LR and FAT as well as by its record number.

#include "review/verification_frame_screen.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace review {

class MultipleEntrySearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit MultipleEntrySearchScreen(QWidget *parent = nullptr);

    // "View Multiple Entries".
    void viewMultipleEntries();

    // SelectedRecordNo, SelectedProducerNo, SelectedLtrs, SelectedLR and SelectedFat: the
    // receipt last chosen in either grid.
    const RowReceipt &selected() const { return selected_; }

private:
    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QPushButton *Command2 = nullptr, *cmdExit = nullptr;
    ui::Grid *flgEntryGrid = nullptr, *flgCow = nullptr;
    RowReceipt selected_;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
