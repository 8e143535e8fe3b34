/*
 * Reads and saves the society record and the collection centre record. Each is kept as the first
 * row, the one with the lowest rowid, of its table and written through storeFirstRow. The grid
 * queries order by rowid, so their first line is the row that storeSociety and storeBcc change and
 * that the readers return.
 */
#include "store/society.h"

#include "services/sql.h"
#include "store/rows.h"

namespace store {

// ---- SOCIETY_MASTER ------------------------------------------------------------------

QSqlQuery societyGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT society_name, registration_no, president_name, secretary_name, bank_name, account_no
        FROM SOCIETY_MASTER ORDER BY rowid)"));
}

void storeSociety(QSqlDatabase db, const Society &s)
{
    // All six fields are written together, so an empty QString in the struct overwrites the stored
    // value too.
    storeFirstRow(db, kSocietyMaster,
                  {{QStringLiteral("society_name"), s.societyName},
                   {QStringLiteral("registration_no"), s.registrationNo},
                   {QStringLiteral("president_name"), s.presidentName},
                   {QStringLiteral("secretary_name"), s.secretaryName},
                   {QStringLiteral("bank_name"), s.bankName},
                   {QStringLiteral("account_no"), s.accountNo}});
}

std::optional<QString> societyName(const QSqlDatabase &db)
{
    const QVariant name =
        services::scalar(db, QStringLiteral("SELECT society_name FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1"));
    // isValid fails when there is no row and isNull when the row's name is NULL; both give
    // nothing.
    if (!name.isValid() || name.isNull())
        return std::nullopt;
    return name.toString();
}

std::optional<SocietyHeading> societyHeading(const QSqlDatabase &db)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT society_name, registration_no FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1)"));
    // Only an empty table gives nothing. A row with NULL columns yields a heading of null
    // QVariants.
    if (!q.next())
        return std::nullopt;
    return SocietyHeading{q.value(0), q.value(1)};
}

// ---- BCC -----------------------------------------------------------------------------

QSqlQuery bccGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral("SELECT bcc_code, bcc_name, society_code FROM BCC ORDER BY rowid"));
}

void storeBcc(QSqlDatabase db, const Bcc &bcc)
{
    // The codes are written as doubles, the same type centreCodes and the grid read back as
    // stored.
    storeFirstRow(db, kBcc,
                  {{QStringLiteral("bcc_code"), bcc.bccCode},
                   {QStringLiteral("bcc_name"), bcc.bccName},
                   {QStringLiteral("society_code"), bcc.societyCode}});
}

std::optional<StoredCentreCodes> centreCodes(const QSqlDatabase &db)
{
    // Reuses the grid query and so shares its rowid order. Columns 0 and 2 are bcc_code and
    // society_code; bcc_name is skipped.
    QSqlQuery q = bccGridRows(db);
    if (!q.next())
        return std::nullopt;
    return StoredCentreCodes{q.value(0), q.value(2)};
}

} // namespace store
