/*
 * Deletes a whole session's day book, or single receipts in it. "View Day Book" hands the date and
 * session over to the app state, collects that session's receipts into the work table and fills
 * the buffalo and cow grids from it. The two delete buttons soft-delete all of the session's milk
 * of one type. They act only after the session check, the access code and a confirmation, and
 * refill the grids only when the delete succeeds. Row clicks and double-clicks are wired through
 * connectReceiptGrids, which keeps the chosen row in selected_ and refills the same grids.
 */
#include "review/delete_day_book_screen.h"

#include "review/instant_day_book_screen.h"
#include "review/session_review.h"
#include "services/access_codes.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace review {
namespace {

// Leads the critical box, and the database's error text follows it.
const QString kSessionNotDeleted = QStringLiteral("The session was not deleted; nothing was changed.");

// A bold button on a pink background, enlarged to 11.25 points.
QPushButton *deleteButton(QWidget *screen, const char *name, const QString &caption, const QRect &geometry)
{
    QPushButton *button = boldButton(screen, name, caption, geometry, QStringLiteral("#ff8080"));
    QFont font = button->font();
    font.setPointSizeF(11.25);
    button->setFont(font);
    return button;
}

} // namespace

DeleteDayBookScreen::DeleteDayBookScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DELETE_DAY_BOOK"));
    setWindowTitle(QStringLiteral("COMPLETE DELETION OF DAY BOOK"));
    setFont(reviewFont());
    // Twips to pixels at 15 twips a pixel: 10395 / 15 = 693 and 7335 / 15 = 489.
    setFixedSize(10395 / 15, 7335 / 15);

    // Created in the order Tab takes them.
    dtpReceiptDate = receiptDatePicker(this, twips(120, 120, 1695, 405));
    cmbSession = sessionBox(this, twips(2040, 120, 945, 405));
    Command2 = boldButton(this, "Command2", QStringLiteral("View Day Book"), twips(3240, 0, 6975, 735),
                          QStringLiteral("#ffc0ff"));
    flgEntryGrid = receiptGrid(this, "flgEntryGrid", twips(120, 840, 10095, 2295));
    Command3 = deleteButton(this, "Command3", QStringLiteral("Delete Buffalo Milk"), twips(120, 3240, 10095, 495));
    flgCow = receiptGrid(this, "flgCow", twips(120, 3840, 10095, 2175));
    Command4 = deleteButton(this, "Command4", QStringLiteral("Delete Cow Milk"), twips(120, 6120, 10095, 495));
    // Below the last button, where the operator can see it; Esc presses it too.
    cmdExit = reviewExitButton(this, twips(2640, 6720, 5175, 495));

    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { viewDayBook(); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { deleteSessionDayBook(QStringLiteral("B")); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { deleteSessionDayBook(QStringLiteral("C")); }));
    // Both grids write the chosen row into selected_, which selectedRecordNo reads. After a row
    // action the lambda refills the grids from the work table.
    connectReceiptGrids(this, {flgEntryGrid, flgCow}, &selected_, {cmbSession, true, RowMatch::RecordNo, [this] {
                                                                       fillVerificationGrids(flgEntryGrid, flgCow);
                                                                   }});
    placeFixedReviewScreen(this);
}

// Same refusal as handOverSession but without touching the app state, so an empty session is
// refused before the access code is asked for.
bool DeleteDayBookScreen::sessionChosen()
{
    if (!cmbSession->currentText().isEmpty())
        return true;
    services::critical(kSelectSession);
    cmbSession->setFocus();
    return false;
}

void DeleteDayBookScreen::viewDayBook()
{
    if (!handOverSession(dtpReceiptDate->date(), cmbSession))
        return;
    collectSessionReceipts(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText());
    fillVerificationGrids(flgEntryGrid, flgCow);
}

void DeleteDayBookScreen::deleteSessionDayBook(const QString &milkType)
{
    if (!sessionChosen())
        return;
    // The ManualRates access code gates the whole-session delete.
    if (!services::askAndCheckAccessCode(services::AccessCode::ManualRates, QStringLiteral("Enter Code"),
                                         QStringLiteral("Invalid Code")))
        return;
    if (!services::askYesNo(QStringLiteral("Are You Sure To Delete The Complete Day Book?")))
        return;
    // The result is ignored because sessionChosen has already refused an empty session.
    handOverSession(dtpReceiptDate->date(), cmbSession);
    // All of the session's milk of that type or none of it: an error leaves every receipt
    // as it was. The operator reads that first; the database's own words follow for
    // whoever looks into the cause.
    try {
        deleteSessionMilk(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText(), milkType,
                          services::now());
    } catch (...) {
        services::critical(kSessionNotDeleted + u'\n' + services::currentErrorText());
        return;
    }
    // Reached only when the delete did not throw; after a failure the grids keep their rows.
    fillVerificationGrids(flgEntryGrid, flgCow);
}

} // namespace review
