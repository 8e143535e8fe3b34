/*
 * Reads and writes the local and sample sales and their rate lists. rateTable and salesTable pick
 * the table by kind; table names are put into the SQL text with arg, and every value goes in as a
 * named bind. saveRate and saveSale update the matching row if one exists and insert otherwise,
 * counting and writing inside one transaction. The text helpers at the end check input and work
 * out the amount the entry screens show.
 */
#include "sales/sales.h"

#include "accounts/amounts.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"

namespace sales {

QString rateTable(SaleKind kind)
{
    return kind == SaleKind::Local ? QStringLiteral("LOCAL_SALE_RATES") : QStringLiteral("SAMPLE_SALE_RATES");
}

QString salesTable(SaleKind kind)
{
    return kind == SaleKind::Local ? QStringLiteral("LOCAL_SALES") : QStringLiteral("SAMPLE_SALES");
}

void makeLocalTables(const QSqlDatabase &db)
{
    services::schema::localSaleRatesTable(db);
    services::schema::localSalesTable(db);
}

QSqlQuery rateRows(const QSqlDatabase &db, SaleKind kind)
{
    // The local query has no ORDER BY; only the sample list comes newest effective date first.
    if (kind == SaleKind::Local)
        return services::runSql(db, QStringLiteral("SELECT milk_type, rate FROM LOCAL_SALE_RATES"));
    return services::runSql(
        db, QStringLiteral("SELECT milk_type, rate FROM SAMPLE_SALE_RATES ORDER BY effective_date DESC"));
}

void saveRate(const QSqlDatabase &db, SaleKind kind, const QString &milkType, double rate, const QDate &effectiveDate)
{
    const QString table = rateTable(kind);
    // The milk type is stored upper-cased; for example, "cow" is saved and matched as COW.
    const QString type = milkType.toUpper();
    QVariantMap binds{{QStringLiteral("type"), type}, {QStringLiteral("rate"), rate}};
    const bool sample = kind == SaleKind::Sample;
    // Only the sample statements use :date, so the local binds carry no date.
    if (sample)
        binds.insert(QStringLiteral("date"), services::isoDate(effectiveDate));
    // The count and the write run in one transaction, so the choice between update and insert goes
    // with the write it leads to.
    services::inTransaction(db, [&] {
        const bool found =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE milk_type = :type").arg(table),
                             {{QStringLiteral("type"), type}})
                .toInt() > 0;
        if (found)
            services::runSql(db,
                             QStringLiteral("UPDATE %1 SET rate = :rate%2 WHERE milk_type = :type")
                                 .arg(table, sample ? QStringLiteral(", effective_date = :date") : QString()),
                             binds);
        else if (sample)
            services::runSql(db,
                             QStringLiteral("INSERT INTO SAMPLE_SALE_RATES (effective_date, milk_type, rate) "
                                            "VALUES (:date, :type, :rate)"),
                             binds);
        else
            services::runSql(db, QStringLiteral("INSERT INTO LOCAL_SALE_RATES (milk_type, rate) VALUES (:type, :rate)"),
                             binds);
    });
}

void deleteRate(const QSqlDatabase &db, SaleKind kind, const QString &milkType)
{
    // The milk type is matched as given, without the upper-casing that saveRate applies.
    services::runSql(db, QStringLiteral("DELETE FROM %1 WHERE milk_type = :type").arg(rateTable(kind)),
                     {{QStringLiteral("type"), milkType}});
}

double rateOf(const QSqlDatabase &db, SaleKind kind, const QString &milkType)
{
    QSqlQuery q =
        services::runSql(db, QStringLiteral("SELECT rate FROM %1 WHERE milk_type = :type").arg(rateTable(kind)),
                         {{QStringLiteral("type"), milkType}});
    // Only the first row is read; a milk type with no row gives 0.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QSqlQuery salesRows(const QSqlDatabase &db, SaleKind kind, const QDate &date)
{
    // Rows with 0 litres are left out, so a sale saved with 0 litres drops off the day's grid
    // while its row stays. Sorting by the text gives AM before PM and BUFFALO before COW.
    return services::runSql(db,
                            QStringLiteral("SELECT receipt_date, milk_session, milk_type, ltrs, rate, amount FROM %1 "
                                           "WHERE receipt_date = :date AND ltrs <> 0 ORDER BY milk_session, milk_type")
                                .arg(salesTable(kind)),
                            {{QStringLiteral("date"), services::isoDate(date)}});
}

namespace {

// The date is bound as ISO text, the same form the save and delete statements compare against
// receipt_date.
QVariantMap keyBinds(const SaleKey &key)
{
    return {{QStringLiteral("date"), services::isoDate(key.date)},
            {QStringLiteral("session"), key.session},
            {QStringLiteral("type"), key.milkType}};
}

const QString kKeyCondition = QStringLiteral("receipt_date = :date AND milk_session = :session AND milk_type = :type");

} // namespace

void saveSale(const QSqlDatabase &db, SaleKind kind, const Sale &sale)
{
    const QString table = salesTable(kind);
    QVariantMap binds = keyBinds(sale.key);
    binds.insert(QStringLiteral("ltrs"), sale.ltrs);
    binds.insert(QStringLiteral("rate"), sale.rate);
    binds.insert(QStringLiteral("amount"), sale.amount);
    services::inTransaction(db, [&] {
        const bool found =
            services::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, kKeyCondition),
                             keyBinds(sale.key))
                .toInt() > 0;
        if (found)
            services::runSql(db,
                             QStringLiteral("UPDATE %1 SET ltrs = :ltrs, rate = :rate, amount = :amount WHERE %2")
                                 .arg(table, kKeyCondition),
                             binds);
        else
            services::runSql(
                db,
                QStringLiteral("INSERT INTO %1 (receipt_date, milk_session, milk_type, ltrs, rate, amount) "
                               "VALUES (:date, :session, :type, :ltrs, :rate, :amount)")
                    .arg(table),
                binds);
    });
}

void deleteSale(const QSqlDatabase &db, SaleKind kind, const SaleKey &key)
{
    services::runSql(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(salesTable(kind), kKeyCondition), keyBinds(key));
}

QString amountText(const QString &ltrsText, const QString &rateText)
{
    if (ltrsText.isEmpty() || rateText.isEmpty())
        return QString();
    // Each text gives its leading number. For example, rate "32.5" and litres "10" multiply to 325
    // before shortText writes it.
    return services::shortText(services::leadingNumber(rateText) * services::leadingNumber(ltrsText));
}

std::optional<double> plainQuantity(const QString &text)
{
    // A sale of 0 litres may be stored (it is how a day's sale is emptied), and a rate
    // of 0 is what a milk type without a rate sells at.
    return accounts::plainAmount(text, accounts::ZeroAmount::Allowed);
}

std::optional<QString> choiceRefusal(const QString &text, const QStringList &choices, const QString &emptyMessage,
                                     const QString &invalid)
{
    if (text.isEmpty())
        return emptyMessage;
    // QStringList::contains matches case-sensitively here, so "cow" gets `invalid` while "COW"
    // passes.
    if (!choices.contains(text))
        return invalid;
    return std::nullopt;
}

std::optional<QString> quantityRefusal(const QString &text, const QString &emptyMessage, const QString &invalid)
{
    // Emptiness is checked first, so an empty text gets `emptyMessage` and never `invalid`.
    if (text.isEmpty())
        return emptyMessage;
    if (!plainQuantity(text))
        return invalid;
    return std::nullopt;
}

} // namespace sales
