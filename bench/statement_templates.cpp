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

#include <QTextStream>

int main(int argc, char **argv)
{
    return bench::runOnCopiedSociety(argc, argv, "statement_templates",
                                     [](const QSqlDatabase &db, int runs, QTextStream &out, QTextStream &err) {
                                         const auto period = bench::lastFortnightWithRecoveries(db, out, err, runs);
                                         if (!period)
                                             return 1;
                                         const QVariantMap &dates = period->dates;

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
                                         return 0;
                                     });
}
