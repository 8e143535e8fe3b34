#include "review/am_pm_verification_screen.h"

#include "services/app_state.h"
#include "services/database.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace review {
namespace {

// Column 0, the running number, is headed "S No" on this screen.
const QString kAmPmFormat = QStringLiteral("^ S No ") + kVerificationFormat;

} // namespace

AmPmVerificationScreen::AmPmVerificationScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DAY_BOOK_VERIFICATION_AMPM"));
    setWindowTitle(QStringLiteral("AM-PM DAY BOOK VERIFICATION"));
    setFont(reviewFont());
    setFixedSize(10395 / 15, 7335 / 15);

    // Created in the order Tab takes them.
    dtpReceiptDate = receiptDatePicker(this, twips(120, 120, 3015, 645));
    const QString teal = QStringLiteral("#00c0c0");
    Command2 = boldButton(this, "Command2", QStringLiteral("AM - PM DAY BOOK"), twips(3240, 0, 3465, 735), teal);
    Command3 = boldButton(this, "Command3", QStringLiteral("NON AM OR PM DAY BOOK"), twips(6720, 0, 3495, 735), teal);
    flgEntryGrid = receiptGrid(this, "flgEntryGrid", twips(120, 840, 10095, 5775));
    flgEntryGrid->setFormatString(kAmPmFormat);
    // Below the grid, where the operator can see it; Esc presses it too.
    cmdExit = reviewExitButton(this, twips(2640, 6720, 5175, 495));
    cmbSession = sessionBox(this, {});
    cmbSession->setVisible(false);
    cmbSession->setEnabled(false);

    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { listDay(DayProducers::All); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { listDay(DayProducers::MissingASession); }));
    // Every row is deleted by its own milk type and session, though the screen's session
    // is one half of the day; the hidden session box takes no focus.
    connectReceiptGrids(this, {flgEntryGrid}, &selected_,
                        {cmbSession, false, RowMatch::RecordNo, [this] { fillGrid(); }});
    placeFixedReviewScreen(this);
}

void AmPmVerificationScreen::listDay(DayProducers producers)
{
    services::appState().currentReceiptDate = dtpReceiptDate->date();
    if (cmbSession->currentText().isEmpty())
        return;
    collectDayReceipts(services::mainDb(), dtpReceiptDate->date(), producers);
    fillGrid();
}

void AmPmVerificationScreen::fillGrid()
{
    fillReceiptGrid(
        flgEntryGrid, [] { return store::workTableRows(services::mainDb()); }, kAmPmFormat);
}

} // namespace review
