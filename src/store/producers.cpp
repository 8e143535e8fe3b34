#include "store/producers.h"

#include "services/sql.h"

namespace store {

std::optional<ProducerForEntry> producerForEntry(const QSqlDatabase &db, double pno)
{
    QSqlQuery row = services::runSql(db, QStringLiteral(R"(
        SELECT pname, cat FROM PRODUCERS WHERE pno = :pno ORDER BY rowid LIMIT 1)"),
                                     {{QStringLiteral("pno"), pno}});
    if (!row.next())
        return std::nullopt;
    return ProducerForEntry{row.value(0).toString(), row.value(1).toString()};
}

void placeProducersInOneCentre(const QSqlDatabase &db)
{
    services::runSql(db, QStringLiteral("UPDATE PRODUCERS SET society = 1"));
}

} // namespace store
