#pragma once
// What the report benchmarks share: the median of timed runs of a report and of the
// bare SQL under it, taking turns after a warm-up, printed as a ratio.

#include "services/database.h"
#include "services/sql.h"
#include "statements/fortnight.h"

#include <QCoreApplication>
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

// A report benchmark called as `<name> <folder made by generate_society> [runs]`: the
// society copied and opened (openCopiedSociety), then `work` on the main database with
// the number of runs, 5 unless told; its result is the exit code. A call without the
// folder ends with 2, a society that cannot be copied or opened with 1, the reason on
// stderr.
using BenchWork = std::function<int(const QSqlDatabase &db, int runs, QTextStream &out, QTextStream &err)>;
inline int runOnCopiedSociety(int argc, char **argv, const char *name, const BenchWork &work)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: " << name << " <folder made by generate_society> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QTemporaryDir home;
    if (const auto error = openCopiedSociety(argv[1], home)) {
        err << *error << Qt::endl;
        return 1;
    }
    const int code = work(services::mainDb(), runs, out, err);
    services::closeDatabases();
    return code;
}

// The society's latest receipt date; none (and the reason on `err`) when the folder holds
// no receipts.
inline std::optional<QDate> lastReceiptDate(const QSqlDatabase &db, QTextStream &err)
{
    const QDate last = QDate::fromString(
        services::scalar(db, QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS")).toString(), Qt::ISODate);
    if (!last.isValid()) {
        err << "the folder holds no receipts" << Qt::endl;
        return std::nullopt;
    }
    return last;
}

// Prints "<what> <from> to <to>, <n> receipts, median of <runs> runs" for the period whose
// stored "from" and "to" are `dates`.
inline void printPeriod(QTextStream &out, const QSqlDatabase &db, const char *what, const QDate &from, const QDate &to,
                        const QVariantMap &dates, int runs)
{
    out << what << ' ' << from.toString(QStringLiteral("dd/MM/yyyy")) << " to "
        << to.toString(QStringLiteral("dd/MM/yyyy")) << ", "
        << services::scalar(db, QStringLiteral(R"(SELECT count(*) FROM MILK_RECEIPTS
                                WHERE receipt_date >= :from AND receipt_date <= :to)"),
                            dates)
               .toInt()
        << " receipts, median of " << runs << " runs" << Qt::endl;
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
    const auto last = lastReceiptDate(db, err);
    if (!last)
        return std::nullopt;
    const QDate start = last->addMonths(-1);
    const auto period = statements::fortnightDates(QDate(start.year(), start.month(), 1));
    const QVariantMap dates{{QStringLiteral("from"), services::isoDate(period->from)},
                            {QStringLiteral("to"), services::isoDate(period->to)}};
    services::runSql(db, QStringLiteral(R"(DELETE FROM RECOVERIES_ENTRY)"));
    services::runSql(db, QStringLiteral(R"(
        INSERT INTO RECOVERIES_ENTRY (recovery_date, recovery_name, producer_no, amount)
        SELECT :from, 'FEED', pno, 50 + pno % 400 FROM PRODUCERS WHERE pno % 10 = 0)"),
                     dates);
    printPeriod(out, db, "fortnight", period->from, period->to, dates, runs);
    return BenchFortnight{period->from, period->to, dates};
}

} // namespace bench
