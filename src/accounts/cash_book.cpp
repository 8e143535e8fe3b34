/*
 * Reads and writes the cash book's tables for one date or one fortnight, with every date bound as
 * text through services::isoDate. Four list descriptors tie each day-by-day cash book table to its
 * name column, a master list and its messages. cashBookLines and saveCashBookLine use a descriptor
 * to show and store one date's lines, one line per name. centreFigures sums a fortnight's active
 * receipts and its sample sales by milk type. saveCentreTransactions and savePassOrder keep one
 * row per fortnight through a shared update-or-insert.
 */
#include "accounts/cash_book.h"

#include "services/sql.h"

namespace accounts {
namespace {

// The :from and :to binds every fortnight query here uses.
QVariantMap fortnight(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("from"), services::isoDate(from)}, {QStringLiteral("to"), services::isoDate(to)}};
}

// Sums of litres and amount over the fortnight, 0 and 0 without rows.
std::pair<double, double> sums(const QSqlDatabase &db, const QString &sql, const QDate &from, const QDate &to,
                               const QString &milkType)
{
    QVariantMap binds = fortnight(from, to);
    binds.insert(QStringLiteral("type"), milkType);
    // The caller's SQL groups by milk_type under a single-type filter, so it yields one row or
    // none; an empty period gives no row rather than a row of NULLs, and that is the case q.next()
    // catches.
    QSqlQuery q = services::runSql(db, sql, binds);
    if (!q.next())
        return {0, 0};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

// Writes the fortnight's row of a table kept at one row a fortnight: changed when there
// is one, else added.
void upsertFortnightRow(const QSqlDatabase &db, const QString &table, const QDate &from, const QDate &to,
                        const QVariantMap &values)
{
    QVariantMap binds = fortnight(from, to);
    QStringList sets;
    QStringList columns{QStringLiteral("fn_from_date"), QStringLiteral("fn_to_date")};
    QStringList params{QStringLiteral(":from"), QStringLiteral(":to")};
    // Each key becomes both a column name in the SQL text and a bind name. For {excess_amount: 5}
    // the update reads "UPDATE T SET excess_amount = :excess_amount WHERE fn_from_date = :from AND
    // fn_to_date = :to".
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        binds.insert(it.key(), it.value());
        sets << it.key() + QStringLiteral(" = :") + it.key();
        columns << it.key();
        params << QLatin1Char(':') + it.key();
    }
    const QString where = QStringLiteral(" WHERE fn_from_date = :from AND fn_to_date = :to");
    // The count and the write run in one transaction, so the check and the update or insert it
    // chooses go together. When matching rows exist, all of them are updated.
    services::inTransaction(db, [&] {
        const bool found =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM ") + table + where, fortnight(from, to)).toInt() >
            0;
        if (found)
            services::runSql(db, QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))) + where,
                             binds);
        else
            services::runSql(db,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                             binds);
    });
}

} // namespace

const CashBookList &centreRecoveries()
{
    // Function-local static: built once on the first call and returned by reference, so a caller
    // may keep the reference.
    static const CashBookList list{QStringLiteral("CASH_BOOK_RECOVERIES"),  QStringLiteral("recovery_name"),
                                   QStringLiteral("MASTER_RECOVERIES"),     QStringLiteral("recovery_name"),
                                   QStringLiteral("Invalid Recovery Type"), QStringLiteral("Select Recovery Name"),
                                   QStringLiteral("Enter Recovery Amount")};
    return list;
}

const CashBookList &centreExpences()
{
    static const CashBookList list{QStringLiteral("CASH_BOOK_EXPENCES"),   QStringLiteral("expence_name"),
                                   QStringLiteral("MASTER_EXPENCES"),      QStringLiteral("expence_name"),
                                   QStringLiteral("Invalid Expence Type"), QStringLiteral("Select Expence Name"),
                                   QStringLiteral("Enter Expence Amount")};
    return list;
}

const CashBookList &dairyArrears()
{
    static const CashBookList list{QStringLiteral("CASH_BOOK_DAIRY_ARREARS"), QStringLiteral("arrear_name"),
                                   QStringLiteral("MASTER_ARREARS_DAIRY"),    QStringLiteral("arrear_name"),
                                   QStringLiteral("Invalid Arrear Type"),     QStringLiteral("Select Arrear Name"),
                                   QStringLiteral("Enter Arrear Amount")};
    return list;
}

// Same messages as centreRecoveries, but over the dairy's own cash book and master tables.
const CashBookList &dairyRecoveries()
{
    static const CashBookList list{QStringLiteral("CASH_BOOK_DAIRY_RECOVERIES"), QStringLiteral("recovery_name"),
                                   QStringLiteral("MASTER_RECOVERIES_DAIRY"),    QStringLiteral("recovery_name"),
                                   QStringLiteral("Invalid Recovery Type"),      QStringLiteral("Select Recovery Name"),
                                   QStringLiteral("Enter Recovery Amount")};
    return list;
}

QSqlQuery cashBookLines(const QSqlDatabase &db, const CashBookList &list, const QDate &from)
{
    // A line saved at amount 0 stays in the table but is left out here. The newest record_no comes
    // first.
    return services::runSql(db,
                            QStringLiteral("SELECT fn_date, %1, amount, record_no FROM %2 WHERE fn_date = :from "
                                           "AND amount <> 0 ORDER BY record_no DESC")
                                .arg(list.nameColumn, list.table),
                            {{QStringLiteral("from"), services::isoDate(from)}});
}

void saveCashBookLine(const QSqlDatabase &db, const CashBookList &list, const QDate &from, const QString &name,
                      double amount)
{
    const QVariantMap binds{{QStringLiteral("from"), services::isoDate(from)},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("amount"), amount}};
    services::inTransaction(db, [&] {
        // The new line's record_no is the date's line count plus one: with three lines already on
        // the date, a new name gets 4. Lines hidden at amount 0 still count.
        const int lines =
            services::scalar(db,
                             QStringLiteral("SELECT count(record_no) FROM %1 WHERE fn_date = :from").arg(list.table),
                             {{QStringLiteral("from"), binds.value(QStringLiteral("from"))}})
                .toInt();
        const bool found =
            services::scalar(
                db,
                QStringLiteral("SELECT count(*) FROM %1 WHERE fn_date = :from AND %2 = :name")
                    .arg(list.table, list.nameColumn),
                {{QStringLiteral("from"), binds.value(QStringLiteral("from"))}, {QStringLiteral("name"), name}})
                .toInt() > 0;
        // The same name on the same date is rewritten in place, so a date never holds two lines
        // for one name through this path.
        if (found) {
            services::runSql(db,
                             QStringLiteral("UPDATE %1 SET amount = :amount, %2 = :name WHERE fn_date = :from AND "
                                            "%2 = :name")
                                 .arg(list.table, list.nameColumn),
                             binds);
        } else {
            QVariantMap insert = binds;
            insert.insert(QStringLiteral("record_no"), lines + 1);
            services::runSql(db,
                             QStringLiteral("INSERT INTO %1 (fn_date, %2, amount, record_no) "
                                            "VALUES (:from, :name, :amount, :record_no)")
                                 .arg(list.table, list.nameColumn),
                             insert);
        }
    });
}

CentreFigures centreFigures(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    // Receipts spell the milk types "B" and "C" and count only Active rows; sample sales spell
    // them "BUFFALO" and "COW" and are summed without a status filter.
    const QString receipts = QStringLiteral(
        "SELECT sum(ltrs), sum(amount) FROM MILK_RECEIPTS WHERE receipt_date >= :from AND receipt_date <= :to "
        "AND milk_type = :type AND record_status = 'Active' GROUP BY milk_type");
    const QString samples =
        QStringLiteral("SELECT sum(ltrs), sum(amount) FROM SAMPLE_SALES WHERE receipt_date >= :from AND "
                       "receipt_date <= :to AND milk_type = :type GROUP BY milk_type");
    CentreFigures f;
    std::tie(f.bmLtrs, f.bmAmount) = sums(db, receipts, from, to, QStringLiteral("B"));
    std::tie(f.cmLtrs, f.cmAmount) = sums(db, receipts, from, to, QStringLiteral("C"));
    std::tie(f.sampleBmLtrs, f.sampleBmAmount) = sums(db, samples, from, to, QStringLiteral("BUFFALO"));
    std::tie(f.sampleCmLtrs, f.sampleCmAmount) = sums(db, samples, from, to, QStringLiteral("COW"));
    return f;
}

// Nothing means the fortnight has no saved row, which callers can tell apart from a saved 0.
std::optional<double> savedExcessAmount(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    QSqlQuery q = services::runSql(db,
                                   QStringLiteral("SELECT excess_amount FROM CASH_BOOK_CENTER_TRANSACTIONS WHERE "
                                                  "fn_from_date = :from AND fn_to_date = :to"),
                                   fortnight(from, to));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

std::optional<PassOrder> savedPassOrder(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    QSqlQuery q = services::runSql(db,
                                   QStringLiteral("SELECT cm_amount, center_amount FROM CASH_BOOK_PASS_ORDER WHERE "
                                                  "fn_from_date = :from AND fn_to_date = :to"),
                                   fortnight(from, to));
    if (!q.next())
        return std::nullopt;
    // Read in the order savePassOrder writes them: cm_amount is the pass order value and
    // center_amount the centre value.
    return PassOrder{q.value(0).toDouble(), q.value(1).toDouble()};
}

void saveCentreTransactions(const QSqlDatabase &db, const QDate &from, const QDate &to, const CentreFigures &f,
                            double excessAmount)
{
    // All nine figure columns are rewritten each time. The excess amount comes from the caller and
    // is not derived here.
    upsertFortnightRow(db, QStringLiteral("CASH_BOOK_CENTER_TRANSACTIONS"), from, to,
                       {{QStringLiteral("bm_ltrs"), f.bmLtrs},
                        {QStringLiteral("bm_amount"), f.bmAmount},
                        {QStringLiteral("cm_ltrs"), f.cmLtrs},
                        {QStringLiteral("cm_amount"), f.cmAmount},
                        {QStringLiteral("sample_bm_ltrs"), f.sampleBmLtrs},
                        {QStringLiteral("sample_bm_amount"), f.sampleBmAmount},
                        {QStringLiteral("sample_cm_ltrs"), f.sampleCmLtrs},
                        {QStringLiteral("sample_cm_amount"), f.sampleCmAmount},
                        {QStringLiteral("excess_amount"), excessAmount}});
}

// Same fortnight update-or-insert as saveCentreTransactions, over the pass order table.
void savePassOrder(const QSqlDatabase &db, const QDate &from, const QDate &to, const PassOrder &passOrder)
{
    // The pass order row carries the dairy's value in cm_amount; the other three figure
    // columns are always 0.
    upsertFortnightRow(db, QStringLiteral("CASH_BOOK_PASS_ORDER"), from, to,
                       {{QStringLiteral("bm_ltrs"), 0.0},
                        {QStringLiteral("bm_amount"), 0.0},
                        {QStringLiteral("cm_ltrs"), 0.0},
                        {QStringLiteral("cm_amount"), passOrder.passOrderValue},
                        {QStringLiteral("center_amount"), passOrder.centreValue}});
}

} // namespace accounts
