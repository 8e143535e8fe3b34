// What the day book report costs against the bare SQL of its rows: the printed report of
// one session of 3,000 receipts, both milk types in producer order, written whole into
// Dayreport.txt. The floor reads the same rows of the session with one SELECT, to the
// last row.
//
//   day_book_report <folder made by generate_society> [runs]
//
// The society's DATA/ is copied to a temporary folder first, and there the receipts of
// other days are moved into the busiest session until it holds 3,000, so the generated
// folder is never written. Each figure is the median of the runs.

#include "bench_ratio.h"
#include "review/day_book_report.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

constexpr int kSessionReceipts = 3000;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        err << "usage: day_book_report <folder made by generate_society> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QTemporaryDir home;
    if (const auto error = bench::openCopiedSociety(argv[1], home)) {
        err << *error << Qt::endl;
        return 1;
    }
    {
        const QSqlDatabase db = services::mainDb();
        QSqlQuery busiest = services::runSql(db, QStringLiteral(R"(
            SELECT receipt_date, milk_session, count(*) FROM MILK_RECEIPTS WHERE record_status = 'Active'
            GROUP BY receipt_date, milk_session ORDER BY count(*) DESC LIMIT 1)"));
        if (!busiest.next()) {
            err << "the folder holds no receipts" << Qt::endl;
            return 1;
        }
        const QVariantMap session{{QStringLiteral("d"), busiest.value(0)},
                                  {QStringLiteral("s"), busiest.value(1)},
                                  {QStringLiteral("more"), kSessionReceipts - busiest.value(2).toInt()}};
        services::runSql(db, QStringLiteral(R"(
            UPDATE MILK_RECEIPTS SET receipt_date = :d, milk_session = :s
            WHERE rowid IN (SELECT rowid FROM MILK_RECEIPTS
                            WHERE record_status = 'Active' AND NOT (receipt_date = :d AND milk_session = :s)
                            LIMIT :more))"),
                         session);
        const review::DayBookRequest request{QDate::fromString(busiest.value(0).toString(), Qt::ISODate),
                                             busiest.value(1).toString(), review::DayBookMilk::BuffaloAndCow};
        const QString rows = QStringLiteral(R"(
            SELECT receipt_date, milk_session, milk_type, producer_no, ltrs, lr, fat, snf, rate, amount,
                   receipt_type, weighing_ltrs
            FROM MILK_RECEIPTS WHERE receipt_date = :d AND milk_session = :s AND record_status = 'Active'
            ORDER BY milk_type, producer_no)");
        const QVariantMap binds{{QStringLiteral("d"), session.value(QStringLiteral("d"))},
                                {QStringLiteral("s"), session.value(QStringLiteral("s"))}};
        out << "session " << request.date.toString(QStringLiteral("dd/MM/yyyy")) << ' ' << request.session << ", "
            << bench::readAll(services::runSql(db, rows, binds)) << " receipts, median of " << runs << " runs"
            << Qt::endl;
        bench::compare(
            out, "day book report to Dayreport.txt", runs,
            [&] {
                services::ReportTextFile file;
                file.writeLines(
                    review::dayBookReportLines(db, request, store::ReceiptOrder::Producer, review::DayBookForm::Print));
                if (const auto error = file.close())
                    err << *error << Qt::endl;
            },
            [&] { bench::readAll(services::runSql(db, rows, binds)); });
    }
    services::closeDatabases();
    return 0;
}
