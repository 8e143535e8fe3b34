#pragma once
// What the report benchmarks share: the median of timed runs of a report and of the
// bare SQL under it, taking turns after a warm-up, printed as a ratio.

#include "services/database.h"
#include "services/sql.h"
#include "statements/fortnight.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline int readAll(QSqlQuery query)
{
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// Prints "<what>: <report> ms against <floor> ms of bare SQL, ratio <r>" and returns r.
inline double compare(QTextStream &out, const char *what, int runs, const std::function<void()> &report,
                      const std::function<void()> &floor)
{
    report();
    floor();
    std::vector<double> reportMs, floorMs;
    for (int i = 0; i < runs; ++i) {
        reportMs.push_back(timed(report));
        floorMs.push_back(timed(floor));
    }
    const double r = median(reportMs);
    const double f = median(floorMs);
    out << what << ": " << QString::number(r, 'f', 1) << " ms against " << QString::number(f, 'f', 1)
        << " ms of bare SQL, ratio " << QString::number(r / f, 'f', 2) << Qt::endl;
    return r / f;
}

// Copies the DATA/ of a folder made by generate_society into `home` and opens the
// program's databases there, so the generated folder is never written. The reason when
// that fails.
inline std::optional<QString> openCopiedSociety(const char *folder, const QTemporaryDir &home)
{
    const QString source = QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("DATA"));
    QDir(home.path()).mkpath(QStringLiteral("DATA"));
    for (const QString &file : {QStringLiteral("Quelm.db"), QStringLiteral("SNF.db")})
        if (!QFile::copy(QDir(source).filePath(file), QDir(home.path()).filePath(QStringLiteral("DATA/") + file)))
            return QStringLiteral("cannot copy ") + QDir(source).filePath(file);
    qputenv("QUELM_HOME", home.path().toUtf8());
    return services::openDatabases();
}

// The last whole fortnight before the society's latest receipt, with a tenth of the
// producers given a recovery in it; prints the fortnight, its receipts and the runs. None
// (and the reason on `err`) when the folder holds no receipts.
struct BenchFortnight {
    QDate from, to;
    QVariantMap dates; // "from" and "to" as stored
};
inline std::optional<BenchFortnight> lastFortnightWithRecoveries(const QSqlDatabase &db, QTextStream &out,
                                                                 QTextStream &err, int runs)
{
    const QDate last = QDate::fromString(
        services::scalar(db, QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS")).toString(), Qt::ISODate);
    if (!last.isValid()) {
        err << "the folder holds no receipts" << Qt::endl;
        return std::nullopt;
    }
    const QDate start = last.addMonths(-1);
    const auto period = statements::fortnightDates(QDate(start.year(), start.month(), 1));
    const QVariantMap dates{{QStringLiteral("from"), services::isoDate(period->from)},
                            {QStringLiteral("to"), services::isoDate(period->to)}};
    services::runSql(db, QStringLiteral(R"(DELETE FROM RECOVERIES_ENTRY)"));
    services::runSql(db, QStringLiteral(R"(
        INSERT INTO RECOVERIES_ENTRY (recovery_date, recovery_name, producer_no, amount)
        SELECT :from, 'FEED', pno, 50 + pno % 400 FROM PRODUCERS WHERE pno % 10 = 0)"),
                     dates);
    out << "fortnight " << period->from.toString(QStringLiteral("dd/MM/yyyy")) << " to "
        << period->to.toString(QStringLiteral("dd/MM/yyyy")) << ", "
        << services::scalar(db, QStringLiteral(R"(SELECT count(*) FROM MILK_RECEIPTS
                                WHERE receipt_date >= :from AND receipt_date <= :to)"),
                            dates)
               .toInt()
        << " receipts, median of " << runs << " runs" << Qt::endl;
    return BenchFortnight{period->from, period->to, dates};
}

} // namespace bench
