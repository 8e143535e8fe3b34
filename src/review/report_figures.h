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

// The same added to the end of `to`, for the reports that write thousands of lines.
void appendFixedFigure(QString &to, const QVariant &value, int decimals);
void appendStoredFigure(QString &to, const QVariant &value);

} // namespace review
