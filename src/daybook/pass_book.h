#pragma once
// The pass book: a short printed summary of one session at the centre, the litres of
// buffalo milk, of cow milk and of both, each with its FAT and SNF weighted by the milk's
// weight. Only active receipts count. The KG pass book also prints the kilogram totals.

#include "daybook/slips.h"

#include <QDateTime>
#include <QList>

namespace daybook {

// One block's figures, from the sums of its active receipts.
struct PassBookFigures {
    double litres = 0, kgs = 0, kgFat = 0, kgSnf = 0, fatPercent = 0, snfPercent = 0;
};

// The figures from the raw sums: litres to 1 decimal, kilograms to 2, FAT % and SNF %
// from the rounded kilograms (to 1 and 2 decimals), all ties to even. Without kilograms
// of milk there is nothing to weigh by, so FAT % and SNF % are 0.
PassBookFigures passBookFigures(double sumLtrs, double sumKgs, double sumKgFat, double sumKgSnf);

// The figures of the session's active receipts of one milk type ("B", "C"), or of the
// whole session when `milkType` is empty (SqlError on a database error).
PassBookFigures readPassBookBlock(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                  const QString &milkType = {});

// The milk type codes of the session's active receipts.
QStringList sessionMilkTypes(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

struct PassBookHeading {
    QString societyName, mode;
    QDate receiptDate;
    QString session;
    QDateTime printedAt;
};

// The pass book's lines; a milk-type block without litres is left out.
QStringList passBookLines(const PassBookHeading &heading, const PassBookFigures &buffalo, const PassBookFigures &cow,
                          const PassBookFigures &total);

struct KgBlock {
    QString milkType;
    PassBookFigures figures;
};
// The KG pass book's lines: every block of the session, whatever its litres.
QStringList kgSummaryLines(const PassBookHeading &heading, const QList<KgBlock> &blocks, const PassBookFigures &total);

SpoolTarget passBookTarget(const QString &mode);

// The KG pass book of the Milkco screen: the heading without indent in every mode, then
// the buffalo and cow blocks (each only with litres) and the total, each with its litres,
// kilograms, FAT and SNF and the kilograms of fat and SNF.
QStringList kgPassBookLines(const PassBookHeading &heading, const PassBookFigures &buffalo, const PassBookFigures &cow,
                            const PassBookFigures &total);
SpoolTarget kgPassBookTarget(const QString &mode);
SpoolTarget kgSummaryTarget(const QString &mode);

} // namespace daybook
