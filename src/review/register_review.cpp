/*
 * Maps each review screen's name to a factory that creates a new screen of that kind, and
 * registers each of the eight as a child screen. Only the RPT_DAY_BOOK_INSTANT factory does more
 * than create the screen: it also queues that screen's maximised opening.
 */
#include "review/register_review.h"

#include "review/am_pm_verification_screen.h"
#include "review/day_book_report_screen.h"
#include "review/day_book_template_screen.h"
#include "review/day_book_verification_screen.h"
#include "review/delete_day_book_screen.h"
#include "review/deleted_list_screen.h"
#include "review/instant_day_book_screen.h"
#include "review/multiple_entry_search_screen.h"
#include "ui/screen_registry.h"

namespace review {

// Each name is the one the screen gives itself and the one callers open it by, so a name changed
// here must match the screen's own.
void registerReviewScreens()
{
    ui::registerScreen(QStringLiteral("DAY_BOOK_VERIFICATION"),
                       {[] { return new DayBookVerificationScreen; }, ui::ScreenKind::Child});
    // The instant day book is the only screen here that opens maximised; the other screens keep
    // the fixed size they set themselves.
    ui::registerScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"), {[] {
                                                                    auto *screen = new InstantDayBookScreen;
                                                                    // The call is queued, so it runs only after the
                                                                    // factory has returned and control is back in the
                                                                    // event loop, by which time the caller has placed
                                                                    // and shown the screen. With the screen as the
                                                                    // context object, the call is dropped if the screen
                                                                    // is destroyed first.
                                                                    QMetaObject::invokeMethod(
                                                                        screen, [screen] { openMaximized(screen); },
                                                                        Qt::QueuedConnection);
                                                                    return screen;
                                                                },
                                                                ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("DAY_BOOK_VERIFICATION_LATER"),
                       {[] { return new MultipleEntrySearchScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("DAY_BOOK_VERIFICATION_AMPM"),
                       {[] { return new AmPmVerificationScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_DAY_BOOK_NEW"),
                       {[] { return new DayBookReportScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("DELETE_DAY_BOOK"),
                       {[] { return new DeleteDayBookScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_DAY_BOOK"),
                       {[] { return new DayBookTemplateScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_DELETED_LIST"),
                       {[] { return new DeletedListScreen; }, ui::ScreenKind::Child});
}

} // namespace review
