#pragma once
// The legacy day book DAIRY of the bonus society's month, 01/03/2024 to 31/03/2024:
// producer 0 with two rows, a producer with both kinds over many days and both sessions,
// rows of 0 litres (one producer has nothing else), a producer number beyond 32767, a
// name longer than 13 characters, a row with a time of day on the last day and rows
// outside the month.

#include "services/database.h"
#include "services/sql.h"
#include "store/rows.h"

#include <QDate>

namespace legacy_dairy {

struct Row {
    const char *date; // as the legacy table stores it
    double pno;
    const char *pname;
    const char *day;
    const char *tmilk;
    double liters, amount;
};

inline void row(const Row &r)
{
    store::insertRow(services::mainDb(), QStringLiteral("DAIRY"),
                     {{"date", QLatin1String(r.date)},
                      {"pno", r.pno},
                      {"pname", QLatin1String(r.pname)},
                      {"day", QLatin1String(r.day)},
                      {"tmilk", QLatin1String(r.tmilk)},
                      {"liters", r.liters},
                      {"amount", r.amount},
                      {"cat", QStringLiteral("M")}});
}

inline void build()
{
    const Row rows[] = {
        {"2024-03-01", 0, "NAGAMMA", "A", "B", 2, 80},
        {"2024-03-09", 0, "NAGAMMA", "P", "B", 3, 120},
        {"2024-03-01", 1, "RAMA KRISHNA REDDY", "A", "B", 5.5, 288.75},
        {"2024-03-01", 1, "RAMA KRISHNA REDDY", "P", "B", 4, 210},
        {"2024-03-02", 1, "RAMA KRISHNA REDDY", "A", "C", 3, 105.5},
        {"2024-03-12", 1, "RAMA KRISHNA REDDY", "P", "B", 1.25, 62.5},
        {"2024-04-01", 1, "RAMA KRISHNA REDDY", "A", "B", 100, 5000},
        {"2024-02-29", 2, "SITA DEVI", "A", "C", 50, 1750},
        {"2024-03-02", 2, "SITA DEVI", "A", "C", 2, 70.125},
        {"2024-03-05", 2, "SITA DEVI", "P", "C", 2.5, 87.5},
        {"2024-03-04", 3, "O'BRIEN GOPAL", "A", "B", 6, 330},
        {"2024-03-06", 3, "O'BRIEN GOPAL", "A", "B", 0, 10},
        {"2024-03-06", 6, "GANGA", "A", "C", 0, 20},
        {"2024-03-15", 5, "VENKATA SUBBAIAH NAIDU", "A", "B", 3, 150.005},
        {"2024-03-31 18:30:00", 7, "LAXMI", "P", "B", 2.25, 200},
        {"2024-03-20", 40000, "BHASKAR", "A", "C", 1.25, 60.125},
    };
    for (const Row &r : rows)
        row(r);
}

} // namespace legacy_dairy
