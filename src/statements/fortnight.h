#pragma once
// FortnightDates: the society pays its producers per fortnight, days 1 to 15 of a month
// and day 16 to the month's last day. A fortnight screen lets the operator pick only the
// From date; the rule gives the To date and the fortnight just before it.

#include <QDate>
#include <QString>
#include <optional>

namespace statements {

const QString kFromDateMustBe1Or16 = QStringLiteral("From Date Must Be 1 Or 16");

struct FortnightPeriod {
    QDate from;
    QDate to;
    QDate previousFrom;
    QDate previousTo;
    bool operator==(const FortnightPeriod &) const = default;
};

// The day test a screen makes before it saves the figures of a fortnight.
bool isFortnightStart(const QDate &from);

// The period that `from` starts and the one before it; nothing when `from` is not on day
// 1 or 16 (the screen then shows kFromDateMustBe1Or16 and gives the From picker the
// focus, changing no date). Month lengths are the calendar's.
std::optional<FortnightPeriod> fortnightDates(const QDate &from);

} // namespace statements
