/*
 * Refills the two work tables behind the sales templates, one row per day, session and milk type
 * over a range of dates that includes both ends. Each fill empties its table first. eachDay then
 * walks the days from From to To and reports a running count to dayDone after each day. For each
 * session and milk type of a day, firstRowsOfDay picks the row with the smallest rowid. The sample
 * fill copies that row's figures and at the end drops rows without litres; the acknowledgement
 * fill adds the society's totals, and a failed read or write loses only its own day or row.
 */
#include "sales/sales_template_rows.h"

#include "sales/dairy_invoices.h"
#include "services/errors.h"
#include "services/numbers.h"
#include "services/sql.h"

#include <QSqlRecord>

namespace sales {
namespace {

// The first row of each session and milk type of the day, sessions and milk types in
// their order.
QSqlQuery firstRowsOfDay(const QSqlDatabase &db, const QString &table, const QString &columns, const QDate &day)
{
    // Only the smallest rowid of each session and milk type pair is kept, so two rows of one key
    // on one day count once. Table and column names are spliced into the text; only the day is
    // bound.
    return services::runSql(db,
                            QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (SELECT min(rowid) FROM %2 "
                                           "WHERE receipt_date = :day GROUP BY milk_session, milk_type) "
                                           "ORDER BY milk_session, milk_type")
                                .arg(columns, table),
                            {{QStringLiteral("day"), services::isoDate(day)}});
}

void eachDay(const QDate &from, const QDate &to, const std::function<void(int)> &dayDone,
             const std::function<void(const QDate &)> &fill)
{
    int done = 0;
    // Both ends are included: From 1st to 3rd gives three days and dayDone sees 1, 2, 3. A From
    // later than To runs no day, which leaves the emptied table empty.
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        fill(day);
        // dayDone defaults to an empty function, and then no count is reported.
        if (dayDone)
            dayDone(++done);
    }
}

} // namespace

void fillSampleSalesRows(const QSqlDatabase &db, const QDate &from, const QDate &to,
                         const std::function<void(int)> &dayDone)
{
    // The table is emptied first, so the template sees only this range's rows.
    services::runSql(db, QStringLiteral("DELETE FROM SAMPLE_SALES_REPORT"));
    eachDay(from, to, dayDone, [&](const QDate &day) {
        QSqlQuery q = firstRowsOfDay(db, QStringLiteral("SAMPLE_SALES"),
                                     QStringLiteral("milk_session, milk_type, ltrs, rate, amount"), day);
        while (q.next()) {
            services::runSql(
                db,
                QStringLiteral("INSERT INTO SAMPLE_SALES_REPORT (receipt_date, milk_session, milk_type, "
                               "ltrs, Rate, amount) VALUES (:day, :session, :type, :ltrs, :rate, :amount)"),
                {{QStringLiteral("day"), services::isoDate(day)},
                 {QStringLiteral("session"), q.value(0)},
                 {QStringLiteral("type"), q.value(1)},
                 {QStringLiteral("ltrs"), q.value(2).toDouble()},
                 {QStringLiteral("rate"), q.value(3).toDouble()},
                 {QStringLiteral("amount"), q.value(4).toDouble()}});
        }
    });
    // Rows with zero litres are removed after the whole fill, not skipped as they are read.
    services::runSql(db, QStringLiteral("DELETE FROM SAMPLE_SALES_REPORT WHERE ltrs = 0"));
}

void fillAcknowledgementRows(const QSqlDatabase &db, const QDate &from, const QDate &to,
                             const std::function<void(int)> &dayDone)
{
    services::runSql(db, QStringLiteral("DELETE FROM DAIRY_INVOICE_REPORT"));
    const QString columns =
        QStringLiteral("milk_session, milk_type, kgs, ltrs, fat, snf, kg_fat, kg_snf, dairy_rate, dairy_amount");
    eachDay(from, to, dayDone, [&](const QDate &day) {
        QSqlQuery q;
        // A failed read leaves q inactive, and the loop's isActive test then skips the day instead
        // of ending the fill.
        services::ignoringFailure("reading the day's dairy invoices",
                                  [&] { q = firstRowsOfDay(db, QStringLiteral("DAIRY_INVOICE"), columns, day); });
        while (q.isActive() && q.next()) {
            const QString session = q.value(0).toString();
            const QString milkType = q.value(1).toString();
            QVariantMap row{{QStringLiteral("day"), services::isoDate(day)},
                            {QStringLiteral("session"), session},
                            {QStringLiteral("type"), milkType}};
            // Each figure of the row is its own: a missing one is 0, never the last row's.
            for (int i = 2; i < 10; ++i)
                row.insert(q.record().fieldName(i), q.value(i).toDouble());
            // When societyTotals or the insert fails, only this row is left out.
            services::ignoringFailure("a dairy acknowledgement row", [&] {
                const SocietyTotals s = societyTotals(db, day, session, milkType);
                row.insert(QStringLiteral("soc_kgs"), s.kgs);
                row.insert(QStringLiteral("soc_ltrs"), s.ltrs);
                row.insert(QStringLiteral("soc_fat"), s.fat);
                row.insert(QStringLiteral("soc_snf"), s.snf);
                row.insert(QStringLiteral("soc_kg_fat"), s.kgFat);
                row.insert(QStringLiteral("soc_kg_snf"), s.kgSnf);
                // The society rate is amountSum divided by litres, rounded to two places, e.g. 450
                // / 12 = 37.50; zero litres gives 0 instead of a division by zero.
                row.insert(QStringLiteral("society_rate"),
                           s.ltrs != 0 ? services::roundEven(s.amountSum / s.ltrs, 2) : 0.0);
                row.insert(QStringLiteral("society_amount"), s.amountSum);
                services::runSql(db,
                                 QStringLiteral("INSERT INTO DAIRY_INVOICE_REPORT (receipt_date, milk_session, "
                                                "milk_type, kgs, ltrs, fat, snf, kg_fat, kg_snf, dairy_rate, "
                                                "dairy_amount, soc_kgs, soc_ltrs, soc_fat, soc_snf, soc_kg_fat, "
                                                "soc_kg_snf, society_rate, society_amount) VALUES (:day, :session, "
                                                ":type, :kgs, :ltrs, :fat, :snf, :kg_fat, :kg_snf, :dairy_rate, "
                                                ":dairy_amount, :soc_kgs, :soc_ltrs, :soc_fat, :soc_snf, "
                                                ":soc_kg_fat, :soc_kg_snf, :society_rate, :society_amount)"),
                                 row);
            });
        }
    });
}

} // namespace sales
