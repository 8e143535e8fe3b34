#pragma once
// The bonus of a producer range: for every producer whose number lies in the range and
// who delivered milk of the kind in the period, his litres, amount and bonus of each
// kind as whole numbers, kept as one producer bonus row in MILK_RECEIPTS_REPORT and
// printed as a bonus statement or an acquittance register. The rupees-per-litre and
// percentage bases read the legacy day book DAIRY, the fortnight basis the current day
// book, where only active receipts count. Every function throws SqlError.

#include "bonus/bonus_basis.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

namespace bonus {

struct RangeTexts {
    const char *screenName;
    const char *caption;
    const char *figureLabel; // Label2, over txtRs
    QString figureMessage;   // txtRs empty or reading as 0
};
const RangeTexts &rangeTexts(Basis basis);

// The figure is refused when it is empty or reads as 0: the screen's message. A figure
// of 0 would pay nothing, and on the fortnight basis divide by nothing.
std::optional<QString> rangeFigureRefusal(Basis basis, const QString &figureText);

// The day book the basis reads.
DayBook rangeDayBook(Basis basis);

struct RangeRequest {
    QDate from;
    QDate to;
    QString producerFrom; // as typed; read as the number it begins with
    QString producerTo;
    Kind kind = Kind::Buffalo;
    QString figureText; // as typed; the bonus reads the number it begins with
};

// Litres, amount and bonus of one kind, each a whole number.
struct RangeFigures {
    double ltrs = 0;
    double amount = 0;
    double bonus = 0;
};

struct RangeProducer {
    qint64 producerNo = 0;
    QString name; // "NA............." without a PRODUCERS row
    RangeFigures buffalo;
    RangeFigures cow;
    RangeFigures total() const;
};

// Every producer of the period and range with a receipt of the kind (of either kind for
// both), by number, with his figures of the kind or of each kind.
QList<RangeProducer> rangeProducers(const QSqlDatabase &db, Basis basis, const RangeRequest &request);

// The work table emptied and refilled with one producer bonus row per producer.
void writeRangeRows(QSqlDatabase db, const QList<RangeProducer> &producers);
// The rows as the grid shows them for the kind, by producer.
QSqlQuery rangeGridRows(const QSqlDatabase &db, Kind kind);
// The grid's headings after a run of the kind; both kinds are also the headings at opening.
QString rangeGridFormat(Basis basis, Kind kind, const QString &figureText);

// The bonus statement and the acquittance register of the request.
QStringList rangeStatementLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request);
QStringList rangeAcquittanceLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request);

} // namespace bonus
