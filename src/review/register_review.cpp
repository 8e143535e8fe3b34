#include "review/register_review.h"

#include "app/screen_registry.h"
#include "review/day_book_verification_screen.h"
#include "review/instant_day_book_screen.h"

namespace review {

void registerReviewScreens()
{
    app::registerScreen(QStringLiteral("DAY_BOOK_VERIFICATION"),
                        {[] { return new DayBookVerificationScreen; }, app::ScreenKind::Child});
    app::registerScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"), {[] {
                                                                     auto *screen = new InstantDayBookScreen;
                                                                     QMetaObject::invokeMethod(
                                                                         screen, [screen] { openMaximized(screen); },
                                                                         Qt::QueuedConnection);
                                                                     return screen;
                                                                 },
                                                                 app::ScreenKind::Child});
}

} // namespace review
