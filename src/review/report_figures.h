#pragma once
// How the day book reports write a receipt's figures.

#include <QString>
#include <QVariant>

namespace review {

// "#0.0" / "#0.00": a Null figure leaves its column empty.
QString fixedFigure(const QVariant &value, int decimals);

// A figure written as stored: a number in its shortest plain form, a text as it is,
// Null as nothing.
QString storedFigure(const QVariant &value);

} // namespace review
