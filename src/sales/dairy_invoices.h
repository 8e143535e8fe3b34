#pragma once
// The dairy's invoice: the figures the dairy acknowledges per date, session and milk
// type, valued at the dairy's and the centre's base rates of the milk type, stored beside
// the society's own day book totals of the same date, session and milk type.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace sales {

// ---- Base rates ----------------------------------------------------------------------

struct InvoiceRates {
    double dairy = 0;   // the dairy's base rate
    double society = 0; // the centre's base rate
};

// The grid rows of the rate list: milk_type, dairy_rate, society_rate, by milk type.
QSqlQuery invoiceRateRows(const QSqlDatabase &db);
// Stores the pair of the milk type (upper case), changing its row when there is one.
void saveInvoiceRates(const QSqlDatabase &db, const QString &milkType, const InvoiceRates &rates,
                      const QDate &effectiveDate);
void deleteInvoiceRates(const QSqlDatabase &db, const QString &milkType);
// The pair of the milk type; nothing when the list has no row for it.
std::optional<InvoiceRates> invoiceRatesOf(const QSqlDatabase &db, const QString &milkType);

// ---- The society's totals --------------------------------------------------------------

struct SocietyTotals {
    bool found = false; // the day book holds an active receipt of the key
    double kgs = 0, ltrs = 0, kgFat = 0, kgSnf = 0;
    double amount = 0;       // Round(sum of the amounts, 2)
    double amountSum = 0;    // the sum of the amounts as it adds up
    double fat = 0, snf = 0; // averages, Round 1; 0 without KGs
    double producerRate = 0; // Round(amount / litres, 2); 0 without litres
};

// "B" for BUFFALO, "C" for COW, empty for any other text.
QString receiptCode(const QString &milkType);

// The day book's totals of the date, session and milk type ("BUFFALO"/"COW"). Only
// active receipts count: a receipt taken back is no milk the dairy received. A missing
// figure counts as 0.
SocietyTotals societyTotals(const QSqlDatabase &db, const QDate &date, const QString &session, const QString &milkType);

// ---- Valuation -------------------------------------------------------------------------

struct InvoiceFigures {
    QString milkType;
    double kgs = 0, ltrs = 0, fat = 0, snf = 0;
    InvoiceRates rates;
};

struct InvoiceValue {
    double dairyRatePerLtr = 0;   // buffalo Round(rate × FAT / 100, 2); cow (FAT + SNF) × rate / 100
    double dairyAmount = 0;       // on the KGs
    double dairyLtrsAmount = 0;   // on the litres
    double societyRatePerLtr = 0; // Round(centre rate × FAT / 100, 2), for both milk types
    double societyAmount = 0;     // the centre value of the litres
};

// The valuation the entry shows while the figures are typed: nothing rounded but the
// buffalo and centre rates.
InvoiceValue liveValue(const InvoiceFigures &f);
// The valuation Save stores: cow milk's amounts are rounded to 2 decimals, buffalo
// milk's are not.
InvoiceValue savedValue(const InvoiceFigures &f);

// ---- Invoices --------------------------------------------------------------------------

struct DairyInvoice {
    QDate date;
    QString session;
    InvoiceFigures figures;
    SocietyTotals society;
};

// The grid rows of a day: receipt_date, milk_session, milk_type, kgs, ltrs, fat, snf,
// dairy_rate, dairy_amount, producer_amount, by session and milk type.
QSqlQuery invoiceRows(const QSqlDatabase &db, const QDate &date);
// Values and stores the invoice, replacing the row of its date, session and milk type.
void saveInvoice(const QSqlDatabase &db, const DairyInvoice &invoice);
void deleteInvoice(const QSqlDatabase &db, const QDate &date, const QString &session, const QString &milkType);

} // namespace sales
