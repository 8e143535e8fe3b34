#pragma once
// UPLOAD_VERIFICATIONS, "MILK COLLECTIONS UPLOAD TO SERVER": the receipts of one date
// and session with their upload counts, and the button that sends the pending ones to
// the dairy's server. Also the launcher's list of dates still waiting for upload,
// whose double-click opens this screen on the date clicked.

#include "ui/screen_teardown.h"

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace settings {

class UploadScreen : public QWidget {
    Q_OBJECT
public:
    explicit UploadScreen(QWidget *parent = nullptr);

    // Takes the date (and, when one is handed over, the session) from the launcher's
    // list, as at opening; a screen already open follows a new double-click too.
    void presetFromLauncher();

    void loadUploadCounts();
    void loadUploadGrid();
    void uploadReceipts();

private:
    void sessionChosen();
    void clearEntryGrid();

    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QLineEdit *txtTotalAvailableRecords = nullptr;
    QLineEdit *txtTotalUploadedRecords = nullptr;
    QRadioButton *optEntryOrder = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QLabel *lblCowLtrs = nullptr;
    QLabel *lblBuffaloLtrs = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// ---- the launcher's pending-upload list ------------------------------------------------

// Fills the list with the dates and sessions that still hold a pending receipt with
// litres (LoadPendingUploadGrid).
void loadPendingUploadGrid(ui::Grid &grid);

// The list's double-click: hands the selected row's date and session to the upload
// screen (today's date for an empty row) and shows the screen.
void openUploadFromPendingList(const ui::Grid &grid);

// Wires the list's double-click and the button that refills it.
void wirePendingUploadList(ui::Grid *grid, QAbstractButton *refresh);

} // namespace settings
