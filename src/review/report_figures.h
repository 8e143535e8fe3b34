#pragma once
// How the day book reports write a receipt's figures and name the society.

#include "services/report_text.h"

#include <QString>
#include <QVariant>

namespace review {

// "#0.0" / "#0.00": a Null figure leaves its column empty.
QString fixedFigure(const QVariant &value, int decimals);

// A figure written as stored: a number in its shortest plain form, a text as it is,
// Null as nothing.
QString storedFigure(const QVariant &value);

// A heading without the society is still a day report: its name and number read "NA".
services::SocietyIdentity societyOrNA();

} // namespace review
