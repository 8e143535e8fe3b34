/*
 * Adds the XL-style day book action to EntryScreen and registers the statement entry screen with
 * the screen registry as a child screen built from the statementEntry() variant.
 */
#include "daybook/statement_entry/statement_entry_screen.h"

#include "daybook/entry_draft.h"
#include "daybook/entry_screen.h"
#include "daybook/statement_entry/statement_entry.h"
#include "services/database.h"
#include "services/messages.h"
#include "store/xl_day_book.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDateEdit>

namespace daybook {

void EntryScreen::xlStyleDayBook()
{
    const QString session = cmbSession->currentText();
    // Only "AM" and "PM" pass. An empty session gets the select message; any other text gets
    // "Invalid Session", and focus returns to the combo.
    if (session.isEmpty() || (session != u"AM" && session != u"PM")) {
        services::critical(session.isEmpty() ? kSelectSession : QStringLiteral("Invalid Session"));
        cmbSession->setFocus();
        return;
    }
    // The day book table is filled for the chosen date and session before the DAY_BOOK report is
    // shown, so the report reads the rows just written.
    store::fillXlDayBook(services::mainDb(), dtpReceiptDate->date(), session);
    ui::showCrystalReport(QStringLiteral("DAY_BOOK"));
}

void registerStatementEntryScreen()
{
    ui::registerScreen(kStatementEntryScreen, {[] {
                                                   auto *screen = new EntryScreen(statementEntry());
                                                   screen->setObjectName(kStatementEntryScreen);
                                                   // start() is queued to run from the event loop after
                                                   // the factory has returned the screen, not inside
                                                   // the factory itself.
                                                   QMetaObject::invokeMethod(
                                                       screen, [screen] { screen->start(); }, Qt::QueuedConnection);
                                                   return screen;
                                               },
                                               ui::ScreenKind::Child});
}

} // namespace daybook
