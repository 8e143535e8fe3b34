/*
 * Given a 1st or 16th, returns the fortnight's start and end and the previous fortnight's. For
 * example, a start on 16 March gives 16–31 March and 1–15 March, and a start on 1 April gives 1–15
 * April and 16–31 March. Any other day gives nullopt.
 */
#include "statements/fortnight.h"

namespace statements {

bool isFortnightStart(const QDate &from)
{
    return from.isValid() && (from.day() == 1 || from.day() == 16);
}

std::optional<FortnightPeriod> fortnightDates(const QDate &from)
{
    if (!isFortnightStart(from))
        return std::nullopt;
    if (from.day() == 1) {
        const QDate previousMonth = from.addMonths(-1);
        return FortnightPeriod{from, from.addDays(14), QDate(previousMonth.year(), previousMonth.month(), 16),
                               from.addDays(-1)};
    }
    return FortnightPeriod{from, QDate(from.year(), from.month(), from.daysInMonth()), from.addDays(-15),
                           from.addDays(-1)};
}

} // namespace statements
