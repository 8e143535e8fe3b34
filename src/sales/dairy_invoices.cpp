/*
 * Reads and writes DAIRY_INVOICE_RATES and DAIRY_INVOICE, and values an invoice from typed
 * figures. societyTotals sums the active MILK_RECEIPTS rows of one date, session and milk type,
 * using receiptCode to turn the invoice's milk type name into the receipts' one-letter code.
 * liveValue computes the rates per litre and the amounts, and savedValue rounds some of them.
 * saveInvoice stores savedValue together with the society totals. Both save functions look up
 * their key and then update or insert, so a save does not add a second row for a key that already
 * has one.
 */
#include "sales/dairy_invoices.h"

#include "services/numbers.h"
#include "services/sql.h"

namespace sales {
namespace {

using services::roundEven;

// Builds bind names from Latin-1 literals for the QVariantMap binds.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

QSqlQuery invoiceRateRows(const QSqlDatabase &db)
{
    return services::runSql(
        db, QStringLiteral("SELECT milk_type, dairy_rate, society_rate FROM DAIRY_INVOICE_RATES ORDER BY milk_type"));
}

void saveInvoiceRates(const QSqlDatabase &db, const QString &milkType, const InvoiceRates &rates,
                      const QDate &effectiveDate)
{
    // The milk type is stored upper-cased, and the lookup below uses that same upper-cased value.
    const QVariantMap binds{{key("date"), services::isoDate(effectiveDate)},
                            {key("type"), milkType.toUpper()},
                            {key("dairy"), rates.dairy},
                            {key("society"), rates.society}};
    services::inTransaction(db, [&] {
        // The count and the write share one transaction, so the existence check and the update or
        // insert apply together.
        const bool found = services::scalar(db,
                                            QStringLiteral("SELECT count(*) FROM DAIRY_INVOICE_RATES "
                                                           "WHERE milk_type = :type"),
                                            {{key("type"), binds.value(key("type"))}})
                               .toInt() > 0;
        // The update rewrites every row of that milk type.
        services::runSql(db,
                         found ? QStringLiteral("UPDATE DAIRY_INVOICE_RATES SET effective_date = :date, "
                                                "dairy_rate = :dairy, society_rate = :society WHERE milk_type = :type")
                               : QStringLiteral("INSERT INTO DAIRY_INVOICE_RATES (effective_date, milk_type, "
                                                "dairy_rate, society_rate) VALUES (:date, :type, :dairy, :society)"),
                         binds);
    });
}

void deleteInvoiceRates(const QSqlDatabase &db, const QString &milkType)
{
    services::runSql(db, QStringLiteral("DELETE FROM DAIRY_INVOICE_RATES WHERE milk_type = :type"),
                     {{key("type"), milkType}});
}

std::optional<InvoiceRates> invoiceRatesOf(const QSqlDatabase &db, const QString &milkType)
{
    QSqlQuery q = services::runSql(
        db, QStringLiteral("SELECT dairy_rate, society_rate FROM DAIRY_INVOICE_RATES WHERE milk_type = :type"),
        {{key("type"), milkType}});
    // With no stored pair this returns nullopt. If there are several, only the first row the query
    // returns is read.
    if (!q.next())
        return std::nullopt;
    return InvoiceRates{q.value(0).toDouble(), q.value(1).toDouble()};
}

QString receiptCode(const QString &milkType)
{
    // The match is exact and case-sensitive; any other name maps to an empty code.
    if (milkType == QLatin1String("BUFFALO"))
        return QStringLiteral("B");
    if (milkType == QLatin1String("COW"))
        return QStringLiteral("C");
    return {};
}

SocietyTotals societyTotals(const QSqlDatabase &db, const QDate &date, const QString &session, const QString &milkType)
{
    SocietyTotals t;
    QSqlQuery q = services::runSql(
        db,
        QStringLiteral("SELECT count(*), total(kgs), total(ltrs), total(kg_fat), "
                       "total(kg_snf), total(amount) FROM MILK_RECEIPTS "
                       "WHERE receipt_date = :date AND milk_session = :session "
                       "AND milk_type = :code AND record_status = 'Active'"),
        {{key("date"), services::isoDate(date)}, {key("session"), session}, {key("code"), receiptCode(milkType)}});
    // With no active receipts, the default SocietyTotals is returned without setting found.
    if (!q.next() || q.value(0).toInt() == 0)
        return t;
    t.found = true;
    t.kgs = q.value(1).toDouble();
    t.ltrs = q.value(2).toDouble();
    t.kgFat = q.value(3).toDouble();
    t.kgSnf = q.value(4).toDouble();
    t.amountSum = q.value(5).toDouble();
    // The amount is rounded to 2 places before the producer rate below is derived from it.
    t.amount = roundEven(t.amountSum, 2);
    if (t.kgs != 0) {
        // FAT and SNF are weighted by KGs: 8.4 KG FAT over 200 KGs gives 8.4 / 200 × 100 = 4.2. A
        // zero KGs total leaves both at their defaults.
        t.fat = roundEven(t.kgFat / t.kgs * 100, 1);
        t.snf = roundEven(t.kgSnf / t.kgs * 100, 1);
    }
    if (t.ltrs != 0)
        t.producerRate = roundEven(t.amount / t.ltrs, 2);
    return t;
}

InvoiceValue liveValue(const InvoiceFigures &f)
{
    InvoiceValue v;
    // Buffalo is priced on FAT alone and rounded to 2 places; every other milk type is priced on
    // FAT plus SNF and left unrounded. Example: buffalo at rate 80 with FAT 6.5 gives 5.2 per
    // litre.
    v.dairyRatePerLtr = f.milkType == QLatin1String("BUFFALO") ? roundEven(f.rates.dairy * f.fat / 100, 2)
                                                               : (f.fat + f.snf) * f.rates.dairy / 100;
    // The same rate per litre prices both the KGs and the litres; neither product is rounded here.
    v.dairyAmount = v.dairyRatePerLtr * f.kgs;
    v.dairyLtrsAmount = v.dairyRatePerLtr * f.ltrs;
    // The centre's rate per litre uses FAT alone for every milk type.
    v.societyRatePerLtr = roundEven(f.rates.society * f.fat / 100, 2);
    v.societyAmount = v.societyRatePerLtr * f.ltrs;
    return v;
}

InvoiceValue savedValue(const InvoiceFigures &f)
{
    InvoiceValue v = liveValue(f);
    // Buffalo amounts stay as liveValue left them. Example for COW: FAT 4.1, SNF 8.3 and rate 21
    // give 2.604 per litre, and 101.5 KGs then give 264.306, which becomes 264.31.
    if (f.milkType != QLatin1String("BUFFALO")) {
        v.dairyAmount = roundEven(v.dairyAmount, 2);
        v.dairyLtrsAmount = roundEven(v.dairyLtrsAmount, 2);
    }
    return v;
}

QSqlQuery invoiceRows(const QSqlDatabase &db, const QDate &date)
{
    // Returns the rows of one date, ordered by session and then milk type.
    return services::runSql(db,
                            QStringLiteral("SELECT receipt_date, milk_session, milk_type, kgs, ltrs, fat, snf, "
                                           "dairy_rate, dairy_amount, producer_amount FROM DAIRY_INVOICE "
                                           "WHERE receipt_date = :date ORDER BY milk_session, milk_type"),
                            {{key("date"), services::isoDate(date)}});
}

void saveInvoice(const QSqlDatabase &db, const DairyInvoice &invoice)
{
    const InvoiceFigures &f = invoice.figures;
    const SocietyTotals &s = invoice.society;
    // The value is recomputed from the figures, so what is stored does not depend on what the
    // screen shows.
    const InvoiceValue v = savedValue(f);
    // kg_fat and kg_snf are KGs times the percentage, rounded to 2 places: 100 KGs at FAT 4.2
    // gives 4.2. dairy_amount and society_amount are rounded here for every milk type, buffalo
    // included. producer_amount takes the dairy's litre-based amount.
    const QVariantMap binds{
        {key("date"), services::isoDate(invoice.date)},
        {key("session"), invoice.session},
        {key("type"), f.milkType},
        {key("kgs"), f.kgs},
        {key("ltrs"), f.ltrs},
        {key("fat"), f.fat},
        {key("snf"), f.snf},
        {key("kg_fat"), roundEven(f.kgs * f.fat / 100, 2)},
        {key("kg_snf"), roundEven(f.kgs * f.snf / 100, 2)},
        {key("dairy_rate"), v.dairyRatePerLtr},
        {key("dairy_amount"), roundEven(v.dairyAmount, 2)},
        {key("soc_kgs"), s.kgs},
        {key("soc_ltrs"), s.ltrs},
        {key("soc_fat"), s.fat},
        {key("soc_snf"), s.snf},
        {key("soc_kg_fat"), s.kgFat},
        {key("soc_kg_snf"), s.kgSnf},
        {key("society_rate"), v.societyRatePerLtr},
        {key("society_amount"), roundEven(v.societyAmount, 2)},
        {key("producer_rate"), s.producerRate},
        {key("producer_amount"), v.dairyLtrsAmount},
    };
    const QString where =
        QStringLiteral(" WHERE receipt_date = :date AND milk_session = :session AND milk_type = :type");
    services::inTransaction(db, [&] {
        // The key check and the write share one transaction, so the update or insert follows what
        // the check saw.
        const bool found =
            services::scalar(
                db, QStringLiteral("SELECT count(*) FROM DAIRY_INVOICE") + where,
                {{key("date"), binds.value(key("date"))}, {key("session"), invoice.session}, {key("type"), f.milkType}})
                .toInt() > 0;
        // An existing key is updated in place: every row with that date, session and milk type.
        if (found) {
            services::runSql(
                db,
                QStringLiteral("UPDATE DAIRY_INVOICE SET kgs = :kgs, ltrs = :ltrs, fat = :fat, snf = :snf, "
                               "kg_fat = :kg_fat, kg_snf = :kg_snf, dairy_rate = :dairy_rate, "
                               "dairy_amount = :dairy_amount, soc_kgs = :soc_kgs, soc_ltrs = :soc_ltrs, "
                               "soc_fat = :soc_fat, soc_snf = :soc_snf, soc_kg_fat = :soc_kg_fat, "
                               "soc_kg_snf = :soc_kg_snf, society_rate = :society_rate, "
                               "society_amount = :society_amount, producer_rate = :producer_rate, "
                               "producer_amount = :producer_amount") +
                    where,
                binds);
        } else {
            services::runSql(db,
                             QStringLiteral("INSERT INTO DAIRY_INVOICE (receipt_date, milk_session, milk_type, kgs, "
                                            "ltrs, fat, snf, kg_fat, kg_snf, dairy_rate, dairy_amount, soc_kgs, "
                                            "soc_ltrs, soc_fat, soc_snf, soc_kg_fat, soc_kg_snf, society_rate, "
                                            "society_amount, producer_rate, producer_amount) VALUES (:date, "
                                            ":session, :type, :kgs, :ltrs, :fat, :snf, :kg_fat, :kg_snf, "
                                            ":dairy_rate, :dairy_amount, :soc_kgs, :soc_ltrs, :soc_fat, :soc_snf, "
                                            ":soc_kg_fat, :soc_kg_snf, :society_rate, :society_amount, "
                                            ":producer_rate, :producer_amount)"),
                             binds);
        }
    });
}

void deleteInvoice(const QSqlDatabase &db, const QDate &date, const QString &session, const QString &milkType)
{
    // Removes every invoice row with the key, in a single statement without a transaction.
    services::runSql(db,
                     QStringLiteral("DELETE FROM DAIRY_INVOICE WHERE receipt_date = :date AND milk_session = "
                                    ":session AND milk_type = :type"),
                     {{key("date"), services::isoDate(date)}, {key("session"), session}, {key("type"), milkType}});
}

} // namespace sales
