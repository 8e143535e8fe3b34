/*
 * Builds the DAY_BOOK_VERIFICATION_LATER screen: a date picker, a session box, the "View Multiple
 * Entries" button and the buffalo and cow grids. The button collects the double entries of the
 * chosen date and session into the work table and refills both grids from it. Both grids write the
 * row last chosen into selected_, and a double-click soft-deletes its row, matched by figures, and
 * then refills both grids.
 */
#include "review/multiple_entry_search_screen.h"

#include "review/day_book_verification_screen.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace review {

MultipleEntrySearchScreen::MultipleEntrySearchScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DAY_BOOK_VERIFICATION_LATER"));
    setWindowTitle(QStringLiteral("DAY BOOK MULITIPLE ENTRY VERIFICATION AND DELETION SCREEN"));
    setFont(reviewFont());
    // The form's twips turned into pixels: 10395 / 15 = 693 wide and 7335 / 15 = 489 high.
    setFixedSize(10395 / 15, 7335 / 15);

    // Created in the order Tab takes them.
    dtpReceiptDate = receiptDatePicker(this, twips(120, 120, 1695, 405));
    cmbSession = sessionBox(this, twips(2040, 120, 945, 405));
    Command2 = boldButton(this, "Command2", QStringLiteral("View Multiple Entries"), twips(3240, 0, 6975, 735),
                          QStringLiteral("#00c0c0"));
    flgEntryGrid = receiptGrid(this, "flgEntryGrid", twips(120, 840, 10095, 2895));
    flgCow = receiptGrid(this, "flgCow", twips(120, 3840, 10095, 2775));
    // Below the cow grid, where the operator can see it; Esc presses it too.
    cmdExit = reviewExitButton(this, twips(2640, 6720, 5175, 495));

    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { viewMultipleEntries(); }));
    // Matched by figures, so the delete also needs the row's producer, litres, LR and FAT. A
    // refused session puts the focus on cmbSession.
    connectReceiptGrids(this, {flgEntryGrid, flgCow}, &selected_,
                        {cmbSession, true, RowMatch::Figures, [this] { fillVerificationGrids(flgEntryGrid, flgCow); }});
    placeFixedReviewScreen(this);
}

void MultipleEntrySearchScreen::viewMultipleEntries()
{
    // The grids are refilled only when the collection reports success; otherwise they keep what
    // they showed.
    if (collectMultipleEntries(dtpReceiptDate->date(), cmbSession))
        fillVerificationGrids(flgEntryGrid, flgCow);
}

} // namespace review
