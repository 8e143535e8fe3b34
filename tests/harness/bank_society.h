#pragma once
// The society of the statement and bonus tests with its own bank account, and the bank
// details of its producers: two banks, one with an apostrophe in its name.

#include "services/database.h"
#include "services/sql.h"
#include "store/rows.h"

#include <QString>
#include <QVariant>

namespace harness {

inline const QString kAndhra = QStringLiteral("ANDHRA BANK");
inline const QString kStMarys = QStringLiteral("ST. MARY'S BANK");

// The database is open: the society's row, and the IFSC code the bank details screen
// adds to the shipped details table.
inline void bankedSociety()
{
    const QSqlDatabase db = services::mainDb();
    services::runSql(db, QStringLiteral("ALTER TABLE PRODUCERS_ADDITIONAL_DETAILS ADD COLUMN ifsc_code TEXT(53)"));
    store::insertRow(db, QStringLiteral("SOCIETY_MASTER"),
                     {{"society_name", QStringLiteral("SRI LAKSHMI MPCS")},
                      {"registration_no", QStringLiteral("R-42")},
                      {"bank_name", QStringLiteral("SBI")},
                      {"account_no", QStringLiteral("00112233445566")}});
}

// A producer's bank details row.
inline void account(double producer, const QString &bank, const QString &accountNo, const QVariant &ifsc)
{
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS"),
                     {{"pno", producer}, {"bank_name", bank}, {"account_no", accountNo}, {"ifsc_code", ifsc}});
}

} // namespace harness
