/*
 * Finds the stored port number and speed of a device kind in PORT_SETTINGS.
 */
#include "store/port_readings.h"

#include "services/sql.h"

namespace store {

std::optional<PortReading> firstPortReading(const QSqlDatabase &db, const QString &kind)
{
    QSqlQuery rows = services::runSql(db, QStringLiteral(R"(
        SELECT device_name, port_number, speed FROM PORT_SETTINGS WHERE device_name = :kind ORDER BY rowid)"),
                                      {{QStringLiteral("kind"), kind}});
    while (rows.next()) {
        // Rows that differ from the kind only in case are skipped, so the first exact match wins.
        if (rows.value(0).toString() == kind)
            return PortReading{rows.value(1), rows.value(2)};
    }
    return std::nullopt;
}

} // namespace store
