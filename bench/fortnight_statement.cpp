// What the fortnight statement and the bank list cost against the bare SQL that sums the
// same rows. The statement reads each producer's litres and amount of both milk types
// for the last whole fortnight; the bank list adds his recoveries, works out the net and
// writes its rows into the work table. The floor is one grouped SELECT of the same sums
// (and, for the bank list, of the recoveries), read to the last row.
//
//   fortnight_statement <folder made by generate_society> [runs]
//
// The society's DATA/ is copied to a temporary folder first (a tenth of the producers get
// recoveries there), so the generated folder is never written. Each figure is the median
// of the runs; the report and its floor take turns, after a warm-up.

#include "bench_ratio.h"
#include "services/database.h"
#include "services/sql.h"
#include "statements/bank_lists.h"
#include "statements/fortnight.h"
#include "statements/statement_report.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    return bench::runOnCopiedSociety(
        argc, argv, "fortnight_statement", [](const QSqlDatabase &db, int runs, QTextStream &out, QTextStream &err) {
            const auto period = bench::lastFortnightWithRecoveries(db, out, err, runs);
            if (!period)
                return 1;
            const QVariantMap &dates = period->dates;

            const QString sums = QStringLiteral(R"(
            SELECT producer_no, milk_type, total(ltrs), total(amount) FROM MILK_RECEIPTS
            WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
            GROUP BY milk_type, producer_no)");
            const statements::StatementRequest statement{period->from, period->to,
                                                         statements::MilkChoice::BuffaloAndCow, 0, 0};
            bench::compare(
                out, "fortnight statement", runs,
                [&] { statements::statementLines(db, statement, statements::ReportForm::View); },
                [&] { bench::readAll(services::runSql(db, sums, dates)); });

            const statements::BankListRequest bank{period->from, period->to, QString()};
            bench::compare(
                out, "bank list, all (+)", runs,
                [&] { statements::runBankView(db, statements::BankListFamily::All, statements::Sign::Plus, bank); },
                [&] {
                    bench::readAll(services::runSql(db, sums, dates));
                    bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT producer_no, total(amount) FROM RECOVERIES_ENTRY
                    WHERE recovery_date >= :from AND recovery_date <= :to GROUP BY producer_no)"),
                                                    dates));
                });
            return 0;
        });
}
