// What the yearly bonus costs against the bare SQL that sums the same receipts. The bonus
// view of the fortnight basis over the whole year of both milk types: every producer's
// receipts walked in date order and summed, his bonus row written with his bank details
// into the work table, and the totals read back. The floor is one grouped SELECT of each
// producer's litres and amount over the same receipts, read to the last row.
//
//   yearly_bonus <folder made by generate_society> [runs]
//
// The society's DATA/ is copied to a temporary folder first (each producer gets bank
// details there), so the generated folder is never written. Each figure is the median of
// the runs; the bonus and its floor take turns, after a warm-up.

#include "bench_ratio.h"
#include "bonus/bonus_lists.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QTextStream>

int main(int argc, char **argv)
{
    return bench::runOnCopiedSociety(
        argc, argv, "yearly_bonus", [](const QSqlDatabase &db, int runs, QTextStream &out, QTextStream &err) {
            const auto lastReceipt = bench::lastReceiptDate(db, err);
            if (!lastReceipt)
                return 1;
            const QDate last = *lastReceipt;
            services::schema::reportIfscColumn(db);
            services::runSql(db, QStringLiteral(R"(DELETE FROM PRODUCERS_ADDITIONAL_DETAILS)"));
            services::runSql(db, QStringLiteral(R"(
            INSERT INTO PRODUCERS_ADDITIONAL_DETAILS (pno, pname, bank_name, account_no)
            SELECT pno, pname, CASE pno % 3 WHEN 0 THEN 'ANDHRA BANK' WHEN 1 THEN 'ST. MARY''S BANK' ELSE 'SBI' END,
                   printf('%012d', pno) FROM PRODUCERS WHERE pno % 7 <> 0)"));

            bonus::BonusRequest request;
            request.from = last.addYears(-1).addDays(1);
            request.to = last;
            request.fromText = request.from.toString(QStringLiteral("dd/MM/yyyy"));
            request.toText = request.to.toString(QStringLiteral("dd/MM/yyyy"));
            request.kind = bonus::Kind::Both;
            request.figureText = QStringLiteral("24");
            const QVariantMap dates{{QStringLiteral("from"), services::isoDate(request.from)},
                                    {QStringLiteral("to"), services::isoDate(request.to)}};
            bench::printPeriod(out, db, "year", request.from, request.to, dates, runs);

            const QString sums = QStringLiteral(R"(
            SELECT producer_no, total(ltrs), total(amount) FROM MILK_RECEIPTS
            WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
            GROUP BY producer_no)");
            const double ratio = bench::compare(
                out, "yearly bonus (Amt / FN's), both kinds", runs,
                [&] { bonus::runBonusView(db, bonus::Basis::Fortnights, request, bonus::ViewKeep::Everybody); },
                [&] { bench::readAll(services::runSql(db, sums, dates)); });
            out << (ratio <= 1.5 ? "within" : "beyond") << " the target of 1.5" << Qt::endl;
            return 0;
        });
}
