/*
 * Header-only fixture: build fills the already open main database through store::insertRow. The
 * helpers turn their arguments into column/value pairs for MILK_RECEIPTS, PRODUCERS,
 * RECOVERIES_ENTRY, SAMPLE_SALES and DAIRY. Dates go through services::isoDate and C strings
 * through QLatin1String. kFrom and kTo give the period the report tests ask for, and matchesGolden
 * is pulled into the namespace so those tests compare against golden files through month::.
 */
#pragma once
// A society of one month, March 2024, for the periodic reports and registers: members
// and non-members, a producer without a register row, a delivery of 0 litres, a deleted
// receipt, receipts outside the month, recoveries that turn a net negative, sample sales
// on days with and without receipts, and a few days of the legacy day book DAIRY.

#include "../statements/fortnight_society.h"
#include "services/database.h"
#include "services/sql.h"
#include "store/rows.h"

#include <QDate>

namespace month {

// The requested period; receipts on 29 February and 1 April and a recovery on 1 April lie one day
// either side of it.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Aggregate-initialised in field order, so most rows leave out the last two fields and take the
// defaults.
struct Receipt {
    QDate date;
    const char *session;
    double producer;
    const char *name;
    const char *type;
    double ltrs, amount;
    // Written to the society_name column; with status Active, the defaults give an active member
    // receipt.
    const char *member = "M";
    const char *status = "Active";
};

// One MILK_RECEIPTS row per call; session, name, type, member and status must be Latin-1 text.
inline void receipt(const Receipt &r)
{
    store::insertRow(services::mainDb(), QStringLiteral("MILK_RECEIPTS"),
                     {{"receipt_date", services::isoDate(r.date)},
                      {"milk_session", QLatin1String(r.session)},
                      {"producer_no", r.producer},
                      {"producer_name", QLatin1String(r.name)},
                      {"milk_type", QLatin1String(r.type)},
                      {"ltrs", r.ltrs},
                      {"amount", r.amount},
                      {"society_name", QLatin1String(r.member)},
                      {"record_status", QLatin1String(r.status)}});
}

// Every argument goes to PRODUCERS as given, with the joining date converted by isoDate.
inline void producer(double pno, const QString &name, const QString &sex, double age, const QString &caste,
                     const QString &cat, const QDate &doj)
{
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"),
                     {{"pno", pno},
                      {"pname", name},
                      {"sex", sex},
                      {"age", age},
                      {"caste", caste},
                      {"cat", cat},
                      {"doj", services::isoDate(doj)}});
}

// Every recovery is named FEED. The amount is stored as passed, so a negative value such as -20
// goes in too.
inline void recovery(const QDate &date, double producer, double amount)
{
    store::insertRow(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                     {{"recovery_date", services::isoDate(date)},
                      {"recovery_name", QStringLiteral("FEED")},
                      {"producer_no", producer},
                      {"amount", amount}});
}

inline void sampleSale(const QDate &date, const char *session, const char *type, double ltrs, double amount)
{
    store::insertRow(services::mainDb(), QStringLiteral("SAMPLE_SALES"),
                     {{"receipt_date", services::isoDate(date)},
                      {"milk_session", QLatin1String(session)},
                      {"milk_type", QLatin1String(type)},
                      {"ltrs", ltrs},
                      {"amount", amount}});
}

// The amount is derived as liters times 40, e.g. 5 liters give 200; day holds the session letter
// as given.
inline void legacy(const QDate &date, double pno, const char *name, const char *day, const char *type, double liters,
                   const char *cat)
{
    store::insertRow(services::mainDb(), QStringLiteral("DAIRY"),
                     {{"date", services::isoDate(date)},
                      {"pno", pno},
                      {"pname", QLatin1String(name)},
                      {"day", QLatin1String(day)},
                      {"tmilk", QLatin1String(type)},
                      {"liters", liters},
                      {"amount", liters * 40},
                      {"cat", QLatin1String(cat)}});
}

// The database is open; builds the society in it.
inline void build()
{
    store::insertRow(
        services::mainDb(), QStringLiteral("SOCIETY_MASTER"),
        {{"society_name", QStringLiteral("SRI LAKSHMI MPCS")}, {"registration_no", QStringLiteral("R-42")}});
    // Producer 4's sex is written F where the others spell it out; categories are M or N here.
    producer(1, QStringLiteral("RAMA KRISHNA REDDY"), QStringLiteral("MALE"), 45, QStringLiteral("BC"),
             QStringLiteral("M"), QDate(2010, 6, 1));
    producer(2, QStringLiteral("SITA DEVI"), QStringLiteral("FEMALE"), 38, QStringLiteral("OC"), QStringLiteral("N"),
             QDate(2012, 1, 15));
    producer(3, QStringLiteral("O'BRIEN GOPAL"), QStringLiteral("MALE"), 50, QStringLiteral("SC"), QStringLiteral("M"),
             QDate(2008, 3, 20));
    producer(4, QStringLiteral("LAXMI"), QStringLiteral("F"), 29, QStringLiteral("ST"), QStringLiteral("M"),
             QDate(2015, 7, 7));
    producer(5, QStringLiteral("GANGA"), QStringLiteral("FEMALE"), 61, QStringLiteral("BC"), QStringLiteral("N"),
             QDate(2009, 2, 2));
    // 6 and 9 have no register row.
    const Receipt receipts[] = {
        {QDate(2024, 3, 1), "AM", 1, "RAMA KRISHNA REDDY", "B", 5.5, 288.75},
        {QDate(2024, 3, 1), "PM", 1, "RAMA KRISHNA REDDY", "B", 4, 210},
        {QDate(2024, 3, 2), "AM", 1, "RAMA KRISHNA REDDY", "C", 3, 105.5},
        {QDate(2024, 3, 16), "AM", 1, "RAMA KRISHNA REDDY", "B", 2.25, 120.125},
        {QDate(2024, 3, 20), "PM", 1, "RAMA KRISHNA REDDY", "B", 10, 500, "M", "Deleted"},
        {QDate(2024, 3, 5), "PM", 2, "SITA DEVI", "C", 2.5, 87.5, "N"},
        {QDate(2024, 3, 18), "AM", 2, "SITA DEVI", "C", 2, 70.125, "N"},
        {QDate(2024, 3, 4), "AM", 3, "O'BRIEN GOPAL", "B", 6, 330},
        {QDate(2024, 3, 4), "PM", 3, "O'BRIEN GOPAL", "B", 1.5, 82.5},
        {QDate(2024, 3, 31), "PM", 3, "O'BRIEN GOPAL", "C", 1, 35},
        {QDate(2024, 3, 10), "AM", 4, "LAXMI", "C", 0, 0},
        {QDate(2024, 3, 15), "AM", 6, "KOTAIAH", "B", 3, 150.005},
        {QDate(2024, 4, 1), "AM", 9, "NEW MAN", "B", 5, 250},
        {QDate(2024, 2, 29), "AM", 1, "RAMA KRISHNA REDDY", "B", 7, 350},
    };
    // Inserted in array order, so rowid order follows the listing. That order covers the deleted
    // 20 March row, producer 4's day of 0 litres, producers 6 and 9 without a register row, and
    // the 29 February and 1 April rows outside the period.
    for (const Receipt &r : receipts)
        receipt(r);

    // Producer 1 has 100 and -20 in the month and 999 on 1 April outside it. Producer 2's 300
    // exceeds that producer's month of receipts, 87.5 + 70.125 = 157.625, so the net is negative.
    // Producer 9's 3 March recovery falls in the month although that producer's only receipt is on
    // 1 April.
    recovery(QDate(2024, 3, 5), 1, 100);
    recovery(QDate(2024, 3, 20), 1, -20);
    recovery(QDate(2024, 4, 1), 1, 999);
    recovery(QDate(2024, 3, 10), 2, 300);
    recovery(QDate(2024, 3, 25), 3, 50);
    recovery(QDate(2024, 3, 3), 9, 40);

    // Sales fall on 1 March (AM and PM), 2 March and 7 March, plus 20 March. 7 March has no
    // receipt, and 20 March only the deleted one.
    sampleSale(QDate(2024, 3, 1), "AM", "BUFFALO", 1, 50);
    sampleSale(QDate(2024, 3, 1), "PM", "BUFFALO", 0.5, 25);
    sampleSale(QDate(2024, 3, 7), "AM", "BUFFALO", 2, 100);
    sampleSale(QDate(2024, 3, 2), "AM", "COW", 1, 35);
    sampleSale(QDate(2024, 3, 20), "PM", "BUFFALO", 1, 50);

    // All dated January 2023, outside kFrom..kTo; producer 5's category is X, neither M nor N.
    legacy(QDate(2023, 1, 5), 1, "RAMA KRISHNA", "A", "B", 5, "M");
    legacy(QDate(2023, 1, 5), 1, "RAMA KRISHNA", "P", "C", 4, "M");
    legacy(QDate(2023, 1, 6), 1, "RAMA KRISHNA", "A", "B", 3.05, "M");
    legacy(QDate(2023, 1, 6), 2, "SITA", "A", "C", 10, "N");
    legacy(QDate(2023, 1, 6), 3, "GOPAL", "A", "B", 1, "M");
    legacy(QDate(2023, 1, 7), 5, "GANGA", "A", "B", 8, "X");
}

using fortnight::matchesGolden;

} // namespace month
