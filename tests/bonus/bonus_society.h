#pragma once
// A society of one month, 01/03/2024 to 31/03/2024, for the bonus tests: two banks (one
// with an apostrophe in its name), producers with and without bank details, producer 0
// with two receipts, a producer number beyond 32767, a deleted receipt, receipts of 0
// litres, receipts outside the month and a producer whose receipts start on the day the
// previous producer's end.

#include "bank_society.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "store/rows.h"

#include <QDate>

namespace bonus_society {

const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);
using harness::kAndhra;
using harness::kStMarys;

struct Receipt {
    QDate date;
    double producer;
    const char *name;
    const char *type;
    double ltrs, amount;
    const char *status = "Active";
};

inline void receipt(const Receipt &r)
{
    store::insertRow(services::mainDb(), QStringLiteral("MILK_RECEIPTS"),
                     {{"receipt_date", services::isoDate(r.date)},
                      {"milk_session", QStringLiteral("AM")},
                      {"producer_no", r.producer},
                      {"producer_name", QLatin1String(r.name)},
                      {"milk_type", QLatin1String(r.type)},
                      {"ltrs", r.ltrs},
                      {"amount", r.amount},
                      {"record_status", QLatin1String(r.status)}});
}

using harness::account;

// The database is open; builds the society in it.
inline void build()
{
    harness::bankedSociety();
    // The menu adds the IFSC code to the work table.
    services::schema::reportIfscColumn(services::mainDb());
    account(1, kAndhra, QStringLiteral("0012345678"), QStringLiteral("ANDB0000123"));
    account(2, kAndhra, QStringLiteral("0098765"), QVariant());
    account(3, kStMarys, QStringLiteral("0005550001"), QStringLiteral("SMBK0000002"));
    account(6, kStMarys, QStringLiteral("0005550006"), QStringLiteral("SMBK0000002"));
    account(7, kStMarys, QStringLiteral("0005550007"), QStringLiteral("SMBK0000002"));
    account(40000, kAndhra, QStringLiteral("0040000"), QStringLiteral("ANDB0000123"));
    // A second row of producer 7: the first one counts.
    account(7, kAndhra, QStringLiteral("9999"), QStringLiteral("ANDB0000123"));

    const Receipt receipts[] = {
        {QDate(2024, 3, 1), 0, "NAGAMMA", "B", 2, 80},
        {QDate(2024, 3, 9), 0, "NAGAMMA", "B", 3, 120},
        {QDate(2024, 3, 1), 1, "RAMA KRISHNA REDDY", "B", 5.5, 288.75},
        {QDate(2024, 3, 1), 1, "RAMA KRISHNA REDDY", "B", 4, 210},
        {QDate(2024, 3, 2), 1, "RAMA KRISHNA REDDY", "C", 3, 105.5},
        {QDate(2024, 3, 3), 1, "RAMA KRISHNA REDDY", "B", 10, 500, "Deleted"},
        {QDate(2024, 4, 1), 1, "RAMA KRISHNA REDDY", "B", 100, 5000},
        {QDate(2024, 3, 2), 2, "SITA DEVI", "C", 2, 70.125},
        {QDate(2024, 3, 5), 2, "SITA DEVI", "C", 2.5, 87.5},
        {QDate(2024, 3, 4), 3, "O'BRIEN GOPAL", "B", 6, 330},
        {QDate(2024, 3, 6), 3, "O'BRIEN GOPAL", "B", 0, 10},
        {QDate(2024, 3, 15), 5, "VENKATA SUBBAIAH NAIDU", "B", 3, 150.005},
        {QDate(2024, 3, 6), 6, "GANGA", "C", 0, 20},
        {QDate(2024, 3, 8), 7, "LAXMI", "B", 10, 800},
        {QDate(2024, 3, 31), 7, "LAXMI", "B", 2.25, 200},
        {QDate(2024, 3, 20), 40000, "BHASKAR", "B", 1.25, 60.125},
    };
    for (const Receipt &r : receipts)
        receipt(r);
}

} // namespace bonus_society
