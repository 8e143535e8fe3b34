#include "review/register_review.h"

#include "review/day_book_verification_screen.h"
#include "review/instant_day_book_screen.h"
#include "ui/screen_registry.h"

namespace review {

void registerReviewScreens()
{
    ui::registerScreen(QStringLiteral("DAY_BOOK_VERIFICATION"),
                       {[] { return new DayBookVerificationScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"), {[] {
                                                                    auto *screen = new InstantDayBookScreen;
                                                                    QMetaObject::invokeMethod(
                                                                        screen, [screen] { openMaximized(screen); },
                                                                        Qt::QueuedConnection);
                                                                    return screen;
                                                                },
                                                                ui::ScreenKind::Child});
}

} // namespace review
