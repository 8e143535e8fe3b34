// What the statement and abstract templates cost, from the press of the button to the
// filled work tables, against the bare SQL that sums the same rows. The run empties and
// refills the statement lines (one per session, milk type and producer, with each
// producer's share of his recoveries), the period's sample sales and the society's
// recoveries by name; the floor is one grouped SELECT of the same sums of the day book and
// of the recoveries, read to the last row.
//
//   statement_templates <folder made by generate_society> [runs]
//
// The society's DATA/ is copied to a temporary folder first (a tenth of the producers get
// recoveries there), so the generated folder is never written. Each figure is the median
// of the runs; the run and its floor take turns, after a warm-up.

#include "bench_ratio.h"
#include "services/database.h"
#include "services/sql.h"
#include "statements/fortnight.h"
#include "store/statements.h"
#include "store/template_feeds.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        err << "usage: statement_templates <folder made by generate_society> [runs]" << Qt::endl;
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
        const QDate last = QDate::fromString(
            services::scalar(db, QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS")).toString(),
            Qt::ISODate);
        if (!last.isValid()) {
            err << "the folder holds no receipts" << Qt::endl;
            return 1;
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

        bench::compare(
            out, "statement and abstract", runs,
            [&] {
                store::fillStatementWorkTables(db, {period->from, period->to});
            },
            [&] {
                bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT milk_session, milk_type, producer_no,
                           total(CASE WHEN record_status = 'Active' THEN ltrs END),
                           total(CASE WHEN record_status = 'Active' THEN amount END)
                    FROM MILK_RECEIPTS WHERE receipt_date >= :from AND receipt_date <= :to
                    GROUP BY milk_session, milk_type, producer_no)"),
                                                dates));
                bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT producer_no, total(amount) FROM RECOVERIES_ENTRY
                    WHERE recovery_date >= :from AND recovery_date <= :to GROUP BY producer_no)"),
                                                dates));
            });
    }
    services::closeDatabases();
    return 0;
}
