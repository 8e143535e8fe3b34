#pragma once
// What the periodic reports and registers share: the milk kind of a report, the range
// it covers, and the record of the steps that could not be read, so that a report made
// with a missing figure says so before anyone prints or signs it.

#include "services/sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace registers {

enum class Kind { Buffalo, Cow, BuffaloAndCow };
enum class Form { View, Print };

// "B" or "C"; empty for both kinds.
QString kindLetter(Kind kind);
// The kind line's text: "B", "C" or "B&C".
QString kindCode(Kind kind);

// A period and a producer range, both ends included. The producer bounds are the
// numbers the boxes begin with, read once, so that every figure of one report covers
// the same producers.
struct RangeRequest {
    QDate from;
    QDate to;
    double producerFrom = 0;
    double producerTo = 0;
    Kind kind = Kind::Buffalo;
};

// The lines of a report and the steps that failed while it was made (each counted as
// nothing, so the report goes on).
struct Report {
    QStringList lines;
    QStringList failedSteps;
};

// The message shown before a report with failed steps is printed or while it is viewed.
QString failedStepsMessage(const QStringList &failedSteps);

// Runs one step of a report; a database error records `what` and gives `fallback`.
template <typename T, typename Step> T readStep(QStringList &failed, const QString &what, T fallback, Step &&step)
{
    try {
        return step();
    } catch (const services::SqlError &) {
        failed << what;
        return fallback;
    }
}

// "dd/MM/yyyy", as report lines show dates.
QString dateText(const QDate &date);
// "For The Dates From : " From " To Date : " To.
QString datesLine(const QDate &from, const QDate &to);
QString rule(int dashes);
// The text of the fields joined by TABs.
QString tabbed(const QStringList &fields);

// Litres and amount of one group of receipts.
struct Sums {
    double ltrs = 0;
    double amount = 0;
    Sums &operator+=(const Sums &other)
    {
        ltrs += other.ltrs;
        amount += other.amount;
        return *this;
    }
};

// The six figures of two sums side by side: litres and amount of each, then both added.
QStringList sideBySide(const Sums &left, const Sums &right);

// The producers of the range with an active receipt of the request's kind in the period
// (of either kind for both), in number order. Throws SqlError.
QList<double> rangeProducers(const QSqlDatabase &db, const RangeRequest &request);

// PRODUCERS.pname of each producer number (the first row of a number); a number
// without a row is named "NA" by producerName.
QHash<double, QString> registerNames(const QSqlDatabase &db);
QString producerName(const QHash<double, QString> &names, double producer);

} // namespace registers
