#pragma once
// PRODUCERS and PRODUCERS_ADDITIONAL_DETAILS: the producer register, keyed by pno.

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {

const QString kProducers = QStringLiteral("PRODUCERS");
const QString kProducersAdditionalDetails = QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS");

// What an entry screen shows of a producer: the name and the member category ("M"/"N").
struct ProducerForEntry {
    QString pname;
    QString cat;
};

// The first row of the producer, or nothing when there is none. Throws SqlError.
std::optional<ProducerForEntry> producerForEntry(const QSqlDatabase &db, double pno);

// The producer list groups producers by `society`; this program keeps a single centre,
// so every producer is put under centre 1. Throws SqlError.
void placeProducersInOneCentre(const QSqlDatabase &db);

} // namespace store
