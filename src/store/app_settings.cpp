/*
 * Reads values from the first row, by lowest rowid, of the society, weighing model and printer
 * tables. Each read returns nothing when the table has no row.
 */
#include "store/app_settings.h"

#include "services/sql.h"

namespace store {
namespace {

std::optional<QString> firstText(const QSqlDatabase &db, const QString &sql)
{
    // An invalid value means there was no row. A row holding NULL still comes back as text from
    // toString, unlike societyName.
    const QVariant value = services::scalar(db, sql);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

} // namespace

std::optional<QString> societyName(const QSqlDatabase &db)
{
    const QVariant name =
        services::scalar(db, QStringLiteral("SELECT society_name FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1"));
    // A NULL name is treated like a missing row.
    if (!name.isValid() || name.isNull())
        return std::nullopt;
    return name.toString();
}

std::optional<SocietyHeading> societyHeading(const QSqlDatabase &db)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT society_name, registration_no FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1)"));
    if (!q.next())
        return std::nullopt;
    // Both values are returned exactly as stored, including NULLs.
    return SocietyHeading{q.value(0), q.value(1)};
}

std::optional<QString> weighingModel(const QSqlDatabase &db)
{
    return firstText(db, QStringLiteral("SELECT device_name FROM WEIGHING_MODEL ORDER BY rowid LIMIT 1"));
}

std::optional<QString> printerModel(const QSqlDatabase &db)
{
    return firstText(db, QStringLiteral("SELECT printer_model FROM PRINTER ORDER BY rowid LIMIT 1"));
}

} // namespace store
